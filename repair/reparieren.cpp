#include "repair/reparieren.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/modul.h"
#include "finder/geheimtext.h"
#include "finder/knacken.h"
#include "repair/decoding_cost.h"
#include "repair/slip_search.h"
#include "repair/tuning.h"

namespace quirvel::repair {
namespace {

std::vector<std::size_t> moduls_to_try(const finder::Geheimtext& text,
                                       std::optional<std::int32_t> modul,
                                       const finder::LanguageModel& model, bool bounded) {
  if (modul) {
    if (*modul < smallest_modul) {
      throw std::invalid_argument("Der Modul muss mindestens " + std::to_string(smallest_modul) +
                                  " sein");
    }
    return {static_cast<std::size_t>(*modul)};
  }
  std::vector<std::size_t> moduls;
  for (const finder::Candidate& candidate :
       finder::knacken(text, bounded ? 1 : moduls_tried, model)) {
    moduls.push_back(static_cast<std::size_t>(candidate.modul));
  }
  if (bounded) return moduls;
  // A short text's first looks are cheap, and knacken there often names
  // none of the Moduls near the right one: each gets one.
  if (text.codes.size() <= short_text_up_to) {
    for (auto m = static_cast<std::size_t>(smallest_modul); m <= text.codes.size() + 1; ++m) {
      if (std::find(moduls.begin(), moduls.end(), m) == moduls.end()) moduls.push_back(m);
    }
    return moduls;
  }
  // A slip can make a Modul next to the right one read better than it; most
  // often the first one named.
  std::size_t named = moduls.size();
  for (std::size_t i = 0; i < named; ++i) {
    std::size_t distance = i == 0 ? neighbours_of_first : neighbours_of_others;
    for (std::size_t neighbour = moduls[i] - std::min(moduls[i], distance);
         neighbour <= moduls[i] + distance; ++neighbour) {
      if (neighbour >= static_cast<std::size_t>(smallest_modul) &&
          std::find(moduls.begin(), moduls.end(), neighbour) == moduls.end()) {
        moduls.push_back(neighbour);
      }
    }
  }
  return moduls;
}

// The Moduls searched in full: the best by the first look, and the first
// that knacken names.
std::vector<std::size_t> moduls_searched(SlipSearch& search, const std::vector<std::size_t>& moduls,
                                         std::size_t letters) {
  std::vector<std::pair<std::int64_t, std::size_t>> looked;
  for (std::size_t modul : moduls) {
    if (modul < letters + 2) looked.emplace_back(search.first_look(modul), modul);
  }
  std::stable_sort(looked.begin(), looked.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::size_t> searched;
  std::size_t in_full =
      letters <= short_text_up_to ? short_moduls_searched_in_full : moduls_searched_in_full;
  for (std::size_t i = 0; i < std::min(looked.size(), in_full); ++i) {
    searched.push_back(looked[i].second);
  }
  if (std::find(searched.begin(), searched.end(), moduls.front()) == searched.end()) {
    searched.push_back(moduls.front());
  }
  return searched;
}

// What each slip must save in a text of `letters` letters, as read.
std::int64_t slip_margin(bool word_boundaries, std::size_t letters) {
  if (!word_boundaries) return stream_slip_margin;
  return letters <= short_text_up_to ? short_word_slip_margin : word_slip_margin;
}

// What a repair's slips must save, together, at `per_slip` unless odd
// blocks show them.
std::int64_t margin_of(const ScoredRepair& scored, std::int64_t per_slip) {
  if (scored.shown_by_blocks) per_slip = block_slip_margin;
  return static_cast<std::int64_t>(scored.slips.size()) * per_slip;
}

// The cheapest repairs read, kept as they come: of equal costs, the one
// read first.
struct Cheapest {
  std::optional<ScoredRepair> overall;
  std::array<std::optional<ScoredRepair>, 3> by_slips;  // of one and of two slips

  static void keep(std::optional<ScoredRepair>& kept, const ScoredRepair& scored) {
    if (!kept || scored.cost < kept->cost) kept = scored;
  }
  void offer(const ScoredRepair& scored) {
    keep(overall, scored);
    if (scored.slips.size() < by_slips.size()) keep(by_slips[scored.slips.size()], scored);
  }
};

// Stretches read in place see the same letters shifted by a slip as reading
// differently; without word boundaries, the best repairs of one and of two
// slips and the decodings as they are are compared by their segmentation
// read whole: those finalists are the repairs left.
std::vector<ScoredRepair> read_whole(SlipSearch& search, std::vector<ScoredRepair>& cleans,
                                     const Cheapest& cheapest) {
  std::vector<ScoredRepair> finalists;
  for (std::size_t count : {1, 2}) {
    if (!cheapest.by_slips[count]) continue;
    finalists.push_back(*cheapest.by_slips[count]);
    finalists.back().cost =
        search.whole_cost(finalists.back()) + margin_of(finalists.back(), stream_slip_margin);
  }
  for (ScoredRepair& scored : cleans) scored.cost = search.whole_cost(scored);
  return finalists;
}

}  // namespace

Repair reparieren(const finder::Geheimtext& text, std::optional<std::int32_t> modul,
                  const finder::LanguageModel& model) {
  finder::check(text);
  std::size_t letters = text.codes.size();
  bool bounded = letters > searched_whole_up_to;
  std::vector<std::size_t> moduls = moduls_to_try(text, modul, model, bounded);
  ReadAs read_as = repair::read_as(text, moduls.front(), model);
  SlipSearch search(text, model, read_as, bounded ? letters / sampled_stretch_count : 0);
  // A repair must read clearly better than every Modul's decoding as it is;
  // without one, the first Modul's decoding is the answer.
  std::vector<ScoredRepair> cleans;
  Cheapest cheapest;
  std::vector<std::size_t> searched = moduls_searched(search, moduls, letters);
  std::size_t searched_for_two =
      moduls_searched_for_two +
      (letters <= third_modul_up_to && letters <= few_rows * moduls.front() ? 1 : 0);
  for (std::size_t i = 0; i < searched.size(); ++i) {
    bool two_slips = !bounded && i < searched_for_two;
    for (ScoredRepair& scored : search.candidates(searched[i], two_slips)) {
      scored.cost += margin_of(scored, slip_margin(read_as.word_boundaries, letters));
      if (scored.slips.empty()) {
        cleans.push_back(std::move(scored));
      } else {
        cheapest.offer(scored);
      }
    }
  }
  std::vector<ScoredRepair> repairs;
  if (!read_as.word_boundaries && !bounded) {
    repairs = read_whole(search, cleans, cheapest);
  } else if (cheapest.overall) {
    repairs.push_back(std::move(*cheapest.overall));
  }
  auto cheaper = [](const ScoredRepair& a, const ScoredRepair& b) { return a.cost < b.cost; };
  // The first Modul is always searched (moduls_searched), and every search
  // gives its decoding as it is (SlipSearch::candidates): it is among them.
  auto named = std::find_if(cleans.begin(), cleans.end(), [&](const ScoredRepair& scored) {
    return scored.modul == moduls.front();
  });
  named->cost = std::min_element(cleans.begin(), cleans.end(), cheaper)->cost;
  // Ties go to the text as it is.
  repairs.insert(repairs.begin(), std::move(*named));
  Repair best = search.repair_of(*std::min_element(repairs.begin(), repairs.end(), cheaper));
  best.bounded = bounded;
  best.modul_chosen = !modul;
  // The Modul was judged on the copy; in a grid of few rows knacken judges
  // the repaired ciphertext better, as any clean one.
  if (!modul && !best.slips.empty() && !bounded &&
      letters <= few_rows * static_cast<std::size_t>(best.modul)) {
    std::vector<finder::Candidate> named_after = finder::knacken({best.codes, best.runs}, 1, model);
    if (!named_after.empty()) best.modul = named_after.front().modul;
  }
  return best;
}

}  // namespace quirvel::repair
