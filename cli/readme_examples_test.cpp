// The README's examples of quirvel-cli, run as a reader runs them: each
// command in a shell, in a folder that holds the files it names, and what it
// prints on the terminal, standard error included, compared with what the
// README shows.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cli/copy_with_a_slip_for_tests.h"
#include "cli/options.h"

namespace {

namespace fs = std::filesystem;

// geheim.txt is this text enciphered with the Modul 16.
const std::string klartext =
    "Die Sonne stand schon tief über den Hügeln, als wir spät ankamen.\n"
    "Der Weg war länger gewesen, als die Karte versprochen hatte, und unsere\n"
    "Füße waren müde. Vor dem Gasthaus saßen zwei alte Männer auf einer Bank\n"
    "und sahen uns schweigend entgegen. Drinnen roch es nach Holzfeuer und\n"
    "frischem Brot, und die Wirtin stellte uns ohne ein Wort zwei Teller hin.\n";

struct Example {
  std::string command;
  std::string shown;  // the lines after the command, each with its line break
};

std::string read_file(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  EXPECT_TRUE(file) << path;
  return std::string(std::istreambuf_iterator<char>(file), {});
}

void write_file(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Each "$ " line of a ```sh block that runs quirvel-cli, with the lines that
// follow it up to the next "$ " line or the end of the block.
std::vector<Example> examples_in(const std::string& readme) {
  std::vector<Example> examples;
  bool in_block = false;
  Example* current = nullptr;
  std::size_t start = 0;
  for (std::size_t end; (end = readme.find('\n', start)) != std::string::npos; start = end + 1) {
    std::string line = readme.substr(start, end - start);
    if (!in_block) {
      in_block = line == "```sh";
    } else if (line == "```") {
      in_block = false;
      current = nullptr;
    } else if (line.starts_with("$ ")) {
      current = nullptr;
      if (line.find("quirvel-cli ") == std::string::npos) continue;
      current = &examples.emplace_back(Example{line.substr(2), ""});
    } else if (current) {
      current->shown += line + "\n";
    }
  }
  return examples;
}

// What `command` prints in `folder` through sh, standard error in between as
// a terminal shows it, with quirvel-cli the program under test.
std::string run_in(const fs::path& folder, const std::string& command) {
  std::string line = "cd '" + folder.string() + "' && PATH='" +
                     fs::path(QUIRVEL_CLI_PATH).parent_path().string() + "':\"$PATH\" && { " +
                     command + "; } 2>&1";
  FILE* shell = popen(line.c_str(), "r");
  EXPECT_NE(shell, nullptr) << line;
  if (shell == nullptr) return "";
  std::string printed;
  char buffer[4096];
  for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, shell)) > 0;) {
    printed.append(buffer, read);
  }
  int status = pclose(shell);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
  return printed;
}

class ReadmeExamples : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "quirvel-readme-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    write_file(folder_ / "klartext.txt", klartext);
    run_in(folder_, "quirvel-cli kodieren -m 16 klartext.txt > geheim.txt");
    write_file(folder_ / "abgeschrieben.txt", quirvel::cli::copy_with_a_slip);
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path folder_;
};

TEST_F(ReadmeExamples, PrintWhatTheReadmeShows) {
  std::vector<Example> examples = examples_in(read_file(QUIRVEL_README));
  for (const quirvel::cli::CommandWord& word : quirvel::cli::commands) {
    std::string called = "quirvel-cli " + std::string(word.name) + " ";
    bool shown = false;
    for (const Example& example : examples) {
      shown |= example.command.find(called) != std::string::npos;
    }
    EXPECT_TRUE(shown) << "the README has no example of " << word.name;
  }
  for (const Example& example : examples) {
    SCOPED_TRACE(example.command);
    std::string printed = run_in(folder_, example.command);
    // The README shows the next prompt on a line of its own.
    if (!printed.ends_with('\n')) printed += '\n';
    EXPECT_EQ(printed, example.shown);
  }
}

}  // namespace
