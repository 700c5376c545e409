/*
 * Turns the argument list into an Invocation in two passes. collect_options first sorts the
 * arguments into GivenOptions without judging any value; then check_combination tests them against
 * the command, and the read functions convert them one by one. This order lets a request for help
 * win over a bad value or a wrong combination, though not over an unknown option or a second
 * DATEI. GivenOptions holds views into the caller's arguments, so their text must last until
 * parse_arguments returns. Values that had to be adjusted leave a line in the notices instead of
 * an error.
 */
#include "cli/arguments.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>

#include "unicode/utf8.h"

namespace quirvel::cli {
namespace {

// The options as given, before any of them is read: the value of each, or
// an empty one for an option without a value.
struct GivenOptions {
  bool help = false;
  // Indexed by the number of the OptionName. Absent and empty differ: nullopt means the option was
  // not given, an empty view that it was given without a value or with an empty one, as in
  // "--alle=".
  std::array<std::optional<std::string_view>, option_count> values;
  // Kept as typed, "-" included, so that "-" followed by a file name counts as two DATEI.
  std::optional<std::string_view> datei;

  const std::optional<std::string_view>& operator[](OptionName option) const {
    return values[static_cast<std::size_t>(option)];
  }
};

std::string quoted(std::string_view text) { return "»" + std::string(text) + "«"; }

// "kodieren, dekodieren, knacken oder raster"
template <std::size_t size>
std::string listed(const auto(&words)[size], std::string_view last_joint) {
  std::string list;
  for (std::size_t index = 0; index < size; ++index) {
    // The last joint stands before the last word only: two words with " oder " give "a oder b",
    // and a single word gets no joint.
    if (index > 0) list += index + 1 == size ? last_joint : ", ";
    list += words[index].name;
  }
  return list;
}

std::string command_names() { return listed(commands, " oder "); }

// The first argument may be a command word or an option of the program such as --help; an option
// of a command is refused here, so "-m 5 kodieren" fails at "-m".
Command command_named(std::string_view name) {
  for (const CommandWord& word : commands) {
    if (word.name == name) return word.command;
  }
  for (const ProgramOption& option : program_options) {
    if (option.named(name)) return option.command;
  }
  throw UsageError("Unbekannter Befehl " + quoted(name) + "; erwartet wird " + command_names() +
                   ", quirvel-cli --help zeigt die Aufrufe");
}

// Matches just the options that lead to Command::help. Other program options count as such only in
// the first place, where command_named reads them.
bool asks_for_help(std::string_view argument) {
  for (const ProgramOption& option : program_options) {
    if (option.command == Command::help && option.named(argument)) return true;
  }
  return false;
}

// The value of `option` when arguments[index] is that option, with the value
// as the next argument or joined to it ("-m5", "--alle=3-9"); `index` then
// moves onto the value's argument. An option without a value gives an empty
// one.
std::optional<std::string_view> option_value(const std::vector<std::string_view>& arguments,
                                             std::size_t& index, const Option& option) {
  std::string_view argument = arguments[index];
  if (argument == option.name) {
    // `index` stays where it is, so the next argument is read on its own: in "--text -" the "-" is
    // the DATEI.
    if (!option.takes_value()) return std::string_view();
    if (index + 1 == arguments.size()) {
      throw UsageError("Nach " + std::string(option.name) + " fehlt der Wert");
    }
    // The next argument is taken whatever it looks like, which lets "-m -5" pass -5 as the value;
    // "-m -h" likewise makes -h the value and asks for no help.
    return arguments[++index];
  }
  if (!option.takes_value() || !argument.starts_with(option.name)) return std::nullopt;
  std::string_view joined = argument.substr(option.name.size());
  // A short option takes all that follows its name: "-n1000" gives "1000", and "-m=5" would give
  // "=5".
  if (!option.name.starts_with("--")) return joined;
  if (joined.starts_with('=')) return joined.substr(1);
  // A long option's name with more letters after it is no match, so the caller goes on to the
  // other options of the table.
  return std::nullopt;
}

void add_datei(GivenOptions& given, std::string_view datei) {
  if (given.datei) {
    throw UsageError("Nur eine DATEI ist möglich, gegeben sind " + quoted(*given.datei) + " und " +
                     quoted(datei));
  }
  given.datei = datei;
}

void add_option(GivenOptions& given, const std::vector<std::string_view>& arguments,
                std::size_t& index) {
  for (const Option& option : options) {
    // An empty view still counts as a match here, since the test is whether the optional holds
    // anything.
    if (auto value = option_value(arguments, index, option)) {
      // An option given twice keeps its last value.
      given.values[static_cast<std::size_t>(option.option)] = value;
      return;
    }
  }
  throw UsageError("Unbekannte Option " + quoted(arguments[index]) +
                   "; quirvel-cli --help zeigt die Optionen");
}

GivenOptions collect_options(const std::vector<std::string_view>& arguments) {
  GivenOptions given;
  bool only_files = false;
  for (std::size_t index = 1; index < arguments.size(); ++index) {
    std::string_view argument = arguments[index];
    // An empty argument also lands here, as it does not start with '-'. After "--" everything is a
    // DATEI, even "-m" or a second "--".
    if (only_files || argument == "-" || !argument.starts_with('-')) {
      add_datei(given, argument);
    } else if (argument == "--") {
      only_files = true;
    } else if (asks_for_help(argument)) {
      // The loop goes on, so an unknown option further along still throws.
      given.help = true;
    } else {
      add_option(given, arguments, index);
    }
  }
  return given;
}

pipeline::Encoding encoding_named(std::string_view name) {
  for (const EncodingWord& word : encodings) {
    if (word.name == name) return word.encoding;
  }
  throw UsageError("Unbekannte Kodierung " + quoted(name) + "; möglich sind " +
                   listed(encodings, " und "));
}

// A byte that is no UTF-8 is read as U+FFFD, which no integer holds: the
// Modul is refused with ConversionError's message, which shows it so.
std::int32_t read_modul(std::string_view text, std::vector<std::string>& notices) {
  // A ConversionError from here is not caught and leaves parse_arguments as it is.
  ModulReading reading = modul_lesen(unicode::to_utf16(text));
  if (reading.korrektur) {
    std::string smallest = std::to_string(smallest_modul);
    notices.push_back("Modul " + std::string(text) + " ist kleiner als " + smallest +
                      "; verwendet wird " + smallest);
  }
  return reading.modul;
}

// Reads one end of the range; `range` is the whole text and serves the message alone.
std::int32_t range_bound(std::string_view bound, std::string_view range) {
  std::uint32_t value = 0;
  const char* end = bound.data() + bound.size();
  auto [stop, error] = std::from_chars(bound.data(), end, value);
  // Unsigned parsing admits no minus sign, and an empty bound is an error too. 2147483648 fits the
  // unsigned type but not the result, hence the check against INT32_MAX before the cast; stop !=
  // end refuses trailing characters as in "3x".
  if (error != std::errc{} || stop != end || value > INT32_MAX) {
    throw UsageError(
        "--alle erwartet einen Bereich VON-BIS aus ganzen Zahlen von 0 bis "
        "2147483647 wie 3-20, nicht " +
        quoted(range));
  }
  return static_cast<std::int32_t>(value);
}

// Moduls below 3 are used as 3, so a range that reaches below 3 starts at 3.
ModulRange read_range(std::string_view text, std::vector<std::string>& notices) {
  // The first dash divides the text. "-5" leaves VON empty, "5" without a dash leaves BIS empty,
  // and "3-5-7" leaves "5-7" as BIS; range_bound refuses all three.
  std::size_t dash = text.find('-');
  ModulRange range{range_bound(text.substr(0, dash), text),
                   range_bound(dash == text.npos ? "" : text.substr(dash + 1), text)};
  // Tested before the start is raised to 3, so that "2-1" is refused and does not become 3-3.
  if (range.first > range.last) {
    throw UsageError("Im Bereich " + quoted(text) + " ist VON größer als BIS");
  }
  if (range.first < smallest_modul) {
    std::string smallest = std::to_string(smallest_modul);
    notices.push_back("Moduln unter " + smallest + " werden als " + smallest +
                      " verwendet; der Bereich beginnt daher bei " + smallest);
    // The end may lie below 3 as well: "1-2" becomes 3-3.
    range = {smallest_modul, std::max(range.last, smallest_modul)};
  }
  // Both ends count, and the width is taken after the start was raised: "0-1002" becomes 3-1002,
  // which is 1000 Moduls.
  std::int64_t width = std::int64_t{range.last} - range.first + 1;
  std::int64_t most = option_named(OptionName::alle).highest;
  if (width > most) {
    throw UsageError("Der Bereich " + quoted(text) + " umfasst " + std::to_string(width) +
                     " Moduln; höchstens " + std::to_string(most) + " auf einmal sind möglich");
  }
  return range;
}

std::size_t read_anzahl(std::string_view text) {
  const Option& anzahl = option_named(OptionName::anzahl);
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  // The limits come from the option table, as do those in the message. A negative number parses
  // and then fails against the lowest value.
  if (error != std::errc{} || stop != end || value < anzahl.lowest || value > anzahl.highest) {
    throw UsageError("-n erwartet eine ganze Zahl von " + std::to_string(anzahl.lowest) + " bis " +
                     std::to_string(anzahl.highest) + ", nicht " + quoted(text));
  }
  return static_cast<std::size_t>(value);
}

search::KnownWord read_wort(std::string_view text) {
  try {
    return search::known_word(text);
  } catch (const search::WordError& error) {
    // Recast as UsageError with the option's name in front, so the user sees which value is meant.
    throw UsageError("--wort: " + std::string(error.what()));
  }
}

// Gives an empty name for a command that has no entry in the table.
std::string_view command_name(Command command) {
  for (const CommandWord& word : commands) {
    if (word.command == command) return word.name;
  }
  return {};
}

// The command that alone takes `option`, if one does.
std::optional<Command> sole_command(const Option& option) {
  std::optional<Command> sole;
  for (const CommandWord& word : commands) {
    if (!option.taken_by(word.command)) continue;
    // A second command that takes the option settles it: no single command can be named.
    if (sole) return std::nullopt;
    sole = word.command;
  }
  return sole;
}

// What a command does, as a noun: "Dekodieren".
std::string command_noun(Command command) {
  std::string noun(command_name(command));
  // The noun is the infinitive with a capital. The cast matters because std::toupper is undefined
  // for negative values; just the first byte changes, so the word must begin with an ASCII letter.
  noun[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(noun[0])));
  return noun;
}

// "--alle gibt es nur beim Dekodieren", for an option that one command
// alone takes; -m with knacken names the reason.
std::string refusal(const Option& option, Command command) {
  std::string name(option.name);
  // Must come before the general answers, which would not give the reason.
  if (option.option == OptionName::modul && command == Command::knacken) {
    return "Beim Knacken wird der Modul gesucht; " + name + " passt nicht dazu";
  }
  if (std::optional<Command> sole = sole_command(option)) {
    return name + " gibt es nur beim " + command_noun(*sole);
  }
  // Reached when several commands take the option: --wort with dekodieren gives "--wort passt
  // nicht zu dekodieren".
  return name + " passt nicht zu " + std::string(command_name(command));
}

void check_combination(Command command, const GivenOptions& given) {
  // Of several options that the command does not take, the one furthest
  // down the table is named.
  for (auto option = std::rbegin(options); option != std::rend(options); ++option) {
    if (given[option->option] && !option->taken_by(command)) {
      throw UsageError(refusal(*option, command));
    }
  }
  // Runs after the check above, so an option foreign to the command is reported before a conflict:
  // "kodieren -m 4 --alle 3-5" is refused for --alle.
  for (const Option& option : options) {
    if (option.instead_of && given[option.option] && given[*option.instead_of]) {
      throw UsageError(std::string(option_named(*option.instead_of).name) + " und " +
                       std::string(option.name) + " schließen einander aus");
    }
  }
}

}  // namespace

