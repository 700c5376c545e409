// The road from bytes to answers against the finder on the same text's
// letters and against the cipher core's decoding, in both encodings.
#include "search/knacken.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/alphabet.h"
#include "core/transposition.h"
#include "finder/geheimtext_for_tests.h"
#include "pipeline/chunked_output_for_tests.h"
#include "pipeline/text_codec.h"

namespace {

namespace search = quirvel::search;
using quirvel::pipeline::Encoding;
using quirvel::pipeline::written;

// Has umlauts, ß, a line break and a tab. The umlauts and ß take two bytes in UTF-8 and one in
// Windows-1252, so the same letters lie at different byte offsets in the two encodings.
const std::u16string prose =
    u"Über Nacht war Schnee gefallen, und die Straße lag still. Im Bäckerladen an der Ecke "
    u"brannte schon Licht; die Frau hinter der Theke grüßte jeden, der hereinkam.\r\n"
    u"\tDraußen fuhr der erste Bus vorbei, fast leer.";

TEST(Knacken, GivesTheFindersCandidatesAndTheBestDecodingInBothEncodings) {
  std::mt19937 random(28);
  for (Encoding encoding : {Encoding::utf8, Encoding::windows1252}) {
    for (int trial = 0; trial < 8; ++trial) {
      // At least the first 40 characters, which hold 32 letters, so that `letters - 3` below stays
      // positive; the shortest text gets a Modul from 3 to 31.
      std::u16string klartext = prose.substr(0, 40 + random() % (prose.size() - 40));
      std::size_t letters = quirvel::buchstaben_filtern(klartext).size();
      auto modul = static_cast<std::int32_t>(3 + random() % (letters - 3));
      SCOPED_TRACE(testing::Message() << klartext.size() << " characters, Modul " << modul);
      std::u16string geheimtext = quirvel::kodieren(klartext, modul);
      std::string bytes = quirvel::pipeline::encode(geheimtext, encoding);

      search::Ciphertext ciphertext(bytes, encoding);
      EXPECT_EQ(ciphertext.letter_count(), letters);
      std::vector<quirvel::finder::Candidate> candidates = search::knacken(ciphertext, 5);
      // The finder's own answer, from the letters of the UTF-16 text, without the way through
      // encoded bytes.
      std::vector<quirvel::finder::Candidate> expected =
          quirvel::finder::knacken(quirvel::finder::letters_of(geheimtext), 5);
      // Must stop the test where the sizes differ, as the loop below indexes both vectors by the
      // size of one.
      ASSERT_EQ(candidates.size(), expected.size());
      std::string lines;
      for (std::size_t i = 0; i < candidates.size(); ++i) {
        EXPECT_EQ(candidates[i].modul, expected[i].modul);
        EXPECT_EQ(candidates[i].raw_score, expected[i].raw_score);
        lines += ciphertext.candidate_line(candidates[i].modul, candidates[i].score);
      }
      EXPECT_EQ(search::listing(ciphertext, candidates), lines);
      EXPECT_TRUE(lines.starts_with(std::to_string(candidates.front().modul) + '\t'));

      // Last, because it gives up the ciphertext, which the listing above still needs.
      std::string best = written(
          [&](auto& output) { search::write_best_decoding(std::move(ciphertext), output); });
      // Compared with the decoding by the Modul ranked first, not with `klartext`: the test holds
      // even where the finder ranks another Modul above the one used to encrypt.
      EXPECT_EQ(best, quirvel::pipeline::encode(
                          quirvel::dekodieren(geheimtext, candidates.front().modul), encoding));
    }
  }
}

// The search still has to name a Modul here, since write_best_decoding takes the first candidate
// without a check.
TEST(Knacken, ATextWithoutLettersGoesOutAsItIs) {
  const std::string bytes = " ,.;\r\n\t!";
  search::Ciphertext ciphertext(bytes, Encoding::utf8);
  EXPECT_EQ(ciphertext.letter_count(), 0u);
  EXPECT_EQ(
      written([&](auto& output) { search::write_best_decoding(std::move(ciphertext), output); }),
      bytes);
}

TEST(Knacken, RefusesBytesThatAreNoUtf8) {
  // 0xC3 opens a sequence of two bytes, and the text ends before the second.
  EXPECT_THROW(search::Ciphertext("Stra\xC3", Encoding::utf8), quirvel::pipeline::DecodeError);
}

}  // namespace
