// The road from bytes to a repair: the slips named by line and column of the
// bytes, the repaired decoding as `dekodieren` writes it, in both encodings.
#include "search/reparieren.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "core/alphabet.h"
#include "core/grid.h"
#include "core/transposition.h"
#include "pipeline/chunked_output_for_tests.h"
#include "pipeline/letter_codes.h"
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

// Cachers' sentences with the final's coordinates in the forms they write
// them; each # is a digit drawn at random.
constexpr std::u16string_view coordinates_sentences[] = {
    u"Das Final liegt bei N 4#° ##.### E 01#° ##.### unter dem alten Baumstumpf am Bach.",
    u"The cache is hidden at N5# ##.### W00# ##.### behind the third fence post from the gate.",
    u"Die Dose findest du bei ##.#####, ##.##### am Fuß der großen Eiche neben der Bank.",
    u"Nord 5# Grad ##,### Ost 01# Grad ##,### - Hinweis: magnetisch, in Augenhöhe am Zaun.",
};

std::u16string with_digits(std::u16string_view sentence, std::mt19937& random) {
  std::u16string text(sentence);
  for (char16_t& c : text) {
    if (c == u'#') c = static_cast<char16_t>(u'0' + random() % 10);
  }
  return text;
}

bool is_digit(char16_t c) { return c >= u'0' && c <= u'9'; }

std::u16string decoding_of(const search::Ciphertext& ciphertext,
                           const quirvel::repair::Repair& repair) {
  return quirvel::pipeline::decode(
      written([&](auto& output) { search::write_repaired_decoding(ciphertext, repair, output); }),
      Encoding::utf8);
}

// A lost digit is never a guess: the decoding shows »?« where it stood and
// everything else as it was, but for the digits that language cannot tell
// it from. Those are »?« too: wherever only digits are wrong, each of them
// is marked (nineteen in twenty of these are then right, where a letter
// that makes a word beside the digits is not preferred to the unknown
// character), and no decoding is wrong in one character alone but for a
// marked digit.
TEST(Reparieren, ALostDigitIsShownAsUnknownWithEverythingElseInPlace) {
  std::mt19937 random(48);
  std::size_t trials = 0;
  std::size_t shown_unknown = 0;
  for (std::u16string_view sentence : coordinates_sentences) {
    for (int round = 0; round < 10; ++round) {
      std::u16string text = with_digits(sentence, random);
      std::size_t letters = quirvel::buchstaben_filtern(text).size();
      auto modul = static_cast<std::int32_t>(4 + random() % (letters / 3 - 4));
      std::u16string copy = quirvel::kodieren(text, modul);
      std::vector<std::size_t> digits;
      for (std::size_t i = 0; i < copy.size(); ++i) {
        if (is_digit(copy[i])) digits.push_back(i);
      }
      copy.erase(digits[random() % digits.size()], 1);
      std::string bytes = quirvel::pipeline::encode(copy, Encoding::utf8);
      search::Ciphertext ciphertext(bytes, Encoding::utf8);
      std::u16string decoding = decoding_of(ciphertext, search::reparieren(ciphertext));
      SCOPED_TRACE(quirvel::pipeline::encode(decoding, Encoding::utf8));
      ++trials;
      if (decoding.size() != text.size()) continue;
      std::size_t different = 0;
      bool only_digits = true;
      bool all_marked = true;
      for (std::size_t i = 0; i < text.size(); ++i) {
        if (decoding[i] == text[i]) continue;
        ++different;
        only_digits &= is_digit(text[i]);
        all_marked &= decoding[i] == u'?';
      }
      EXPECT_FALSE(only_digits && !all_marked) << "a digit shown as read that is not";
      EXPECT_FALSE(different == 1 && !all_marked) << "a guess where a digit was lost";
      shown_unknown += different > 0 && only_digits && all_marked;
    }
  }
  EXPECT_GE(shown_unknown * 20, trials * 19) << shown_unknown << " of " << trials;
}

