// Arbitrary UTF-16 texts and Moduls from 3 to 2147483647: each direction
// undoes the other, keeps the text's length and leaves every character
// outside the alphabet where it stands, and encoding moves the letters the
// way its definition says.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "core/transposition.h"
#include "fuzz/alphabet_model.h"
#include "fuzz/expect.h"
#include "fuzz/kodieren_reference.h"
#include "fuzz/pick_modul.h"
#include "fuzz/utf16_from_bytes.h"

namespace {

using quirvel::fuzz::expect;
using quirvel::fuzz::pick_modul;

void check_layout_kept(std::u16string_view text, std::u16string_view result) {
  expect(result.size() == text.size(), "the length is kept");
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (quirvel::fuzz::is_cipher_letter(text[i])) {
      expect(quirvel::fuzz::is_cipher_letter(result[i]), "letter positions receive letters");
    } else {
      expect(result[i] == text[i], "characters outside the alphabet stay in place");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider provider(data, size);
  std::int32_t modul = pick_modul(provider);
  std::u16string text =
      quirvel::fuzz::utf16_from_bytes(provider.ConsumeRemainingBytes<std::uint8_t>());

  std::u16string encoded = quirvel::kodieren(text, modul);
  check_layout_kept(text, encoded);
  expect(encoded == quirvel::fuzz::kodieren_by_definition(text, modul),
         "kodieren reads the grid column by column");
  expect(quirvel::dekodieren(encoded, modul) == text, "dekodieren(kodieren(t, n), n) == t");

  std::u16string decoded = quirvel::dekodieren(text, modul);
  check_layout_kept(text, decoded);
  expect(quirvel::kodieren(decoded, modul) == text, "kodieren(dekodieren(t, n), n) == t");
  return 0;
}
