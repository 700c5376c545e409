/*
 * Takes the letter codes and runs from the bytes once, in the constructor, and makes each answer
 * from the two together: the codes for the letters, the bytes for what stands between them.
 */
#include "search/ciphertext.h"

#include "core/grid.h"
#include "pipeline/preview.h"

namespace quirvel::search {

Ciphertext::Ciphertext(std::string_view bytes, pipeline::Encoding encoding)
    : bytes_(bytes), encoding_(encoding), letters_(pipeline::letters_and_runs(bytes, encoding)) {}

std::string Ciphertext::candidate_line(std::int32_t modul, int score) const {
  return pipeline::candidate_line(bytes_, encoding_, letters_.codes.codes(), modul, score);
}

std::string Ciphertext::preview(std::int32_t modul) const {
  return pipeline::decoding_preview(bytes_, encoding_, letters_.codes.codes(), modul);
}

void Ciphertext::write_decoding(std::int32_t modul, pipeline::ChunkedOutput& output) && {
  pipeline::LetterCodes decoded =
      pipeline::transposed(letters_.codes, modul, Direction::columns_to_rows);
  // `decoded` holds codes of its own, so the old ones can go; from here on letter_count() is 0.
  letters_ = {};
  pipeline::write_with_letters(bytes_, encoding_, decoded.codes(), output);
}

}  // namespace quirvel::search
