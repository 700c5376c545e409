#include "finder/knacken.h"

#include <algorithm>
#include <limits>

#include "finder/duplicates.h"
#include "finder/full_score.h"
#include "finder/reranking.h"
#include "finder/shortlist.h"
#include "finder/text_shape.h"

namespace quirvel::finder {
namespace {

std::int32_t as_modul(std::size_t modul) {
  return static_cast<std::int32_t>(
      std::min<std::size_t>(modul, std::numeric_limits<std::int32_t>::max()));
}

bool better(const Scored& x, const Scored& y) {
  return x.raw_score != y.raw_score ? x.raw_score > y.raw_score : x.modul < y.modul;
}

// The `anzahl` best of `scored`, sorted best first, each decoding once.
std::vector<Candidate> best_distinct(const std::vector<Scored>& scored, std::size_t anzahl,
                                     const Geheimtext& text) {
  std::vector<Candidate> result;
  SameDecoding same_decoding(text.codes);
  for (const Scored& candidate : scored) {
    if (result.size() == anzahl) break;
    // Equal decodings score alike, so only ties need comparing.
    bool duplicate = std::any_of(result.begin(), result.end(), [&](const Candidate& shown) {
      return shown.raw_score == candidate.raw_score &&
             same_decoding(static_cast<std::size_t>(shown.modul), candidate.modul);
    });
    if (!duplicate) {
      result.push_back({as_modul(candidate.modul), candidate.score, candidate.raw_score});
    }
  }
  return result;
}

}  // namespace

std::vector<Candidate> knacken(const Geheimtext& text, std::size_t anzahl,
                               const LanguageModel& model, const Progress& progress) {
  check(text);
  TextShape shape = shape_of(text);
  std::vector<std::size_t> moduls;
  if (of_one_letter(text.codes)) {
    // Every Modul gives the same decoding, listed under the smallest.
    moduls.push_back(smallest_modul);
  } else {
    moduls = shortlist(text, shape, model, progress);
    moduls.push_back(unchanging_modul(shape.letters));
  }

  FullScore full_score(text, shape, model);
  std::vector<Scored> scored;
  scored.reserve(moduls.size());
  for (std::size_t modul : moduls) {
    scored.push_back(full_score(modul));
    report(progress, scored.size(), moduls.size());
  }
  std::sort(scored.begin(), scored.end(), better);
  rerank_by_segmentation(text, shape, model, full_score, scored);
  std::sort(scored.begin(), scored.end(), better);
  return best_distinct(scored, anzahl, text);
}

}  // namespace quirvel::finder
