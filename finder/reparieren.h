// Repairing copying slips: a ciphertext copied by hand with a letter lost or
// a letter added decodes as letters in random order from the slip's column
// on. The repair finds up to two such slips that make the decoding read
// clearly better, and puts back the most likely lost letters.
//
// It works on the letter codes and runs, as knacken does; the byte pipeline
// maps the places of the slips to lines and columns of the text. A changed
// letter moves nothing and needs no repair.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "finder/knacken.h"
#include "finder/language_model.h"
#include "finder/slips.h"

namespace quirvel::finder {

struct Repair {
  // The Modul of the decoding.
  std::int32_t modul = 0;
  // The slips found, by place; none when no repair reads clearly better.
  std::vector<Slip> slips;
  // The repaired ciphertext's letter codes and runs.
  std::vector<std::uint8_t> codes;
  std::vector<std::size_t> runs;
  // Whether the text was too long to try every place, so that only a
  // bounded set of places was searched.
  bool bounded = false;
};

// The cost, in eighths of a bit, that each repaired slip must save in
// reading the decoding, in a text of words and in letter blocks or
// run-together text (whose decodings are compared by their segmentation
// read whole): set on texts kept for tuning (finder/tuning and
// finder/repair_tuning), above the most that any clean ciphertext there
// saved by a false repair (8 bits with words, 31 without).
inline constexpr std::int64_t word_slip_margin = 60 * 8;
inline constexpr std::int64_t stream_slip_margin = 40 * 8;
// A letter block one letter short or long proves a slip: a clean text has
// no odd block but the last. The repair that such a block shows is taken
// even where it reads a little worse than the copy as it is, which happens
// where the two differ in a few letters of a grid of two or three rows.
// (In letter blocks every repair must leave the blocks whole.)
inline constexpr std::int64_t block_slip_margin = -20 * 8;

// Above this many letters, only a bounded set of places is searched: only
// for one slip, with the Modul that knacken names first, and the decodings
// are compared in 64 stretches spread over the text.
inline constexpr std::size_t searched_whole_up_to = 20000;

// Looks for up to two slips in the copied ciphertext `text` that make its
// decoding with `modul` read clearly better; without a Modul, with the
// Moduls that knacken names first and their neighbours. Throws
// std::invalid_argument as knacken does, and for a Modul below 3.
Repair reparieren(const Geheimtext& text, std::optional<std::int32_t> modul = std::nullopt,
                  const LanguageModel& model = builtin_language_model());

// The copy's letters and runs with `slips` (ordered by place) undone.
Repair with_slips_undone(const Geheimtext& text, std::int32_t modul, std::vector<Slip> slips);

}  // namespace quirvel::finder
