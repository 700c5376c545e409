#include "core/transposition.h"

#include <memory>

#include "core/alphabet.h"
#include "core/grid.h"

namespace quirvel {
namespace {

// Both directions take the same road. The letters are taken out into the
// front of the result, transposed into one scratch buffer and put back, so
// besides the text only the result and the scratch buffer are alive: at most
// three times the text. Fresh memory costs as much as a pass over it on large
// texts, which is why there is no third buffer and the scratch buffer is not
// filled with zeros first.
std::u16string transpose_letters(std::u16string_view text, std::int32_t modul,
                                 Direction direction) {
  std::u16string result(text.size(), u'\0');
  std::size_t letters = buchstaben_filtern(text, result.data());
  Grid grid(letters, modul);
  // As make_unique_for_overwrite, which the web build's C++ library lacks.
  std::unique_ptr<char16_t[]> moved(new char16_t[letters]);
  grid.transpose(result.data(), moved.get(), direction);
  buchstaben_einsetzen(text, {moved.get(), letters}, result.data());
  return result;
}

}  // namespace

std::u16string kodieren(std::u16string_view text, std::int32_t modul) {
  return transpose_letters(text, modul, Direction::rows_to_columns);
}

std::u16string dekodieren(std::u16string_view text, std::int32_t modul) {
  return transpose_letters(text, modul, Direction::columns_to_rows);
}

}  // namespace quirvel
