/*
 * Checks parse_arguments through tables of command lines: what an accepted line yields, which
 * message a refused one gives, and that the parser agrees with the option table for every pairing
 * of command and option. Each case runs under a trace of its command line, so a failure names the
 * line at fault. Refusals are compared by a part of the message, while a Modul that is no integer
 * is compared by the whole text of its ConversionError.
 */
#include "cli/arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quirvel::cli {
namespace {

using Arguments = std::vector<std::string_view>;

// Puts a blank before each argument, the first included, so an empty argument shows as an extra
// blank and no arguments at all as an empty line.
std::string shown(const Arguments& arguments) {
  std::string line;
  for (std::string_view argument : arguments) line += " " + std::string(argument);
  return line;
}

// What one command line must yield. Fields that a case does not set on its command line hold the
// defaults of Invocation, such as Modul 3.
struct Accepted {
  Arguments arguments;
  Command command;
  std::int32_t modul;
  // First and last Modul after any adjustment, not as typed: "0-1002" expects 3 and 1002.
  std::optional<std::pair<std::int32_t, std::int32_t>> alle;
  pipeline::Encoding encoding;
  std::optional<std::string> datei;
  // How many notices are expected; their wording is not compared.
  std::size_t notices;
};

// Covers both ways of giving a value, the DATEI before and after options, and the edges of the
// number ranges.
TEST(Arguments, ReadsWhatTheCommandLineAsksFor) {
  constexpr auto utf8 = pipeline::Encoding::utf8;
  constexpr auto kodieren = Command::kodieren;
  constexpr auto dekodieren = Command::dekodieren;
  // " $FF" shows that a leading blank and hexadecimal digits are read, giving 255. "3-1002" after
  // adjustment and "2147482648-2147483647" are both exactly 1000 Moduls wide, the second one at
  // the top of the 32-bit range. In "-- -m" the "-m" is a file name, and "-h" after a DATEI still
  // turns the command into help.
  const Accepted cases[] = {
      {{"kodieren"}, kodieren, 3, {}, utf8, {}, 0},
      {{"dekodieren", "-m", "12", "text.txt"}, dekodieren, 12, {}, utf8, "text.txt", 0},
      {{"kodieren", "text.txt", "-m12"}, kodieren, 12, {}, utf8, "text.txt", 0},
      {{"kodieren", "-m", " $FF"}, kodieren, 255, {}, utf8, {}, 0},
      {{"kodieren", "-m", "2147483647"}, kodieren, 2147483647, {}, utf8, {}, 0},
      // Below 3 is used as 3, and the user is told.
      {{"kodieren", "-m", "-5"}, kodieren, 3, {}, utf8, {}, 1},
      {{"kodieren", "-m", "$FFFFFFFF"}, kodieren, 3, {}, utf8, {}, 1},
      {{"kodieren", "--encoding", "windows-1252", "-"},
       kodieren,
       3,
       {},
       pipeline::Encoding::windows1252,
       {},
       0},
      {{"kodieren", "--encoding=utf-8", "--", "-m"}, kodieren, 3, {}, utf8, "-m", 0},
      {{"dekodieren", "--alle", "3-20"}, dekodieren, 3, {{3, 20}}, utf8, {}, 0},
      {{"dekodieren", "--alle=7-7", "x"}, dekodieren, 3, {{7, 7}}, utf8, "x", 0},
      {{"dekodieren", "--alle", "0-1002"}, dekodieren, 3, {{3, 1002}}, utf8, {}, 1},
      {{"dekodieren", "--alle", "1-2"}, dekodieren, 3, {{3, 3}}, utf8, {}, 1},
      {{"dekodieren", "--alle", "2147482648-2147483647"},
       dekodieren,
       3,
       {{2147482648, 2147483647}},
       utf8,
       {},
       0},
      {{"raster", "-m", "12", "--encoding=windows-1252", "text.txt"},
       Command::raster,
       12,
       {},
       pipeline::Encoding::windows1252,
       "text.txt",
       0},
      {{"raster", "-m0"}, Command::raster, 3, {}, utf8, {}, 1},
      {{"--help"}, Command::help, 3, {}, utf8, {}, 0},
      {{"dekodieren", "text.txt", "-h"}, Command::help, 3, {}, utf8, {}, 0},
      {{"--version"}, Command::version, 3, {}, utf8, {}, 0},
  };
  for (const Accepted& expected : cases) {
    SCOPED_TRACE(shown(expected.arguments));
    Invocation invocation = parse_arguments(expected.arguments);
    EXPECT_EQ(invocation.command, expected.command);
    EXPECT_EQ(invocation.modul, expected.modul);
    // ASSERT, because the lines below read the optional, which is undefined when it is empty. It
    // ends the whole test, so later cases do not run after such a failure.
    ASSERT_EQ(invocation.alle.has_value(), expected.alle.has_value());
    if (expected.alle) {
      EXPECT_EQ(invocation.alle->first, expected.alle->first);
      EXPECT_EQ(invocation.alle->last, expected.alle->second);
    }
    EXPECT_EQ(invocation.encoding, expected.encoding);
    EXPECT_EQ(invocation.datei, expected.datei);
    EXPECT_EQ(invocation.notices.size(), expected.notices);
  }
}

// A command line that must throw UsageError, with a piece of text that its message has to contain.
struct Refused {
  Arguments arguments;
  std::string_view message_part;
};

// The number of candidates and the --text switch, with 5 and false as the values when neither is
// given.
TEST(Arguments, ReadsTheOptionsOfKnacken) {
  struct Case {
    Arguments arguments;
    std::size_t anzahl;
    bool text;
    std::optional<std::string> datei;
  };
  // "-n1000" is the highest number allowed. In the last case --text takes no value, so the "-"
  // after it is the DATEI and means standard input.
  const Case cases[] = {
      {{"knacken"}, 5, false, {}},
      {{"knacken", "-n", "1", "geheim.txt"}, 1, false, "geheim.txt"},
      {{"knacken", "geheim.txt", "-n1000", "--encoding", "windows-1252"},
       1000,
       false,
       "geheim.txt"},
      {{"knacken", "--text", "-"}, 5, true, {}},
  };
  for (const Case& expected : cases) {
    SCOPED_TRACE(shown(expected.arguments));
    Invocation invocation = parse_arguments(expected.arguments);
    EXPECT_EQ(invocation.command, Command::knacken);
    EXPECT_EQ(invocation.anzahl, expected.anzahl);
    EXPECT_EQ(invocation.text, expected.text);
    EXPECT_EQ(invocation.datei, expected.datei);
  }
}

// Both commands accept --wort, next to other options and in either spelling of the value.
TEST(Arguments, ReadsAKnownWordForKnackenAndReparieren) {
  struct Case {
    Arguments arguments;
    std::optional<std::string> wort;
  };
  // The expected text equals the typed one byte for byte, capitals and the two-byte ß included.
  const Case cases[] = {
      {{"knacken"}, {}},
      {{"knacken", "--wort", "NORD", "geheim.txt"}, "NORD"},
      {{"knacken", "--wort=Straße", "-n", "3"}, "Straße"},
      {{"reparieren", "-m", "7", "--wort", "N52"}, "N52"},
  };
  for (const Case& expected : cases) {
    SCOPED_TRACE(shown(expected.arguments));
    Invocation invocation = parse_arguments(expected.arguments);
    // Stops the test before an absent word is dereferenced.
    ASSERT_EQ(invocation.wort.has_value(), expected.wort.has_value());
    if (expected.wort) {
      EXPECT_EQ(invocation.wort->text, *expected.wort);
    }
  }
}

TEST(Arguments, RefusesWhatItCannotDo) {
  // The first case has no arguments at all. "3-1003" is one Modul too wide and "3-2147483648" one
  // beyond the 32-bit limit. "0-2147483647" reports 2147483645 Moduls because the start is raised
  // to 3 before counting: 2147483647 - 3 + 1. With "--alle -5" the "-5" is taken as the value, so
  // the complaint is about the range and not about an unknown option.
  const Refused cases[] = {
      {{}, "Es fehlt der Befehl"},
      {{"verschlüsseln"}, "Unbekannter Befehl »verschlüsseln«"},
      {{"-m", "5", "kodieren"}, "Unbekannter Befehl »-m«"},
      {{"kodieren", "--bogus"}, "Unbekannte Option »--bogus«"},
      {{"kodieren", "-x"}, "Unbekannte Option »-x«"},
      {{"kodieren", "-m"}, "Nach -m fehlt der Wert"},
      {{"kodieren", "--encoding"}, "Nach --encoding fehlt der Wert"},
      {{"dekodieren", "--alle"}, "Nach --alle fehlt der Wert"},
      {{"kodieren", "--encoding", "latin1"}, "Unbekannte Kodierung »latin1«"},
      {{"kodieren", "a.txt", "b.txt"}, "Nur eine DATEI"},
      {{"kodieren", "--alle", "3-5"}, "--alle gibt es nur beim Dekodieren"},
      {{"dekodieren", "-m", "4", "--alle", "3-5"}, "-m und --alle"},
      {{"dekodieren", "--alle", "5"}, "Bereich VON-BIS"},
      {{"dekodieren", "--alle", "5-"}, "Bereich VON-BIS"},
      {{"dekodieren", "--alle", "-5"}, "Bereich VON-BIS"},
      {{"dekodieren", "--alle", "3-x"}, "Bereich VON-BIS"},
      {{"dekodieren", "--alle", "3-2147483648"}, "Bereich VON-BIS"},
      {{"dekodieren", "--alle", "9-3"}, "VON größer als BIS"},
      {{"dekodieren", "--alle", "3-1003"}, "umfasst 1001 Moduln"},
      {{"dekodieren", "--alle", "0-2147483647"}, "umfasst 2147483645 Moduln"},
      {{"knacken", "-n", "0"}, "-n erwartet eine ganze Zahl von 1 bis 1000, nicht »0«"},
      {{"knacken", "-n", "1001"}, "nicht »1001«"},
      {{"knacken", "-n", "3x"}, "nicht »3x«"},
      {{"knacken", "-n"}, "Nach -n fehlt der Wert"},
      {{"knacken", "-m", "5"}, "-m passt nicht dazu"},
      {{"knacken", "--alle", "3-5"}, "--alle gibt es nur beim Dekodieren"},
      {{"dekodieren", "--text"}, "--text gibt es nur beim Knacken"},
      {{"kodieren", "-n", "3"}, "-n gibt es nur beim Knacken"},
      {{"raster", "--alle", "3-5"}, "--alle gibt es nur beim Dekodieren"},
      {{"raster", "--text"}, "--text gibt es nur beim Knacken"},
      {{"knacken", "--wort"}, "Nach --wort fehlt der Wert"},
      {{"knacken", "--wort", ""}, "--wort: Das Wort ist leer"},
      {{"knacken", "--wort", "N 52"}, "--wort: Das Wort »N 52« enthält ein Leerzeichen"},
      {{"reparieren", "--wort=café"}, "--wort: Das Wort »café« enthält »é«"},
      {{"reparieren", "--wort", "-dose"}, "--wort: Das Wort »-dose« enthält »-«"},
      {{"dekodieren", "--wort", "Nord"}, "--wort passt nicht zu dekodieren"},
  };
  for (const auto& [arguments, message_part] : cases) {
    SCOPED_TRACE(shown(arguments));
    try {
      parse_arguments(arguments);
      // Records a failure without throwing, so the loop goes on to the next case.
      ADD_FAILURE() << "accepted";
    } catch (const UsageError& error) {
      // Only UsageError is caught; an unrelated exception leaves the loop and fails the test.
      EXPECT_NE(std::string_view(error.what()).find(message_part), std::string_view::npos)
          << error.what();
    }
  }
}

// The parser takes exactly the options of the table, each with the commands
// the table names for it, as the next argument and joined to its value.
TEST(Arguments, AcceptsExactlyTheOptionsOfTheTable) {
  // Supplies a value that each option accepts, so that a refusal can come from nothing but the
  // pairing with the command. A new option needs an entry here: the empty value at the end would
  // not do for one that expects a number.
  auto value_of = [](OptionName option) -> std::string_view {
    switch (option) {
      case OptionName::modul:
        return "5";
      case OptionName::encoding:
        return "windows-1252";
      case OptionName::alle:
        return "3-5";
      case OptionName::anzahl:
        return "2";
      case OptionName::text:
        return "";
      case OptionName::wort:
        return "Nord";
    }
    return "";
  };
  // Each option is tried alone, so options that exclude each other never meet.
  for (const CommandWord& command : commands) {
    for (const Option& option : options) {
      std::string joined(option.name);
      // A long option is joined with "=", a short one directly: "--alle=3-5" but "-m5". An option
      // without a value stays as its bare name.
      if (option.takes_value()) joined += (option.name.starts_with("--") ? "=" : "");
      joined += value_of(option.option);
      // The spelling with the value as an argument of its own, such as "kodieren", "-m", "5". For
      // an option without a value it equals the joined spelling.
      Arguments apart{command.name, option.name};
      if (option.takes_value()) apart.push_back(value_of(option.option));
      // The second list holds a view into `joined`, which therefore has to outlive this loop.
      for (const Arguments& arguments : {apart, Arguments{command.name, joined}}) {
        SCOPED_TRACE(shown(arguments));
        if (option.taken_by(command.command)) {
          // The command coming back unchanged is enough here; the values are checked by the tests
          // above.
          EXPECT_EQ(parse_arguments(arguments).command, command.command);
        } else {
          EXPECT_THROW(parse_arguments(arguments), UsageError);
        }
      }
    }
  }
}

// Bytes that are no UTF-8 are shown as U+FFFD, as the window shows what it
// cannot show: the message stays valid UTF-8.
TEST(Arguments, AModulThatIsNoIntegerIsTheConversionError) {
  // `modul` is the value as typed, `shown` the way the message must repeat it.
  struct Case {
    std::string_view modul;
    std::string_view shown;
  };
  // A trailing blank is refused although a leading one is accepted, and 2147483648 is one too many
  // for 32 bits. Valid UTF-8 such as "fünf" comes back unchanged, while the two bytes of a
  // sequence that breaks off early give one U+FFFD each.
  const Case cases[] = {
      {"abc", "abc"},
      {"", ""},
      {"12 ", "12 "},
      {"1 2", "1 2"},
      {"2147483648", "2147483648"},
      {"-$5", "-$5"},
      {"f\xC3\xBCnf", "f\xC3\xBCnf"},
      {"\xFF", "\xEF\xBF\xBD"},
      {"4\xC3", "4\xEF\xBF\xBD"},
      {"\xE2\x82", "\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (const auto& [modul, shown] : cases) {
    SCOPED_TRACE(modul);
    try {
      // The value follows -m as its own argument, so even the empty text arrives as a value and is
      // not reported as missing.
      parse_arguments({"kodieren", "-m", modul});
      ADD_FAILURE() << "accepted";
    } catch (const ConversionError& error) {
      // Compares the whole message, quotes included; comparing with a std::string makes this a
      // comparison of text and not of pointers.
      EXPECT_EQ(error.what(), "'" + std::string(shown) + "' is not a valid integer value");
    }
  }
}

}  // namespace
}  // namespace quirvel::cli
