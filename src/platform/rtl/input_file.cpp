/*
 * Opens a named input without blocking, uses fstat to check that it is a regular file or, when
 * allowed, a character device, and reads it in bounded chunks. ReadFileUpTo reads through an
 * InputFile's descriptor while the file is still in scope. ReadInputUpTo first sends "-" or any
 * path naming standard input's file to ReadUpTo on descriptor 0.
 */
#include "rtl/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "rtl/exceptions.h"

namespace rtl {

namespace {

// Why a file of this mode is not read.
std::string RefusedKind(mode_t mode) {
  // A folder reuses the system's EISDIR message; the other kinds get fixed texts.
  if (S_ISDIR(mode)) return std::strerror(EISDIR);
  if (S_ISFIFO(mode)) return "a FIFO, not a regular file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device, not a regular file";
  if (S_ISSOCK(mode)) return "a socket, not a regular file";
  return "not a regular file";
}

// How errors name a file: "WHAT PATH", or the path alone.
std::string FileName(const std::string& path, const std::string& what) {
  return what.empty() ? path : what + " " + path;
}

// Whether the path names the file that standard input is.
bool NamesStandardInput(const std::string& path) {
  // Compares device and inode, so /dev/stdin, /dev/fd/0 or any other link to the same pipe or file
  // matches; a path that cannot be stat'ed gives false.
  struct stat named {};
  struct stat input {};
  return ::stat(path.c_str(), &named) == 0 && ::fstat(STDIN_FILENO, &input) == 0 &&
         named.st_dev == input.st_dev && named.st_ino == input.st_ino;
}

}  // namespace

InputFile::InputFile(const std::string& path, const std::string& what, DeviceFiles devices) {
  // Closes the descriptor before throwing because the constructor never finishes, so the
  // destructor does not run for this object.
  const auto fail = [&](const std::string& reason) {
    if (fd_ >= 0) ::close(fd_);
    throw Exception("Cannot read " + FileName(path, what) + ": " + reason);
  };
  // O_NONBLOCK lets a FIFO with no writer open at once instead of waiting; O_NOCTTY keeps a
  // terminal from becoming the controlling one.
  fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd_ < 0) fail(std::strerror(errno));
  struct stat info {};
  if (::fstat(fd_, &info) != 0) fail(std::strerror(errno));
  const bool taken =
      S_ISREG(info.st_mode) || (devices == DeviceFiles::Read && S_ISCHR(info.st_mode));
  if (!taken) fail(RefusedKind(info.st_mode));
  if (S_ISREG(info.st_mode)) size_ = static_cast<uint64_t>(info.st_size);
}

InputFile::~InputFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::string ReadUpTo(int descriptor, size_t limit, const std::string& name) {
  constexpr size_t kChunk = 64 * 1024;
  // One byte past the limit is asked for so callers can tell input that exceeds it: with limit 10,
  // at most 11 bytes come back.
  const size_t most = limit + 1;
  std::string text;
  while (text.size() < most) {
    const size_t done = text.size();
    text.resize(done + std::min(kChunk, most - done));
    const ssize_t got = ::read(descriptor, text.data() + done, text.size() - done);
    const int error = errno;
    // Shrinks back to the bytes actually read; a failed read (-1) keeps none of the grown space.
    text.resize(done + static_cast<size_t>(std::max<ssize_t>(got, 0)));
    if (got == 0) break;
    if (got > 0 || error == EINTR) continue;
    // With the nonblocking descriptor, an empty pipe or idle terminal fails here instead of
    // waiting.
    if (error == EAGAIN || error == EWOULDBLOCK)
      throw Exception("Cannot read " + name + ": it has nothing to read yet");
    throw Exception("Cannot read " + name + ": " + std::strerror(error));
  }
  return text;
}

void RefuseLongerThan(const std::string& text, size_t limit, const std::string& name) {
  if (text.size() > limit)
    throw Exception("Cannot read " + name + ": longer than " + std::to_string(limit) + " bytes");
}

std::string ReadFileUpTo(const std::string& path, size_t limit, const std::string& what,
                         DeviceFiles devices) {
  const InputFile file(path, what, devices);
  return ReadUpTo(file.Descriptor(), limit, FileName(path, what));
}

std::string ReadInputUpTo(const std::string& name, size_t limit, const std::string& what,
                          DeviceFiles devices) {
  if (name == "-" || NamesStandardInput(name))
    return ReadUpTo(STDIN_FILENO, limit, InputName(name, what));
  return ReadFileUpTo(name, limit, what, devices);
}

std::string InputName(const std::string& name, const std::string& what) {
  return name == "-" ? "standard input" : FileName(name, what);
}

std::string_view WithoutByteOrderMark(std::string_view text) {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  // Only a mark at the very start is removed; the result views the caller's text.
  if (text.substr(0, kMark.size()) == kMark) text.remove_prefix(kMark.size());
  return text;
}

}  // namespace rtl
