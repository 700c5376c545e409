// A known word from its bytes to the answers of knacken and reparieren.
#include "search/known_word.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/transposition.h"
#include "pipeline/text_codec.h"
#include "search/reparieren.h"

namespace {

namespace search = quirvel::search;
using quirvel::pipeline::Encoding;

TEST(KnownWordFromBytes, IsRefusedWithItsReasonWhereNoModulCouldMoveIt) {
  // C3 opens a two-byte UTF-8 sequence and the last string ends right after it, so it must get the
  // encoding message and not one about a character.
  const std::pair<std::string_view, std::string_view> refused[] = {
      {"", "Das Wort ist leer; gesucht werden können Buchstaben A–Z, Ä, Ö, Ü, ß und Ziffern"},
      {"N 52",
       "Das Wort »N 52« enthält ein Leerzeichen, das beim Verschlüsseln an seinem Platz "
       "bleibt; gesucht werden können Buchstaben A–Z, Ä, Ö, Ü, ß und Ziffern"},
      {"48°",
       "Das Wort »48°« enthält »°«, das beim Verschlüsseln an seinem Platz bleibt; "
       "gesucht werden können Buchstaben A–Z, Ä, Ö, Ü, ß und Ziffern"},
      {"caf\xC3", "Das Wort ist kein gültiges UTF-8"},
  };
  for (const auto& [word, message] : refused) {
    try {
      search::known_word(word);
      // Reached only if known_word did not throw; ADD_FAILURE records that and lets the loop go on
      // to the next word.
      ADD_FAILURE() << word << " was taken";
    } catch (const search::WordError& error) {
      EXPECT_EQ(error.what(), message);
    }
  }
  search::KnownWord taken = search::known_word("Straße");
  EXPECT_EQ(taken.text, "Straße");
  // »Straße« is seven bytes in UTF-8, as ß takes two, so 6 shows that letters are counted and not
  // bytes.
  EXPECT_EQ(taken.letters.size(), 6u);
}

const std::u16string puzzle = u"Die Dose liegt bei N 52 31.123 E 013 24.456 unter dem Stein.";

TEST(KnownWordFromBytes, ARepairWhoseDecodingHoldsTheWordIsPreferred) {
  std::u16string geheimtext = quirvel::kodieren(puzzle, 11);
  for (std::size_t lost : {3u, 20u, 40u}) {
    SCOPED_TRACE(testing::Message() << "letter " << lost << " lost");
    std::u16string copy = geheimtext;
    std::size_t at = 0;
    // Walks to the letter numbered `lost` from 0, stepping over spaces and full stops: for 3 it
    // stops at the fourth letter. The puzzle has 45 letters, so a number from 45 up would run off
    // the end.
    for (std::size_t letters = 0; letters < lost || !quirvel::in_alphabet(copy[at]); ++at) {
      letters += quirvel::in_alphabet(copy[at]);
    }
    copy.erase(at, 1);
    std::string bytes = quirvel::pipeline::encode(copy, Encoding::utf8);
    search::Ciphertext ciphertext(bytes, Encoding::utf8);
    // The puzzle writes »Stein«, so holds_word can be true here only if the match ignores case.
    search::WordRepair found = search::reparieren(ciphertext, {}, search::known_word("STEIN"));
    EXPECT_TRUE(found.holds_word);
    EXPECT_EQ(found.repair.modul, 11);
    search::WordRepair missing = search::reparieren(ciphertext, {}, search::known_word("Zebra"));
    EXPECT_FALSE(missing.holds_word);
    // A word that is not found must leave the choice of Modul as it is without a word.
    EXPECT_EQ(missing.repair.modul, search::reparieren(ciphertext).modul);
  }
}

}  // namespace
