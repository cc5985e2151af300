#include "host/elf_symbols.h"

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "rtl/exceptions.h"

namespace host {

namespace {

// An open file read piece by piece with bounds-checked reads: a plug-in is
// large, and only its headers and dynamic symbols are needed.
class Image {
 public:
  explicit Image(std::string path) : path_(std::move(path)) {
    fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (fd_ < 0 || ::fstat(fd_, &info) != 0) throw rtl::Exception("Cannot read " + path_);
    if (!S_ISREG(info.st_mode)) Fail("not a file");
    size_ = static_cast<uint64_t>(info.st_size);
  }
  ~Image() {
    if (fd_ >= 0) ::close(fd_);
  }
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  uint64_t Size() const { return size_; }

  // Fails unless [offset, offset + length) lies inside the file.
  void Require(uint64_t offset, uint64_t length, const char* what) const {
    if (offset > size_ || length > size_ - offset) Fail(what);
  }

  std::string Bytes(uint64_t offset, uint64_t length) const {
    Require(offset, length, "truncated");
    std::string bytes(length, '\0');
    uint64_t done = 0;
    while (done < length) {
      const ssize_t got =
          ::pread(fd_, bytes.data() + done, length - done, static_cast<off_t>(offset + done));
      if (got <= 0) Fail("truncated");
      done += static_cast<uint64_t>(got);
    }
    return bytes;
  }

  template <typename T>
  T Read(uint64_t offset) const {
    const std::string bytes = Bytes(offset, sizeof(T));
    T value;
    std::memcpy(&value, bytes.data(), sizeof(T));
    return value;
  }

  [[noreturn]] void Fail(const std::string& what) const {
    throw rtl::Exception(path_ + ": not a valid ELF shared object (" + what + ")");
  }

 private:
  std::string path_;
  int fd_ = -1;
  uint64_t size_ = 0;
};

// The NUL-terminated text at offset of a string table.
std::string Text(const Image& image, const std::string& table, uint64_t offset) {
  if (offset >= table.size()) image.Fail("bad string table");
  const size_t end = table.find('\0', offset);
  if (end == std::string::npos) image.Fail("bad string table");
  return table.substr(offset, end - offset);
}

template <typename Ehdr, typename Phdr, typename Shdr, typename Sym,
          unsigned char (*Bind)(unsigned char), unsigned char (*Type)(unsigned char)>
std::vector<std::string> Functions(const Image& image) {
  const auto header = image.Read<Ehdr>(0);
  if (header.e_type != ET_DYN) image.Fail("not a shared object");
  // Every loaded segment lies inside the file: the loader maps them, and a
  // mapping past the end of the file faults when it is touched.
  if (header.e_phentsize != sizeof(Phdr)) image.Fail("program header size");
  for (unsigned i = 0; i < header.e_phnum; ++i) {
    const auto segment = image.Read<Phdr>(header.e_phoff + uint64_t{i} * sizeof(Phdr));
    if (segment.p_type == PT_LOAD || segment.p_type == PT_DYNAMIC)
      image.Require(segment.p_offset, segment.p_filesz, "truncated");
  }
  if (header.e_shentsize != sizeof(Shdr)) image.Fail("section header size");
  std::vector<std::string> names;
  for (unsigned i = 0; i < header.e_shnum; ++i) {
    const auto section = image.Read<Shdr>(header.e_shoff + uint64_t{i} * sizeof(Shdr));
    if (section.sh_type != SHT_DYNSYM) continue;
    if (section.sh_entsize != sizeof(Sym) || section.sh_link >= header.e_shnum)
      image.Fail("symbol table");
    const auto strings_header =
        image.Read<Shdr>(header.e_shoff + uint64_t{section.sh_link} * sizeof(Shdr));
    const std::string strings = image.Bytes(strings_header.sh_offset, strings_header.sh_size);
    const std::string symbols = image.Bytes(section.sh_offset, section.sh_size);
    for (uint64_t offset = 0; offset + sizeof(Sym) <= symbols.size(); offset += sizeof(Sym)) {
      Sym symbol;
      std::memcpy(&symbol, symbols.data() + offset, sizeof(Sym));
      const unsigned char bind = Bind(symbol.st_info);
      if (symbol.st_shndx == SHN_UNDEF || Type(symbol.st_info) != STT_FUNC) continue;
      if (bind != STB_GLOBAL && bind != STB_WEAK) continue;
      if (ELF64_ST_VISIBILITY(symbol.st_other) != STV_DEFAULT) continue;
      std::string name = Text(image, strings, symbol.st_name);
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
  const Image image(path);
  if (image.Size() < EI_NIDENT) image.Fail("no ELF header");
  const auto ident = image.Read<std::array<unsigned char, EI_NIDENT>>(0);
  if (std::memcmp(ident.data(), ELFMAG, SELFMAG) != 0) image.Fail("no ELF header");
  if (ident[EI_DATA] != ELFDATA2LSB) image.Fail("byte order");
  if (ident[EI_CLASS] == ELFCLASS64)
    return Functions<Elf64_Ehdr, Elf64_Phdr, Elf64_Shdr, Elf64_Sym, Bind64, Type64>(image);
  if (ident[EI_CLASS] == ELFCLASS32)
    return Functions<Elf32_Ehdr, Elf32_Phdr, Elf32_Shdr, Elf32_Sym, Bind32, Type32>(image);
  image.Fail("class");
}

}  // namespace host
