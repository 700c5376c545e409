#include "finder/reparieren.h"

#include <algorithm>
#include <array>
#include <deque>
#include <map>
#include <numeric>
#include <stdexcept>
#include <utility>

#include "core/grid.h"
#include "finder/decoding_cost.h"
#include "finder/geheimtext.h"
#include "finder/slip_sweep.h"
#include "finder/text_shape.h"

namespace quirvel::finder {
namespace {

// The Moduls knacken names that are tried, best first.
constexpr std::size_t moduls_tried = 3;
// Of each sweep, the places read in full.
constexpr std::size_t places_read = 6;
// Without word boundaries, a sweep's trigrams barely see a slip in a grid of
// a few rows, and the segmentation of more places must.
constexpr std::size_t stream_places_read = 12;
// The single sweeps read the segmentation in texts without word boundaries
// or blocks of up to this many letters, in grids of up to this many rows.
constexpr std::size_t segmented_up_to = 4000;
constexpr std::size_t rows_segmented = 4;
// A long text's decodings are read in this many stretches.
constexpr std::size_t sampled_stretches = 64;
// Of each sweep with the other slip held, the places read in full.
constexpr std::size_t places_refined = 3;
// Of each sweep for two slips, the dips that are held while the other slip
// is swept.
constexpr std::size_t dips_held = 3;
// Of the Moduls knacken names and their neighbours, how many are searched
// for one slip.
constexpr std::size_t moduls_searched_in_full = 3;
// Of those, the best by the first look are searched for two slips too.
constexpr std::size_t moduls_searched_for_two = 2;
// A lost letter takes this code until its likeliest letter is chosen.
constexpr std::uint8_t placeholder_code = first_small_code;

// The copy's letters with slips undone, and where in them the lost letters
// went back.
struct Undone {
  std::vector<std::uint8_t> codes;
  std::vector<std::size_t> runs;
  std::vector<std::size_t> put_back;  // indices in `codes`
};

Undone undo(const Geheimtext& text, const std::vector<Slip>& slips) {
  Undone undone;
  std::vector<std::size_t> lengths(text.runs.begin(), text.runs.end());
  std::vector<std::size_t> run_starts(lengths.size());
  std::exclusive_scan(lengths.begin(), lengths.end(), run_starts.begin(), std::size_t{0});
  auto run_of = [&](std::size_t place) {
    return static_cast<std::size_t>(std::upper_bound(run_starts.begin(), run_starts.end(), place) -
                                    run_starts.begin() - 1);
  };
  std::size_t letters = text.codes.size();
  std::size_t next = 0;  // in the copy
  for (const Slip& slip : slips) {
    if (slip.place > letters || (slip.kind == SlipKind::added && slip.place == letters)) {
      throw std::invalid_argument("Ein Abschreibfehler liegt hinter dem letzten Buchstaben");
    }
    if (slip.place < next) throw std::invalid_argument("Die Abschreibfehler sind nicht geordnet");
    undone.codes.insert(undone.codes.end(), text.codes.begin() + static_cast<std::ptrdiff_t>(next),
                        text.codes.begin() + static_cast<std::ptrdiff_t>(slip.place));
    next = slip.place;
    if (slip.kind == SlipKind::added) {
      --lengths[run_of(slip.place)];
      ++next;
    } else if (!lengths.empty()) {
      std::size_t run = slip.place == letters ? lengths.size() - 1 : run_of(slip.place);
      bool at_run_start = slip.place < letters && run_starts[run] == slip.place;
      if (at_run_start && slip.ends_run_before && run > 0) --run;
      ++lengths[run];
      undone.put_back.push_back(undone.codes.size());
      undone.codes.push_back(slip.code);
    } else {
      lengths.push_back(1);
      undone.put_back.push_back(undone.codes.size());
      undone.codes.push_back(slip.code);
    }
  }
  undone.codes.insert(undone.codes.end(), text.codes.begin() + static_cast<std::ptrdiff_t>(next),
                      text.codes.end());
  std::copy_if(lengths.begin(), lengths.end(), std::back_inserter(undone.runs),
               [](std::size_t length) { return length > 0; });
  return undone;
}

std::vector<std::uint8_t> decoded(std::span<const std::uint8_t> codes, std::size_t modul) {
  std::vector<std::uint8_t> decoding(codes.size());
  if (!codes.empty()) {
    Grid(codes.size(), static_cast<std::int32_t>(std::min<std::size_t>(modul, INT32_MAX)))
        .transpose(codes.data(), decoding.data(), Direction::columns_to_rows);
  }
  return decoding;
}

// The `count` places of least cost, at most two in any column of the grid
// of `letters` letters: the places of one column cost much alike, and the
// slip may be in the next best column instead.
std::vector<std::size_t> cheapest(const std::vector<std::int64_t>& costs, std::size_t letters,
                                  std::size_t modul, std::size_t count) {
  std::vector<std::size_t> places(costs.size());
  std::iota(places.begin(), places.end(), std::size_t{0});
  std::erase_if(places, [&](std::size_t p) { return costs[p] == unreachable; });
  auto cheaper = [&](std::size_t a, std::size_t b) {
    return costs[a] != costs[b] ? costs[a] < costs[b] : a < b;
  };
  // Enough of the cheapest to fill `count` with two a column, sorted.
  std::size_t looked_at = std::min(places.size(), 8 * count);
  auto end = places.begin() + static_cast<std::ptrdiff_t>(looked_at);
  std::nth_element(places.begin(), end, places.end(), cheaper);
  std::sort(places.begin(), end, cheaper);
  places.resize(looked_at);
  ColumnIndex<std::size_t> columns(letters, modul);
  std::map<std::size_t, std::size_t> per_column;
  std::vector<std::size_t> chosen;
  for (std::size_t p : places) {
    if (chosen.size() == count) break;
    std::size_t column = p < letters ? columns.row_major(p) % modul : modul;
    if (per_column[column]++ < 2) chosen.push_back(p);
  }
  return chosen;
}

// The most and the least of `costs` within `reach` places before each place
// (up to it) or after it (from it), unreachable places left out.
std::vector<std::int64_t> running(const std::vector<std::int64_t>& costs, std::size_t reach,
                                  bool forward, bool most) {
  std::vector<std::int64_t> result(costs.size(), most ? 0 : unreachable);
  std::deque<std::size_t> kept;  // places whose cost may still be the window's
  auto beats = [&](std::int64_t a, std::int64_t b) { return most ? a >= b : a <= b; };
  for (std::size_t i = 0; i < costs.size(); ++i) {
    std::size_t p = forward ? i : costs.size() - 1 - i;
    if (costs[p] != unreachable) {
      while (!kept.empty() && beats(costs[p], costs[kept.back()])) kept.pop_back();
      kept.push_back(p);
    }
    while (!kept.empty() && (forward ? kept.front() + reach < p : p + reach < kept.front())) {
      kept.pop_front();
    }
    if (!kept.empty()) result[p] = costs[kept.front()];
  }
  return result;
}

// The places where a sweep's cost dips: the least within a column of the
// grid on either side, the `dips_held` deepest of them, deep by how far the
// cost rises within two columns on both sides. A slip that is one of two
// shows there even where the sweep's least cost lies elsewhere.
std::vector<std::size_t> dips(const std::vector<std::int64_t>& costs, std::size_t letters,
                              std::size_t modul) {
  std::size_t column = (letters + modul - 1) / modul + 1;
  std::vector<std::int64_t> least_before = running(costs, column, true, false);
  std::vector<std::int64_t> least_after = running(costs, column, false, false);
  std::vector<std::int64_t> most_before = running(costs, 2 * column, true, true);
  std::vector<std::int64_t> most_after = running(costs, 2 * column, false, true);
  std::vector<std::int64_t> shallowness(costs.size(), unreachable);
  for (std::size_t p = 0; p < costs.size(); ++p) {
    if (costs[p] != unreachable && least_before[p] == costs[p] && least_after[p] == costs[p]) {
      shallowness[p] = costs[p] - std::min(most_before[p], most_after[p]);
    }
  }
  return cheapest(shallowness, letters, modul, dips_held);
}

SlipKind kind_of(int before, int after) {
  return after > before ? SlipKind::lost : SlipKind::added;
}

struct Scored {
  std::int64_t cost;  // the decoding's cost, and later the margin of each slip
  Repair repair;
  bool shown_by_blocks = false;
};

class Search {
 public:
  Search(const Geheimtext& text, const LanguageModel& model, ReadAs read_as,
         std::size_t sample_period)
      : text_(text),
        word_boundaries_(read_as.word_boundaries),
        block_length_(read_as.word_boundaries ? std::nullopt : block_length(text.runs)),
        language_(read_as.language),
        sweep_(text.codes, text.runs, read_as.word_boundaries, model, read_as.language),
        segmenter_(model, read_as.mixed_case),
        cost_(model, read_as, sample_period) {}

