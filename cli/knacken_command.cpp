/*
 * Takes the letters from the input, hands its pages back, and only then searches, so the search
 * works from the ciphertext object alone. The result is either a listing or the single best
 * decoding, and a known word takes a path of its own because its ranking can call for a notice
 * first.
 */
#include "cli/knacken_command.h"

#include <utility>

#include "search/knacken.h"
#include "search/known_word.h"

namespace quirvel::cli {
namespace {

void knacken_with_word(search::Ciphertext&& ciphertext, std::size_t anzahl, bool text,
                       const search::KnownWord& wort, pipeline::ChunkedOutput& output) {
  finder::WordRanking ranking = search::knacken(ciphertext, text ? 1 : anzahl, wort);
  // A word that no decoding holds is not an error: the notice goes to standard error, and the
  // ranking is still written below.
  if (ranking.with_word == 0) {
    platform::write_error(search::no_decoding_with(wort, ranking) +
                          (text ? "; ausgegeben wird die beste ohne das Wort\n"
                                : "; die Rangfolge ohne das Wort:\n"));
  }
  if (text) {
    // Gives the ciphertext up, so nothing may read it after this call; front() needs at least one
    // candidate.
    std::move(ciphertext).write_decoding(ranking.candidates.front().modul, output);
  } else {
    output.append(search::listing(ciphertext, ranking.candidates));
  }
}

}  // namespace

void knacken_output(platform::Input& input, pipeline::Encoding encoding, std::size_t anzahl,
                    bool text, const std::optional<search::KnownWord>& wort,
                    pipeline::ChunkedOutput& output) {
  search::Ciphertext ciphertext(input.bytes(), encoding);
  input.release();
  if (wort) {
    knacken_with_word(std::move(ciphertext), anzahl, text, *wort, output);
  } else if (text) {
    search::write_best_decoding(std::move(ciphertext), output);
  } else {
    output.append(search::listing(ciphertext, search::knacken(ciphertext, anzahl)));
  }
}

}  // namespace quirvel::cli
