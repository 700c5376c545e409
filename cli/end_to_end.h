// Running the real quirvel-cli as a user or script would: its input, output,
// errors and exit status. One runner per platform, end_to_end_posix.cpp
// (through the shell) and end_to_end_windows.cpp (through CreateProcessW), so
// that the same table of cases runs against both builds.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quirvel::cli::testing {

struct Outcome {
  int status;
  std::string output;
  std::string errors;
};

void write_file(const std::filesystem::path& path, std::string_view bytes);
std::string read_file(const std::filesystem::path& path);

// A folder of its own for one run of the program, removed afterwards. Its
// own, because other builds may run these tests at the same time.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Runs `quirvel-cli arguments` (UTF-8, split at spaces) in `folder`, with
// `input` as standard input and standard output and error read back from
// files; the system's messages are in English on Linux, so that they can be
// compared.
Outcome run_cli_in(const std::filesystem::path& folder, const std::string& arguments,
                   std::string_view input);
Outcome run_cli(const std::string& arguments, std::string_view input);

// The system's reason for a file that does not exist, as quirvel-cli names it.
std::string reason_file_not_found();

}  // namespace quirvel::cli::testing