  // How well the best single slip, or none, reads with `modul` by the
  // sweep's trigrams alone: a first look that picks the Moduls worth a search.
  std::int64_t first_look(std::size_t modul) {
    std::int64_t least = sweep_.steady_cost(text_.codes.size(), modul, 0);
    for (const std::vector<std::int64_t>& costs : single_sweeps(modul)) {
      if (!costs.empty()) least = std::min(least, *std::min_element(costs.begin(), costs.end()));
    }
    return least;
  }

  // The clean decoding with `modul` and its best repairs.
  std::vector<Scored> candidates(std::size_t modul, bool two_slips) {
    std::vector<Scored> scored;
    scored.push_back(read(modul, {}));
    std::size_t letters = text_.codes.size();
    const auto& sweeps = single_sweeps(modul);
    for (std::size_t i = 0; i < sweeps.size(); ++i) {
      int step = i == 0 ? 1 : -1;
      for (std::size_t p : cheapest(sweeps[i], letters + 1 - i * 2, modul,
                                    word_boundaries_ ? places_read : stream_places_read)) {
        add_variants(modul, {slip(kind_of(0, step), p)}, scored);
      }
    }
    for (auto [first, second] : {std::pair{1, 2}, {1, 0}, {-1, 0}, {-1, -2}}) {
      auto repaired = static_cast<std::ptrdiff_t>(letters) + second;
      if (!two_slips || repaired < 3) continue;
      pairs(modul, static_cast<std::size_t>(repaired), first, second, scored);
    }
    for (const std::vector<Slip>& slips : slips_shown_by_blocks()) {
      add_variants(modul, slips, scored, true);
    }
    return scored;
  }

