/*
 * Pins down modul_lesen from three sides: texts it accepts, with the Modul and the korrektur flag
 * they must give, texts it must refuse by throwing, and the wording of the exception. The first
 * two are table loops that set a trace with the text, so a failed check names its input. An
 * addition to the accepted syntax belongs in the first table and out of the second.
 */
#include "core/modul.h"

#include <gtest/gtest.h>

#include <string>

#include "unicode/utf8.h"

namespace quirvel {
namespace {

using namespace std::literals;

TEST(ModulLesen, ReadsIntegersAndRaisesSmallOnesToThree) {
  struct Case {
    std::u16string_view text;
    std::int32_t modul;
    bool korrektur;
  };
  // Patterns with the top bit set, such as 0x80000000, are within range but read as negative, so
  // they are raised to 3 and not refused.
  const Case cases[] = {
      {u"3", 3, false},
      {u"7", 7, false},
      {u"+12", 12, false},
      {u"012", 12, false},
      {u"   12", 12, false},
      {u"2147483647", 2147483647, false},
      {u"$10", 16, false},
      {u"0x1a", 26, false},
      {u"0X1A", 26, false},
      {u"x7F", 127, false},
      {u"X00000000000ff", 255, false},
      {u"$7FFFFFFF", 2147483647, false},
      {u"2", 3, true},
      {u"1", 3, true},
      {u"0", 3, true},
      {u"-0", 3, true},
      {u"-5", 3, true},
      {u"-7", 3, true},
      {u"-2147483648", 3, true},
      {u"$FFFFFFFF", 3, true},
      {u"0x80000000", 3, true},
      {u" $2", 3, true},
  };
  for (const auto& [text, modul, korrektur] : cases) {
    SCOPED_TRACE(unicode::to_utf8(text));
    auto reading = modul_lesen(text);
    EXPECT_EQ(reading.modul, modul);
    EXPECT_EQ(reading.korrektur, korrektur);
  }
}

TEST(ModulLesen, RefusesEverythingElse) {
  // The suffix sv keeps the NUL of the last entry; without it the view would end before the NUL
  // and hold the valid text 12. A sign before a prefix fails because the sign leads to the decimal
  // reading, where $ is no digit.
  const std::u16string_view refused[] = {
      u"",           u" ",        u"abc",        u"12 ",         u"1 2",
      u"\t12",       u"\u00A012", u"12\r\n",     u"+",           u"-",
      u"+-3",        u"--3",      u"2147483648", u"-2147483649", u"99999999999999999999",
      u"$",          u"0x",       u"x",          u"-$10",        u"+0x10",
      u"$100000000", u"0xG",      u"$-1",        u"1e3",         u"3.0",
      u"00x10",      u"\uFF13",   u"\u0663",     u"12\0"sv,
  };
  for (std::u16string_view text : refused) {
    SCOPED_TRACE(unicode::to_utf8(text));
    EXPECT_THROW(modul_lesen(text), ConversionError);
  }
}

TEST(ModulLesen, MessageQuotesTheFieldText) {
  auto message_for = [](std::u16string_view text) {
    try {
      modul_lesen(text);
    } catch (const ConversionError& error) {
      return std::string(error.what());
    }
    // Reached only if nothing was thrown, so the comparison fails with a readable text.
    return std::string("no error");
  };
  EXPECT_EQ(message_for(u"abc"), "'abc' is not a valid integer value");
  EXPECT_EQ(message_for(u""), "'' is not a valid integer value");
  EXPECT_EQ(message_for(u"f\u00FCnf"), "'f\xC3\xBCnf' is not a valid integer value");
  EXPECT_EQ(message_for(u"12\0"sv), "'12\xEF\xBF\xBD' is not a valid integer value");
}

}  // namespace
}  // namespace quirvel
