/*
 * Compares to_utf8 with bytes written out by hand, at the borders between encoded lengths and for
 * surrogates without a partner.
 */
#include "core/utf8.h"

#include <gtest/gtest.h>

namespace quirvel {
namespace {

TEST(ToUtf8, EncodesEveryLength) {
  EXPECT_EQ(to_utf8(u""), "");
  EXPECT_EQ(to_utf8(u"a\u00E4\u20AC\U0001F600"), "a\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80");
  EXPECT_EQ(to_utf8(u"\u007F\u0080\u07FF\u0800\uFFFF"),
            "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF");
}

TEST(ToUtf8, ReplacesLoneSurrogates) {
  // Built from single units, because a universal character name cannot denote a surrogate.
  const std::u16string lone_high{u'a', char16_t{0xD83D}, u'b'};
  const std::u16string lone_low{char16_t{0xDE00}};
  const std::u16string swapped{char16_t{0xDE00}, char16_t{0xD83D}};
  // Split before the b, which would otherwise count as another hexadecimal digit of \xBD.
  EXPECT_EQ(to_utf8(lone_high),
            "a\xEF\xBF\xBD"
            "b");
  EXPECT_EQ(to_utf8(lone_low), "\xEF\xBF\xBD");
  EXPECT_EQ(to_utf8(swapped), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace quirvel
