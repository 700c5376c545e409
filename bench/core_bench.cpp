// kodieren and dekodieren against a plain copy of the same text into new
// memory, the least that any transposition must do: one pass that writes a
// new text of the same length.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "bench/counters.h"
#include "bench/fresh_pages.h"
#include "bench/german_text.h"
#include "bench/heap_peak.h"
#include "bench/paired_timing.h"
#include "bench/ratio_report.h"
#include "core/transposition.h"

namespace {

using namespace quirvel::bench;

constexpr std::size_t kibibyte = 1024;
constexpr std::size_t mebibyte = 1024 * kibibyte;

struct TextSize {
  std::string_view name;
  std::size_t bytes;  // of the UTF-16 text in memory
};

constexpr TextSize sizes[] = {{"1KiB", kibibyte}, {"1MiB", mebibyte}, {"64MiB", 64 * mebibyte}};

constexpr std::int32_t moduls[] = {3, 7, 64, 1000, 100000, 2147483647};

enum class TextKind { prose, letters_only };

constexpr std::pair<TextKind, std::string_view> kinds[] = {{TextKind::prose, "prose"},
                                                           {TextKind::letters_only, "letters"}};

using Transposition = std::u16string (*)(std::u16string_view, std::int32_t);

constexpr std::pair<Transposition, std::string_view> operations[] = {
    {quirvel::kodieren, "kodieren"}, {quirvel::dekodieren, "dekodieren"}};

// Each text is made once, by the first benchmark that needs it.
const std::u16string& text_of(TextKind kind, std::size_t bytes) {
  static std::map<std::pair<TextKind, std::size_t>, std::u16string> made;
  auto [place, is_new] = made.try_emplace({kind, bytes});
  if (is_new) {
    std::size_t units = bytes / sizeof(char16_t);
    place->second = kind == TextKind::prose ? german_prose(units) : letters_only(units);
  }
  return place->second;
}

void transpose_against_copy(benchmark::State& state, Transposition transpose, TextKind kind,
                            std::size_t bytes, std::int32_t modul) {
  const std::u16string& text = text_of(kind, bytes);
  std::size_t most_held = 0;
  auto operation = [&] {
    reset_heap_peak();
    std::size_t held_before = heap_in_use();
    {
      std::u16string result = transpose(text, modul);
      benchmark::DoNotOptimize(result.data());
    }
    most_held = std::max(most_held, heap_peak() - held_before);
  };
  auto copy = [&] {
    std::u16string result(text);
    benchmark::DoNotOptimize(result.data());
  };
  time_against_baseline(state, operation, copy);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  // The text in memory, terminator included, is what the peak is a multiple of.
  double text_bytes = static_cast<double>((text.size() + 1) * sizeof(char16_t));
  state.counters[peak_memory_counter] = (text_bytes + static_cast<double>(most_held)) / text_bytes;
}

// The goals hold from 1 MiB on; below that a call is over in microseconds
// and fixed costs dominate.
Goals core_goals(const std::string& benchmark) {
  if (benchmark.find("/1KiB/") != std::string::npos) return {};
  bool largest = benchmark.find("/64MiB/") != std::string::npos;
  return {.ratio = 2.5, .peak_memory = largest ? std::optional<double>(3.0) : std::nullopt};
}

void register_benchmarks() {
  for (const TextSize& size : sizes) {
    for (auto [kind, kind_name] : kinds) {
      for (auto [transpose, operation_name] : operations) {
        for (std::int32_t modul : moduls) {
          std::string name = std::string(operation_name) + "/" + std::string(kind_name) + "/" +
                             std::string(size.name) + "/modul:" + std::to_string(modul);
          benchmark::RegisterBenchmark(name.c_str(), transpose_against_copy, transpose, kind,
                                       size.bytes, modul)
              ->UseManualTime()
              ->Repetitions(5)
              ->MinTime(0.2)
              ->Unit(benchmark::kMillisecond);
        }
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  give_large_blocks_fresh_pages();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  register_benchmarks();
  RatioReport report(core_goals);
  benchmark::RunSpecifiedBenchmarks(&report);
  benchmark::Shutdown();
  return 0;
}
