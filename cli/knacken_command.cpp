#include "cli/knacken_command.h"

#include <string>
#include <vector>

#include "finder/knacken.h"
#include "pipeline/letter_codes.h"
#include "pipeline/preview.h"

namespace quirvel::cli {

void knacken_output(platform::Input& input, pipeline::Encoding encoding, std::size_t anzahl,
                    bool text, pipeline::ChunkedOutput& output) {
  pipeline::LettersAndRuns letters = pipeline::letters_and_runs(input.bytes(), encoding);
  input.release();
  finder::Geheimtext geheimtext{letters.codes.codes(), letters.runs};
  std::vector<finder::Candidate> candidates = finder::knacken(geheimtext, text ? 1 : anzahl);
  if (text) {
    pipeline::LetterCodes decoded =
        pipeline::transposed(letters.codes, candidates.front().modul, Direction::columns_to_rows);
    letters = {};
    pipeline::write_with_letters(input.bytes(), encoding, decoded.codes(), output);
    return;
  }
  for (const finder::Candidate& candidate : candidates) {
    output.append(pipeline::candidate_line(input.bytes(), encoding, letters.codes.codes(),
                                           candidate.modul, candidate.score));
  }
}

}  // namespace quirvel::cli
