#include "unicode/utf8.h"

#include <gtest/gtest.h>

#include <random>

namespace unicode {
namespace {

TEST(ToUtf8, EncodesEveryLength) {
  EXPECT_EQ(to_utf8(u""), "");
  EXPECT_EQ(to_utf8(u"a\u00E4\u20AC\U0001F600"), "a\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80");
  EXPECT_EQ(to_utf8(u"\u007F\u0080\u07FF\u0800\uFFFF"),
            "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF");
}

TEST(ToUtf8, ReplacesLoneSurrogates) {
  const std::u16string lone_high{u'a', char16_t{0xD83D}, u'b'};
  const std::u16string lone_low{char16_t{0xDE00}};
  const std::u16string swapped{char16_t{0xDE00}, char16_t{0xD83D}};
  EXPECT_EQ(to_utf8(lone_high),
            "a\xEF\xBF\xBD"
            "b");
  EXPECT_EQ(to_utf8(lone_low), "\xEF\xBF\xBD");
  EXPECT_EQ(to_utf8(swapped), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

// Each byte that starts no valid sequence is one U+FFFD, and the next byte
// is read afresh, even when it belonged to the broken sequence.
TEST(ToUtf16, ReplacesEachByteThatStartsNoValidSequence) {
  struct Case {
    std::string_view bytes;
    std::u16string_view text;
  };
  const Case cases[] = {
      {"", u""},
      {"Gr\xC3\xB6\xC3\x9F \xE2\x82\xAC \xF4\x8F\xBF\xBF", u"Gr\u00F6\u00DF \u20AC \U0010FFFF"},
      {"z\x80z", u"z\uFFFDz"},                            // continuation byte without a lead
      {"\xC0\xAF", u"\uFFFD\uFFFD"},                      // overlong
      {"\xE0\x9F\xBF", u"\uFFFD\uFFFD\uFFFD"},            // overlong
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},            // surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
      {"\xF5\xFF", u"\uFFFD\uFFFD"},                      // bytes that start nothing
      {"\xE2\x82z", u"\uFFFD\uFFFDz"},                    // cut off
      {"\xF0\x9F\x98", u"\uFFFD\uFFFD\uFFFD"},            // cut off at the end
      {"\xC3\xC3\xA4", u"\uFFFD\u00E4"},                  // a lead byte starts afresh
  };
  for (const auto& [bytes, text] : cases) {
    SCOPED_TRACE(testing::PrintToString(bytes));
    EXPECT_EQ(to_utf16(bytes), text);
  }
}

TEST(ValidUtf8Length, StopsAtTheFirstInvalidOrCutOffSequence) {
  struct Case {
    std::string_view bytes;
    std::size_t length;
  };
  const Case cases[] = {
      {"", 0},
      {"ab\xC3\xA4", 4},
      {"ab\xC3", 2},
      {"ab\xC3z", 2},
      {"\xE0\x80\x80", 0},
      {"x\xED\x9F\xBF\xED\xA0\x80", 4},
      {"\xF0\x90\x80\x80\xF8", 4},
  };
  for (const auto& [bytes, length] : cases) {
    SCOPED_TRACE(testing::PrintToString(bytes));
    EXPECT_EQ(valid_utf8_length(bytes), length);
  }
}

// Every code point but the surrogates, through UTF-8 and back.
TEST(Utf8Property, EveryCodePointGoesThereAndBack) {
  std::mt19937 random(8);
  std::uniform_int_distribution<char32_t> code_point(0, 0x10FFFF);
  for (int round = 0; round < 2000; ++round) {
    std::u32string characters;
    for (int i = 0; i < 20; ++i) {
      char32_t c = code_point(random) >> (random() % 21);
      if (c < 0xD800 || c > 0xDFFF) characters += c;
    }
    std::string bytes;
    for (char32_t c : characters) {
      char sequence[4];
      bytes.append(sequence, put_utf8(sequence, c));
    }
    std::u16string text = to_utf16(bytes);
    ASSERT_EQ(valid_utf8_length(bytes), bytes.size());
    ASSERT_EQ(to_utf8(text), bytes);
    for (std::size_t i = 0, k = 0; i < bytes.size(); ++k) {
      Utf8Sequence sequence = decode_utf8_sequence(std::string_view(bytes).substr(i));
      ASSERT_EQ(sequence.code_point, characters[k]);
      i += sequence.length;
    }
  }
}

}  // namespace
}  // namespace unicode
