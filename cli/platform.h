// Everything quirvel-cli asks of the operating system: its arguments, its
// input, standard output and standard error, and the system's reasons for
// failures. One implementation per platform, platform_posix.cpp and
// platform_windows.cpp; the rest of the program is the same everywhere.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quirvel::cli::platform {

// Sets the process up for the program (failures of writes reported as such,
// the system's reasons in the user's language, standard streams that pass
// bytes unchanged) and returns the arguments after the program's name, in
// UTF-8.
std::vector<std::string> start(int argc, char** argv);

// The bytes of the input. A regular file is mapped into memory; anything else
// (a pipe, a terminal, a file the system will not map) is read whole.
class Input {
 public:
  virtual ~Input() = default;
  virtual std::string_view bytes() const noexcept = 0;
  // Lets the system take back the memory the bytes occupy until they are read
  // again: the pages of a mapped file come back from the file cache when they
  // are next touched. Memory that holds bytes read from a pipe stays.
  virtual void release() noexcept = 0;
  // Throws the error the user reads when the bytes changed under the program
  // since it opened them: a mapped file that another program cut short.
  // Reading such bytes does not end the program; the missing part reads as
  // zeros, which this check keeps from ever reaching the output.
  virtual void check_unchanged() const {}
};

// Bytes read whole into memory, which stays theirs until the end.
class BytesRead : public Input {
 public:
  explicit BytesRead(std::string bytes) : bytes_(std::move(bytes)) {}
  std::string_view bytes() const noexcept override { return bytes_; }
  void release() noexcept override {}

 private:
  std::string bytes_;
};

// Opens the file `datei`, or standard input when there is none, and makes its
// bytes available. Throws std::runtime_error with the message the user reads,
// which names the system's reason, when they cannot be had.
std::unique_ptr<Input> open_input(const std::optional<std::string>& datei);

// Writes all of `bytes` to standard output. Throws std::runtime_error with the
// message the user reads when they cannot all be written, a reader that went
// away included.
void write_output(std::string_view bytes);

// The system's description, in the user's language, of the failure numbered
// `error`: an errno value on POSIX systems, a GetLastError() code on Windows.
std::string system_reason(unsigned long error);

// Writes a message, UTF-8 text, to standard error, so that the user can read
// it whatever the console's code page. Failures are ignored: there is nowhere
// left to report them.
void write_error(std::string_view message) noexcept;

}  // namespace quirvel::cli::platform
