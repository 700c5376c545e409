// quirvel-cli's byte pipeline against the UTF-16 road of the window on any
// bytes, in both encodings and both directions, with any Modul and output
// chunks small enough to cut the text anywhere: both give the same bytes, or
// both refuse the input at the same offset. The byte pipeline is taken as
// quirvel-cli takes it, Moduls that move no letter included.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/transposition.h"
#include "fuzz/expect.h"
#include "fuzz/pick_modul.h"
#include "pipeline/letter_codes.h"

namespace {

using quirvel::Direction;
using quirvel::fuzz::expect;
using quirvel::pipeline::Encoding;

struct Outcome {
  std::optional<std::string> bytes;
  std::optional<std::size_t> error_offset;
};

Outcome by_utf16(const std::string& input, Encoding encoding, std::int32_t modul,
                 Direction direction) {
  try {
    std::u16string text = quirvel::pipeline::decode(input, encoding);
    std::u16string result = direction == Direction::rows_to_columns
                                ? quirvel::kodieren(text, modul)
                                : quirvel::dekodieren(text, modul);
    return {quirvel::pipeline::encode(result, encoding), std::nullopt};
  } catch (const quirvel::pipeline::DecodeError& error) {
    return {std::nullopt, error.offset()};
  }
}

Outcome by_bytes(const std::string& input, Encoding encoding, std::int32_t modul,
                 Direction direction, std::size_t chunk_size) {
  try {
    std::string result;
    quirvel::pipeline::ChunkedOutput output([&](std::string_view chunk) { result += chunk; },
                                            chunk_size);
    quirvel::pipeline::write_transposed(input, encoding, modul, direction, output, [] {});
    output.flush();
    return {result, std::nullopt};
  } catch (const quirvel::pipeline::DecodeError& error) {
    return {std::nullopt, error.offset()};
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider provider(data, size);
  Encoding encoding = provider.ConsumeBool() ? Encoding::windows1252 : Encoding::utf8;
  Direction direction =
      provider.ConsumeBool() ? Direction::columns_to_rows : Direction::rows_to_columns;
  auto chunk_size = provider.ConsumeIntegralInRange<std::size_t>(20, 300);
  std::int32_t modul = quirvel::fuzz::pick_modul(provider);
  std::string input = provider.ConsumeRemainingBytesAsString();

  Outcome expected = by_utf16(input, encoding, modul, direction);
  Outcome actual = by_bytes(input, encoding, modul, direction, chunk_size);
  expect(actual.error_offset == expected.error_offset,
         "both roads refuse the same input at the same offset");
  expect(actual.bytes == expected.bytes, "both roads give the same bytes");
  return 0;
}
