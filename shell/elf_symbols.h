// The plug-in's entry points as its file lists them: the defined global
// functions of an ELF shared library's dynamic symbol table, read from the
// file's bytes without loading it. `cadhost entries` prints them; the fuzz
// target feeds the reader arbitrary bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace shell {

// The entries of a library image (the file's bytes), sorted and without
// repeats: plain names, and ZR_ functions exported under their decorated
// name (_Z<length><name> followed by their parameters' codes) by their
// plain name.
// False with a message starting with `name` when the image is no 64-bit
// little-endian ELF file or its section or symbol tables do not fit in it.
bool exportedEntriesOfImage(std::string_view image, const std::string& name, std::vector<std::string>* names,
                            std::string* error);

// The same for a file, mapped into memory rather than copied: false with
// "cannot read PATH" when it cannot be read or is no regular file.
bool exportedEntries(const std::string& path, std::vector<std::string>* names, std::string* error);

}  // namespace shell
