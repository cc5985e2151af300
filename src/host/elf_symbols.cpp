#include "host/elf_symbols.h"

#include <elf.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "rtl/exceptions.h"
#include "rtl/input_file.h"

namespace host {

namespace {

// An open file read piece by piece with bounds-checked reads: a plug-in is
// large, and only its headers and dynamic symbols are needed. What is not a
// regular file is refused before anything is read (a FIFO never blocks).
class Image {
 public:
  explicit Image(std::string path) : path_(std::move(path)), file_(path_) {}

  uint64_t Size() const { return file_.Size(); }

  // Fails unless [offset, offset + length) lies inside the file.
  void Require(uint64_t offset, uint64_t length, const char* what) const {
    if (offset > Size() || length > Size() - offset) Fail(what);
  }

  std::string Bytes(uint64_t offset, uint64_t length) const {
    Require(offset, length, "truncated");
    std::string bytes(length, '\0');
    uint64_t done = 0;
    while (done < length) {
      const ssize_t got = ::pread(file_.Descriptor(), bytes.data() + done, length - done,
                                  static_cast<off_t>(offset + done));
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
  rtl::InputFile file_;
};

// The NUL-terminated text at offset of a string table.
std::string_view Text(const Image& image, std::string_view table, uint64_t offset) {
  if (offset >= table.size()) image.Fail("bad string table");
  const size_t end = table.find('\0', offset);
  if (end == std::string_view::npos) image.Fail("bad string table");
  return table.substr(offset, end - offset);
}

// The file's headers, its one dynamic symbol table and its string table are
// each read once, and the names taken are no longer together than the file:
// the work is bounded by the file's size.
template <typename Ehdr, typename Phdr, typename Shdr, typename Sym,
          unsigned char (*Bind)(unsigned char), unsigned char (*Type)(unsigned char)>
std::vector<std::string> Functions(const Image& image) {
  const auto header = image.Read<Ehdr>(0);
  if (header.e_type != ET_DYN) image.Fail("not a shared object");
  // Every loaded segment lies inside the file: the loader maps them, and a
  // mapping past the end of the file faults when it is touched.
  if (header.e_phentsize != sizeof(Phdr)) image.Fail("program header size");
  const std::string segments = image.Bytes(header.e_phoff, uint64_t{header.e_phnum} * sizeof(Phdr));
  for (size_t at = 0; at < segments.size(); at += sizeof(Phdr)) {
    Phdr segment;
    std::memcpy(&segment, segments.data() + at, sizeof(Phdr));
    if (segment.p_type == PT_LOAD || segment.p_type == PT_DYNAMIC)
      image.Require(segment.p_offset, segment.p_filesz, "truncated");
  }
  if (header.e_shentsize != sizeof(Shdr)) image.Fail("section header size");
  const std::string section_table =
      image.Bytes(header.e_shoff, uint64_t{header.e_shnum} * sizeof(Shdr));
  const auto section_at = [&](uint64_t index) {
    Shdr section;
    std::memcpy(&section, section_table.data() + index * sizeof(Shdr), sizeof(Shdr));
    return section;
  };
  std::optional<Shdr> table;
  for (unsigned i = 0; i < header.e_shnum; ++i) {
    const Shdr section = section_at(i);
    if (section.sh_type != SHT_DYNSYM) continue;
    if (table) image.Fail("more than one dynamic symbol table");
    table = section;
  }
  if (!table) return {};
  if (table->sh_entsize != sizeof(Sym) || table->sh_link >= header.e_shnum)
    image.Fail("symbol table");
  const Shdr strings_header = section_at(table->sh_link);
  const std::string strings = image.Bytes(strings_header.sh_offset, strings_header.sh_size);
  const std::string symbols = image.Bytes(table->sh_offset, table->sh_size);
  // The names' offsets in the string table, each once (versions of one
  // symbol share their name).
  std::vector<uint64_t> offsets;
  for (uint64_t offset = 0; offset + sizeof(Sym) <= symbols.size(); offset += sizeof(Sym)) {
    Sym symbol;
    std::memcpy(&symbol, symbols.data() + offset, sizeof(Sym));
    const unsigned char bind = Bind(symbol.st_info);
    if (symbol.st_shndx == SHN_UNDEF || Type(symbol.st_info) != STT_FUNC) continue;
    if (bind != STB_GLOBAL && bind != STB_WEAK) continue;
    if (ELF64_ST_VISIBILITY(symbol.st_other) != STV_DEFAULT) continue;
    offsets.push_back(symbol.st_name);
  }
  std::sort(offsets.begin(), offsets.end());
  offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
  std::vector<std::string> names;
  uint64_t length = 0;
  for (const uint64_t offset : offsets) {
    const std::string_view name = Text(image, strings, offset);
    length += name.size();
    if (length > image.Size()) image.Fail("symbol names");
    if (name == "_init" || name == "_fini") continue;
    names.emplace_back(name);
  }
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

unsigned char Bind64(unsigned char info) { return ELF64_ST_BIND(info); }
unsigned char Type64(unsigned char info) { return ELF64_ST_TYPE(info); }
unsigned char Bind32(unsigned char info) { return ELF32_ST_BIND(info); }
unsigned char Type32(unsigned char info) { return ELF32_ST_TYPE(info); }

// The identification bytes of an ELF file, checked for the magic number and
// the byte order this reader reads.
std::array<unsigned char, EI_NIDENT> Identification(const Image& image) {
  if (image.Size() < EI_NIDENT) image.Fail("no ELF header");
  const auto ident = image.Read<std::array<unsigned char, EI_NIDENT>>(0);
  if (std::memcmp(ident.data(), ELFMAG, SELFMAG) != 0) image.Fail("no ELF header");
  if (ident[EI_DATA] != ELFDATA2LSB) image.Fail("byte order");
  return ident;
}

// What an ELF file is built for: its class and its machine (e_machine, at
// the same place in the headers of either class).
struct Target {
  unsigned char elf_class = ELFCLASSNONE;
  uint16_t machine = EM_NONE;
  bool operator==(const Target&) const = default;
};

Target TargetOf(const std::string& path) {
  const Image image(path);
  const auto ident = Identification(image);
  return {ident[EI_CLASS], image.Read<uint16_t>(offsetof(Elf64_Ehdr, e_machine))};
}

// "x86-64, 64-bit"; a machine without a name here by its number.
std::string TargetName(const Target& target) {
  constexpr struct {
    uint16_t machine;
    const char* name;
  } kNames[] = {{EM_386, "x86"},          {EM_X86_64, "x86-64"},
                {EM_ARM, "ARM"},          {EM_AARCH64, "AArch64"},
                {EM_RISCV, "RISC-V"},     {EM_PPC, "PowerPC"},
                {EM_PPC64, "PowerPC 64"}, {EM_S390, "S/390"},
                {EM_MIPS, "MIPS"},        {EM_LOONGARCH, "LoongArch"}};
  std::string name = "machine " + std::to_string(target.machine);
  for (const auto& known : kNames)
    if (known.machine == target.machine) name = known.name;
  switch (target.elf_class) {
    case ELFCLASS32:
      return name + ", 32-bit";
    case ELFCLASS64:
      return name + ", 64-bit";
    default:
      return name + ", ELF class " + std::to_string(target.elf_class);
  }
}

}  // namespace

void RequireThisMachine(const std::string& path) {
  const Target file = TargetOf(path);
  const Target self = TargetOf("/proc/self/exe");
  if (file != self)
    throw rtl::Exception(path + ": built for " + TargetName(file) + ", not for this machine (" +
                         TargetName(self) + ")");
}

std::vector<std::string> ExportedFunctions(const std::string& path) {
  const Image image(path);
  const auto ident = Identification(image);
  if (ident[EI_CLASS] == ELFCLASS64)
    return Functions<Elf64_Ehdr, Elf64_Phdr, Elf64_Shdr, Elf64_Sym, Bind64, Type64>(image);
  if (ident[EI_CLASS] == ELFCLASS32)
    return Functions<Elf32_Ehdr, Elf32_Phdr, Elf32_Shdr, Elf32_Sym, Bind32, Type32>(image);
  image.Fail("class");
}

}  // namespace host
