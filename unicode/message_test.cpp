/*
 * Runs one table of messages through both overloads of needs_full_stop, converting each row with
 * to_utf8 so that the two encodings must give the same answer.
 */
#include "unicode/message.h"

#include <gtest/gtest.h>

#include "unicode/utf8.h"

namespace unicode {
namespace {

TEST(NeedsFullStop, AfterACharacterAboveTheFullStopInBothEncodings) {
  struct Case {
    std::u16string_view message;
    bool full_stop;
  };
  const Case cases[] = {
      {u"", false},
      {u"kaputt", true},
      {u"schon mit Punkt.", false},
      {u"Achtung!", false},           // 21
      {u"eins, zwei,", false},        // 2C
      {u"Bindestrich-", false},       // 2D
      {u"Schr\u00E4gstrich/", true},  // 2F, the first code above "."
      {u"Zahl 7", true},
      {u"endet mit Leerzeichen ", false},
      {u"gr\u00FC\u00DF", true},
      {u"Euro \u20AC", true},
      {u"Gesicht \U0001F600", true},
  };
  for (const auto& [message, full_stop] : cases) {
    std::string utf8 = to_utf8(message);
    SCOPED_TRACE(utf8);
    EXPECT_EQ(needs_full_stop(message), full_stop);
    EXPECT_EQ(needs_full_stop(utf8), full_stop);
  }
}

}  // namespace
}  // namespace unicode
