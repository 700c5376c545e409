// What the build writes from the table that the parser reads (cli/options.h)
// — --help, the manual page, the bash completion and the README's synopsis —
// names exactly its commands and options, each with its numbers filled in,
// and the README holds the synopsis as it is written now.
#include "cli/options.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments.h"
#include "cli/documents.h"
#include "cli/help.h"

namespace quirvel::cli {
namespace {

using Names = std::set<std::string>;
// Each command, or program option in place of one, with the options that
// its lines name.
using Synopsis = std::map<std::string, Names>;

Names command_names() {
  Names names;
  for (const CommandWord& word : commands) names.emplace(word.name);
  return names;
}

// --help and --version: what stands alone in a synopsis and is completed.
Names long_program_options() {
  Names names;
  for (const ProgramOption& option : program_options) names.emplace(option.name);
  return names;
}

Names options_of(Command command) {
  Names names;
  for (const Option& option : options) {
    if (option.taken_by(command)) names.emplace(option.name);
  }
  return names;
}

Synopsis expected_synopsis() {
  Synopsis synopsis;
  for (const CommandWord& word : commands)
    synopsis[std::string(word.name)] = options_of(word.command);
  for (const std::string& name : long_program_options()) synopsis[name] = {};
  return synopsis;
}

Names every_option() {
  Names names;
  for (const Option& option : options) names.emplace(option.name);
  return names;
}

std::vector<std::string> lines_of(std::string_view text) {
  std::vector<std::string> lines;
  std::istringstream stream{std::string(text)};
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> words_of(std::string_view line) {
  std::vector<std::string> words;
  std::istringstream stream{std::string(line)};
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

// "-m", "[--encoding", "-h," and the like name an option; "-" and "VON-BIS" do not.
std::optional<std::string> option_in(std::string word) {
  std::erase_if(word, [](char c) { return c == '[' || c == ']' || c == ','; });
  if (word.size() < 2 || word[0] != '-' || !(std::isalpha(word[1]) || word[1] == '-')) return {};
  return word;
}

std::string read_file(const char* path) {
  std::ifstream file(path, std::ios::binary);
  EXPECT_TRUE(file) << path;
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// The manual page as the build writes it, as it reads: "\-" is a hyphen.
std::vector<std::string> manual_page_lines() {
  std::string page = manual_page(read_file(QUIRVEL_MANUAL_PAGE));
  EXPECT_EQ(page.find('{'), std::string::npos) << "a number left unfilled";
  for (std::size_t at; (at = page.find("\\-")) != std::string::npos;) page.replace(at, 2, "-");
  return lines_of(page);
}

// The lines of the section `title`, without its heading.
std::vector<std::string> section(const std::vector<std::string>& lines, std::string_view title) {
  auto heading = std::find(lines.begin(), lines.end(), ".SH " + std::string(title));
  EXPECT_NE(heading, lines.end()) << title;
  if (heading == lines.end()) return {};
  auto end = std::find_if(heading + 1, lines.end(),
                          [](const std::string& line) { return line.starts_with(".SH "); });
  return {heading + 1, end};
}

TEST(Options, TheHelpNamesEachCommandWithItsOptions) {
  std::string help = help_text();
  EXPECT_EQ(help.find('{'), std::string::npos) << "a number left unfilled";
  std::vector<std::string> lines = lines_of(help);
  ASSERT_EQ(lines.front(), "Aufruf:");
  Synopsis synopsis;
  for (auto line = lines.begin() + 1; line != lines.end() && !line->empty(); ++line) {
    std::vector<std::string> words = words_of(*line);
    ASSERT_GE(words.size(), 2u) << *line;
    ASSERT_EQ(words[0], "quirvel-cli") << *line;
    Names& named = synopsis[words[1]];
    for (auto word = words.begin() + 2; word != words.end(); ++word) {
      if (auto option = option_in(*word)) named.insert(*option);
    }
  }
  EXPECT_EQ(synopsis, expected_synopsis());

  // Each option is explained on a line of its own that starts with it.
  Names explained;
  for (const std::string& line : lines) {
    if (!line.starts_with("  -")) continue;
    for (const std::string& word : words_of(line)) {
      std::optional<std::string> option = option_in(word);
      if (!option) break;
      explained.insert(*option);
    }
  }
  Names expected = every_option();
  for (const ProgramOption& option : program_options) {
    expected.emplace(option.name);
    if (!option.short_name.empty()) expected.emplace(option.short_name);
  }
  EXPECT_EQ(explained, expected);
}

// The README holds the synopsis as it is written now, and it is the help's.
TEST(Options, TheReadmeShowsTheSynopsisAsWrittenNow) {
  std::string readme = read_file(QUIRVEL_README);
  EXPECT_EQ(readme_with_synopsis(readme), readme)
      << "cmake --build --preset linux --target readme writes it anew";
  std::string help = help_text();
  std::string synopsis = "```\n";
  for (const std::string& line : lines_of(help.substr(help.find('\n') + 1))) {
    if (line.empty()) break;
    synopsis += line.substr(2) + "\n";
  }
  synopsis += "```\n";
  EXPECT_NE(readme.find(synopsis), std::string::npos) << synopsis;
}

TEST(Options, TheManualPageNamesEachCommandWithItsOptions) {
  std::vector<std::string> lines = manual_page_lines();
  Synopsis synopsis;
  Names* named = nullptr;
  for (const std::string& line : section(lines, "SYNOPSIS")) {
    std::vector<std::string> words = words_of(line);
    if (line.starts_with(".B quirvel-cli ")) {
      named = &synopsis[words[2]];
      words.erase(words.begin(), words.begin() + 3);
    }
    ASSERT_NE(named, nullptr) << line;
    for (const std::string& word : words) {
      if (auto option = option_in(word)) named->insert(*option);
    }
  }
  EXPECT_EQ(synopsis, expected_synopsis());

  // Each option is a tagged paragraph, its tag starting with the option.
  std::vector<std::string> options_section = section(lines, "OPTIONS");
  Names explained;
  for (auto line = options_section.begin(); line != options_section.end(); ++line) {
    if (*line != ".TP" || line + 1 == options_section.end()) continue;
    std::vector<std::string> words = words_of(*(line + 1));
    ASSERT_GE(words.size(), 2u) << *(line + 1);
    for (auto word = words.begin() + 1; word != words.end(); ++word) {
      if (auto option = option_in(*word)) explained.insert(*option);
    }
  }
  Names expected = every_option();
  expected.merge(long_program_options());
  expected.emplace("-h");
  EXPECT_EQ(explained, expected);
}

// What the bash completion offers for the last of `words`, run in a folder
// that holds the one file brief.txt.
Names completed(const std::vector<std::string>& words) {
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("quirvel-completion-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder / "texts");
  std::ofstream(folder / "texts" / "brief.txt") << "Hallo";
  std::ofstream(folder / "completion") << bash_completion();
  std::string line;
  std::string array;
  for (const std::string& word : words) {
    line += (line.empty() ? "" : " ") + word;
    array += " '" + word + "'";
  }
  std::ofstream(folder / "complete.sh") << "source /usr/share/bash-completion/bash_completion\n"
                                        << "source '" << (folder / "completion").string() << "'\n"
                                        << "cd '" << (folder / "texts").string() << "'\n"
                                        << "COMP_WORDS=(" << array << ")\n"
                                        << "COMP_CWORD=" << words.size() - 1 << "\n"
                                        << "COMP_LINE='" << line << "'\n"
                                        << "COMP_POINT=${#COMP_LINE}\n"
                                        << "_quirvel_cli quirvel-cli\n"
                                        << "printf '%s\\n' \"${COMPREPLY[@]}\"\n";
  std::string command = "bash '" + (folder / "complete.sh").string() + "'";
  FILE* output = popen(command.c_str(), "r");
  EXPECT_NE(output, nullptr);
  std::string offered;
  for (int c; output && (c = std::fgetc(output)) != EOF;) offered += static_cast<char>(c);
  if (output) {
    EXPECT_EQ(pclose(output), 0) << command;
  }
  std::filesystem::remove_all(folder);
  Names names;
  for (const std::string& name : lines_of(offered)) {
    if (!name.empty()) names.insert(name);
  }
  return names;
}

TEST(Options, TheCompletionOffersEachCommandWithItsOptions) {
  Names first = command_names();
  first.merge(long_program_options());
  EXPECT_EQ(completed({"quirvel-cli", ""}), first);

  Names encodings_offered;
  for (const EncodingWord& word : encodings) encodings_offered.emplace(word.name);
  for (const CommandWord& command : commands) {
    SCOPED_TRACE(command.name);
    std::string name(command.name);
    Names offered = options_of(command.command);
    offered.emplace("--help");
    EXPECT_EQ(completed({"quirvel-cli", name, "-"}), offered);
    EXPECT_EQ(completed({"quirvel-cli", name, ""}), Names{"brief.txt"});
    // After an option that takes a value comes the value, never a file.
    for (const Option& option : options) {
      if (!option.taken_by(command.command)) continue;
      SCOPED_TRACE(option.name);
      Names after = completed({"quirvel-cli", name, std::string(option.name), ""});
      if (!option.takes_value()) {
        EXPECT_EQ(after, Names{"brief.txt"});
      } else if (option.option == OptionName::encoding) {
        EXPECT_EQ(after, encodings_offered);
      } else {
        EXPECT_EQ(after, Names{});
      }
    }
  }
}

}  // namespace
}  // namespace quirvel::cli
