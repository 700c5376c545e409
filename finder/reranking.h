// The re-ranking by word segmentation. It tells apart what the full score
// barely does: the best few, and the Moduls next to the best, which in a grid
// of two rows decode the text with one letter moved. Their raw scores move by
// how much worse their segmentation is than that of the best by the full
// score, so they stay comparable with the rest, whose segmentation is not
// looked at; their scores on the scale of 0 to 100 move with them.
#pragma once

#include <vector>

#include "finder/full_score.h"
#include "finder/geheimtext.h"
#include "finder/language_model.h"
#include "finder/text_shape.h"

namespace quirvel::finder {

// `scored` comes sorted best first; Moduls it lacks that are segmented are
// scored by `full_score` and added.
void rerank_by_segmentation(const Geheimtext& text, const TextShape& shape,
                            const LanguageModel& model, FullScore& full_score,
                            std::vector<Scored>& scored);

}  // namespace quirvel::finder
