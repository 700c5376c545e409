// Runs the real quirvel-cli through the shell, with its input, output and
// exit status as a user or script would see them.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status;
  std::string output;
  std::string errors;
};

void write_file(const fs::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string read_file(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// A folder of its own for one run of the program, holding its input, output
// and errors as the files "input", "output" and "errors". Its own, because
// other builds may run these tests at the same time.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = testing::TempDir() + "quirvel-cli-test-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

int shell(const std::string& command) {
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs `quirvel-cli arguments` in `folder` on `input`; the system's messages
// are in English there, so that they can be compared.
Outcome run_cli_in(const fs::path& folder, const std::string& arguments, std::string_view input,
                   const std::string& redirection = "") {
  write_file(folder / "input", input);
  int status = shell("cd '" + folder.string() + "' && LC_ALL=C '" QUIRVEL_CLI_PATH "' " +
                     arguments + " <input >output 2>errors " + redirection);
  return {status, read_file(folder / "output"), read_file(folder / "errors")};
}

Outcome run_cli(const std::string& arguments, std::string_view input,
                const std::string& redirection = "") {
  ScratchFolder folder;
  return run_cli_in(folder.path(), arguments, input, redirection);
}

// The sample ciphertext the window starts with, two lines each ending in CR LF.
constexpr std::string_view sample_geheimtext =
    "Temii nh irfsn mcs srsw ncrrlr itnönKesam nA fsgnhb sagölh Mdb tnetirgtceeu auui. \r\n"
    "(teeleh ieoAeEsi)\r\n";
constexpr std::string_view sample_klartext =
    "Töten im Krieg ist nach meiner Auffassung um nichts besser als gewöhnlicher Mord. \r\n"
    "(Albert Einstein)\r\n";

struct Case {
  std::string arguments;
  std::string_view input;
  int status;
  std::string_view output;
  std::string_view errors_part;
};

TEST(QuirvelCli, TransformsTextsAndReportsErrors) {
  const Case cases[] = {
      {"dekodieren", sample_geheimtext, 0, sample_klartext, ""},
      {"kodieren -m 3 input", sample_klartext, 0, sample_geheimtext, ""},
      {"kodieren input", "", 0, "", ""},
      {"kodieren -m 1", "Hallo Welt!", 0, "Hleao llWt!", "Modul 1 ist kleiner als 3"},
      {"kodieren -m 2147483647", "Hallo Welt!", 0, "Hallo Welt!", ""},
      // Windows-1252 bytes go through as they are, ß moving as a letter and
      // the undefined byte 0x81 staying in place.
      {"kodieren --encoding windows-1252", "Stra\xDF" "e\x81\r\n", 0, "Sat\xDFre\x81\r\n", ""},
      {"dekodieren --alle 1-4 input", "Hleao llWt!", 0,
       "=== Modul 3 ===\nHallo Welt!\n=== Modul 4 ===\nHalWl olte!\n",
       "Moduln unter 3 werden als 3 verwendet"},
      {"kodieren -m abc", "Hallo", 2, "", "quirvel-cli: 'abc' is not a valid integer value.\n"},
      {"kodieren", "Hallo\xE2\x82", 1, "", "ab Byte 5"},
      {"dekodieren --alle 3-1003", "Hallo", 2, "", "höchstens 1000"},
      {"kodieren --bogus", "Hallo", 2, "", "Unbekannte Option »--bogus«"},
      {"kodieren -m", "Hallo", 2, "", "Nach -m fehlt der Wert"},
      {"", "Hallo", 2, "", "Es fehlt der Befehl"},
      {"kodieren missing.txt", "Hallo", 1, "", "»missing.txt« lässt sich nicht öffnen: No such file"},
      {"kodieren .", "Hallo", 1, "", "».« lässt sich nicht lesen: Is a directory"},
      // Opens, but even root cannot read it from the start.
      {"kodieren /proc/self/mem", "Hallo", 1, "", "lässt sich nicht lesen: Input/output error"},
      // The window's sample text was made with the Modul 3.
      {"knacken -n 1", sample_geheimtext, 0,
       "3\t100\tTöten im Krieg ist nach meiner Auffassung um nichts besser a\n", ""},
      {"knacken --text input", sample_geheimtext, 0, sample_klartext, ""},
      {"knacken --text --encoding windows-1252", "Sat\xDFre!", 0, "Stra\xDF" "e!", ""},
      {"knacken", "", 0, "3\t0\t\n", ""},
      {"knacken", "...\r\n!", 0, "3\t0\t... !\n", ""},
      {"knacken -n 0", "Hallo", 2, "", "-n erwartet eine ganze Zahl"},
      {"knacken -m 3", "Hallo", 2, "", "-m passt nicht dazu"},
      {"knacken", "Hallo\xE2\x82", 1, "", "ab Byte 5"},
      {"knacken missing.txt", "Hallo", 1, "", "»missing.txt« lässt sich nicht öffnen"},
  };
  for (const Case& expected : cases) {
    SCOPED_TRACE("quirvel-cli " + expected.arguments);
    Outcome outcome = run_cli(expected.arguments, expected.input);
    EXPECT_EQ(outcome.status, expected.status);
    EXPECT_EQ(outcome.output, expected.output);
    if (expected.errors_part.empty()) {
      EXPECT_EQ(outcome.errors, "") << outcome.errors;
    } else {
      EXPECT_NE(outcome.errors.find(expected.errors_part), std::string::npos) << outcome.errors;
    }
  }
}

// The scores depend on the language model, so only the Moduls and previews
// are compared.
TEST(QuirvelCli, KnackenListsEachDistinctDecodingOnce) {
  Outcome outcome = run_cli("knacken -n 9", "ab, cd");
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.errors, "");
  // Four letters: the Moduls 3 and 4 (for all of 4 and more) remain.
  std::istringstream lines(outcome.output);
  std::string modul, score, preview;
  std::vector<std::string> seen;
  while (std::getline(lines, modul, '\t') && std::getline(lines, score, '\t') && std::getline(lines, preview)) {
    seen.push_back(modul + " " + preview);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"4 ab, cd", "3 ac, db"}));
}

