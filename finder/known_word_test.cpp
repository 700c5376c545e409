/*
 * Checks the search for a known word in decodings against independent answers: a random plaintext
 * is encoded, and what the search finds in the decoding must match a plain substring search of the
 * plaintext's letters. Further tests fix which words may be looked for, and how a known word
 * reorders the Moduls that knacken ranks. Expected rankings are rebuilt here from knacken's own
 * full list, so they hold the word ranking to knacken's order rather than to fixed scores.
 */
#include "finder/known_word.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/alphabet.h"
#include "core/transposition.h"
#include "finder/decoded_letters.h"
#include "finder/geheimtext_for_tests.h"

namespace quirvel::finder {
namespace {

// Digits and ß come back unchanged, so a word made only of them is looked up exactly as it stood
// in the text.
char16_t other_case(char16_t c) {
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 0x20);
  if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 0x20);
  if (c == u'ä' || c == u'ö' || c == u'ü') return static_cast<char16_t>(c - 0x20);
  if (c == u'Ä' || c == u'Ö' || c == u'Ü') return static_cast<char16_t>(c + 0x20);
  return c;
}

// Letters from a few of each kind, so that words recur and near misses are
// common; gaps of characters that do not move.
std::u16string random_text(std::mt19937& random, std::size_t length) {
  const std::u16string_view letters = u"aAbBnN07äÄßeE";
  const std::u16string_view gaps = u" .,°\n-é";
  std::u16string text;
  for (std::size_t i = 0; i < length; ++i) {
    // One character in five is a gap on average, so many words of the stream run across one.
    bool gap = std::uniform_int_distribution<int>(0, 4)(random) == 0;
    std::u16string_view from = gap ? gaps : letters;
    text += from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
  }
  return text;
}

// ß needs no case here: it is small already and has no capital among these letters.
char16_t small(char16_t c) {
  bool capital = (c >= u'A' && c <= u'Z') || c == u'Ä' || c == u'Ö' || c == u'Ü';
  return capital ? static_cast<char16_t>(c + 0x20) : c;
}

// The model: the plaintext's letters and the word, both in small letters,
// searched one for the other.
bool model_holds(std::u16string_view klartext, std::u16string_view word) {
  // Gaps are dropped before the search, so a word may begin in one word of the plaintext and end
  // in the next.
  std::u16string stream = buchstaben_filtern(klartext);
  std::u16string wanted(word);
  std::transform(stream.begin(), stream.end(), stream.begin(), small);
  std::transform(wanted.begin(), wanted.end(), wanted.begin(), small);
  return stream.find(wanted) != std::u16string::npos;
}

TEST(KnownWord, AWordOfThePlaintextIsFoundUnderTheRightModulAcrossGapsAndCase) {
  // The fixed seed repeats the same trials on each run with the same standard library, so a
  // reported trial number can be reproduced.
  std::mt19937 random(39);
  for (int trial = 0; trial < 2000; ++trial) {
    std::u16string klartext = random_text(random, 1 + random() % 120);
    std::u16string stream = buchstaben_filtern(klartext);
    // A text of gaps alone has no letters, and the remainders below would divide by zero.
    if (stream.empty()) continue;
    // Reaches past the number of letters on purpose: 10 letters give 3 + (0 to 12), so Moduls 3 to
    // 15.
    auto modul = static_cast<std::int32_t>(3 + random() % (stream.size() + 3));
    Letters letters = letters_of(kodieren(klartext, modul));

    std::size_t start = random() % stream.size();
    // Bounded by what is left after the start: with 10 letters and start 7, min(8, 3) allows 1 to
    // 3 letters.
    std::size_t length = 1 + random() % std::min<std::size_t>(8, stream.size() - start);
    std::u16string word = stream.substr(start, length);
    for (char16_t& c : word) {
      if (random() % 2 == 0) c = other_case(c);
    }
    ASSERT_EQ(fault_of_word(word), WordFault::none);
    EXPECT_TRUE(decoding_holds_word(letters, modul, word_letters(word)))
        << "Modul " << modul << ", trial " << trial;

    // Any word at all: as the model says, whether it is there or not.
    std::u16string other = random_text(random, 1 + random() % 4);
    // A gap character makes the word one that cannot be looked for; of four-character words about
    // 0.8^4, or 41%, get past this.
    if (fault_of_word(other) != WordFault::none) continue;
    EXPECT_EQ(decoding_holds_word(letters, modul, word_letters(other)),
              model_holds(klartext, other))
        << "Modul " << modul << ", trial " << trial;
  }
}

