#include "host/elf_symbols.h"

#include <elf.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <iterator>

#include "rtl/exceptions.h"

namespace host {

namespace {

// A file's bytes with bounds-checked reads.
class Image {
 public:
  Image(std::string path, std::vector<char> bytes)
      : path_(std::move(path)), bytes_(std::move(bytes)) {}

  template <typename T>
  T Read(uint64_t offset) const {
    if (offset > bytes_.size() || sizeof(T) > bytes_.size() - offset) Fail("truncated");
    T value;
    std::memcpy(&value, bytes_.data() + offset, sizeof(T));
    return value;
  }

  // The NUL-terminated text at offset inside [begin, begin + size).
  std::string Text(uint64_t begin, uint64_t size, uint64_t offset) const {
    if (begin > bytes_.size() || size > bytes_.size() - begin || offset >= size)
      Fail("bad string table");
    const char* start = bytes_.data() + begin + offset;
    const char* end = static_cast<const char*>(std::memchr(start, '\0', size - offset));
    if (!end) Fail("bad string table");
    return std::string(start, end);
  }

  [[noreturn]] void Fail(const std::string& what) const {
    throw rtl::Exception(path_ + ": not a valid ELF shared object (" + what + ")");
  }

 private:
  std::string path_;
  std::vector<char> bytes_;
};

template <typename Ehdr, typename Shdr, typename Sym, unsigned char (*Bind)(unsigned char),
          unsigned char (*Type)(unsigned char)>
std::vector<std::string> Functions(const Image& image) {
  const auto header = image.Read<Ehdr>(0);
  if (header.e_shentsize != sizeof(Shdr)) image.Fail("section header size");
  std::vector<std::string> names;
  for (unsigned i = 0; i < header.e_shnum; ++i) {
    const auto section = image.Read<Shdr>(header.e_shoff + uint64_t{i} * sizeof(Shdr));
    if (section.sh_type != SHT_DYNSYM) continue;
    if (section.sh_entsize != sizeof(Sym) || section.sh_link >= header.e_shnum)
      image.Fail("symbol table");
    const auto strings =
        image.Read<Shdr>(header.e_shoff + uint64_t{section.sh_link} * sizeof(Shdr));
    for (uint64_t offset = 0; offset + sizeof(Sym) <= section.sh_size; offset += sizeof(Sym)) {
      const auto symbol = image.Read<Sym>(section.sh_offset + offset);
      const unsigned char bind = Bind(symbol.st_info);
      if (symbol.st_shndx == SHN_UNDEF || Type(symbol.st_info) != STT_FUNC) continue;
      if (bind != STB_GLOBAL && bind != STB_WEAK) continue;
      if (ELF64_ST_VISIBILITY(symbol.st_other) != STV_DEFAULT) continue;
      std::string name = image.Text(strings.sh_offset, strings.sh_size, symbol.st_name);
      if (name == "_init" || name == "_fini") continue;
      names.push_back(std::move(name));
    }
  }
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

unsigned char Bind64(unsigned char info) { return ELF64_ST_BIND(info); }
unsigned char Type64(unsigned char info) { return ELF64_ST_TYPE(info); }
unsigned char Bind32(unsigned char info) { return ELF32_ST_BIND(info); }
unsigned char Type32(unsigned char info) { return ELF32_ST_TYPE(info); }

}  // namespace

std::vector<std::string> ExportedFunctions(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw rtl::Exception("Cannot read " + path);
  const Image image(path, std::vector<char>(std::istreambuf_iterator<char>(in), {}));
  const auto ident = image.Read<std::array<unsigned char, EI_NIDENT>>(0);
  if (std::memcmp(ident.data(), ELFMAG, SELFMAG) != 0) image.Fail("no ELF header");
  if (ident[EI_DATA] != ELFDATA2LSB) image.Fail("byte order");
  if (ident[EI_CLASS] == ELFCLASS64)
    return Functions<Elf64_Ehdr, Elf64_Shdr, Elf64_Sym, Bind64, Type64>(image);
  if (ident[EI_CLASS] == ELFCLASS32)
    return Functions<Elf32_Ehdr, Elf32_Shdr, Elf32_Sym, Bind32, Type32>(image);
  image.Fail("class");
}

}  // namespace host
