// The Modul finder's tuning values, each with what it weighs. The
// evaluation (finder_evaluation) measures them on texts of its own.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace quirvel::finder {

// The text's shape.

// Runs of more letters than this on average are no words...
inline constexpr std::size_t longest_mean_word = 12;
// ...nor are they where this many tenths of them, the last aside, have one
// length of three letters or more.
inline constexpr std::size_t same_length_tenths = 9;
// Where this many quarters of them have one length, they are letter blocks.
inline constexpr std::size_t block_quarters = 3;
// A text is mostly lower case when fewer than one in this many letters are
// capitals; only there do capitals tell word starts.
inline constexpr std::size_t letters_per_capital = 3;

// How much of a decoding is read.

// A text of up to this many letters is read whole, by the full score and the
// word segmentation alike.
inline constexpr std::size_t scored_whole_up_to = 8192;
// A longer text in windows of about this many letters (whole words where it
// has words)...
inline constexpr std::size_t window_length = 128;
// ...this many of them, spread evenly across the text.
inline constexpr std::size_t window_count = 32;

// The cheap first score of a large text.

// Samples of each kind (words, capitals) the first score reads.
inline constexpr std::size_t first_score_samples = 24;
// In a text without word boundaries, the samples are this many stretches of a
// row's letters, of this many letters each: after the first two, each letter
// costs one read for a trigram.
inline constexpr std::uint32_t first_score_stretch_count = 16;
inline constexpr std::uint32_t first_score_stretch_letters = 6;
// The Moduls with the lowest first score that go on to the full score.
inline constexpr std::size_t shortlist_size = 256;
// When every Modul's full score together reads at most this many letters, all
// get the full score and the first score is skipped.
inline constexpr std::size_t full_score_for_all_up_to = 40'000'000;

// The full score: log-likelihood ratios, in eighths of a bit, of what a
// decoding shows in ordinary text against letters in random order.

inline constexpr std::int64_t bit = 8;  // in eighths
// A capital inside a word, and one that starts a word (in a mostly lower-case text).
inline constexpr std::int64_t capital_inside_word = -32;
inline constexpr std::int64_t capital_at_word_start = 16;
// A word found in the word list, and one not found, by its length (the last
// entry for every longer word).
inline constexpr std::array<std::int64_t, 7> word_found = {0, 0, 13, 25, 44, 56, 64};
inline constexpr std::array<std::int64_t, 7> word_missing = {0, 0, -22, -26, -27, -27, -27};
// Longer words are not looked up: the word list has hardly any.
inline constexpr std::size_t longest_scored_word = 32;
// The first score weighs the capitals far more than the words: they are its
// surest sign, and the cheapest to look up (a bit per letter, where a word
// sample reads four letters from all over the text). A capital away from a
// word start then costs more than the word samples can add, so most wrong
// Moduls are dropped among the capitals, before a word is read.
inline constexpr std::int64_t first_score_capital_weight = 20;

// The re-ranking by word segmentation, of the best few by the full score and
// the Moduls next to the best, which in a grid of two rows decode the text
// with one letter moved.

// The best this many by the full score are segmented...
inline constexpr std::size_t segmented_best = 8;
// ...and the Moduls up to this distance from each of the best this many.
inline constexpr std::size_t segmented_neighbour_distance = 3;
inline constexpr std::size_t segmented_neighbours_of = 3;
// With more Moduls than this tied with those (equal decodings must keep equal
// scores), the text has no words to tell them apart, and none is segmented.
inline constexpr std::size_t most_segmented = 64;

// The word segmentation's costs.

// Longer pieces are split: German compounds into their parts.
inline constexpr std::size_t longest_segmented_word = 24;
// A word of the word list that is not among the commonest of the running
// text costs about what the rarest words of the frequency tables do, whatever
// its length (or what its letter trigrams cost, when that is less); but at
// least so much per letter that the rare false hit of the Bloom filter on a
// long piece costs no less than real words of its length. The two figures
// were set on texts kept for that (finder/tuning/), not on the evaluation's.
inline constexpr std::int64_t rare_word_cost = 16 * bit;
inline constexpr std::int64_t rare_word_cost_per_letter = 5 * bit / 2;
// A piece that no word list knows pays its letter trigrams and this.
inline constexpr std::int64_t unknown_piece_penalty = 12 * bit;
// A text of up to this many letters is most often a whole message, a
// cacher's puzzle, and ends at a word's end; only its last block may be
// filled up with letters. So where its end has no word boundary to show it,
// a word cut there pays this. Read as cut for free, a neighbour of the right
// Modul of a grid of two rows, which moves one letter out of a word to the
// end, read nearly as well: the word a letter short cost little more, and
// the letter at the end little.
inline constexpr std::size_t whole_message_up_to = 150;
inline constexpr std::int64_t cut_whole_message_price = 8 * bit;

// How often a long search reports its progress: every this many Moduls.
inline constexpr std::size_t progress_step = 4096;

}  // namespace quirvel::finder
