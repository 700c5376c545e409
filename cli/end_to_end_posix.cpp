// The runner of the end-to-end cases on Linux, through the shell, and the
// cases only a POSIX system has: closed and full outputs, a reader that goes
// away, files that open but cannot be read.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

#include "cli/end_to_end.h"
#include "cli/platform.h"

namespace quirvel::cli::testing {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder() {
  std::string pattern = ::testing::TempDir() + "quirvel-cli-test-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

namespace {

int shell(const std::string& command) {
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// `program` is the command line that starts quirvel-cli.
Outcome run_cli_redirected(const fs::path& folder, const std::string& arguments,
                           std::string_view input, const std::string& redirection,
                           const std::string& program = "'" QUIRVEL_CLI_PATH "'") {
  write_file(folder / "input", input);
  int status = shell("cd '" + folder.string() + "' && LC_ALL=C " + program + " " + arguments +
                     " <input >output 2>errors " + redirection);
  return {status, read_file(folder / "output"), read_file(folder / "errors")};
}

}  // namespace

Outcome run_cli_in(const fs::path& folder, const std::string& arguments, std::string_view input) {
  return run_cli_redirected(folder, arguments, input, "");
}

std::string reason_file_not_found() { return platform::system_reason(ENOENT); }

namespace {

TEST(QuirvelCliOnLinux, FailsOnFilesThatOpenButCannotBeRead) {
  struct Case {
    std::string arguments;
    std::string_view errors_part;
  };
  const Case cases[] = {
      {"kodieren .", "».« lässt sich nicht lesen: Is a directory"},
      // Opens, but even root cannot read it from the start.
      {"kodieren /proc/self/mem", "lässt sich nicht lesen: Input/output error"},
  };
  for (const Case& expected : cases) {
    SCOPED_TRACE("quirvel-cli " + expected.arguments);
    Outcome outcome = run_cli(expected.arguments, "Hallo");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.output, "");
    EXPECT_NE(outcome.errors.find(expected.errors_part), std::string::npos) << outcome.errors;
  }
}

TEST(QuirvelCliOnLinux, FailsWhenTheOutputCannotBeWritten) {
  for (std::string redirection : {">&-", ">/dev/full"}) {
    SCOPED_TRACE(redirection);
    ScratchFolder folder;
    Outcome outcome = run_cli_redirected(folder.path(), "kodieren", "Hallo Welt!", redirection);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.errors.find("Die Ausgabe lässt sich nicht schreiben"), std::string::npos)
        << outcome.errors;
  }
}

TEST(QuirvelCliOnLinux, FailsWhenTheReaderGoesAway) {
  ScratchFolder scratch;
  const fs::path& folder = scratch.path();
  // More than a pipe holds, so the program is still writing when the reader,
  // which reads nothing, has gone.
  write_file(folder / "input", std::string(1 << 20, 'a'));
  shell("cd '" + folder.string() +
        "' && { LC_ALL=C '" QUIRVEL_CLI_PATH
        "' kodieren <input 2>errors; echo $? >status; } | true");
  EXPECT_EQ(read_file(folder / "status"), "1\n");
  EXPECT_NE(read_file(folder / "errors").find("Broken pipe"), std::string::npos);
}

// The file is cut to half its size after the program has mapped it and
// before it reads it. Large enough that half of it lies on pages of their own.
TEST(QuirvelCliOnLinux, ReportsAFileCutShortWhileItIsRead) {
  std::string text;
  while (text.size() < (1 << 20)) text += "Grüße aus Köln, schöne Stadt am Rhein. ";
  for (std::string command : {"kodieren", "kodieren -m 2147483647", "dekodieren --alle 3-5",
                              "knacken", "knacken --text"}) {
    SCOPED_TRACE(command);
    ScratchFolder scratch;
    const fs::path& folder = scratch.path();
    write_file(folder / "text.txt", text);
    // A sanitizer build wants its runtime loaded first; the preloaded
    // library only passes mmap on, so the order does not matter here.
    int status = shell("cd '" + folder.string() +
                       "' && LC_ALL=C ASAN_OPTIONS=\"$ASAN_OPTIONS:verify_asan_link_order=0\" "
                       "QUIRVEL_SHRINK_AFTER_MAP=text.txt LD_PRELOAD='" +
                       QUIRVEL_SHRINK_AFTER_MAP + "' '" QUIRVEL_CLI_PATH "' " + command +
                       " text.txt >output 2>errors");
    EXPECT_EQ(status, 1);
    EXPECT_EQ(read_file(folder / "output"), "");
    EXPECT_EQ(read_file(folder / "errors"),
              "quirvel-cli: Die Datei »text.txt« hat sich beim Lesen geändert.\n");
    EXPECT_EQ(fs::file_size(folder / "text.txt"), text.size() / 2) << "the file was not cut";
  }
}

// Root may read every file, so as root the program runs as the user nobody,
// who may enter the folder and read the other file there, but not this one.
// It runs from a copy in the folder: nobody may not reach the build's.
TEST(QuirvelCliOnLinux, FailsOnAFileItMayNotRead) {
  ScratchFolder scratch;
  const fs::path& folder = scratch.path();
  const fs::perms others_may_read = fs::perms::others_read | fs::perms::others_exec;
  std::string program = "'" QUIRVEL_CLI_PATH "'";
  if (geteuid() == 0) {
    fs::copy_file(QUIRVEL_CLI_PATH, folder / "quirvel-cli");
    fs::permissions(folder / "quirvel-cli", others_may_read, fs::perm_options::add);
    program = "setpriv --reuid=nobody --regid=nogroup --clear-groups ./quirvel-cli";
  }
  write_file(folder / "open.txt", "Hallo");
  write_file(folder / "secret.txt", "Hallo");
  fs::permissions(folder, others_may_read, fs::perm_options::add);
  fs::permissions(folder / "open.txt", others_may_read, fs::perm_options::add);
  fs::permissions(folder / "secret.txt", fs::perms::none);

  Outcome readable = run_cli_redirected(folder, "kodieren open.txt", "", "", program);
  EXPECT_EQ(readable.status, 0) << readable.errors;
  EXPECT_NE(readable.output, "");

  Outcome secret = run_cli_redirected(folder, "kodieren secret.txt", "", "", program);
  EXPECT_EQ(secret.status, 1);
  EXPECT_EQ(secret.output, "");
  EXPECT_EQ(secret.errors,
            "quirvel-cli: Die Datei »secret.txt« lässt sich nicht öffnen: Permission denied.\n");
}

}  // namespace
}  // namespace quirvel::cli::testing
