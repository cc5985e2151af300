#pragma once

// Files a program is given to read: a statement, a window script, a settings
// file, a library to inspect. A name the user gives may be a folder, a FIFO
// that nobody writes, a device without end (/dev/zero) or a file of any size,
// so such a file is opened without waiting, taken only when it is of a kind
// its reader reads, and read no further than its reader's limit.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace rtl {

// Whether a reader takes a character device (/dev/null, /dev/zero) besides a
// regular file. A device is read without waiting: one with nothing to give
// yet (a terminal) fails the read instead.
enum class DeviceFiles { Refused, Read };

// A file open for reading. The open never waits (a FIFO would wait for a
// writer); what it opened is then checked with fstat.
class InputFile {
 public:
  // Raises rtl::Exception with one line naming the file, "Cannot read WHAT
  // PATH: REASON" (WHAT, e.g. "statement file", may be empty): a file that
  // cannot be opened, a folder ("Is a directory"), a FIFO, a socket, and a
  // device unless `devices` takes it.
  explicit InputFile(const std::string& path, const std::string& what = "",
                     DeviceFiles devices = DeviceFiles::Refused);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  int Descriptor() const { return fd_; }
  // The size of a regular file when it was opened (0 for a device).
  uint64_t Size() const { return size_; }

 private:
  int fd_ = -1;
  uint64_t size_ = 0;
};

// What the descriptor gives from where it stands to its end, but no more than
// limit + 1 bytes: a text longer than `limit` tells that the input passes the
// limit, and nothing beyond that byte was read. Raises rtl::Exception naming
// `name` when a read fails.
std::string ReadUpTo(int descriptor, size_t limit, const std::string& name);

// Raises rtl::Exception "Cannot read NAME: longer than LIMIT bytes" when a
// text read up to `limit` (ReadUpTo, ReadFileUpTo) passes it.
void RefuseLongerThan(const std::string& text, size_t limit, const std::string& name);

// The text of the file `path` (see InputFile) up to limit + 1 bytes (see
// ReadUpTo).
std::string ReadFileUpTo(const std::string& path, size_t limit, const std::string& what = "",
                         DeviceFiles devices = DeviceFiles::Refused);

// An input a command names, read up to limit + 1 bytes (see ReadUpTo): "-"
// and any path that names the file standard input is (/dev/stdin, /dev/fd/0,
// /proc/self/fd/0, whatever it is: a pipe too) are standard input, read as it
// stands; any other name is a file (see ReadFileUpTo). Errors name it as
// InputName does.
std::string ReadInputUpTo(const std::string& name, size_t limit, const std::string& what = "",
                          DeviceFiles devices = DeviceFiles::Refused);
// How errors name that input: "standard input" for "-", else "WHAT NAME".
std::string InputName(const std::string& name, const std::string& what = "");

// The text without the UTF-8 byte-order mark it may start with (some editors
// write one at the start of a file); the mark is no character of the text.
std::string_view WithoutByteOrderMark(std::string_view text);

}  // namespace rtl
