/*
 * Checks which UTF-16 units count as letters, and that taking the letters out of a text and
 * putting them back restores it.
 */
#include "core/alphabet.h"

#include <gtest/gtest.h>

#include <string>

#include "unicode/utf8.h"

namespace quirvel {
namespace {

TEST(Alphabet, HoldsExactlyTheSixtyNineCharacters) {
  int members = 0;
  // The counter is wider than char16_t, which could never exceed 0xFFFF and end the loop.
  for (char32_t c = 0; c <= 0xFFFF; ++c) members += in_alphabet(static_cast<char16_t>(c));
  EXPECT_EQ(members, 69);
  EXPECT_EQ(alphabet.size(), 69u);
  for (char16_t c : alphabet) EXPECT_TRUE(in_alphabet(c)) << int{c};
}

TEST(Alphabet, LeavesOutNeighboursAndLookalikes) {
  // U+0130 and U+0178 have the low bytes of 0 and x, so a lookup that dropped the high byte would
  // accept them.
  for (char16_t c :
       std::u16string_view(u"/:@[`{ \t\r\n\u00A0\u00C5\u00E9\u00E6\u20AC\u0130\u0178\u00FF"
                           u"\U0001F600\u0308")) {
    EXPECT_FALSE(in_alphabet(c)) << int{c};
  }
}

TEST(LetterPositions, FilterFindsTheLettersAndInsertPutsThemBack) {
  struct Case {
    std::u16string_view text;
    std::u16string_view letters;
  };
  const Case cases[] = {
      {u"", u""},
      {u" ,.!\r\n", u""},
      {u"Hallo Welt!", u"HalloWelt"},
      {u"Caf\u00E9", u"Caf"},
      {u"Stra\u00DFe", u"Stra\u00DFe"},
      {u"a1b2", u"a1b2"},
      {u"\u00C4rger\r\n\u00FCber \U0001F600", u"\u00C4rger\u00FCber"},
  };
  for (const auto& [text, letters] : cases) {
    SCOPED_TRACE(unicode::to_utf8(text));
    EXPECT_EQ(buchstaben_filtern(text), letters);
    EXPECT_EQ(buchstaben_einsetzen(text, letters), text);
  }
}

TEST(BuchstabenEinsetzen, FillsOnlyLetterPositionsAndIgnoresSurplus) {
  // The nine letter positions take 1 to 9; xyz is left over, and the space and the exclamation
  // mark keep their places.
  EXPECT_EQ(buchstaben_einsetzen(u"Hallo Welt!", u"123456789xyz"), u"12345 6789!");
  EXPECT_EQ(buchstaben_einsetzen(u"\u00E9 - \U0001F600", u"abc"), u"\u00E9 - \U0001F600");
}

TEST(BuchstabenEinsetzen, RefusesTooFewCharacters) {
  EXPECT_THROW(buchstaben_einsetzen(u"abc", u"xy"), std::invalid_argument);
}

}  // namespace
}  // namespace quirvel
