// The start of a decoding, as a line of a listing shows it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "pipeline/text_codec.h"

namespace quirvel::pipeline {

// How many characters of a decoding a listing's line shows.
inline constexpr std::size_t preview_characters = 60;

// The first `characters` characters of `bytes` (a text that passed
// collect_letters) as one line: each line break, CR LF as one, and each tab
// is a space, and no character is cut. Its letters are those of the decoding
// with `modul` of the whole text, whose letter codes are `codes`; they come
// from the column arithmetic, so a preview never decodes the whole text.
std::string decoding_preview(std::string_view bytes, Encoding encoding,
                             std::span<const std::uint8_t> codes, std::int32_t modul,
                             std::size_t characters = preview_characters);

// One line of the Modul finder's listing, as quirvel-cli knacken and the page
// show it: the Modul, a tab, the score, a tab, decoding_preview() with that
// Modul, and a line break.
std::string candidate_line(std::string_view bytes, Encoding encoding,
                           std::span<const std::uint8_t> codes, std::int32_t modul, int score);

}  // namespace quirvel::pipeline
