/*
 * Transposes one set of letter codes into a second buffer for each Modul and writes that buffer
 * out between the text's other characters, so two letter buffers serve however many Moduls are
 * asked for.
 */
#include "search/alle.h"

#include "core/grid.h"
#include "pipeline/letter_codes.h"

namespace quirvel::search {

void write_each_decoding(std::string_view bytes, pipeline::Encoding encoding, std::int32_t first,
                         std::int32_t last, pipeline::ChunkedOutput& output,
                         const std::function<void()>& bytes_read) {
  pipeline::LetterCodes letters = pipeline::collect_letters(bytes, encoding);
  if (bytes_read) bytes_read();
  pipeline::LetterCodes moved(letters.size());
  moved.set_size(letters.size());
  bool ends_with_line_break = bytes.ends_with('\n');
  // Counted in 64 bits: with a `last` of INT32_MAX, a 32-bit counter would overflow instead of
  // passing the end.
  for (std::int64_t modul = first; modul <= last; ++modul) {
    output.append(modul_header(std::to_string(modul)) + "\n");
    Grid(letters.size(), static_cast<std::int32_t>(modul))
        .transpose(letters.data(), moved.data(), Direction::columns_to_rows);
    pipeline::write_with_letters(bytes, encoding, moved.codes(), output);
    if (!ends_with_line_break) output.append("\n");
  }
}

}  // namespace quirvel::search
