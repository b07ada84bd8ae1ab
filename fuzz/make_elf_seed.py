#!/usr/bin/env python3
"""Writes corpus/elf/tiny.so: the smallest ELF file the entry reader lists
names from (a dynamic symbol table with a plain entry, a decorated ZR_
entry, a local function and an undefined one), a few hundred bytes; and
regressions/elf/decorated_length_overflow.so, whose decorated name gives a
length too large for any number type."""
import os
import struct

def image(decorated):
  dynstr = b"\0ZR_plain_ui_main\0" + decorated.encode() + b"\0helper\0undefined_call\0"
  def name(s):
      return dynstr.index(s.encode() + b"\0")

  STT_FUNC, STB_GLOBAL, STB_LOCAL = 2, 1, 0
  def sym(n, bind, shndx):
      return struct.pack("<IBBHQQ", n, (bind << 4) | STT_FUNC, 0, shndx, 0x1000, 16)
  dynsym = (b"\0" * 24 + sym(name("ZR_plain_ui_main"), STB_GLOBAL, 1) +
            sym(name(decorated), STB_GLOBAL, 1) + sym(name("helper"), STB_LOCAL, 1) +
            sym(name("undefined_call"), STB_GLOBAL, 0))
  shstr = b"\0.dynsym\0.dynstr\0.shstrtab\0"

  offset_sym = 64
  offset_str = offset_sym + len(dynsym)
  offset_shstr = offset_str + len(dynstr)
  offset_sh = (offset_shstr + len(shstr) + 7) & ~7
  def section(n, kind, offset, size, link=0, entsize=0):
      return struct.pack("<IIQQQQIIQQ", n, kind, 0, 0, offset, size, link, 0, 1, entsize)
  sections = (b"\0" * 64 + section(shstr.index(b".dynsym"), 11, offset_sym, len(dynsym), 2, 24) +
              section(shstr.index(b".dynstr"), 3, offset_str, len(dynstr)) +
              section(shstr.index(b".shstrtab"), 3, offset_shstr, len(shstr)))
  header = (b"\x7fELF" + bytes([2, 1, 1]) + b"\0" * 9 +
            struct.pack("<HHIQQQIHHHHHH", 3, 62, 1, 0, 0, offset_sh, 0, 64, 0, 0, 64, 4, 3))
  data = header + dynsym + dynstr + shstr
  data += b"\0" * (offset_sh - len(data)) + sections
  return data

here = os.path.dirname(os.path.abspath(__file__))
for path, decorated in (("corpus/elf/tiny.so", "_Z15ZR_decorated_uiv"),
                        ("regressions/elf/decorated_length_overflow.so", "_Z999999999999999999999999ZR_v")):
  with open(os.path.join(here, path), "wb") as f:
    f.write(image(decorated))
