/*
 * Turns the tables of commands and options into the texts that describe the command line.
 * usage_lines() picks which options stand on each line and synopsis_text() prints one such line,
 * while described() fills the numbers into a description and wrapped() breaks a text to a width.
 * The parts of a line point into the options table instead of copying its rows.
 */
#include "cli/usage.h"

#include <algorithm>
#include <cstddef>

#include "search/alle.h"

namespace quirvel::cli {
namespace {

// The options of `command`; with `replacing`, that option stands, required,
// in the place of the one it replaces.
std::vector<UsagePart> parts_of(Command command, const Option* replacing) {
  std::vector<UsagePart> parts;
  for (const Option& option : options) {
    // An option that replaces another is skipped here even when it is `replacing`; it enters
    // below, at the place of the one it replaces.
    if (!option.taken_by(command) || option.instead_of) continue;
    if (replacing && option.option == *replacing->instead_of) {
      parts.push_back({replacing, true});
    } else {
      parts.push_back({&option, false});
    }
  }
  return parts;
}

std::string default_shown(const Option& option) {
  if (option.value == Value::encoding) return std::string(encodings[0].name);
  return std::to_string(option.fallback);
}

void replace_all(std::string& text, std::string_view name, const std::string& value) {
  // The search goes on behind the inserted value, so a value that contains `name` is not replaced
  // again without end.
  for (std::size_t at = 0; (at = text.find(name, at)) != std::string::npos; at += value.size()) {
    text.replace(at, name.size(), value);
  }
}

std::size_t characters_in(std::string_view text) {
  std::size_t count = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are not counted: ü is C3 BC, and only C3
  // adds one.
  for (char byte : text) count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
  return count;
}

}  // namespace

std::vector<UsageLine> usage_lines() {
  std::vector<UsageLine> lines;
  for (const CommandWord& word : commands) {
    lines.push_back({word.name, parts_of(word.command, nullptr), true});
    for (const Option& option : options) {
      if (option.instead_of && option.taken_by(word.command)) {
        lines.push_back({word.name, parts_of(word.command, &option), true});
      }
    }
  }
  for (const ProgramOption& option : program_options) lines.push_back({option.name, {}, false});
  return lines;
}

std::string synopsis_text(const UsageLine& line) {
  std::string text = "quirvel-cli " + std::string(line.command);
  if (!line.takes_datei) return text;
  std::size_t widest = 0;
  for (const CommandWord& word : commands) widest = std::max(widest, word.name.size());
  // With a widest name of 10 letters, kodieren gets two spaces, and the space before its first
  // part makes three. std::min keeps the unsigned subtraction from wrapping for a longer name.
  text.resize(text.size() + widest - std::min(widest, line.command.size()), ' ');
  for (const UsagePart& part : line.parts) {
    std::string shown(part.option->name);
    if (part.option->takes_value()) {
      shown += ' ';
      shown += value_shown(*part.option);
    }
    text += part.required ? " " + shown : " [" + shown + "]";
  }
  return text + " [" + std::string(datei_name) + "]";
}

std::string value_shown(const Option& option) {
  switch (option.value) {
    case Value::none:
      return "";
    case Value::named:
      return std::string(option.value_name);
    case Value::encoding:
      break;
  }
  std::string shown;
  for (const EncodingWord& word : encodings) {
    if (!shown.empty()) shown += '|';
    shown += word.name;
  }
  return shown;
}

std::string described(const Option& option, std::string_view description) {
  std::string text(description);
  replace_all(text, "{default}", default_shown(option));
  replace_all(text, "{lowest}", std::to_string(option.lowest));
  replace_all(text, "{highest}", std::to_string(option.highest));
  replace_all(text, "{header}", search::modul_header("N"));
  return text;
}

// Runs of spaces collapse to one, and a word wider than the line is kept whole. With width 7 and
// indent 2, "ab cd ef" starts at column 2 and reaches 7 after cd; ef would end at 10, so it goes
// to a new line behind two spaces.
std::string wrapped(std::string_view text, std::size_t width, std::size_t indent) {
  std::string lines;
  std::size_t column = indent;
  bool line_empty = true;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = std::min(text.find(' ', start), text.size());
    std::string_view word = text.substr(start, end - start);
    start = end + 1;
    if (word.empty()) continue;
    std::size_t length = characters_in(word);
    if (!line_empty && column + 1 + length > width) {
      lines += '\n';
      lines.append(indent, ' ');
      column = indent;
    } else if (!line_empty) {
      lines += ' ';
      ++column;
    }
    lines += word;
    column += length;
    line_empty = false;
  }
  return lines;
}

}  // namespace quirvel::cli
