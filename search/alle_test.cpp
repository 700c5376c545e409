// `dekodieren --alle` against the cipher core's decoding with each Modul.
#include "search/alle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "core/transposition.h"
#include "pipeline/chunked_output_for_tests.h"

namespace {

namespace search = quirvel::search;
using quirvel::pipeline::Encoding;
using quirvel::pipeline::written;

TEST(Alle, WritesEachModulsDecodingUnderItsHeaderInBothEncodings) {
  const std::u16string texts[] = {
      u"Hallo Welt!",
      u"Über Nacht war Schnee gefallen,\r\nund die Straße lag still.\n",
      u"",
      u" ,.;\n",
  };
  // A fixed seed, and the raw output of std::mt19937, whose sequence the standard lays down: a
  // failing range comes up again in the next run.
  std::mt19937 random(40);
  for (Encoding encoding : {Encoding::utf8, Encoding::windows1252}) {
    for (const std::u16string& text : texts) {
      auto first = static_cast<std::int32_t>(3 + random() % 5);
      // Between 1 and 30 Moduls, starting at 3 to 7. The range can run past the ten letters of
      // "Hallo Welt!", so Moduls larger than the text are tried too.
      auto last = static_cast<std::int32_t>(first + random() % 30);
      SCOPED_TRACE(testing::Message()
                   << text.size() << " characters, Moduls " << first << " to " << last);
      std::string bytes = quirvel::pipeline::encode(text, encoding);
      std::string expected;
      for (std::int32_t modul = first; modul <= last; ++modul) {
        expected += "=== Modul " + std::to_string(modul) + " ===\n";
        expected += quirvel::pipeline::encode(quirvel::dekodieren(text, modul), encoding);
        // The empty text gets this line break as well: its decoding is an empty line under each
        // header.
        if (!bytes.ends_with('\n')) expected += '\n';
      }
      int bytes_read = 0;
      std::string each = written([&](auto& output) {
        search::write_each_decoding(bytes, encoding, first, last, output, [&] { ++bytes_read; });
      });
      EXPECT_EQ(each, expected);
      EXPECT_EQ(bytes_read, 1);
    }
  }
}

// A Modul far above the four letters leaves them in place, so both decodings are the text itself.
// The upper end is the value at which a 32-bit loop counter could not step on.
TEST(Alle, ReachesTheLargestModul) {
  std::string each = written([](auto& output) {
    search::write_each_decoding("abcd", Encoding::utf8, INT32_MAX - 1, INT32_MAX, output);
  });
  EXPECT_EQ(each, "=== Modul 2147483646 ===\nabcd\n=== Modul 2147483647 ===\nabcd\n");
}

}  // namespace
