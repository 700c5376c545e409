/*
 * Hands a ciphertext's letters and runs to the finder with the built-in language model, and turns
 * the Moduls it ranks back into text through the Ciphertext, as a listing or as the best decoding
 * whole.
 */
#include "search/knacken.h"

#include <utility>

namespace quirvel::search {

std::vector<finder::Candidate> knacken(const Ciphertext& ciphertext, std::size_t anzahl,
                                       const finder::Progress& progress) {
  return finder::knacken(ciphertext.geheimtext(), anzahl, finder::builtin_language_model(),
                         progress);
}

std::string listing(const Ciphertext& ciphertext, std::span<const finder::Candidate> candidates) {
  std::string lines;
  for (const finder::Candidate& candidate : candidates) {
    lines += ciphertext.candidate_line(candidate.modul, candidate.score);
  }
  return lines;
}

void write_best_decoding(Ciphertext&& ciphertext, pipeline::ChunkedOutput& output) {
  // Every text has a candidate, one without letters too.
  std::int32_t modul = knacken(ciphertext, 1).front().modul;
  // Only after the search, which reads the letters that write_decoding frees.
  std::move(ciphertext).write_decoding(modul, output);
}

}  // namespace quirvel::search
