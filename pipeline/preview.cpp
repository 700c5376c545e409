/*
 * Builds a short preview in two steps: the start of the text is cut to a single line, then that
 * line's letters are replaced by the decoding's first letters. Only as many letters are decoded as
 * the line holds, though their codes may come from anywhere in the text.
 */
#include "pipeline/preview.h"

#include <algorithm>
#include <vector>

#include "core/grid.h"
#include "pipeline/chunked_output.h"
#include "pipeline/letter_codes.h"
#include "unicode/utf8.h"

namespace quirvel::pipeline {
namespace {

// The bytes of the character that starts with `byte` in a checked text.
std::size_t character_length(unsigned char byte, Encoding encoding) {
  return encoding == Encoding::windows1252 ? 1 : unicode::utf8_lead(byte).length;
}

std::string first_characters_as_line(std::string_view bytes, Encoding encoding,
                                     std::size_t characters) {
  std::string line;
  // `i` counts bytes and `shown` characters; a CR LF moves `i` by two but counts once.
  for (std::size_t i = 0, shown = 0; i < bytes.size() && shown < characters; ++shown) {
    char byte = bytes[i];
    if (byte == '\r' || byte == '\n' || byte == '\t') {
      line += ' ';
      i += bytes.substr(i).starts_with("\r\n") ? 2 : 1;
    } else {
      std::size_t length = character_length(static_cast<unsigned char>(byte), encoding);
      line += bytes.substr(i, length);
      i += length;
    }
  }
  return line;
}

}  // namespace

std::string decoding_preview(std::string_view bytes, Encoding encoding,
                             std::span<const std::uint8_t> codes, std::int32_t modul,
                             std::size_t characters) {
  std::string line = first_characters_as_line(bytes, encoding, characters);
  std::vector<std::uint8_t> decoded(collect_letters(line, encoding).size());
  // The lower bound keeps a zero or negative modul from becoming a column count of 0 or a huge
  // unsigned number.
  ColumnIndex<std::size_t> columns(codes.size(), static_cast<std::size_t>(std::max(modul, 1)));
  for (std::size_t i = 0; i < decoded.size(); ++i) decoded[i] = codes[columns.column_major(i)];
  std::string preview;
  // A line of a few dozen characters needs no more than a small buffer.
  ChunkedOutput output([&preview](std::string_view chunk) { preview += chunk; }, 256);
  write_with_letters(line, encoding, decoded, output);
  // Must come before the return, or text still in the buffer would be missing from the preview.
  output.flush();
  return preview;
}

std::string candidate_line(std::string_view bytes, Encoding encoding,
                           std::span<const std::uint8_t> codes, std::int32_t modul, int score) {
  // The preview has its tabs and line breaks turned into spaces, so the two tabs here remain the
  // line's only separators.
  return std::to_string(modul) + '\t' + std::to_string(score) + '\t' +
         decoding_preview(bytes, encoding, codes, modul) + '\n';
}

}  // namespace quirvel::pipeline
