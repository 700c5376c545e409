#include "finder/reranking.h"

#include <algorithm>
#include <cstdint>
#include <set>

#include "finder/segmentation.h"
#include "finder/tuning.h"

namespace quirvel::finder {
namespace {

bool among(const std::vector<std::size_t>& moduls, std::size_t modul) {
  return std::find(moduls.begin(), moduls.end(), modul) != moduls.end();
}

// The best few by the full score, and the Moduls next to the best.
std::vector<std::size_t> moduls_to_segment(const std::vector<Scored>& scored, std::size_t length) {
  std::vector<std::size_t> moduls;
  for (std::size_t i = 0; i < std::min(segmented_best, scored.size()); ++i) {
    moduls.push_back(scored[i].modul);
  }
  for (std::size_t i = 0; i < std::min(segmented_neighbours_of, scored.size()); ++i) {
    for (std::size_t d = 1; d <= segmented_neighbour_distance; ++d) {
      for (std::size_t neighbour : {scored[i].modul - d, scored[i].modul + d}) {
        if (moves_letters(neighbour, length) && !among(moduls, neighbour)) {
          moduls.push_back(neighbour);
        }
      }
    }
  }
  return moduls;
}

// Equal decodings must keep equal scores, which the listing relies on to
// find them: a Modul left out that scores the same as one looked at is
// looked at too. (A text whose best candidates tie with many others, such as
// one letter repeated, has no words to tell them apart.)
void add_ties(const std::vector<Scored>& scored, std::vector<std::size_t>& moduls) {
  std::set<std::int64_t> tied_scores;
  for (const Scored& candidate : scored) {
    if (among(moduls, candidate.modul)) tied_scores.insert(candidate.raw_score);
  }
  for (const Scored& candidate : scored) {
    if (tied_scores.contains(candidate.raw_score) && !among(moduls, candidate.modul)) {
      moduls.push_back(candidate.modul);
    }
  }
}

}  // namespace

void rerank_by_segmentation(const Geheimtext& text, const TextShape& shape,
                            const LanguageModel& model, FullScore& full_score,
                            std::vector<Scored>& scored) {
  std::size_t length = shape.letters;
  if (scored.empty() || moving_modul_count(length) == 0 ||
      !segmentation_tells_apart(length, scored.front().modul)) {
    return;
  }
  std::vector<std::size_t> moduls = moduls_to_segment(scored, length);
  for (std::size_t modul : moduls) {
    bool known = std::any_of(scored.begin(), scored.end(),
                             [&](const Scored& s) { return s.modul == modul; });
    if (!known) scored.push_back(full_score(modul));
  }
  add_ties(scored, moduls);
  if (moduls.size() > most_segmented) return;
  DecodingSegmentation segmentation(text, shape, model, moduls);
  std::vector<std::int64_t> costs;
  for (std::size_t modul : moduls) costs.push_back(segmentation.cost(modul));
  for (Scored& candidate : scored) {
    auto segmented = std::find(moduls.begin(), moduls.end(), candidate.modul);
    if (segmented != moduls.end()) {
      candidate.raw_score -= costs[static_cast<std::size_t>(segmented - moduls.begin())] - costs[0];
      candidate.score = full_score.rescaled(candidate);
    }
  }
}

}  // namespace quirvel::finder