TEST(QuirvelCli, HelpGoesToStandardOutput) {
  Outcome outcome = run_cli("--help", "");
  EXPECT_EQ(outcome.status, 0);
  EXPECT_NE(outcome.output.find("quirvel-cli dekodieren --alle VON-BIS [DATEI]"), std::string::npos);
  EXPECT_NE(outcome.output.find("quirvel-cli knacken    [-n ANZAHL] [--text]"), std::string::npos);
  EXPECT_EQ(outcome.errors, "");
}

TEST(QuirvelCli, FailsWhenTheOutputCannotBeWritten) {
  for (std::string redirection : {">&-", ">/dev/full"}) {
    SCOPED_TRACE(redirection);
    Outcome outcome = run_cli("kodieren", "Hallo Welt!", redirection);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.errors.find("Die Ausgabe lässt sich nicht schreiben"), std::string::npos)
        << outcome.errors;
  }
}

TEST(QuirvelCli, FailsWhenTheReaderGoesAway) {
  ScratchFolder scratch;
  const fs::path& folder = scratch.path();
  // More than a pipe holds, so the program is still writing when the reader,
  // which reads nothing, has gone.
  write_file(folder / "input", std::string(1 << 20, 'a'));
  shell("cd '" + folder.string() + "' && { LC_ALL=C '" QUIRVEL_CLI_PATH
        "' kodieren <input 2>errors; echo $? >status; } | true");
  EXPECT_EQ(read_file(folder / "status"), "1\n");
  EXPECT_NE(read_file(folder / "errors").find("Broken pipe"), std::string::npos);
}

TEST(QuirvelCli, FailsOnAFileItMayNotRead) {
  if (geteuid() == 0) GTEST_SKIP() << "root may read every file";
  ScratchFolder scratch;
  const fs::path& folder = scratch.path();
  write_file(folder / "secret.txt", "Hallo");
  fs::permissions(folder / "secret.txt", fs::perms::none);
  Outcome outcome = run_cli_in(folder, "kodieren secret.txt", "");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.output, "");
  EXPECT_NE(outcome.errors.find("Permission denied"), std::string::npos) << outcome.errors;
}

}  // namespace
