// `knacken` from a ciphertext's bytes to its answers, the one road that
// quirvel-cli, the page and the benchmark take: the ranked candidates, the
// listing of them, and the best decoding whole.
//
//   search::Ciphertext ciphertext(bytes, encoding);
//   std::string listing = search::listing(ciphertext, search::knacken(ciphertext, 5));
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "finder/knacken.h"
#include "pipeline/chunked_output.h"
#include "search/ciphertext.h"

namespace quirvel::search {

// The `anzahl` best candidates, best first (finder::knacken with the
// compiled-in language model).
std::vector<finder::Candidate> knacken(const Ciphertext& ciphertext, std::size_t anzahl,
                                       const finder::Progress& progress = {});

// A line per candidate (Ciphertext::candidate_line), in their order.
std::string listing(const Ciphertext& ciphertext, std::span<const finder::Candidate> candidates);

// Writes the decoding with the best candidate's Modul, whole, as
// `quirvel-cli dekodieren` would with that Modul.
void write_best_decoding(Ciphertext&& ciphertext, pipeline::ChunkedOutput& output);

}  // namespace quirvel::search
