// The repair of copying slips against knacken on the same copied text, both
// from the bytes: the repair names the Modul as knacken does and then looks
// for the slip at every place, so it must cost at most 10 times knacken.
// Texts of 1,000 and 10,000 letters of German prose (the finder's
// evaluation texts, repeated as often as needed), enciphered with a Modul
// that leaves many rows and with one that leaves three, and copied with one
// letter lost a third of the way in; the label says where the repair
// missed it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/paired_timing.h"
#include "bench/ratio_report.h"
#include "core/alphabet.h"
#include "core/transposition.h"
#include "pipeline/text_codec.h"
#include "search/knacken.h"
#include "search/reparieren.h"

namespace {

using namespace quirvel::bench;
using quirvel::pipeline::Encoding;

// The German evaluation texts, one after the other as often as needed, cut
// after the `letters`-th letter.
std::u16string prose_of(std::size_t letters) {
  std::u16string texts;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(QUIRVEL_GERMAN_TEXTS)) {
    files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    std::ifstream input(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << input.rdbuf();
    texts += quirvel::pipeline::decode(bytes.str(), Encoding::utf8) + u"\n\n";
  }
  std::u16string text;
  std::size_t counted = 0;
  for (std::size_t i = 0; counted < letters; i = (i + 1) % texts.size()) {
    text += texts[i];
    counted += quirvel::in_alphabet(texts[i]);
  }
  return text;
}

void reparieren_against_knacken(benchmark::State& state, std::size_t letters, std::int32_t modul) {
  std::u16string copy = quirvel::kodieren(prose_of(letters), modul);
  std::size_t lost = letters / 3;
  for (std::size_t i = 0, counted = 0; i < copy.size(); ++i) {
    if (quirvel::in_alphabet(copy[i]) && counted++ == lost) {
      copy.erase(i, 1);
      break;
    }
  }
  std::string bytes = quirvel::pipeline::encode(copy, Encoding::utf8);
  std::size_t slips = 0;
  auto reparieren = [&] {
    quirvel::search::Ciphertext ciphertext(bytes, Encoding::utf8);
    slips = quirvel::search::reparieren(ciphertext).slips.size();
  };
  auto knacken = [&] {
    quirvel::search::Ciphertext ciphertext(bytes, Encoding::utf8);
    benchmark::DoNotOptimize(quirvel::search::knacken(ciphertext, 5));
  };
  time_against_baseline(state, reparieren, knacken);
  // A repair that misses the slip is timed all the same, and says so.
  state.SetLabel(std::to_string(bytes.size()) + " bytes" +
                 (slips == 1 ? "" : ", the lost letter NOT found"));
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  for (std::size_t letters : {1000, 10000}) {
    for (auto modul : {std::int32_t{37}, static_cast<std::int32_t>(letters / 3)}) {
      std::string name = "reparieren/one-lost/" + std::to_string(letters) +
                         "-letters/modul:" + std::to_string(modul);
      benchmark::RegisterBenchmark(
          name.c_str(),
          [=](benchmark::State& state) { reparieren_against_knacken(state, letters, modul); })
          ->UseManualTime()
          ->Repetitions(3)
          ->Iterations(letters < 5000 ? 10 : 3)
          ->Unit(benchmark::kMillisecond);
    }
  }
  RatioReport report(
      [](const std::string&) { return Goals{.ratio = 10.0, .peak_memory = std::nullopt}; });
  benchmark::RunSpecifiedBenchmarks(&report);
  benchmark::Shutdown();
  return 0;
}
