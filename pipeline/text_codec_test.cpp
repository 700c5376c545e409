/*
 * Checks the codec first on fixed cases, then on seeded random input. The fixed cases pin the
 * limits of each UTF-8 length, the offset reported for broken input, and the Windows-1252 bytes
 * and refusals. The random rounds rest on round trips: what decodes must encode back to the same
 * bytes, and what fails must fail at an offset with only decodable bytes before it.
 */
#include "pipeline/text_codec.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "unicode/utf8.h"

namespace quirvel::pipeline {
namespace {

struct ValidUtf8 {
  std::string_view bytes;
  std::u16string_view text;
};

TEST(Utf8Decoding, DecodesEveryLengthUpToItsLimits) {
  // Some literals are split in two because a hex escape takes every hex digit after it: \x9F
  // followed directly by e would be read as one longer escape.
  const ValidUtf8 cases[] = {
      {"", u""},
      {"Hallo Welt!\r\n", u"Hallo Welt!\r\n"},
      {"\x7F", u"\u007F"},
      {"\xC2\x80", u"\u0080"},
      {"Stra\xC3\x9F"
       "e",
       u"Straße"},
      {"\xDF\xBF", u"\u07FF"},
      {"\xE0\xA0\x80", u"\u0800"},
      {"\xE2\x82\xAC", u"€"},
      {"\xED\x9F\xBF", u"\uD7FF"},
      {"\xEE\x80\x80", u"\uE000"},
      {"\xEF\xBF\xBF", u"\uFFFF"},
      {"\xF0\x90\x80\x80", u"\U00010000"},
      {"\xF0\x9F\x98\x80", u"\U0001F600"},
      {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
      // A byte order mark is a character like any other and stays.
      {"\xEF\xBB\xBF"
       "ab",
       u"\uFEFFab"},
  };
  for (const auto& [bytes, text] : cases) {
    SCOPED_TRACE(testing::PrintToString(bytes));
    EXPECT_EQ(decode(bytes, Encoding::utf8), text);
    EXPECT_EQ(encode(text, Encoding::utf8), bytes);
  }
}

struct InvalidUtf8 {
  std::string_view bytes;
  std::size_t offset;
};

TEST(Utf8Decoding, RefusesInvalidInputNamingWhereItStarts) {
  // The offset is where the broken sequence starts, not the byte that breaks it: "abc\xE2\x82"
  // gives 3, and "\xC3\xA4\xC3" gives 2 because its first two bytes form a whole character.
  const InvalidUtf8 cases[] = {
      {"\x80", 0},  // continuation byte without a lead
      {"ab\xBF", 2},
      {"\xC0\xAF", 0},  // overlong forms
      {"\xC1\xBF", 0},
      {"\xE0\x9F\xBF", 0},
      {"\xF0\x8F\xBF\xBF", 0},
      {"x\xED\xA0\x80", 1},  // surrogates
      {"\xED\xBF\xBF", 0},
      {"\xF4\x90\x80\x80", 0},  // above U+10FFFF
      {"\xF5\x80\x80\x80", 0},
      {"\xFF", 0},
      {"\xC3"
       "a",
       0},  // a sequence cut short by another character
      {"\xE2\x82"
       "a",
       0},
      {"abc\xC3", 3},  // cut off at the very end
      {"abc\xE2\x82", 3},
      {"abc\xF0\x9F\x98", 3},
      {"\xC3\xA4\xC3", 2},
  };
  for (const auto& [bytes, offset] : cases) {
    SCOPED_TRACE(testing::PrintToString(bytes));
    try {
      decode(bytes, Encoding::utf8);
      // Reached only when nothing was thrown; it records the failure and lets the remaining cases
      // run.
      ADD_FAILURE() << "decoded";
    } catch (const DecodeError& error) {
      EXPECT_EQ(error.offset(), offset);
      // The user reads only the message, so the offset has to appear there as well as in offset().
      EXPECT_NE(std::string(error.what()).find("Byte " + std::to_string(offset)), std::string::npos)
          << error.what();
    }
  }
}

TEST(Windows1252, ReadsTheCodePageAndItsUndefinedBytes) {
  EXPECT_EQ(decode("Stra\xDF"
                   "e \x80 \xE4\xF6\xFC \x9F \xFF",
                   Encoding::windows1252),
            u"Straße € äöü Ÿ ÿ");
  EXPECT_EQ(decode("\x81\x8D\x8F\x90\x9D", Encoding::windows1252),
            u"\u0081\u008D\u008F\u0090\u009D");
}

TEST(Windows1252, EveryByteSurvivesTheRoundTrip) {
  std::string every_byte;
  // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would not
  // end.
  for (int byte = 0; byte < 256; ++byte) every_byte += static_cast<char>(byte);
  std::u16string text = decode(every_byte, Encoding::windows1252);
  ASSERT_EQ(text.size(), 256u);
  EXPECT_EQ(encode(text, Encoding::windows1252), every_byte);
}

TEST(Windows1252, RefusesCharactersTheCodePageLacks) {
  // U+0080 is refused although byte 0x80 exists, since that byte means the euro sign. U+1F600
  // arrives as two surrogates, and in the last text one bad character after a good one is enough.
  for (std::u16string_view text : {u"\u0080", u"\u4E00", u"\U0001F600", u"a\u0100"}) {
    EXPECT_THROW(encode(text, Encoding::windows1252), std::invalid_argument);
  }
}

// Random code points from every length class of UTF-8, surrogates excluded.
std::u16string random_text(std::mt19937& random) {
  std::uniform_int_distribution<int> length(0, 40), length_class(0, 3);
  const char32_t highest[] = {0x7F, 0x7FF, 0xFFFF, 0x10FFFF};
  std::u16string text;
  for (int n = length(random); n > 0; --n) {
    // Drawing the class first keeps short sequences frequent; a single draw up to 0x10FFFF would
    // nearly always give four-byte ones. Each range starts at 0, so a higher class can still yield
    // a shorter sequence.
    char32_t top = highest[length_class(random)];
    char32_t code_point = std::uniform_int_distribution<char32_t>(0, top)(random);
    // A skipped surrogate still uses up its turn, so the text may come out shorter than the length
    // drawn, even empty.
    if (code_point >= 0xD800 && code_point <= 0xDFFF) continue;
    if (code_point < 0x10000) {
      text += static_cast<char16_t>(code_point);
    } else {
      // U+1F600 less 0x10000 is 0xF600: its upper bits, 0x3D, give 0xD83D, and its lower ten,
      // 0x200, give 0xDE00.
      text += static_cast<char16_t>(0xD800 + ((code_point - 0x10000) >> 10));
      text += static_cast<char16_t>(0xDC00 + ((code_point - 0x10000) & 0x3FF));
    }
  }
  return text;
}

TEST(TextCodecProperty, ValidUtf8DecodesToWhatWasEncoded) {
  std::mt19937 random(1252);
  for (int round = 0; round < 20000; ++round) {
    std::u16string text = random_text(random);
    ASSERT_EQ(decode(unicode::to_utf8(text), Encoding::utf8), text);
  }
}

// Arbitrary bytes, and valid UTF-8 with one byte changed: either they decode
// and encode back to themselves, or decoding fails where the bytes before the
// named offset still decode.
TEST(TextCodecProperty, BytesRoundTripOrFailAtTheNamedOffset) {
  std::mt19937 random(65001);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int round = 0; round < 20000; ++round) {
    std::string bytes = unicode::to_utf8(random_text(random));
    // An empty text must take this branch even in odd rounds, because the other one takes a
    // remainder by the size, which would be zero.
    if (round % 2 == 0 || bytes.empty()) {
      for (int n = byte(random) % 16; n > 0; --n) bytes += static_cast<char>(byte(random));
    } else {
      bytes[random() % bytes.size()] = static_cast<char>(byte(random));
    }
    SCOPED_TRACE(testing::PrintToString(bytes));
    // Stands outside the try block because Windows-1252 decodes any bytes: an exception here is a
    // failure of the test.
    ASSERT_EQ(encode(decode(bytes, Encoding::windows1252), Encoding::windows1252), bytes);
    try {
      ASSERT_EQ(encode(decode(bytes, Encoding::utf8), Encoding::utf8), bytes);
    } catch (const DecodeError& error) {
      ASSERT_LT(error.offset(), bytes.size());
      // An offset past the first bad sequence would leave that sequence in the prefix, and
      // decoding the prefix would throw.
      ASSERT_NO_THROW(decode(std::string_view(bytes).substr(0, error.offset()), Encoding::utf8));
    }
  }
}

}  // namespace
}  // namespace quirvel::pipeline
