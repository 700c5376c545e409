// The cases every build of quirvel-cli must pass, Linux and Windows alike.
#include "cli/end_to_end.h"

#include <gtest/gtest.h>

#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "cli/copy_with_a_slip_for_tests.h"

namespace quirvel::cli::testing {
namespace {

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
  std::string errors_part;
};

// Runs each case and compares its exit status, output and message.
void expect_outcomes(std::span<const Case> cases) {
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

TEST(QuirvelCli, TransformsTextsAndReportsErrors) {
  const Case cases[] = {
      {"dekodieren", sample_geheimtext, 0, sample_klartext, ""},
      {"kodieren -m 3 input", sample_klartext, 0, sample_geheimtext, ""},
      {"kodieren input", "", 0, "", ""},
      {"kodieren -m 1", "Hallo Welt!", 0, "Hleao llWt!", "Modul 1 ist kleiner als 3"},
      {"kodieren -m 2147483647", "Hallo Welt!", 0, "Hallo Welt!", ""},
      // Windows-1252 bytes go through as they are, ß moving as a letter and
      // the undefined byte 0x81 staying in place.
      {"kodieren --encoding windows-1252",
       "Stra\xDF"
       "e\x81\r\n",
       0, "Sat\xDFre\x81\r\n", ""},
      {"dekodieren --alle 1-4 input", "Hleao llWt!", 0,
       "=== Modul 3 ===\nHallo Welt!\n=== Modul 4 ===\nHalWl olte!\n",
       "Moduln unter 3 werden als 3 verwendet"},
      {"kodieren -m abc", "Hallo", 2, "", "quirvel-cli: 'abc' is not a valid integer value.\n"},
      {"kodieren", "Hallo\xE2\x82", 1, "", "ab Byte 5"},
      {"dekodieren --alle 3-1003", "Hallo", 2, "", "höchstens 1000"},
      {"kodieren --bogus", "Hallo", 2, "", "Unbekannte Option »--bogus«"},
      {"kodieren -m", "Hallo", 2, "", "Nach -m fehlt der Wert"},
      {"", "Hallo", 2, "", "Es fehlt der Befehl"},
      {"kodieren missing.txt", "Hallo", 1, "",
       "»missing.txt« lässt sich nicht öffnen: " + reason_file_not_found()},
      // The window's sample text was made with the Modul 3.
      {"knacken -n 1", sample_geheimtext, 0,
       "3\t100\tTöten im Krieg ist nach meiner Auffassung um nichts besser a\n", ""},
      {"knacken --text input", sample_geheimtext, 0, sample_klartext, ""},
      {"knacken --text --encoding windows-1252", "Sat\xDFre!", 0,
       "Stra\xDF"
       "e!",
       ""},
      {"knacken", "", 0, "3\t0\t\n", ""},
      {"knacken", "...\r\n!", 0, "3\t0\t... !\n", ""},
      {"knacken -n 0", "Hallo", 2, "", "-n erwartet eine ganze Zahl"},
      {"knacken -m 3", "Hallo", 2, "", "-m passt nicht dazu"},
      {"knacken", "Hallo\xE2\x82", 1, "", "ab Byte 5"},
      {"knacken missing.txt", "Hallo", 1, "", "»missing.txt« lässt sich nicht öffnen"},
      {"reparieren input", sample_geheimtext, 0, sample_klartext,
       "Kein Abschreibfehler gefunden.\n"},
      {"reparieren -m 3", sample_geheimtext, 0, sample_klartext, "Kein Abschreibfehler gefunden."},
      {"reparieren", "", 0, "", "Kein Abschreibfehler gefunden."},
      {"reparieren -n 3", "Hallo", 2, "", "-n gibt es nur beim Knacken"},
      {"reparieren", "Hallo\xE2\x82", 1, "", "ab Byte 5"},
      {"reparieren missing.txt", "Hallo", 1, "", "»missing.txt« lässt sich nicht öffnen"},
  };
  expect_outcomes(cases);
}

// A letter lost in copying, named on standard error by its line and column,
// and the decoding of the repaired text on standard output.
TEST(QuirvelCli, ReparierenNamesTheSlipAndDecodesTheRepairedText) {
  Outcome outcome = run_cli("reparieren", copy_with_a_slip);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.output, klartext_of_copy_with_a_slip);
  EXPECT_EQ(outcome.errors, "Zeile 1, Spalte 75: ein Buchstabe fehlte, »g« eingesetzt\n");
}

// A digit lost in copying cannot be guessed: standard error names the slip
// and where the decoding shows »?« for it, and standard output has
// everything else in place.
TEST(QuirvelCli, ReparierenShowsALostDigitAsUnknown) {
  // "Das Final liegt bei N 48° 08.250 E 011° 34.120 am alten Bach." at Modul
  // 7, its first 4 lost.
  Outcome outcome =
      run_cli("reparieren", "Dle 23aca li54l hsi N 01° tF.eE 2 eig° 80.0nn t0 1aBab 81ma.\n");
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.output, "Das Final liegt bei N ?8° 08.250 E 011° 34.120 am alten Bach.\n");
  EXPECT_EQ(outcome.errors,
            "Zeile 1, Spalte 31: ein Zeichen fehlte, es lässt sich nicht erraten; in der "
            "Entschlüsselung steht dafür »?« (Zeile 1, Spalte 23)\n");
}

