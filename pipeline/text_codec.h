// The byte encodings quirvel-cli reads and writes. The byte pipeline keeps a
// text as the bytes it is (pipeline/letter_codes.h) and passes through UTF-16
// only where a few characters are read or written: decode() reads the Modul
// field (quirvel-cli's -m), and encode() writes the letters of each row of
// `raster`. Beyond those, both serve the tests, fuzz targets, benchmarks and
// the finder's evaluation, which hold the pipeline against the cipher core's
// UTF-16 road and make bytes of UTF-16 texts.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quirvel::pipeline {

enum class Encoding { utf8, windows1252 };

// Bytes that are not valid UTF-8. what() is the message the user reads.
class DecodeError : public std::runtime_error {
 public:
  explicit DecodeError(std::size_t offset);
  // Where the first invalid sequence starts, counting bytes from 0.
  std::size_t offset() const noexcept { return offset_; }

 private:
  std::size_t offset_;
};

// Decodes bytes to UTF-16.
//
// UTF-8 must be valid: no overlong forms, no surrogates, nothing above
// U+10FFFF, no truncated sequence (also at the very end); otherwise DecodeError.
// A leading byte order mark is kept as U+FEFF, so it goes back out unchanged.
//
// Windows-1252: every byte decodes; the five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the C1 control characters
// of the same number, as Windows and the WHATWG encoding standard read them.
std::u16string decode(std::string_view bytes, Encoding encoding);

// Encodes UTF-16 back to bytes; encode(decode(b, e), e) == b for every b that
// decodes. In UTF-8 a surrogate without its partner becomes U+FFFD; in
// Windows-1252 a character the code page lacks throws std::invalid_argument.
std::string encode(std::u16string_view text, Encoding encoding);

}  // namespace quirvel::pipeline
