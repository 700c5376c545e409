/*
 * Turns letter numbers into byte offsets by walking the text from its start, one character at a
 * time. bytes_of_edit finds an edit's offset on such a walk; place_of_edit walks again up to it to
 * count lines and columns, while with_edits and with_letters_marked copy the bytes between
 * offsets. Letter numbers refer to the unedited text throughout, and offsets must not go backwards
 * from one edit to the next.
 */
#include "pipeline/letter_places.h"

#include <optional>
#include <stdexcept>

#include "core/alphabet.h"
#include "unicode/utf8.h"

namespace quirvel::pipeline {
namespace {

// One character of a checked text.
struct Character {
  std::size_t offset;
  std::size_t length;
  bool letter;
};

// Calls visit(character) for each character of `bytes` in order, until it
// returns false.
template <typename Visit>
void each_character(std::string_view bytes, Encoding encoding, Visit visit) {
  for (std::size_t i = 0; i < bytes.size();) {
    char32_t code_point = static_cast<unsigned char>(bytes[i]);
    std::size_t length = 1;
    if (encoding == Encoding::utf8) {
      unicode::Utf8Sequence sequence = unicode::decode_utf8_sequence(bytes.substr(i));
      // Length 0 means nothing could be decoded at i; going on would leave i unchanged and the
      // loop endless.
      if (sequence.length == 0) throw DecodeError(i);
      code_point = sequence.code_point;
      length = sequence.length;
    }
    // A Windows-1252 byte serves as the code point, since the umlauts and ß have the same value in
    // both; the size check keeps larger code points from indexing past the table.
    bool letter = code_point < letter_code.size() && letter_code[code_point] != no_letter;
    if (!visit(Character{i, length, letter})) return;
    i += length;
  }
}

// The byte offset where an edit goes: before a letter, after it, or the
// letter removed (its offset and length).
struct EditBytes {
  std::size_t offset;
  std::size_t removed;
};

EditBytes bytes_of_edit(std::string_view bytes, Encoding encoding, const LetterEdit& edit) {
  std::size_t letters = 0;
  std::size_t after_last = 0;
  std::optional<EditBytes> found;
  each_character(bytes, encoding, [&](const Character& c) {
    if (!c.letter) return true;
    if (letters++ == edit.letter) {
      switch (edit.kind) {
        case LetterEdit::Kind::insert_before:
          found = EditBytes{c.offset, 0};
          break;
        case LetterEdit::Kind::insert_after:
          found = EditBytes{c.offset + c.length, 0};
          break;
        case LetterEdit::Kind::remove:
          found = EditBytes{c.offset, c.length};
          break;
      }
      return false;
    }
    after_last = c.offset + c.length;
    return true;
  });
  if (found) return *found;
  // The walk reached the end, so `letters` is the text's letter count: in "ab, " an insertion
  // before letter 2 goes to offset 2, ahead of the comma. A text without letters gives offset 0.
  if (edit.kind == LetterEdit::Kind::insert_before && edit.letter == letters) {
    return {after_last, 0};
  }
  throw std::out_of_range("Der Text hat keinen Buchstaben an dieser Stelle");
}

}  // namespace

TextPlace place_of_edit(std::string_view bytes, Encoding encoding, const LetterEdit& edit) {
  std::size_t offset = bytes_of_edit(bytes, encoding, edit).offset;
  TextPlace place{1, 1};
  each_character(bytes, encoding, [&](const Character& c) {
    if (c.offset >= offset) return false;
    // The CR of a CR LF counts as nothing and its LF starts the line, so the pair is one break.
    bool cr_before_lf =
        bytes[c.offset] == '\r' && c.offset + 1 < bytes.size() && bytes[c.offset + 1] == '\n';
    if ((bytes[c.offset] == '\n' || bytes[c.offset] == '\r') && !cr_before_lf) {
      place = {place.line + 1, 1};
    } else if (!cr_before_lf) {
      ++place.column;
    }
    return true;
  });
  return place;
}

std::string with_edits(std::string_view bytes, Encoding encoding,
                       std::span<const LetterEdit> edits) {
  std::string result;
  std::size_t copied = 0;
  for (const LetterEdit& edit : edits) {
    EditBytes at = bytes_of_edit(bytes, encoding, edit);
    result.append(bytes.substr(copied, at.offset - copied));
    if (edit.kind == LetterEdit::Kind::remove) {
      copied = at.offset + at.removed;
      continue;
    }
    char letter[4];
    char* end = encoding == Encoding::utf8
                    ? unicode::put_utf8(letter, alphabet[edit.code])
                    : (letter[0] = static_cast<char>(alphabet[edit.code]), letter + 1);
    result.append(letter, end);
    // An insertion skips no source bytes, so the letter at the offset is copied next.
    copied = at.offset;
  }
  result.append(bytes.substr(copied));
  return result;
}

std::string with_letters_marked(std::string_view bytes, Encoding encoding,
                                std::span<const std::size_t> letters, char mark) {
  std::string result;
  std::size_t copied = 0;
  for (std::size_t letter : letters) {
    // The remove kind serves only to get the letter's offset and length. The numbers must strictly
    // rise: a repeated one would put at.offset before `copied` and wrap the length around.
    EditBytes at = bytes_of_edit(bytes, encoding, {LetterEdit::Kind::remove, letter});
    result.append(bytes.substr(copied, at.offset - copied));
    result += mark;
    copied = at.offset + at.removed;
  }
  result.append(bytes.substr(copied));
  return result;
}

}  // namespace quirvel::pipeline
