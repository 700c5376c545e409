#include "cli/io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace quirvel::cli {
namespace {

std::string system_reason() { return std::strerror(errno); }

class InputFile {
 public:
  explicit InputFile(const std::string& path) : descriptor_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    if (descriptor_ < 0) {
      throw std::runtime_error("Die Datei »" + path + "« lässt sich nicht öffnen: " + system_reason());
    }
  }
  ~InputFile() { ::close(descriptor_); }
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  int descriptor() const { return descriptor_; }

 private:
  int descriptor_;
};

// A regular file's size is known up front, so it is read into a buffer of the
// right size; a pipe's buffer doubles as it fills.
std::size_t first_buffer_size(int descriptor) {
  struct stat status;
  if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
    // One byte more, so that the read which finds the end needs no growth.
    return static_cast<std::size_t>(status.st_size) + 1;
  }
  return 1 << 16;
}

std::string read_all(int descriptor, const std::string& source) {
  std::string bytes(first_buffer_size(descriptor), '\0');
  std::size_t size = 0;
  while (true) {
    if (size == bytes.size()) bytes.resize(2 * bytes.size());
    ssize_t count = ::read(descriptor, bytes.data() + size, bytes.size() - size);
    if (count == 0) break;
    if (count < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error(source + " lässt sich nicht lesen: " + system_reason());
    }
    size += static_cast<std::size_t>(count);
  }
  bytes.resize(size);
  return bytes;
}

}  // namespace

std::string read_input(const std::optional<std::string>& datei) {
  if (!datei) return read_all(STDIN_FILENO, "Die Standardeingabe");
  InputFile file(*datei);
  return read_all(file.descriptor(), "Die Datei »" + *datei + "«");
}

void write_output(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t count = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (count < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("Die Ausgabe lässt sich nicht schreiben: " + system_reason());
    }
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
}

}  // namespace quirvel::cli