TEST(KnownWord, OnlyCharactersThatMoveCanBeLookedFor) {
  const std::pair<std::u16string_view, WordFault> cases[] = {
      {u"NORD", WordFault::none},
      {u"Straße", WordFault::none},
      {u"N52", WordFault::none},
      {u"Öl", WordFault::none},
      {u"", WordFault::no_letter},
      {u"N 52", WordFault::outside_alphabet},
      {u"café", WordFault::outside_alphabet},
      {u"48°", WordFault::outside_alphabet},
  };
  for (const auto& [word, fault] : cases) {
    EXPECT_EQ(fault_of_word(word), fault) << std::string(word.begin(), word.end());
  }
}

TEST(KnownWord, TheCandidatesWithTheWordComeFirstEachPartInKnackensOrder) {
  const std::u16string klartext = u"Die Dose liegt unter dem Stein am Bach";
  Letters letters = letters_of(kodieren(klartext, 7));
  std::vector<Candidate> ranked = knacken(letters, 1000);
  // "DOSEL" spans the gap between "Dose" and "liegt" in the other case. None of the letters of
  // "xyzq" occur in the text, and decoding only moves letters, so there the expected order is
  // plainly knacken's.
  for (std::u16string_view word : {u"dose", u"DOSEL", u"xyzq"}) {
    std::vector<std::uint8_t> wanted = word_letters(word);
    std::vector<Candidate> with_word;
    std::vector<Candidate> without_word;
    for (const Candidate& candidate : ranked) {
      // Both conditions count: a decoding that contains the word but scores below the floor is
      // ranked with those that lack it.
      bool holds = candidate.score >= least_score_holding_word &&
                   decoding_holds_word(letters, candidate.modul, wanted);
      (holds ? with_word : without_word).push_back(candidate);
    }
    std::vector<Candidate> expected = with_word;
    expected.insert(expected.end(), without_word.begin(), without_word.end());
    // The minimum only ever shortens the list; a plain resize to 5 could pad it with empty
    // candidates.
    expected.resize(std::min<std::size_t>(expected.size(), 5));

    WordRanking ranking = knacken_with_word(letters, 5, wanted);
    ASSERT_EQ(ranking.candidates.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(ranking.candidates[i].modul, expected[i].modul);
    }
    // Counts the candidates with the word among those returned, not among all Moduls, hence the
    // cap at 5.
    EXPECT_EQ(ranking.with_word, std::min<std::size_t>(with_word.size(), 5));
    EXPECT_TRUE(ranking.every_decoding_looked_at);
  }
  EXPECT_EQ(knacken_with_word(letters, 5, word_letters(u"dose")).candidates.front().modul, 7);
}

TEST(KnownWord, ADecodingThatReadsLikeRandomLettersHoldsNoWord) {
  const std::u16string klartext =
      u"Am Ende des Weges steht eine alte Mühle, und dort unter dem dritten Stein am Bach "
      u"liegt die kleine Dose mit dem Logbuch";
  Letters letters = letters_of(kodieren(klartext, 9));
  std::vector<Candidate> ranked = knacken(letters, 1000);
  // The ranking runs from best to worst, so its last entry is the likeliest to fall below the
  // floor; the assertion makes sure that it does.
  const Candidate& worst = ranked.back();
  ASSERT_LT(worst.score, least_score_holding_word);
  std::vector<std::uint8_t> decoding =
      decoded(letters.codes, static_cast<std::size_t>(worst.modul));
  std::u16string word;
  // Taking the word from the start of the worst decoding guarantees that this decoding contains
  // it, so only the score can keep it from counting.
  for (std::size_t i = 0; i < 6; ++i) word += alphabet[decoding[i]];
  ASSERT_TRUE(decoding_holds_word(letters, worst.modul, word_letters(word)));
  WordRanking ranking = knacken_with_word(letters, 3, word_letters(word));
  // Zero also requires that no decoding above the floor happens to contain these six letters. With
  // no candidate moved forward, the right Modul stays first.
  EXPECT_EQ(ranking.with_word, 0u);
  EXPECT_EQ(ranking.candidates.front().modul, 9);
}

}  // namespace
}  // namespace quirvel::finder
