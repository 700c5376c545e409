// The commands and options of quirvel-cli, each written once. The parser
// reads the command line through these tables; arguments_test.cpp checks
// that it accepts exactly what they hold, and options_test.cpp that --help,
// the manual page, the bash completion and the README name exactly that.
// A new command is a value of Command, a row of `commands`, and its bit in
// the options it takes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "pipeline/text_codec.h"

namespace quirvel::cli {

enum class Command { help, version, kodieren, dekodieren, knacken, reparieren, raster };

struct CommandWord {
  std::string_view name;
  Command command;
};

// The commands that work on a text, in the order the help lists them.
inline constexpr CommandWord commands[] = {
    {"kodieren", Command::kodieren}, {"dekodieren", Command::dekodieren},
    {"knacken", Command::knacken},   {"reparieren", Command::reparieren},
    {"raster", Command::raster},
};

// What may stand in place of a command. The words for help are also
// accepted after a command, and then show the help instead.
inline constexpr CommandWord program_options[] = {
    {"--help", Command::help},
    {"-h", Command::help},
    {"--version", Command::version},
};

constexpr std::uint32_t command_bit(Command command) {
  return std::uint32_t{1} << static_cast<unsigned>(command);
}

enum class OptionName { modul, encoding, alle, anzahl, text };

// An option of the commands. One that takes a value takes it as the next
// argument or joined to it: "-m5" for a short option, "--alle=3-9" for a
// long one.
struct Option {
  OptionName option;
  std::string_view name;
  bool takes_value;
  std::uint32_t commands;  // command_bit of each command that takes it

  constexpr bool taken_by(Command command) const { return (commands & command_bit(command)) != 0; }
};

inline constexpr Option options[] = {
    {OptionName::modul, "-m", true,
     command_bit(Command::kodieren) | command_bit(Command::dekodieren) |
         command_bit(Command::reparieren) | command_bit(Command::raster)},
    {OptionName::encoding, "--encoding", true,
     command_bit(Command::kodieren) | command_bit(Command::dekodieren) |
         command_bit(Command::knacken) | command_bit(Command::reparieren) |
         command_bit(Command::raster)},
    {OptionName::alle, "--alle", true, command_bit(Command::dekodieren)},
    {OptionName::anzahl, "-n", true, command_bit(Command::knacken)},
    {OptionName::text, "--text", false, command_bit(Command::knacken)},
};

// The values of --encoding.
struct EncodingWord {
  std::string_view name;
  pipeline::Encoding encoding;
};

inline constexpr EncodingWord encodings[] = {
    {"utf-8", pipeline::Encoding::utf8},
    {"windows-1252", pipeline::Encoding::windows1252},
};

inline constexpr std::size_t option_count = std::size(options);

constexpr const Option& option_named(OptionName option) {
  return options[static_cast<std::size_t>(option)];
}

// Each row stands at the place of its OptionName.
static_assert([] {
  for (std::size_t index = 0; index < option_count; ++index) {
    if (static_cast<std::size_t>(options[index].option) != index) return false;
  }
  return true;
}());

}  // namespace quirvel::cli
