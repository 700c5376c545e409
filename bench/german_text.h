// Texts for the benchmarks, made on the spot so that no data files are needed
// and every run works on the same characters.
#pragma once

#include <cstddef>
#include <string>

namespace quirvel::bench {

// German prose of `units` UTF-16 units: sentences of common words with
// umlauts and ß, digits, punctuation, spaces, line breaks and paragraphs.
std::u16string german_prose(std::size_t units);

// `units` alphabet characters and nothing else: every unit of the text moves,
// the most work a transposition can have for its length.
std::u16string letters_only(std::size_t units);

}  // namespace quirvel::bench
