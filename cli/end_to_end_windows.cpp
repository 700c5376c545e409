// The runner of the end-to-end cases on Windows, through CreateProcessW with
// UTF-16 arguments, and the cases only Windows has: file names beyond the
// ANSI code page, pipes that must not touch CR LF, files another program
// holds shut.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <stdexcept>

#include "cli/end_to_end.h"
#include "cli/platform.h"

namespace quirvel::cli::testing {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder() {
  static int made = 0;
  path_ = fs::temp_directory_path() / ("quirvel-cli-test-" + std::to_string(GetCurrentProcessId()) +
                                       "-" + std::to_string(++made));
  fs::create_directories(path_);
}

namespace {

std::wstring utf16(std::string_view utf8) {
  return fs::path(std::u8string(utf8.begin(), utf8.end())).wstring();
}

class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {
    if (handle_ == INVALID_HANDLE_VALUE || handle_ == nullptr)
      throw std::runtime_error("no handle");
  }
  ~Handle() { CloseHandle(handle_); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;

  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};

HANDLE open_for_child(const fs::path& path, DWORD access, DWORD creation) {
  return CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited, creation,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Runs quirvel-cli in `folder` with the given standard handles and returns
// its exit status.
int run_with(const fs::path& folder, const std::string& arguments, HANDLE input, HANDLE output,
             HANDLE errors) {
  std::wstring command_line = L"quirvel-cli " + utf16(arguments);
  std::wstring program = fs::path(QUIRVEL_CLI_PATH).wstring();
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input;
  startup.hStdOutput = output;
  startup.hStdError = errors;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, TRUE,
                      CREATE_NO_WINDOW, nullptr, folder.c_str(), &startup, &process)) {
    throw std::runtime_error("CreateProcessW failed: " + platform::system_reason(GetLastError()));
  }
  Handle running(process.hProcess);
  Handle thread(process.hThread);
  WaitForSingleObject(running.get(), INFINITE);
  DWORD status = 0;
  GetExitCodeProcess(running.get(), &status);
  return static_cast<int>(status);
}

}  // namespace

Outcome run_cli_in(const fs::path& folder, const std::string& arguments, std::string_view input) {
  write_file(folder / "input", input);
  int status;
  {
    Handle in(open_for_child(folder / "input", GENERIC_READ, OPEN_EXISTING));
    Handle out(open_for_child(folder / "output", GENERIC_WRITE, CREATE_ALWAYS));
    Handle errors(open_for_child(folder / "errors", GENERIC_WRITE, CREATE_ALWAYS));
    status = run_with(folder, arguments, in.get(), out.get(), errors.get());
  }
  return {status, read_file(folder / "output"), read_file(folder / "errors")};
}

std::string reason_file_not_found() { return platform::system_reason(ERROR_FILE_NOT_FOUND); }

namespace {

TEST(QuirvelCliOnWindows, ReadsFilesNamedBeyondTheAnsiCodePage) {
  ScratchFolder scratch;
  write_file(scratch.path() / fs::path(u8"Grüße – ΔΣ.txt"), "Hallo Welt!");
  Outcome outcome = run_cli_in(scratch.path(), "kodieren \"Grüße – ΔΣ.txt\"", "");
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.output, "Hleao llWt!");
  EXPECT_EQ(outcome.errors, "");

  // Messages that go to a file are UTF-8, the file's name included.
  Outcome missing = run_cli("kodieren Äpfel.txt", "");
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.errors.find("»Äpfel.txt« lässt sich nicht öffnen: " + reason_file_not_found()),
            std::string::npos)
      << missing.errors;
}

// As `type text.txt | quirvel-cli kodieren | more` would run it. The input
// is small enough for the pipe to hold it whole before the program starts,
// and so is the output until the program has ended.
Outcome run_cli_through_pipes(const std::string& arguments, std::string_view input) {
  ScratchFolder scratch;
  HANDLE child_input, input_writer, output_reader, child_output;
  if (!CreatePipe(&child_input, &input_writer, &inherited, 0) ||
      !CreatePipe(&output_reader, &child_output, &inherited, 0)) {
    throw std::runtime_error("CreatePipe failed");
  }
  SetHandleInformation(input_writer, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(output_reader, HANDLE_FLAG_INHERIT, 0);
  DWORD count;
  WriteFile(input_writer, input.data(), static_cast<DWORD>(input.size()), &count, nullptr);
  CloseHandle(input_writer);
  int status;
  {
    Handle errors(open_for_child(scratch.path() / "errors", GENERIC_WRITE, CREATE_ALWAYS));
    status = run_with(scratch.path(), arguments, child_input, child_output, errors.get());
  }
  CloseHandle(child_input);
  CloseHandle(child_output);
  std::string output;
  char buffer[4096];
  while (ReadFile(output_reader, buffer, sizeof buffer, &count, nullptr) && count > 0) {
    output.append(buffer, count);
  }
  CloseHandle(output_reader);
  return {status, output, read_file(scratch.path() / "errors")};
}

TEST(QuirvelCliOnWindows, KeepsCrLfThroughPipes) {
  Outcome outcome = run_cli_through_pipes("kodieren -m 3", "Hallo\r\nWelt\r\n\r\n");
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.output, "Hleao\r\nllWt\r\n\r\n");
  EXPECT_EQ(outcome.errors, "");
}

TEST(QuirvelCliOnWindows, NamesTheSystemsReasonForAFileItCannotOpen) {
  ScratchFolder scratch;
  write_file(scratch.path() / "gesperrt.txt", "Hallo");
  // Held open without sharing, as an editor might hold it.
  Handle held(CreateFileW((scratch.path() / "gesperrt.txt").c_str(), GENERIC_READ, 0, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  Outcome outcome = run_cli_in(scratch.path(), "kodieren gesperrt.txt", "");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.output, "");
  EXPECT_NE(outcome.errors.find("»gesperrt.txt« lässt sich nicht öffnen: " +
                                platform::system_reason(ERROR_SHARING_VIOLATION)),
            std::string::npos)
      << outcome.errors;
}

// A view that can no longer be paged in (the file cut short, its drive gone)
// raises EXCEPTION_IN_PAGE_ERROR at the access. Windows lets no program cut a
// mapped file short, so the fault is raised as the system would raise it.
TEST(QuirvelCliOnWindows, ReportsAViewThatCannotBePagedIn) {
  ScratchFolder scratch;
  std::string text(1 << 20, 'a');
  write_file(scratch.path() / "text.txt", text);
  std::string datei = (scratch.path() / "text.txt").string();
  std::unique_ptr<platform::Input> input = platform::open_input(datei);
  const char* lost = input->bytes().data() + text.size() / 2;
  ULONG_PTR where[] = {0, reinterpret_cast<ULONG_PTR>(lost), static_cast<ULONG_PTR>(0xC000011L)};
  RaiseException(EXCEPTION_IN_PAGE_ERROR, 0, 3, where);
  EXPECT_EQ(*lost, '\0') << "the view reads as zeros from then on";
  try {
    input->check_unchanged();
    ADD_FAILURE() << "no error for a view that changed";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()), "Die Datei »" + datei + "« hat sich beim Lesen geändert");
  }
}

}  // namespace
}  // namespace quirvel::cli::testing