  // The cost of the repair's decoding with its segmentation read whole.
  std::int64_t whole_cost(const Repair& repair) {
    return cost_.whole_cost(decoded(repair.codes, static_cast<std::size_t>(repair.modul)),
                            repair.runs);
  }

 private:
  // The sweeps of a lost and of an added letter with `modul`, made once.
  // Without word boundaries and blocks, in a grid of a few rows, they read
  // the segmentation too.
  const std::array<std::vector<std::int64_t>, 2>& single_sweeps(std::size_t modul) {
    auto [kept, added] = single_sweeps_.try_emplace(modul);
    if (!added) return kept->second;
    std::size_t letters = text_.codes.size();
    bool segmented = !word_boundaries_ && !block_length_ && letters <= segmented_up_to &&
                     modul * rows_segmented >= letters;
    sweep_.segment_with(segmented ? &segmenter_ : nullptr, language_);
    for (std::size_t i = 0; i < 2; ++i) {
      int step = i == 0 ? 1 : -1;
      auto repaired = static_cast<std::ptrdiff_t>(letters) + step;
      if (repaired >= 3) {
        kept->second[i] = sweep_.costs({static_cast<std::size_t>(repaired), modul, 0, step});
      }
    }
    sweep_.segment_with(nullptr, language_);
    return kept->second;
  }

