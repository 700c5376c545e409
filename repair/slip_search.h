// The search for copying slips with one Modul: the decoding as it is and
// the repairs of one or two slips worth reading, each read in full.
//
// Single slips come from two sweeps (slip_sweep.h), a lost and an
// added letter at every place. Two slips of each kind (two lost, lost then
// added, added then lost, two added) come from a sweep per step, added up,
// and for a lost and an added letter also from each sweep's dips, held in
// turn while the other slip is swept.
// Letter blocks add the slips their odd blocks show. A lost letter gets the
// letter that reads best where it goes back.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "finder/geheimtext.h"
#include "finder/language_model.h"
#include "finder/segmenter.h"
#include "repair/decoding_cost.h"
#include "repair/repair.h"
#include "repair/slip_sweep.h"
#include "repair/slips.h"
#include "repair/unreachable.h"

namespace quirvel::repair {

// A decoding read in full: as it is, or repaired. The repaired letters are
// made again only for the repair chosen (SlipSearch::repair_of).
struct ScoredRepair {
  std::int64_t cost;  // how it reads, in eighths of a bit; lower reads better
  std::size_t modul;
  std::vector<Slip> slips;       // each lost letter with its guess
  bool shown_by_blocks = false;  // its slips are those that odd blocks show
};

class SlipSearch {
 public:
  // With a `sample_period`, decodings are read in stretches (DecodingCost).
  SlipSearch(const finder::Geheimtext& text, const finder::LanguageModel& model, ReadAs read_as,
             std::size_t sample_period);

  // How well the best single slip, or none, reads with `modul` by the
  // sweep's trigrams alone: a first look that picks the Moduls worth a search.
  std::int64_t first_look(std::size_t modul);

  // The decoding with `modul` as it is, and its best repairs of one slip and,
  // with `two_slips`, of two.
  std::vector<ScoredRepair> candidates(std::size_t modul, bool two_slips);

  // The cost of the repair's decoding with its segmentation read whole.
  std::int64_t whole_cost(const ScoredRepair& scored);

  // The repair that `scored` describes, with the copy's letters and runs
  // with its slips undone.
  Repair repair_of(const ScoredRepair& scored) const;

 private:
  // Two slips of the given offset steps in a repaired ciphertext of
  // `repaired` letters.
  struct SlipPair {
    std::size_t modul;
    std::size_t repaired;
    int first;
    int second;
  };

  // What a Modul's first look finds: the sweep's cost of the decoding as
  // copied, and of a lost and of an added letter at every place.
  struct Look {
    std::int64_t as_copied = unreachable;
    std::array<std::vector<std::int64_t>, 2> single_sweeps;
  };

  const Look& looked_at(std::size_t modul);
  // In a text of words a repair read in full must read better by the sweep's
  // trigrams than the copy as it is: a slip in the wrong place scrambles
  // words, and the trigrams see that. Without word boundaries, in a grid of
  // a few rows, they barely see a slip at all.
  std::int64_t bar() const { return word_boundaries_ ? as_copied_ : unreachable; }
  Slip slip(SlipKind kind, std::size_t place) const;
  void pairs(const SlipPair& pair, std::vector<ScoredRepair>& scored);
  void hold_first(const SlipPair& pair, std::size_t place, std::vector<ScoredRepair>& scored,
                  std::int64_t bar);
  void hold_second(const SlipPair& pair, std::size_t place, std::vector<ScoredRepair>& scored,
                   std::int64_t bar);
  void add_pair(const SlipPair& pair, std::size_t first_place, std::size_t second_place,
                std::vector<ScoredRepair>& scored);
  void add_variants(std::size_t modul, std::vector<Slip> slips, std::vector<ScoredRepair>& scored,
                    bool shown_by_blocks = false);
  ScoredRepair read(std::size_t modul, std::vector<Slip> slips);
  // Whether letter `place` of the copy stands twice in a row there.
  bool doubled(std::size_t place) const;

  const finder::Geheimtext& text_;
  bool word_boundaries_;
  bool short_;  // of up to short_text_up_to letters
  std::optional<std::size_t> block_length_;
  finder::Language language_;
  SlipSweep sweep_;
  finder::Segmenter segmenter_;
  DecodingCost cost_;
  std::map<std::size_t, Look> looks_;
  // The sweep's cost of the decoding as copied, with the Modul searched.
  std::int64_t as_copied_ = unreachable;
  // What each read works in, kept for the next.
  UndoneSlips undone_;
  std::vector<std::uint8_t> decoding_;
};

}  // namespace quirvel::repair
