// quirvel-cli knacken against quirvel-cli dekodieren with the Modul known,
// both from the bytes of a 1 MiB German text to the bytes they write: the
// finder must cost at most 20 times one decoding, though it weighs every
// Modul from 3 to L − 1 (some 800,000 for this text).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "bench/german_text.h"
#include "bench/paired_timing.h"
#include "bench/ratio_report.h"
#include "cli/knacken_command.h"
#include "cli/platform.h"
#include "core/transposition.h"
#include "pipeline/chunked_output.h"
#include "pipeline/letter_codes.h"
#include "pipeline/text_codec.h"

namespace {

using namespace quirvel::bench;
using quirvel::pipeline::ChunkedOutput;
using quirvel::pipeline::Encoding;

constexpr std::size_t characters = 1 << 20;

void knacken_against_dekodieren(benchmark::State& state, std::int32_t modul) {
  std::string bytes =
      quirvel::pipeline::encode(quirvel::kodieren(german_prose(characters), modul), Encoding::utf8);
  std::string written;
  auto write = [&](std::string_view chunk) { written += chunk; };
  std::string found;
  auto knacken = [&] {
    written.clear();
    quirvel::cli::platform::BytesRead input(bytes);
    ChunkedOutput output(write);
    quirvel::cli::knacken_output(input, Encoding::utf8, 5, false, output);
    output.flush();
    found = written;
  };
  // What `quirvel-cli dekodieren -m MODUL` does with the same bytes.
  auto dekodieren = [&] {
    written.clear();
    quirvel::pipeline::LetterCodes letters =
        quirvel::pipeline::collect_letters(bytes, Encoding::utf8);
    quirvel::pipeline::LetterCodes moved =
        quirvel::pipeline::transposed(letters, modul, quirvel::Direction::columns_to_rows);
    ChunkedOutput output(write);
    quirvel::pipeline::write_with_letters(bytes, Encoding::utf8, moved.codes(), output);
    output.flush();
    benchmark::DoNotOptimize(written.data());
  };
  time_against_baseline(state, knacken, dekodieren);
  // A fast search that finds the wrong Modul would be no result.
  if (!found.starts_with(std::to_string(modul) + '\t'))
    state.SkipWithError("the best candidate is not the Modul used");
  state.SetLabel(std::to_string(bytes.size()) + " bytes");
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  for (std::int32_t modul : {3, 1000, 300000}) {
    std::string name = "knacken/prose/1Mi-characters/modul:" + std::to_string(modul);
    benchmark::RegisterBenchmark(name.c_str(), knacken_against_dekodieren, modul)
        ->UseManualTime()
        ->Repetitions(5)
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
  }
  RatioReport report(
      [](const std::string&) { return Goals{.ratio = 20.0, .peak_memory = std::nullopt}; });
  benchmark::RunSpecifiedBenchmarks(&report);
  benchmark::Shutdown();
  return 0;
}
