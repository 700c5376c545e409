#include "repair/slip_search.h"

#include <algorithm>
#include <utility>

#include "core/grid.h"
#include "core/modul.h"
#include "finder/decoded_letters.h"
#include "finder/text_shape.h"
#include "repair/block_slips.h"
#include "repair/slip_places.h"
#include "repair/tuning.h"

namespace quirvel::repair {
namespace {

// A lost letter takes this code until its likeliest letter is chosen.
constexpr std::uint8_t placeholder_code = first_small_code;

SlipKind kind_of(int before, int after) {
  return after > before ? SlipKind::lost : SlipKind::added;
}

}  // namespace

SlipSearch::SlipSearch(const finder::Geheimtext& text, const finder::LanguageModel& model,
                       ReadAs read_as, std::size_t sample_period)
    : text_(text),
      word_boundaries_(read_as.word_boundaries),
      short_(text.codes.size() <= short_text_up_to),
      block_length_(read_as.word_boundaries ? std::nullopt : finder::block_length(text.runs)),
      language_(read_as.language),
      sweep_(text.codes, text.runs, read_as.word_boundaries, model, read_as.language),
      segmenter_(model, read_as.mostly_lower_case),
      cost_(model, read_as, sample_period) {}

std::int64_t SlipSearch::first_look(std::size_t modul) {
  const Look& look = looked_at(modul);
  std::int64_t least = look.as_copied;
  for (const std::vector<std::int64_t>& costs : look.single_sweeps) {
    if (!costs.empty()) least = std::min(least, *std::min_element(costs.begin(), costs.end()));
  }
  return least;
}

std::vector<ScoredRepair> SlipSearch::candidates(std::size_t modul, bool two_slips) {
  std::vector<ScoredRepair> scored;
  undo_slips(text_, {}, undone_);
  scored.push_back(read(modul, {}));
  std::size_t letters = text_.codes.size();
  const Look& look = looked_at(modul);
  as_copied_ = look.as_copied;
  const auto& sweeps = look.single_sweeps;
  for (std::size_t i = 0; i < sweeps.size(); ++i) {
    int step = i == 0 ? 1 : -1;
    std::vector<std::size_t> places = cheapest(sweeps[i], letters + 1 - i * 2, modul,
                                               word_boundaries_ ? places_read : stream_places_read);
    if (step < 0 && short_) {
      for (std::size_t p = 0; p < sweeps[i].size(); ++p) {
        if (doubled(p) && std::find(places.begin(), places.end(), p) == places.end()) {
          places.push_back(p);
        }
      }
    }
    for (std::size_t p : places) {
      if (sweeps[i][p] < bar()) add_variants(modul, {slip(kind_of(0, step), p)}, scored);
    }
  }
  for (auto [first, second] : {std::pair{1, 2}, {1, 0}, {-1, 0}, {-1, -2}}) {
    auto repaired = static_cast<std::ptrdiff_t>(letters) + second;
    if (!two_slips || repaired < smallest_modul) continue;
    pairs({modul, static_cast<std::size_t>(repaired), first, second}, scored);
  }
  if (block_length_) {
    for (const std::vector<Slip>& slips :
         slips_shown_by_blocks(text_, *block_length_, placeholder_code)) {
      add_variants(modul, slips, scored, true);
    }
  }
  return scored;
}

std::int64_t SlipSearch::whole_cost(const ScoredRepair& scored) {
  undo_slips(text_, scored.slips, undone_);
  finder::decoded(undone_.codes, scored.modul, decoding_);
  return cost_.whole_cost(decoding_, undone_.runs);
}

Repair SlipSearch::repair_of(const ScoredRepair& scored) const {
  UndoneSlips undone = undo_slips(text_, scored.slips);
  return {static_cast<std::int32_t>(scored.modul), scored.slips, std::move(undone.codes),
          std::move(undone.runs)};
}

// The decoding as copied and the sweeps of a lost and of an added letter with
// `modul`, made once. Without word boundaries and blocks, in a grid of a few
// rows, the sweeps read the segmentation too.
const SlipSearch::Look& SlipSearch::looked_at(std::size_t modul) {
  auto [kept, added] = looks_.try_emplace(modul);
  if (!added) return kept->second;
  std::size_t letters = text_.codes.size();
  kept->second.as_copied = sweep_.steady_cost(letters, modul, 0);
  bool segmented = !word_boundaries_ && !block_length_ && letters <= swept_segmentation_up_to &&
                   modul * rows_swept_segmented >= letters;
  sweep_.segment_with(segmented ? &segmenter_ : nullptr, language_);
  for (std::size_t i = 0; i < 2; ++i) {
    int step = i == 0 ? 1 : -1;
    auto repaired = static_cast<std::ptrdiff_t>(letters) + step;
    if (repaired >= smallest_modul) {
      kept->second.single_sweeps[i] =
          sweep_.costs({static_cast<std::size_t>(repaired), modul, 0, step});
    }
  }
  sweep_.segment_with(nullptr, language_);
  return kept->second;
}

Slip SlipSearch::slip(SlipKind kind, std::size_t place) const {
  return {kind, place, kind == SlipKind::added ? text_.codes[place] : placeholder_code};
}

// Two slips: the first step's best place before each place of the second,
// read in full for the second places where the two together cost least.
// Each sweep holds the letters between the two slips at the middle offset,
// so the two costs add up once that part's own cost is taken off. From the
// pair that reads best, each slip is then held where it is while the other
// is swept again, which sees the two slips' trigrams where they meet.
//
// The costs add up only roughly: in a text of words, a word of one part of
// the text is spelt with letters from another part, and each sweep has one
// of the two in the wrong place; where a lost and an added letter lie close
// together, the pair reads worse than no slip at all by that sum. Each
// sweep's own dips, where its slip fits the letters around it, are held in
// turn while the other slip is swept.
void SlipSearch::pairs(const SlipPair& pair, std::vector<ScoredRepair>& scored) {
  auto [modul, repaired, first, second] = pair;
  std::vector<std::int64_t> before = sweep_.costs({repaired, modul, 0, first});
  std::vector<std::int64_t> after = sweep_.costs({repaired, modul, first, second});
  std::int64_t middle = sweep_.steady_cost(repaired, modul, first);
  std::vector<std::int64_t> together(after.size(), unreachable);
  std::vector<std::size_t> first_place(after.size());
  std::size_t best = 0;
  for (std::size_t p = 2; p < after.size(); ++p) {
    if (before[p - 2] < before[best]) best = p - 2;
    if (before[best] != unreachable && after[p] != unreachable) {
      together[p] = before[best] + after[p] - middle;
      first_place[p] = best;
    }
  }
  std::size_t read_from = scored.size();
  for (std::size_t p : cheapest(together, repaired, modul, places_read)) {
    if (together[p] < bar()) add_pair(pair, first_place[p], p, scored);
  }
  // Where a lost and an added letter undo each other, the pair's cost is
  // furthest from the sum. Most dips are no slip; a pair read in full must
  // at least read better by its trigrams than the copy as it is.
  if (second == 0) {
    for (std::size_t q : dips(before, repaired, modul, dips_held)) {
      hold_first(pair, q, scored, as_copied_);
    }
    for (std::size_t p : dips(after, repaired, modul, dips_held)) {
      hold_second(pair, p, scored, as_copied_);
    }
  }
  if (scored.size() == read_from) return;
  auto read_best = std::min_element(
      scored.begin() + static_cast<std::ptrdiff_t>(read_from), scored.end(),
      [](const ScoredRepair& a, const ScoredRepair& b) { return a.cost < b.cost; });
  std::size_t best_first = read_best->slips[0].place;
  std::size_t best_second =
      static_cast<std::size_t>(static_cast<std::ptrdiff_t>(read_best->slips[1].place) + first);
  hold_first(pair, best_first, scored, bar());
  hold_second(pair, best_second, scored, bar());
}

// The first slip held at `place` while the second is swept, and the reverse;
// the places read are those that cost less than `bar` by the sweep.
void SlipSearch::hold_first(const SlipPair& pair, std::size_t place,
                            std::vector<ScoredRepair>& scored, std::int64_t bar) {
  std::vector<std::int64_t> seconds = sweep_.costs(
      {pair.repaired, pair.modul, pair.first, pair.second}, FixedSlip{place, 0, pair.first, true});
  for (std::size_t p : cheapest(seconds, pair.repaired, pair.modul, places_refined)) {
    if (seconds[p] < bar) add_pair(pair, place, p, scored);
  }
}

void SlipSearch::hold_second(const SlipPair& pair, std::size_t place,
                             std::vector<ScoredRepair>& scored, std::int64_t bar) {
  std::vector<std::int64_t> firsts = sweep_.costs({pair.repaired, pair.modul, 0, pair.first},
                                                  FixedSlip{place, pair.first, pair.second, false});
  for (std::size_t p : cheapest(firsts, pair.repaired, pair.modul, places_refined)) {
    if (firsts[p] < bar) add_pair(pair, p, place, scored);
  }
}

// Two slips at places of the repaired ciphertext.
void SlipSearch::add_pair(const SlipPair& pair, std::size_t first_place, std::size_t second_place,
                          std::vector<ScoredRepair>& scored) {
  std::size_t in_copy =
      static_cast<std::size_t>(static_cast<std::ptrdiff_t>(second_place) - pair.first);
  add_variants(
      pair.modul,
      {slip(kind_of(0, pair.first), first_place), slip(kind_of(pair.first, pair.second), in_copy)},
      scored);
}

// Each way of placing the lost letters where runs meet, in text order; runs
// that are no words tell nothing by their letters, and there the letter goes
// to the shorter run. In letter blocks, a repair must leave every block but the
// last whole: a slip that no odd block shows lies in the last block, or is
// undone by another in its own block.
void SlipSearch::add_variants(std::size_t modul, std::vector<Slip> slips,
                              std::vector<ScoredRepair>& scored, bool shown_by_blocks) {
  std::vector<std::size_t> choices;
  for (std::size_t i = 0; i < slips.size(); ++i) {
    std::size_t place = slips[i].place;
    if (slips[i].kind != SlipKind::lost || !between_runs(text_.runs, place)) continue;
    if (word_boundaries_) {
      choices.push_back(i);
    } else {
      slips[i].ends_run_before = shorter_run_before(text_.runs, place);
    }
  }
  std::size_t variants = std::size_t{1} << choices.size();
  for (std::size_t variant = 0; variant < variants; ++variant) {
    for (std::size_t j = 0; j < choices.size(); ++j) {
      slips[choices[j]].ends_run_before = (variant >> j & 1) != 0;
    }
    if (!in_text_order(slips)) continue;
    undo_slips(text_, slips, undone_);
    if (block_length_ && !whole_blocks(undone_.runs, *block_length_)) continue;
    // The last variant takes the slips themselves.
    scored.push_back(read(modul, variant + 1 == variants ? std::move(slips) : slips));
    scored.back().shown_by_blocks = shown_by_blocks;
  }
}

// The decoding of the copy with `slips` undone (as undone_ holds it), each
// lost letter the likeliest there.
ScoredRepair SlipSearch::read(std::size_t modul, std::vector<Slip> slips) {
  finder::decoded(undone_.codes, modul, decoding_);
  ColumnIndex<std::size_t> columns(undone_.codes.size(), modul);
  std::size_t lost = 0;
  // What a short text's preferred slips take off the cost (tuning.h).
  std::int64_t preference = 0;
  for (Slip& slip : slips) {
    if (slip.kind != SlipKind::lost) continue;
    std::size_t k = columns.row_major(undone_.put_back[lost++]);
    slip.code = cost_.likeliest_letter(decoding_, undone_.runs, k);
    slip.unknown = slip.code == unknown_placeholder;
    if (short_ && cost_.next_to_digit(decoding_, undone_.runs, k)) {
      preference += unknown_character_preference;
    }
  }
  for (const Slip& slip : slips) {
    if (short_ && slip.kind == SlipKind::added && doubled(slip.place)) {
      preference += doubled_character_preference;
    }
  }
  std::int64_t cost = cost_.cost(decoding_, undone_.runs) - preference;
  return {cost, modul, std::move(slips)};
}

bool SlipSearch::doubled(std::size_t place) const {
  std::span<const std::uint8_t> codes = text_.codes;
  return (place > 0 && codes[place] == codes[place - 1]) ||
         (place + 1 < codes.size() && codes[place] == codes[place + 1]);
}

}  // namespace quirvel::repair