Invocation parse_arguments(const std::vector<std::string_view>& arguments) {
  if (arguments.empty()) {
    throw UsageError("Es fehlt der Befehl " + command_names() +
                     "; quirvel-cli --help zeigt die Aufrufe");
  }
  Invocation invocation;
  invocation.command = command_named(arguments[0]);
  // The remaining arguments are not looked at, so "--help --bogus" still shows the help.
  if (invocation.command == Command::help || invocation.command == Command::version) {
    return invocation;
  }
  GivenOptions given = collect_options(arguments);
  // A default Invocation has the command help, and no value read so far is carried into it.
  if (given.help) return Invocation{};
  check_combination(invocation.command, given);
  using enum OptionName;
  if (given[encoding]) invocation.encoding = encoding_named(*given[encoding]);
  // "-" leaves datei absent, the same as no DATEI at all: both mean standard input. The name is
  // copied, so it does not depend on the arguments.
  if (given.datei && *given.datei != "-") invocation.datei = std::string(*given.datei);
  if (given[modul]) {
    invocation.modul = read_modul(*given[modul], invocation.notices);
    invocation.modul_given = true;
  }
  if (given[alle]) invocation.alle = read_range(*given[alle], invocation.notices);
  if (given[anzahl]) invocation.anzahl = read_anzahl(*given[anzahl]);
  invocation.text = given[text].has_value();
  if (given[wort]) invocation.wort = read_wort(*given[wort]);
  return invocation;
}

const std::string_view version_text = "quirvel-cli " QUIRVEL_VERSION "\n" QUIRVEL_COPYRIGHT R"(
Freie Software unter der MIT-Lizenz.
)";

}  // namespace quirvel::cli