  Slip slip(SlipKind kind, std::size_t place) const {
    return {kind, place, kind == SlipKind::added ? text_.codes[place] : placeholder_code};
  }

  // Letter blocks show where a letter was lost or added: the block is one
  // letter short or long. Each slip that such blocks allow, one or two.
  std::vector<std::vector<Slip>> slips_shown_by_blocks() const {
    std::vector<std::vector<Slip>> shown;
    if (!block_length_) return shown;
    // The slips each odd block allows, alone or two in one block.
    std::vector<std::vector<std::vector<Slip>>> by_block;
    std::size_t start = 0;
    // The last block is as short as the text's end makes it.
    for (std::size_t length : text_.runs.first(text_.runs.size() - 1)) {
      std::vector<std::vector<Slip>> in_block;
      SlipKind kind = length < *block_length_ ? SlipKind::lost : SlipKind::added;
      std::size_t places = kind == SlipKind::lost ? length + 1 : length;
      for (std::size_t i = 0; i < places; ++i) {
        std::size_t difference =
            length < *block_length_ ? *block_length_ - length : length - *block_length_;
        if (difference == 1) in_block.push_back({slip(kind, start + i)});
        for (std::size_t j = i + (kind == SlipKind::added); difference == 2 && j < places; ++j) {
          in_block.push_back({slip(kind, start + i), slip(kind, start + j)});
        }
      }
      if (!in_block.empty()) by_block.push_back(std::move(in_block));
      start += length;
    }
    if (by_block.size() > 3) return shown;
    for (std::size_t a = 0; a < by_block.size(); ++a) {
      for (const std::vector<Slip>& slips : by_block[a]) {
        shown.push_back(slips);
        for (std::size_t b = a + 1; slips.size() == 1 && b < by_block.size(); ++b) {
          for (const std::vector<Slip>& later : by_block[b]) {
            if (later.size() == 1) shown.push_back({slips[0], later[0]});
          }
        }
      }
    }
    return shown;
  }

  // Two slips: the first step's best place before each place of the second,
  // read in full for the second places where the two together cost least.
  // Each sweep holds the letters between the two slips at the middle offset,
  // so the two costs add up once that part's own cost is taken off. From
  // the pair that reads best, each slip is then held where it is while the
  // other is swept again, which sees the two slips' trigrams where they meet.
  //
  // The costs add up only roughly: in a text of words, a word of one part of
  // the text is spelt with letters from another part, and each sweep has one
  // of the two in the wrong place; where a lost and an added letter lie close
  // together, the pair reads worse than no slip at all by that sum. Each
  // sweep's own dips, where its slip fits the letters around it, are held in
  // turn while the other slip is swept.
  void pairs(std::size_t modul, std::size_t repaired, int first, int second,
             std::vector<Scored>& scored) {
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
    SlipPair pair{modul, repaired, first, second};
    std::size_t read_from = scored.size();
    for (std::size_t p : cheapest(together, repaired, modul, places_read)) {
      add_pair(pair, first_place[p], p, scored);
    }
    for (std::size_t q : dips(before, repaired, modul)) hold_first(pair, q, scored);
    for (std::size_t p : dips(after, repaired, modul)) hold_second(pair, p, scored);
    if (scored.size() == read_from) return;
    auto read_best =
        std::min_element(scored.begin() + static_cast<std::ptrdiff_t>(read_from), scored.end(),
                         [](const Scored& a, const Scored& b) { return a.cost < b.cost; });
    std::size_t best_first = read_best->repair.slips[0].place;
    std::size_t best_second = static_cast<std::size_t>(
        static_cast<std::ptrdiff_t>(read_best->repair.slips[1].place) + first);
    hold_first(pair, best_first, scored);
    hold_second(pair, best_second, scored);
  }

