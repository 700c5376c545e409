// quirvel-cli on Linux and other POSIX systems.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <limits>

#include "cli/failures.h"
#include "cli/platform.h"

namespace quirvel::cli::platform {
namespace {

std::string last_reason() { return system_reason(static_cast<unsigned long>(errno)); }

class Descriptor {
 public:
  explicit Descriptor(int number) : number_(number) {}
  ~Descriptor() { ::close(number_); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int number() const { return number_; }

 private:
  int number_;
};

// The one mapped input, as the SIGBUS handler sees it. A file cut short by
// another program while it is mapped makes every access to its lost pages a
// SIGBUS; the handler lays zero pages over the mapping instead, so that the
// access goes on, and notes that the bytes changed.
struct WatchedMapping {
  std::atomic<char*> begin{nullptr};
  std::atomic<std::size_t> size{0};
  std::atomic<bool> changed{false};
};

WatchedMapping watched;

void on_bus_error(int, siginfo_t* info, void*) {
  char* begin = watched.begin.load();
  std::size_t size = watched.size.load();
  auto* address = static_cast<char*>(info->si_addr);
  if (begin != nullptr && address >= begin && address < begin + size &&
      ::mmap(begin, size, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) !=
          MAP_FAILED) {
    watched.changed = true;
    return;
  }
  // Any other bus error is a fault of the program: it ends it as before.
  ::signal(SIGBUS, SIG_DFL);
}

class MappedFile : public Input {
 public:
  MappedFile(void* address, std::size_t size, const std::optional<std::string>& datei)
      : address_(address), size_(size), datei_(datei) {
    watched.changed = false;
    watched.size = size;
    watched.begin = static_cast<char*>(address);
    struct sigaction action {};
    action.sa_sigaction = on_bus_error;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGBUS, &action, nullptr);
  }
  ~MappedFile() override {
    watched.begin = nullptr;
    ::munmap(address_, size_);
  }
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  std::string_view bytes() const noexcept override {
    return {static_cast<const char*>(address_), size_};
  }
  // The mapping is private and never written, so its pages can always be
  // dropped and read again.
  void release() noexcept override { ::madvise(address_, size_, MADV_DONTNEED); }
  void check_unchanged() const override {
    if (watched.changed) throw changed_while_read(datei_);
  }

 private:
  void* address_;
  std::size_t size_;
  std::optional<std::string> datei_;
};

// A regular file's size is known up front, so it is read into a buffer of the
// right size; a pipe's buffer doubles as it fills.
std::string read_all(int descriptor, std::size_t expected_size,
                     const std::optional<std::string>& datei) {
  // One byte more, so that the read which finds the end needs no growth.
  std::string bytes(expected_size + 1, '\0');
  std::size_t size = 0;
  while (true) {
    if (size == bytes.size()) bytes.resize(2 * bytes.size());
    ssize_t count = ::read(descriptor, bytes.data() + size, bytes.size() - size);
    if (count == 0) break;
    if (count < 0) {
      if (errno == EINTR) continue;
      throw cannot_read(datei, last_reason());
    }
    size += static_cast<std::size_t>(count);
  }
  bytes.resize(size);
  return bytes;
}

// A file whose size the system does not know (in /proc, say) reports 0 and
// is read, as is everything the system will not map.
std::unique_ptr<Input> map_or_read(int descriptor, const std::optional<std::string>& datei) {
  struct stat status;
  bool regular = ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
  if (regular && status.st_size > 0 &&
      static_cast<std::uint64_t>(status.st_size) < std::numeric_limits<std::size_t>::max()) {
    auto size = static_cast<std::size_t>(status.st_size);
    // Every byte is read at once anyway: its pages are mapped in one call
    // rather than in a fault every few pages.
    void* address = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, descriptor, 0);
    if (address != MAP_FAILED) return std::make_unique<MappedFile>(address, size, datei);
  }
  std::size_t expected_size = regular ? static_cast<std::size_t>(status.st_size) : (1 << 16) - 1;
  return std::make_unique<BytesRead>(read_all(descriptor, expected_size, datei));
}

}  // namespace

std::string system_reason(unsigned long error) { return std::strerror(static_cast<int>(error)); }

std::vector<std::string> start(int argc, char** argv) {
  // A reader that goes away must show up as a write error, not end the
  // program silently.
  std::signal(SIGPIPE, SIG_IGN);
  std::setlocale(LC_MESSAGES, "");
  return std::vector<std::string>(argv + 1, argv + argc);
}

std::unique_ptr<Input> open_input(const std::optional<std::string>& datei) {
  if (!datei) return map_or_read(STDIN_FILENO, datei);
  int number = ::open(datei->c_str(), O_RDONLY | O_CLOEXEC);
  if (number < 0) throw cannot_open(*datei, last_reason());
  Descriptor file(number);
  return map_or_read(file.number(), datei);
}

void write_output(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t count = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (count < 0) {
      if (errno == EINTR) continue;
      throw cannot_write(last_reason());
    }
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
}

void write_error(std::string_view message) noexcept {
  while (!message.empty()) {
    ssize_t count = ::write(STDERR_FILENO, message.data(), message.size());
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return;
    message.remove_prefix(static_cast<std::size_t>(count));
  }
}

}  // namespace quirvel::cli::platform
