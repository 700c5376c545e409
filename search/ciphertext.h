// A ciphertext as the searches read it from its bytes: the bytes
// themselves, which every answer is written around, and its letters and
// runs, of which finder::Geheimtext is the view that the finder and the
// repair read (geheimtext()). One thing, the ciphertext; the Geheimtext is
// what of it the finder sees. The bytes stay the caller's and are read twice: once here, and
// again when an answer is written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "finder/geheimtext.h"
#include "pipeline/chunked_output.h"
#include "pipeline/letter_codes.h"
#include "pipeline/text_codec.h"

namespace quirvel::search {

class Ciphertext {
 public:
  // Checks `bytes` as a text in `encoding` (pipeline::DecodeError where they
  // are not) and collects its letters and runs. `bytes` must outlive the
  // Ciphertext; between here and the answer they are not read, so a caller
  // may let the system take their pages back meanwhile.
  Ciphertext(std::string_view bytes, pipeline::Encoding encoding);

  std::size_t letter_count() const noexcept { return letters_.codes.size(); }
  std::string_view bytes() const noexcept { return bytes_; }
  pipeline::Encoding encoding() const noexcept { return encoding_; }
  finder::Geheimtext geheimtext() const noexcept { return {letters_.codes.codes(), letters_.runs}; }

  // One line of a listing, as quirvel-cli and the page show it: the Modul, a
  // tab, the score, a tab, the start of the decoding with `modul`
  // (pipeline::candidate_line).
  std::string candidate_line(std::int32_t modul, int score) const;
  // The start of the decoding with `modul` alone, as the line shows it
  // (pipeline::decoding_preview).
  std::string preview(std::int32_t modul) const;

  // Writes the whole text with the letters of the decoding with `modul`, as
  // `quirvel-cli dekodieren` writes it. The letters are freed before the
  // bytes are read again, so it is the ciphertext's last use.
  void write_decoding(std::int32_t modul, pipeline::ChunkedOutput& output) &&;

 private:
  std::string_view bytes_;
  pipeline::Encoding encoding_;
  pipeline::LettersAndRuns letters_;
};

}  // namespace quirvel::search
