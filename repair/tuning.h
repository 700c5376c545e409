// The repair's tuning values, each with what it weighs. Costs are in eighths
// of a bit, as the finder's (finder/tuning.h). The margins were set on texts
// kept for tuning (finder/tuning/ and repair/tuning/); the evaluation
// (repair_evaluation) measures the rest on texts of its own.
#pragma once

#include <cstddef>
#include <cstdint>

#include "finder/tuning.h"

namespace quirvel::repair {

using finder::bit;

// When a repair is claimed.

// What each repaired slip must save in reading the decoding, in a text of
// words and in letter blocks or run-together text (whose decodings are
// compared by their segmentation read whole): above the most that any clean
// ciphertext of the tuning texts saved by a false repair (8 bits with words,
// 31 without).
inline constexpr std::int64_t word_slip_margin = 60 * bit;
inline constexpr std::int64_t stream_slip_margin = 40 * bit;
// A text of up to `short_text_up_to` letters, a cacher's puzzle, has few
// places to hide a false repair, and a slip there scrambles few words: with
// word boundaries, its margin per slip lies above the most that a clean puzzle of the
// tuning puzzles (repair/tuning/puzzles/) saved by a false repair (between
// 10 and 20 bits).
inline constexpr std::size_t short_text_up_to = 150;
inline constexpr std::int64_t short_word_slip_margin = 25 * bit;
// A copy most often gains a character by writing one twice in a row; among
// digits, which language reads alike, nothing else tells which one is too
// many, and in a grid of two rows a copy with a doubled letter reads as the
// text with a typing slip, which language finds only a little worse. In a
// short text every such place is read, and a repair that removes a doubled
// character needs this much less than the margin: no clean tuning puzzle's
// best false repair removed one.
inline constexpr std::int64_t doubled_character_preference = 15 * bit;
// A lost character next to digits may go back as unknown, or as a letter
// that makes a word of the letters beside it (E 010° as Er 10°, N 49° as
// Ni 9°). Language prefers the letter, as a digit fewer costs less, but a
// wrong letter there silently changes a coordinate, and an unknown one is
// seen: in a short text a repair with an unknown character next to a digit
// needs this much less, set on the tuning puzzles where it gained most for
// a lost digit and cost a lost letter least.
inline constexpr std::int64_t unknown_character_preference = 12 * bit;
// A letter block one letter short or long proves a slip: a clean text has
// no odd block but the last. The repair that such a block shows is taken
// even where it reads a little worse than the copy as it is, which happens
// where the two differ in a few letters of a grid of two or three rows.
inline constexpr std::int64_t block_slip_margin = -20 * bit;

// Which Moduls are searched.

// The Moduls knacken names that are tried, best first...
inline constexpr std::size_t moduls_tried = 3;
// ...and their neighbours up to this distance from the first named (a slip
// most often makes a Modul next to it read better)...
inline constexpr std::size_t neighbours_of_first = 3;
// ...and from the others.
inline constexpr std::size_t neighbours_of_others = 1;
// Of those, how many are searched for one slip, best by the first look...
inline constexpr std::size_t moduls_searched_in_full = 3;
// In a text of up to short_text_up_to letters every Modul gets the first
// look, and this many are searched for one slip.
inline constexpr std::size_t short_moduls_searched_in_full = 6;
// ...and of those, how many for two slips too.
inline constexpr std::size_t moduls_searched_for_two = 2;
// A grid of up to this many rows has few: there two lost letters often make
// the Modul one off read best, with a lost and an added letter, so in a text
// of up to `third_modul_up_to` letters a third Modul is searched for two
// slips. And a slip makes a Modul a few places off read about as well as
// the right one, so the repaired ciphertext's Modul is judged again.
inline constexpr std::size_t few_rows = 4;
inline constexpr std::size_t third_modul_up_to = 4000;

// Which places are read in full.

// Of each sweep, the places read in full, at most two in a column: in a text
// of words, and without word boundaries, where a sweep's trigrams barely see
// a slip in a grid of a few rows and the segmentation of more places must.
inline constexpr std::size_t places_read = 6;
inline constexpr std::size_t stream_places_read = 12;
// Of a sweep, the cheapest this many places per place chosen are looked at:
// enough, but in tall columns, to fill them with two a column.
inline constexpr std::size_t places_looked_at_per_place = 8;
// Of each sweep with the other slip held, the places read in full.
inline constexpr std::size_t places_refined = 3;
// Of each sweep for two slips, the dips held while the other slip is swept.
inline constexpr std::size_t dips_held = 2;
// A dip is the least cost within a column on either side, or within this
// many places in a long column: on either side of a slip of a pair the cost
// rises with every letter put one place off, but beyond the other slip it
// may fall again.
inline constexpr std::size_t dip_reach = 16;

// The word segmentation in the sweep and in reading a decoding.

// The single sweeps read the segmentation in texts without word boundaries
// or blocks of up to this many letters, in grids of up to this many rows...
inline constexpr std::size_t swept_segmentation_up_to = 4000;
inline constexpr std::size_t rows_swept_segmented = 4;
// ...in overlapping stretches of this many letters, each starting half of
// them after the one before: a slip there only puts a seam between two
// stretches of real text, which a broken word shows.
inline constexpr std::size_t swept_stretch_letters = 24;
// A decoding read in full without word boundaries is segmented in
// overlapping stretches of this many letters, each starting half of them
// after the one before.
inline constexpr std::size_t read_stretch_letters = 48;
// There a guessed letter is read with this many letters on either side.
inline constexpr std::size_t letters_around_guess = 16;

// Long texts.

// Above this many letters, only a bounded set of places is searched: only
// for one slip, with the Modul that knacken names first...
inline constexpr std::size_t searched_whole_up_to = 20000;
// ...and a decoding is read in this many sampled stretches spread evenly
// over the text, each of this many letters.
inline constexpr std::size_t sampled_stretch_count = 64;
inline constexpr std::size_t sampled_stretch_letters = 256;

}  // namespace quirvel::repair
