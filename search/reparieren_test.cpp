// The road from bytes to a repair: the slips named by line and column of the
// bytes, the repaired decoding as `dekodieren` writes it, in both encodings.
#include "search/reparieren.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "core/alphabet.h"
#include "core/transposition.h"
#include "pipeline/chunked_output_for_tests.h"
#include "pipeline/text_codec.h"
#include "repair/slips_in_text_for_tests.h"
#include "repair/tuning.h"

namespace {

namespace search = quirvel::search;
using quirvel::pipeline::Encoding;
using quirvel::pipeline::written;
using quirvel::repair::index_of_letter;

const std::u16string klartext =
    u"Am Samstag trafen sich die Nachbarn im Hof, um den alten Schuppen endlich\r\n"
    u"aufzuräumen. Jeder hatte Werkzeug mitgebracht, und bald lagen Bretter, rostige\r\n"
    u"Eimer und ein kaputtes Fahrrad auf dem Rasen. Die Kinder sortierten Schrauben\r\n"
    u"in Gläser, während die Erwachsenen überlegten, was sich noch verkaufen ließe.\r\n"
    u"Gegen Mittag brachte Frau Becker eine große Kanne Tee und einen Korb mit\r\n"
    u"belegten Broten. Am Abend war der Schuppen leer, und alle waren sich einig.";

// Line and column, from 1, of index `at` of `text`, CR LF ending a line.
std::string place_of(std::u16string_view text, std::size_t at) {
  std::size_t line = 1;
  std::size_t column = 1;
  for (std::size_t i = 0; i < at; ++i) {
    if (text[i] == u'\n') {
      ++line;
      column = 1;
    } else if (text[i] != u'\r') {
      ++column;
    }
  }
  return "Zeile " + std::to_string(line) + ", Spalte " + std::to_string(column) + ": ";
}

TEST(Reparieren, NamesTheSlipWhereTheCopyHasItAndDecodesTheRepairedText) {
  for (Encoding encoding : {Encoding::utf8, Encoding::windows1252}) {
    std::u16string geheimtext = quirvel::kodieren(klartext, 13);
    for (bool lost : {true, false}) {
      SCOPED_TRACE(lost ? "lost" : "added");
      std::u16string copy = geheimtext;
      std::size_t at = index_of_letter(copy, 250);
      char16_t letter = copy[at];
      std::string expected = place_of(copy, at);
      if (lost) {
        copy.erase(at, 1);
        expected += "ein Buchstabe fehlte, »" +
                    quirvel::pipeline::encode(std::u16string(1, letter), Encoding::utf8) +
                    "« eingesetzt\n";
      } else {
        copy.insert(at, 1, u'q');
        expected += "»q« war zu viel, entfernt\n";
      }
      std::string bytes = quirvel::pipeline::encode(copy, encoding);
      search::Ciphertext ciphertext(bytes, encoding);
      quirvel::repair::Repair repair = search::reparieren(ciphertext);
      EXPECT_EQ(search::slip_report(ciphertext, repair), expected);
      search::SlipReport report = search::report_slips(ciphertext, repair);
      EXPECT_EQ(report.notice, "");
      ASSERT_EQ(report.slips.size(), 1u);
      EXPECT_EQ(report.slips[0].kind,
                lost ? quirvel::repair::SlipKind::lost : quirvel::repair::SlipKind::added);
      EXPECT_EQ(report.slips[0].letter, lost ? letter : u'q');
      quirvel::pipeline::TextPlace place = report.slips[0].place;
      EXPECT_EQ(
          "Zeile " + std::to_string(place.line) + ", Spalte " + std::to_string(place.column) + ": ",
          place_of(copy, at));
      EXPECT_EQ(search::repaired_text(ciphertext, repair),
                quirvel::pipeline::encode(geheimtext, encoding));
      EXPECT_EQ(written([&](auto& output) {
                  search::write_repaired_decoding(ciphertext, repair, output);
                }),
                quirvel::pipeline::encode(klartext, encoding));
    }
  }
}

TEST(Reparieren, ACleanCiphertextIsDecodedAsItIs) {
  std::string bytes = quirvel::pipeline::encode(quirvel::kodieren(klartext, 29), Encoding::utf8);
  search::Ciphertext ciphertext(bytes, Encoding::utf8);
  quirvel::repair::Repair repair = search::reparieren(ciphertext);
  EXPECT_EQ(search::slip_report(ciphertext, repair), "Kein Abschreibfehler gefunden.\n");
  EXPECT_EQ(
      written([&](auto& output) { search::write_repaired_decoding(ciphertext, repair, output); }),
      quirvel::pipeline::encode(klartext, Encoding::utf8));
  // The Modul given is the one used, even where another reads better.
  EXPECT_EQ(search::reparieren(ciphertext, 30).modul, 30);
}

// Above 20,000 letters only one slip is looked for, and the report says so
// first, naming the Modul as chosen only where the repair chose it.
TEST(Reparieren, ALongTextIsSearchedForOneSlipAndTheReportSaysSo) {
  std::u16string text;
  while (quirvel::buchstaben_filtern(text).size() <= quirvel::repair::searched_whole_up_to) {
    text += klartext + u"\r\n";
  }
  std::u16string copy = quirvel::kodieren(text, 997);
  std::size_t at = index_of_letter(copy, 12345);
  copy.erase(at, 1);
  std::string bytes = quirvel::pipeline::encode(copy, Encoding::utf8);
  search::Ciphertext ciphertext(bytes, Encoding::utf8);
  for (std::optional<std::int32_t> modul :
       {std::optional<std::int32_t>(997), std::optional<std::int32_t>()}) {
    SCOPED_TRACE(modul ? "Modul given" : "Modul chosen");
    quirvel::repair::Repair repair = search::reparieren(ciphertext, modul);
    EXPECT_TRUE(repair.bounded);
    std::string report = search::slip_report(ciphertext, repair);
    EXPECT_TRUE(report.starts_with("Der Text hat mehr als 20.000 Buchstaben: ")) << report;
    EXPECT_EQ(report.find("mit dem besten Modul") != std::string::npos, !modul) << report;
    EXPECT_TRUE(report.starts_with(search::report_slips(ciphertext, repair).notice + '\n'));
    ASSERT_EQ(repair.slips.size(), 1u) << report;
    EXPECT_EQ(repair.slips[0].place, 12345u);
  }
}

}  // namespace