// The report names where the unknown character was lost and where the
// decoding shows it. Where the grid's column has digits next to it, it may
// as well have been lost at any of them: the digits those places hold in
// the decoding are unknown too, and the report names them.
TEST(Reparieren, TheReportNamesTheUnknownCharacterAndTheDigitsItPutsInDoubt) {
  const std::u16string text = u"Das Final liegt bei N 48° 08.250 E 011° 34.120 am alten Bach.";
  const std::size_t modul = 7;
  struct Case {
    std::u16string_view lost;      // the text's digit whose letter the copy loses, first of these
    std::u16string_view in_doubt;  // the digit put in doubt, first of these; none if empty
  };
  // Down the column of the 2 of 08.250 stands the 3 of 34.120; the first 4
  // has letters above and below it.
  for (Case c : {Case{u"48°", u""}, Case{u"250", u"34."}}) {
    SCOPED_TRACE(quirvel::pipeline::encode(std::u16string(c.lost), Encoding::utf8));
    std::size_t lost = text.find(c.lost);
    std::u16string copy = quirvel::kodieren(text, modul);
    quirvel::ColumnIndex<std::size_t> columns(quirvel::buchstaben_filtern(text).size(), modul);
    std::size_t letter = quirvel::buchstaben_filtern(text.substr(0, lost)).size();
    std::size_t at = index_of_letter(copy, columns.column_major(letter));
    copy.erase(at, 1);
    std::string bytes = quirvel::pipeline::encode(copy, Encoding::utf8);
    search::Ciphertext ciphertext(bytes, Encoding::utf8);
    quirvel::repair::Repair repair = search::reparieren(ciphertext);
    std::u16string expected = text;
    expected[lost] = u'?';
    std::string doubt;
    if (!c.in_doubt.empty()) {
      expected[text.find(c.in_doubt)] = u'?';
      doubt =
          "; da Ziffern sich nicht unterscheiden lassen, ist auch die Ziffer an Zeile 1, "
          "Spalte ";
      doubt += std::to_string(text.find(c.in_doubt) + 1) + " ungewiss und steht als »?«";
    }
    EXPECT_EQ(decoding_of(ciphertext, repair), expected);
    EXPECT_EQ(search::slip_report(ciphertext, repair),
              place_of(copy, at) +
                  "ein Zeichen fehlte, es lässt sich nicht erraten; in der Entschlüsselung steht "
                  "dafür »?« (Zeile 1, Spalte " +
                  std::to_string(lost + 1) + ")" + doubt + "\n");
  }
}

// A digit written twice needs no guess: one of the two is simply removed,
// either being right. Where other digits stand around it, language cannot
// tell which digit was written twice, and a miss is still no made-up digit.
TEST(Reparieren, ADigitWrittenTwiceIsRemoved) {
  std::mt19937 random(11);
  std::size_t trials = 0;
  std::size_t exact = 0;
  for (std::u16string_view sentence : coordinates_sentences) {
    for (int round = 0; round < 10; ++round) {
      std::u16string text = with_digits(sentence, random);
      std::size_t letters = quirvel::buchstaben_filtern(text).size();
      auto modul = static_cast<std::int32_t>(4 + random() % (letters / 3 - 4));
      std::u16string copy = quirvel::kodieren(text, modul);
      std::size_t at = copy.find_first_of(u"0123456789", random() % copy.size());
      if (at == std::u16string::npos) at = copy.find_first_of(u"0123456789");
      copy.insert(at, 1, copy[at]);
      std::string bytes = quirvel::pipeline::encode(copy, Encoding::utf8);
      search::Ciphertext ciphertext(bytes, Encoding::utf8);
      quirvel::repair::Repair repair = search::reparieren(ciphertext);
      std::u16string decoding = decoding_of(ciphertext, repair);
      EXPECT_EQ(decoding.find(u'?'), std::u16string::npos);
      ++trials;
      if (decoding != text) continue;
      ++exact;
      std::string removed =
          "»" + std::string(1, static_cast<char>(copy[at])) + "« war zu viel, entfernt\n";
      std::string report = search::slip_report(ciphertext, repair);
      EXPECT_TRUE(report == place_of(copy, at) + removed ||
                  report == place_of(copy, at + 1) + removed)
          << report;
    }
  }
  EXPECT_GE(exact * 10, trials * 9) << exact << " of " << trials;
}

}  // namespace