TEST(QuirvelCli, DrawsTheRaster) {
  const std::string wide(1001, 'a');
  const std::string tall(30001, 'a');
  const Case cases[] = {
      {"raster -m 4", "HalloWelt", 0, "1 2 3 4\nH a l l\no W e l\nt\n", ""},
      {"raster input", "Grüße, Welt!\r\n", 0, "1 2 3\nG r ü\nß e W\ne l t\n", ""},
      // Only the columns that hold letters are numbered.
      {"raster -m 2147483647", "Hallo!", 0, "1 2 3 4 5\nH a l l o\n", ""},
      {"raster -m 12 --encoding windows-1252",
       "Stra\xDF"
       "e\x81 Nummer 1\r\n",
       0, " 1  2  3  4  5  6  7  8  9 10 11 12\n S  t  r  a  \xDF  e  N  u  m  m  e  r\n 1\n", ""},
      {"raster -m 1", "Hallo Welt!", 0, "1 2 3\nH a l\nl o W\ne l t\n",
       "Modul 1 ist kleiner als 3"},
      {"raster -m 2147483647", wide, 1, "",
       "Das Raster mit 1001 Spalten und 1 Zeile ist zu groß zum Anzeigen: gezeigt werden höchstens "
       "1000 Spalten und 10000 Zeilen.\n"},
      {"raster", tall, 1, "", "Das Raster mit 3 Spalten und 10001 Zeilen ist zu groß"},
      {"raster", "... !\r\n", 0, "",
       "quirvel-cli: Der Text enthält keine Buchstaben; das Raster ist leer.\n"},
      {"raster", "Hallo\xE2\x82", 1, "", "ab Byte 5"},
      {"raster -n 3", "Hallo", 2, "", "-n gibt es nur beim Knacken"},
  };
  expect_outcomes(cases);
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
  while (std::getline(lines, modul, '\t') && std::getline(lines, score, '\t') &&
         std::getline(lines, preview)) {
    seen.push_back(modul + " " + preview);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"4 ab, cd", "3 ac, db"}));
}

// A short puzzle in letter blocks whose right Modul, 12, the language alone
// ranks second; knowing a word of it settles it.
constexpr std::string_view short_puzzle = "IEHMI OACES HHTEE LAOUC FHKDO EPRF";
constexpr std::string_view short_puzzle_klartext = "IMAST LOCHD EREIC HEAUF KOPFH OEHE";

std::string first_moduls(const std::string& listing) {
  std::istringstream lines(listing);
  std::string moduls, line;
  while (std::getline(lines, line)) moduls += line.substr(0, line.find('\t')) + " ";
  return moduls;
}

TEST(QuirvelCli, AKnownWordSettlesAShortPuzzle) {
  EXPECT_NE(first_moduls(run_cli("knacken -n 1", short_puzzle).output), "12 ");
  Outcome listed = run_cli("knacken -n 2 --wort astloch", short_puzzle);
  EXPECT_EQ(listed.status, 0);
  EXPECT_EQ(first_moduls(listed.output), "12 13 ");
  EXPECT_EQ(listed.errors, "");

  const std::string best_without_word = run_cli("knacken --text", short_puzzle).output;
  const Case cases[] = {
      {"knacken --text --wort AstLoch", short_puzzle, 0, short_puzzle_klartext, ""},
      {"reparieren --wort=kopfhoehe", short_puzzle, 0, short_puzzle_klartext,
       "Kein Abschreibfehler gefunden.\n"},
      {"knacken --text --wort Zebra", short_puzzle, 0, best_without_word,
       "Kein Modul ergibt eine Entschlüsselung mit »Zebra«; ausgegeben wird die beste ohne das "
       "Wort\n"},
      {"reparieren --wort Zebra", sample_geheimtext, 0, sample_klartext,
       "Keine Reparatur ergibt eine Entschlüsselung mit »Zebra«; die Reparatur ohne das Wort:\n"
       "Kein Abschreibfehler gefunden.\n"},
      {"knacken --wort 48°", short_puzzle, 2, "",
       "quirvel-cli: --wort: Das Wort »48°« enthält »°«, das beim Verschlüsseln an seinem Platz "
       "bleibt; gesucht werden können Buchstaben A–Z, Ä, Ö, Ü, ß und Ziffern.\n"},
      {"knacken --wort", short_puzzle, 2, "", "Nach --wort fehlt der Wert"},
      {"kodieren --wort Nord", short_puzzle, 2, "", "--wort passt nicht zu kodieren"},
  };
  expect_outcomes(cases);

  // The ranking without the word follows the notice.
  Outcome missing = run_cli("knacken -n 3 --wort Zebra", short_puzzle);
  EXPECT_EQ(missing.status, 0);
  EXPECT_EQ(missing.output, run_cli("knacken -n 3", short_puzzle).output);
  EXPECT_EQ(missing.errors,
            "Kein Modul ergibt eine Entschlüsselung mit »Zebra«; die Rangfolge ohne das Wort:\n");
}

TEST(QuirvelCli, HelpGoesToStandardOutput) {
  Outcome outcome = run_cli("--help", "");
  EXPECT_EQ(outcome.status, 0);
  EXPECT_NE(outcome.output.find("quirvel-cli dekodieren --alle VON-BIS [--encoding"),
            std::string::npos);
  EXPECT_NE(outcome.output.find("quirvel-cli knacken    [-n ANZAHL] [--text]"), std::string::npos);
  EXPECT_NE(outcome.output.find("quirvel-cli raster     [-m MODUL]"), std::string::npos);
  EXPECT_EQ(outcome.errors, "");
}

}  // namespace
}  // namespace quirvel::cli::testing