  // Two slips of the given steps in a repaired ciphertext of `repaired` letters.
  struct SlipPair {
    std::size_t modul;
    std::size_t repaired;
    int first;
    int second;
  };

  // The first slip held at `place` while the second is swept, and the reverse.
  void hold_first(const SlipPair& pair, std::size_t place, std::vector<Scored>& scored) {
    std::vector<std::int64_t> seconds =
        sweep_.costs({pair.repaired, pair.modul, pair.first, pair.second},
                     FixedSlip{place, 0, pair.first, true});
    for (std::size_t p : cheapest(seconds, pair.repaired, pair.modul, places_refined)) {
      add_pair(pair, place, p, scored);
    }
  }
  void hold_second(const SlipPair& pair, std::size_t place, std::vector<Scored>& scored) {
    std::vector<std::int64_t> firsts =
        sweep_.costs({pair.repaired, pair.modul, 0, pair.first},
                     FixedSlip{place, pair.first, pair.second, false});
    for (std::size_t p : cheapest(firsts, pair.repaired, pair.modul, places_refined)) {
      add_pair(pair, p, place, scored);
    }
  }

  // Two slips at places of the repaired ciphertext.
  void add_pair(const SlipPair& pair, std::size_t first_place, std::size_t second_place,
                std::vector<Scored>& scored) {
    std::size_t in_copy =
        static_cast<std::size_t>(static_cast<std::ptrdiff_t>(second_place) - pair.first);
    add_variants(pair.modul,
                 {slip(kind_of(0, pair.first), first_place),
                  slip(kind_of(pair.first, pair.second), in_copy)},
                 scored);
  }

  // Each way of placing the lost letters where runs meet. Runs that are no
  // words tell nothing by their letters; there the letter goes to the
  // shorter run, as letter blocks lose a letter from one block. In letter
  // blocks, a repair must leave every block but the last whole: a slip that
  // no odd block shows lies in the last block, or is undone by another in
  // its own block.
  void add_variants(std::size_t modul, std::vector<Slip> slips, std::vector<Scored>& scored,
                    bool shown_by_blocks = false) {
    std::vector<std::size_t> choices;
    for (std::size_t i = 0; i < slips.size(); ++i) {
      std::size_t place = slips[i].place;
      if (slips[i].kind != SlipKind::lost || !meets_runs(place)) continue;
      if (word_boundaries_) {
        choices.push_back(i);
      } else {
        slips[i].ends_run_before = run_length_before(place) < run_length_from(place);
      }
    }
    for (std::size_t variant = 0; variant < (std::size_t{1} << choices.size()); ++variant) {
      for (std::size_t j = 0; j < choices.size(); ++j) {
        slips[choices[j]].ends_run_before = (variant >> j & 1) != 0;
      }
      Scored read_whole = read(modul, slips);
      if (block_length_ && !whole_blocks(read_whole.repair.runs)) continue;
      read_whole.shown_by_blocks = shown_by_blocks;
      scored.push_back(std::move(read_whole));
    }
  }

  bool whole_blocks(const std::vector<std::size_t>& runs) const {
    return std::all_of(runs.begin(), runs.end() - 1,
                       [&](std::size_t length) { return length == *block_length_; }) &&
           runs.back() <= *block_length_;
  }

  // The lengths of the runs that end before letter `place` and start at it.
  std::size_t run_length_before(std::size_t place) const {
    std::size_t start = 0;
    std::size_t before = 0;
    for (std::size_t length : text_.runs) {
      if (start >= place) break;
      before = length;
      start += length;
    }
    return before;
  }
  std::size_t run_length_from(std::size_t place) const {
    std::size_t start = 0;
    for (std::size_t length : text_.runs) {
      if (start == place) return length;
      start += length;
    }
    return 0;
  }

