// What the help, the manual page, the completion and the README say about
// quirvel-cli's command line, read from the rows of cli/options.h: the
// synopsis's lines, each option's value as shown, and its descriptions with
// their numbers filled in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/options.h"

namespace quirvel::cli {

// One part of a synopsis line: an option, in brackets unless `required`.
struct UsagePart {
  const Option* option;
  bool required;
};

// "quirvel-cli COMMAND PARTS… [DATEI]", or a program option alone
// ("quirvel-cli --help"), which takes no parts and no DATEI.
struct UsageLine {
  std::string_view command;
  std::vector<UsagePart> parts;
  bool takes_datei;
};

// A line for each command with the options it takes, one more for each
// option that replaces another (`--alle` in place of `-m`), and one for each
// program option.
std::vector<UsageLine> usage_lines();

// The line as plain text, the command names padded to one width:
// "quirvel-cli kodieren   [-m MODUL] [--encoding utf-8|windows-1252] [DATEI]".
std::string synopsis_text(const UsageLine& line);

// The name DATEI stands for in every synopsis.
inline constexpr std::string_view datei_name = "DATEI";

// The value an option takes as the synopsis shows it, "MODUL" or
// "utf-8|windows-1252"; empty for a switch.
std::string value_shown(const Option& option);

// The option's German or English description (option.hilfe or
// option.manual) with {default}, {lowest}, {highest} and {header} filled in.
std::string described(const Option& option, std::string_view description);

// `text` broken at spaces into lines of at most `width` characters (UTF-8,
// counted as characters), for a text that starts at column `indent`: every
// further line is indented to it.
std::string wrapped(std::string_view text, std::size_t width, std::size_t indent);

}  // namespace quirvel::cli
