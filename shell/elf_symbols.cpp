// Reading a shared library's exported functions from its dynamic symbol
// table. Every offset and size comes from the file, so each is checked
// against the image before it is used.
#include "shell/elf_symbols.h"

#include <elf.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace shell {

namespace {

// The plain name of a function exported under its decorated name at
// namespace level (_Z<length><name> and its parameters' codes: "v" for
// none), when it is a ZR_ entry; "" otherwise.
std::string plainEntryName(const std::string& name) {
  std::size_t digits = 2;
  while (digits < name.size() && std::isdigit(static_cast<unsigned char>(name[digits]))) ++digits;
  // A length of more than nine digits cannot describe a name in the file.
  if (digits == 2 || digits - 2 > 9) return std::string();
  const std::size_t length = std::stoul(name.substr(2, digits - 2));
  // A function's decorated name codes its parameters after its name.
  if (length >= name.size() || digits + length >= name.size()) return std::string();
  std::string plain = name.substr(digits, length);
  return plain.rfind("ZR_", 0) == 0 ? plain : std::string();
}

}  // namespace

bool exportedEntriesOfImage(std::string_view image, const std::string& path, std::vector<std::string>* names,
                            std::string* error) {
  auto fits = [&](std::uint64_t offset, std::uint64_t size) {
    return offset <= image.size() && size <= image.size() - offset;
  };
  if (!fits(0, sizeof(Elf64_Ehdr))) {
    *error = path + " is not an ELF file";
    return false;
  }
  Elf64_Ehdr eh;
  std::memcpy(&eh, image.data(), sizeof eh);
  if (std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0) {
    *error = path + " is not an ELF file";
    return false;
  }
  if (eh.e_ident[EI_CLASS] != ELFCLASS64 || eh.e_ident[EI_DATA] != ELFDATA2LSB) {
    *error = path + " is not a 64-bit little-endian ELF file";
    return false;
  }
  if (eh.e_shentsize != sizeof(Elf64_Shdr) || !fits(eh.e_shoff, std::uint64_t(eh.e_shnum) * sizeof(Elf64_Shdr))) {
    *error = path + " has no readable section table";
    return false;
  }
  std::vector<Elf64_Shdr> sections(eh.e_shnum);
  // A file without sections has nothing to copy (and an empty vector no
  // storage to copy into).
  if (!sections.empty())
    std::memcpy(sections.data(), image.data() + eh.e_shoff, sections.size() * sizeof(Elf64_Shdr));
  bool found = false;
  for (const Elf64_Shdr& sh : sections) {
    if (sh.sh_type != SHT_DYNSYM) continue;
    found = true;
    if (sh.sh_link >= sections.size() || sh.sh_entsize != sizeof(Elf64_Sym) || !fits(sh.sh_offset, sh.sh_size)) {
      *error = path + " has a damaged dynamic symbol table";
      return false;
    }
    const Elf64_Shdr& strings = sections[sh.sh_link];
    if (!fits(strings.sh_offset, strings.sh_size)) {
      *error = path + " has a damaged dynamic string table";
      return false;
    }
    for (std::uint64_t i = 0; i < sh.sh_size / sizeof(Elf64_Sym); ++i) {
      Elf64_Sym sym;
      std::memcpy(&sym, image.data() + sh.sh_offset + i * sizeof(Elf64_Sym), sizeof sym);
      if (ELF64_ST_TYPE(sym.st_info) != STT_FUNC || ELF64_ST_BIND(sym.st_info) != STB_GLOBAL) continue;
      if (sym.st_shndx == SHN_UNDEF || sym.st_name >= strings.sh_size) continue;
      const char* begin = image.data() + strings.sh_offset + sym.st_name;
      const char* end = static_cast<const char*>(std::memchr(begin, '\0', strings.sh_size - sym.st_name));
      if (!end) continue;
      std::string name(begin, end);
      if (name.empty()) continue;
      if (name.rfind("_Z", 0) == 0) {
        name = plainEntryName(name);
        if (name.empty()) continue;
      }
      names->push_back(name);
    }
  }
  if (!found) {
    *error = path + " has no dynamic symbol table";
    return false;
  }
  std::sort(names->begin(), names->end());
  names->erase(std::unique(names->begin(), names->end()), names->end());
  return true;
}

bool exportedEntries(const std::string& path, std::vector<std::string>* names, std::string* error) {
  auto unreadable = [&] {
    *error = "cannot read " + path;
    return false;
  };
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return unreadable();
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return unreadable();
  }
  const std::size_t size = static_cast<std::size_t>(st.st_size);
  if (size == 0) {
    ::close(fd);
    return exportedEntriesOfImage(std::string_view(), path, names, error);
  }
  void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  ::close(fd);
  if (mapped == MAP_FAILED) return unreadable();
  const bool ok = exportedEntriesOfImage(std::string_view(static_cast<const char*>(mapped), size), path, names, error);
  ::munmap(mapped, size);
  return ok;
}

}  // namespace shell