  // Whether a letter put back before letter `place` may end the run before it.
  bool meets_runs(std::size_t place) const {
    std::size_t start = 0;
    for (std::size_t length : text_.runs) {
      if (start == place) return place > 0;
      if (start > place) return false;
      start += length;
    }
    return false;
  }

  Scored read(std::size_t modul, std::vector<Slip> slips) {
    Undone undone = undo(text_, slips);
    std::vector<std::uint8_t> decoding = decoded(undone.codes, modul);
    ColumnIndex<std::size_t> columns(undone.codes.size(), modul);
    std::size_t lost = 0;
    for (Slip& slip : slips) {
      if (slip.kind != SlipKind::lost) continue;
      std::size_t x = undone.put_back[lost++];
      slip.code = cost_.likeliest_letter(decoding, undone.runs, columns.row_major(x));
      undone.codes[x] = slip.code;
    }
    std::int64_t cost = cost_.cost(decoding, undone.runs);
    return {cost,
            {static_cast<std::int32_t>(modul), std::move(slips), std::move(undone.codes),
             std::move(undone.runs), false}};
  }

  const Geheimtext& text_;
  bool word_boundaries_;
  std::optional<std::size_t> block_length_;
  Language language_;
  SlipSweep sweep_;
  Segmenter segmenter_;
  DecodingCost cost_;
  std::map<std::size_t, std::array<std::vector<std::int64_t>, 2>> single_sweeps_;
};

std::vector<std::size_t> moduls_to_try(const Geheimtext& text, std::optional<std::int32_t> modul,
                                       const LanguageModel& model, bool bounded) {
  if (modul) {
    if (*modul < static_cast<std::int32_t>(smallest_modul))
      throw std::invalid_argument("Der Modul muss mindestens 3 sein");
    return {static_cast<std::size_t>(*modul)};
  }
  std::vector<std::size_t> moduls;
  for (const Candidate& candidate : knacken(text, bounded ? 1 : moduls_tried, model)) {
    moduls.push_back(static_cast<std::size_t>(candidate.modul));
  }
  if (bounded) return moduls;
  // A slip can make a Modul next to the right one read better than it; most
  // often the first one named.
  std::size_t named = moduls.size();
  for (std::size_t i = 0; i < named; ++i) {
    std::size_t distance = i == 0 ? 3 : 1;
    for (std::size_t neighbour = moduls[i] - std::min(moduls[i], distance);
         neighbour <= moduls[i] + distance; ++neighbour) {
      if (neighbour >= 3 && std::find(moduls.begin(), moduls.end(), neighbour) == moduls.end()) {
        moduls.push_back(neighbour);
      }
    }
  }
  return moduls;
}

// The Moduls searched in full: the best by the first look, and the first
// that knacken names.
std::vector<std::size_t> moduls_searched(Search& search, const std::vector<std::size_t>& moduls,
                                         std::size_t letters) {
  std::vector<std::pair<std::int64_t, std::size_t>> looked;
  for (std::size_t modul : moduls) {
    if (modul < letters + 2) looked.emplace_back(search.first_look(modul), modul);
  }
  std::stable_sort(looked.begin(), looked.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::size_t> searched;
  for (std::size_t i = 0; i < std::min(looked.size(), moduls_searched_in_full); ++i) {
    searched.push_back(looked[i].second);
  }
  if (std::find(searched.begin(), searched.end(), moduls.front()) == searched.end()) {
    searched.push_back(moduls.front());
  }
  return searched;
}

}  // namespace

Repair with_slips_undone(const Geheimtext& text, std::int32_t modul, std::vector<Slip> slips) {
  Undone undone = undo(text, slips);
  return {modul, std::move(slips), std::move(undone.codes), std::move(undone.runs), false};
}

Repair reparieren(const Geheimtext& text, std::optional<std::int32_t> modul,
                  const LanguageModel& model) {
  check(text);
  std::size_t letters = text.codes.size();
  bool bounded = letters > searched_whole_up_to;
  std::vector<std::size_t> moduls = moduls_to_try(text, modul, model, bounded);
  TextShape shape = shape_of(text);
  ReadAs read_as{.word_boundaries = shape.word_boundaries,
                 .mixed_case = shape.mixed_case,
                 .language = likelier_language(decoded(text.codes, moduls.front()), model)};
  // A long text's decodings are compared in evenly spread stretches.
  Search search(text, model, read_as, bounded ? letters / sampled_stretches : 0);
  std::int64_t margin = read_as.word_boundaries ? word_slip_margin : stream_slip_margin;
  // A repair must read clearly better than every Modul's decoding as it is;
  // without one, the best Modul's decoding is the answer.
  std::vector<Scored> cleans;
  std::vector<Scored> repairs;
  std::vector<std::size_t> searched = moduls_searched(search, moduls, letters);
  for (std::size_t i = 0; i < searched.size(); ++i) {
    bool two_slips = !bounded && i < moduls_searched_for_two;
    for (Scored& scored : search.candidates(searched[i], two_slips)) {
      if (scored.repair.slips.empty()) {
        cleans.push_back(std::move(scored));
      } else {
        scored.cost += static_cast<std::int64_t>(scored.repair.slips.size()) *
                       (scored.shown_by_blocks ? block_slip_margin : margin);
        repairs.push_back(std::move(scored));
      }
    }
  }
  auto cheaper = [](const Scored& a, const Scored& b) { return a.cost < b.cost; };
  // Stretches read in place see the same letters shifted by a slip as
  // reading differently; the best repairs of one and of two slips and the
  // decodings as they are are compared by their segmentation whole.
  if (!read_as.word_boundaries && !bounded) {
    std::vector<Scored> finalists;
    for (std::size_t count : {1, 2}) {
      auto best_of =
          std::min_element(repairs.begin(), repairs.end(), [&](const auto& a, const auto& b) {
            return (a.repair.slips.size() == count) > (b.repair.slips.size() == count) ||
                   ((a.repair.slips.size() == count) == (b.repair.slips.size() == count) &&
                    a.cost < b.cost);
          });
      if (best_of != repairs.end() && best_of->repair.slips.size() == count) {
        finalists.push_back(std::move(*best_of));
      }
    }
    for (Scored& finalist : finalists) {
      finalist.cost = search.whole_cost(finalist.repair) +
                      static_cast<std::int64_t>(finalist.repair.slips.size()) *
                          (finalist.shown_by_blocks ? block_slip_margin : margin);
    }
    for (Scored& scored : cleans) scored.cost = search.whole_cost(scored.repair);
    repairs = std::move(finalists);
  }
  std::int64_t clean = std::min_element(cleans.begin(), cleans.end(), cheaper)->cost;
  auto named = std::find_if(cleans.begin(), cleans.end(), [&](const Scored& scored) {
    return scored.repair.modul == static_cast<std::int32_t>(moduls.front());
  });
  std::vector<Scored> all;
  all.push_back(std::move(*named));
  all.front().cost = clean;
  std::move(repairs.begin(), repairs.end(), std::back_inserter(all));
  auto best = std::min_element(all.begin(), all.end(), cheaper);
  best->repair.bounded = bounded;
  // The Modul was judged on the copy; the repaired ciphertext is judged
  // better by knacken, as any clean one.
  if (!modul && !best->repair.slips.empty() && !bounded) {
    std::vector<Candidate> named_after = knacken({best->repair.codes, best->repair.runs}, 1, model);
    if (!named_after.empty()) best->repair.modul = named_after.front().modul;
  }
  return std::move(best->repair);
}

}  // namespace quirvel::finder
