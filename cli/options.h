// The commands and options of quirvel-cli, each written once with its value,
// its limits and what it does. The parser reads the command line through
// these tables, and from the same rows the build writes --help, the manual
// page's synopsis and options, the bash completion and the README's synopsis
// (cli/usage.h and the generators beside it). A new command is a value of
// Command, a row of `commands`, and its bit in the options it takes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

#include "core/modul.h"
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

// What may stand in place of a command, with what it does, in German for
// --help and in English for the manual page. The words for help are also
// accepted after a command, and then show the help instead.
struct ProgramOption {
  std::string_view name;
  std::string_view short_name;  // empty where there is none
  Command command;
  std::string_view hilfe;
  std::string_view manual;

  constexpr bool named(std::string_view word) const {
    return word == name || (!short_name.empty() && word == short_name);
  }
};

inline constexpr ProgramOption program_options[] = {
    {"--help", "-h", Command::help, "Zeigt diese Hilfe.", "Print a short usage text."},
    {"--version", "", Command::version, "Zeigt die Version und die Lizenz.",
     "Print the version and the licence."},
};

constexpr std::uint32_t command_bit(Command command) {
  return std::uint32_t{1} << static_cast<unsigned>(command);
}

// The rows of `options` in the order that the synopsis, --help and the
// manual page list them.
enum class OptionName { modul, anzahl, text, encoding, alle, wort };

enum class Value {
  none,      // a switch
  named,     // a value of its own, shown by its value name
  encoding,  // one of `encodings`
};

// An option of the commands. One that takes a value takes it as the next
// argument or joined to it: "-m5" for a short option, "--alle=3-9" for a
// long one.
//
// Its descriptions, `hilfe` in German for --help and `manual` in English for
// the manual page, name its numbers as {default}, {lowest} and {highest},
// which stand below, and the header line of `dekodieren --alle` as {header};
// *word* in `manual` is a word to type.
struct Option {
  OptionName option;
  std::string_view name;
  Value value;
  std::string_view value_name;  // with Value::named: "MODUL"
  std::uint32_t commands;       // command_bit of each command that takes it
  std::string_view hilfe;
  std::string_view manual;
  std::int64_t fallback = 0;  // the default, where it is a number
  std::int64_t lowest = 0;
  std::int64_t highest = 0;
  // An option that replaces another: given together, they are refused, and
  // the synopsis shows the command with this one in a line of its own.
  std::optional<OptionName> instead_of = std::nullopt;

  constexpr bool takes_value() const { return value != Value::none; }
  constexpr bool taken_by(Command command) const { return (commands & command_bit(command)) != 0; }
};

inline constexpr Option options[] = {
    {.option = OptionName::modul,
     .name = "-m",
     .value = Value::named,
     .value_name = "MODUL",
     .commands = command_bit(Command::kodieren) | command_bit(Command::dekodieren) |
                 command_bit(Command::reparieren) | command_bit(Command::raster),
     .hilfe = "Zeilenlänge des Rasters, mindestens {lowest} (Vorgabe: {default}). Kleinere "
              "Werte werden als {lowest} verwendet. Auch hexadezimal: $1F, 0x1F.",
     .manual = "The row length of the grid, default {default}. Decimal with an optional sign, "
               "or hexadecimal after *$*, *x*, *X* or *0x*, with leading spaces allowed. A value "
               "below {lowest} is used as {lowest}, and a note says so on standard error. With "
               "*reparieren*, the Modul to repair with; without it, the Modul is found.",
     .fallback = smallest_modul,
     .lowest = smallest_modul,
     .highest = INT32_MAX},
    {.option = OptionName::anzahl,
     .name = "-n",
     .value = Value::named,
     .value_name = "ANZAHL",
     .commands = command_bit(Command::knacken),
     .hilfe = "Nur beim Knacken: so viele Kandidaten zeigen (Vorgabe: {default}, höchstens "
              "{highest}).",
     .manual = "With *knacken*: how many candidates to list, {lowest} to {highest}, default "
               "{default}. Fewer are listed when the text has fewer different decodings.",
     .fallback = 5,
     .lowest = 1,
     .highest = 1000},
    {.option = OptionName::text,
     .name = "--text",
     .value = Value::none,
     .value_name = "",
     .commands = command_bit(Command::knacken),
     .hilfe = "Nur beim Knacken: nur die beste Entschlüsselung ausgeben, ganz und Byte für "
              "Byte, wie dekodieren sie schreibt.",
     .manual = "With *knacken*: print only the best decoding, whole and byte for byte, exactly "
               "as *dekodieren* with that Modul would."},
    {.option = OptionName::encoding,
     .name = "--encoding",
     .value = Value::encoding,
     .value_name = "",
     .commands = command_bit(Command::kodieren) | command_bit(Command::dekodieren) |
                 command_bit(Command::knacken) | command_bit(Command::reparieren) |
                 command_bit(Command::raster),
     .hilfe = "Zeichenkodierung der Ein- und Ausgabe (Vorgabe: {default}).",
     .manual = "The encoding of input and output, default {default}. Windows-1252 is for texts "
               "saved by older Windows programs; its five undefined bytes pass through "
               "unchanged."},
    {.option = OptionName::alle,
     .name = "--alle",
     .value = Value::named,
     .value_name = "VON-BIS",
     .commands = command_bit(Command::dekodieren),
     .hilfe = "Nur beim Dekodieren: dekodiert mit jedem Modul von VON bis BIS (höchstens "
              "{highest} Moduln), jeden Text unter einer Zeile \"{header}\". So findet "
              "sich ein unbekannter Modul.",
     .manual = "With *dekodieren*: print the decoding for every Modul from VON to BIS, each "
               "under a header line naming the Modul, to compare decodings by eye. At most "
               "{highest} Moduls at a time.",
     .highest = 1000,
     .instead_of = OptionName::modul},
    {.option = OptionName::wort,
     .name = "--wort",
     .value = Value::named,
     .value_name = "WORT",
     .commands = command_bit(Command::knacken) | command_bit(Command::reparieren),
     .hilfe = "Beim Knacken und Reparieren: ein Wort, das im Klartext steht (etwa NORD oder "
              "Dose). Entschlüsselungen, die es enthalten, kommen zuerst; Groß- und "
              "Kleinschreibung und Leerzeichen zwischen den Buchstaben zählen nicht.",
     .manual = "With *knacken* and *reparieren*: a word known to stand in the plaintext, such "
               "as *NORD* or *Dose*. The decodings whose letters hold it come first, compared "
               "without case and across spaces and letter blocks; every Modul of a short text "
               "is looked at, so a short puzzle that the language alone leaves open is often "
               "settled. A word that no decoding holds is said on standard error, and the "
               "answer without it follows. Only letters, umlauts, *ß* and digits can be looked "
               "for."},
};

// The values of --encoding; the first is the default.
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
