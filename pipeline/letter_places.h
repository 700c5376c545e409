// Where a text's letters stand as an editor shows them, and the text with
// letters put in or taken out: how a repair of copying slips, found among
// the letter codes, reaches the user's text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "pipeline/text_codec.h"

namespace quirvel::pipeline {

// A place in a text: its line and its column in characters, both from 1.
// A line ends at LF, at CR LF and at a CR alone; a tab is one character.
struct TextPlace {
  std::size_t line;
  std::size_t column;

  friend bool operator==(const TextPlace&, const TextPlace&) = default;
};

// A letter put into a text or taken out of it, at the text's letter
// `letter` (counted from 0 in text order).
struct LetterEdit {
  enum class Kind : std::uint8_t {
    insert_before,  // `code` goes right before the letter (or after the text's last letter
                    // when `letter` is their number)
    insert_after,   // `code` goes right after the letter
    remove,         // the letter is taken out
  };
  Kind kind;
  std::size_t letter;
  std::uint8_t code = 0;  // the letter put in, by its letter code
};

// Where `edit` stands in `bytes` (a text that passed collect_letters): the
// place of the letter it removes, or where the letter it puts in will be.
// Throws std::out_of_range for a letter the text does not have.
TextPlace place_of_edit(std::string_view bytes, Encoding encoding, const LetterEdit& edit);

// `bytes` with `edits`, which are ordered by letter, carried out; every
// other byte stays as it is. Throws std::out_of_range as place_of_edit.
std::string with_edits(std::string_view bytes, Encoding encoding,
                       std::span<const LetterEdit> edits);

// `bytes` with each of its letters `letters` (ordered) replaced by `mark`,
// an ASCII character that is no letter: how a decoding shows a character
// that no one could read. Throws std::out_of_range as place_of_edit.
std::string with_letters_marked(std::string_view bytes, Encoding encoding,
                                std::span<const std::size_t> letters, char mark);

}  // namespace quirvel::pipeline
