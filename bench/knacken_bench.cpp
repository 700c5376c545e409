// quirvel-cli knacken against quirvel-cli dekodieren with the Modul known,
// both from the bytes of a text to the bytes they write: the finder must
// cost at most 20 times one decoding, though it weighs every Modul from 3 to
// L − 1. On 1 MiB of German prose it must find the Modul; on 8 MiB of input
// that reads like no language, or like one without spaces, it must still
// answer within the same bound.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "bench/fresh_pages.h"
#include "bench/german_text.h"
#include "bench/paired_timing.h"
#include "bench/ratio_report.h"
#include "core/alphabet.h"
#include "core/transposition.h"
#include "pipeline/chunked_output.h"
#include "pipeline/letter_codes.h"
#include "pipeline/text_codec.h"
#include "search/knacken.h"

namespace {

using namespace quirvel::bench;
using quirvel::pipeline::ChunkedOutput;
using quirvel::pipeline::Encoding;

constexpr std::size_t prose_characters = 1 << 20;
constexpr std::size_t awkward_characters = 8 << 20;
constexpr std::int32_t awkward_modul = 1000;

// `klartext` enciphered with `modul`, then cracked; `expected` is the Modul
// the best candidate must have, where the text has one to find.
void knacken_against_dekodieren(benchmark::State& state, std::u16string_view klartext,
                                std::int32_t modul, std::optional<std::int32_t> expected) {
  std::string bytes = quirvel::pipeline::encode(quirvel::kodieren(klartext, modul), Encoding::utf8);
  std::string found;
  auto knacken = [&] {
    quirvel::search::Ciphertext ciphertext(bytes, Encoding::utf8);
    found = quirvel::search::listing(ciphertext, quirvel::search::knacken(ciphertext, 5));
  };
  // What `quirvel-cli dekodieren -m MODUL` does with the same bytes; its
  // chunks are only looked at, as the few lines of knacken cost nothing to
  // keep, where growing a string of the whole decoding would.
  auto dekodieren = [&] {
    quirvel::pipeline::LetterCodes letters =
        quirvel::pipeline::collect_letters(bytes, Encoding::utf8);
    quirvel::pipeline::LetterCodes moved =
        quirvel::pipeline::transposed(letters, modul, quirvel::Direction::columns_to_rows);
    ChunkedOutput output([](std::string_view chunk) { benchmark::DoNotOptimize(chunk.data()); });
    quirvel::pipeline::write_with_letters(bytes, Encoding::utf8, moved.codes(), output);
    output.flush();
  };
  time_against_baseline(state, knacken, dekodieren);
  // A fast search that finds the wrong Modul would be no result.
  if (expected && !found.starts_with(std::to_string(*expected) + '\t'))
    state.SkipWithError("the best candidate is not the Modul used");
  state.SetLabel(std::to_string(bytes.size()) + " bytes");
}

// `characters` drawn at random from `choices`, from a fixed seed.
std::u16string drawn_from(std::u16string_view choices, std::size_t characters) {
  std::mt19937 random(1);
  std::u16string text(characters, u'\0');
  for (char16_t& c : text) c = choices[random() % choices.size()];
  return text;
}

// German prose's letters in lower case, with no space or other character
// between them.
std::u16string german_run_together(std::size_t characters) {
  std::u16string text;
  for (char16_t c : german_prose(characters + characters / 3)) {
    std::size_t code = quirvel::alphabet.find(c);
    if (code == std::u16string_view::npos || code < quirvel::first_capital_code) continue;
    bool capital = quirvel::is_capital_code(static_cast<std::uint8_t>(code));
    // Ä, Ö and Ü stand 0x20 below ä, ö and ü, as A–Z below a–z.
    text += capital ? static_cast<char16_t>(c + 0x20) : c;
    if (text.size() == characters) break;
  }
  return text;
}

using TextOfSize = std::function<std::u16string(std::size_t characters)>;

struct Awkward {
  const char* name;
  TextOfSize text;
};

// The text is made when the benchmark runs, so that no benchmark's texts
// stay in memory during another's.
void register_benchmark(const std::string& name, TextOfSize text, std::size_t characters,
                        std::int32_t modul, std::optional<std::int32_t> expected, int iterations) {
  benchmark::RegisterBenchmark(name.c_str(),
                               [=](benchmark::State& state) {
                                 knacken_against_dekodieren(state, text(characters), modul,
                                                            expected);
                               })
      ->UseManualTime()
      ->Repetitions(5)
      ->Iterations(iterations)
      ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
  give_large_blocks_fresh_pages();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  for (std::int32_t modul : {3, 1000, 300000}) {
    register_benchmark("knacken/prose/1Mi-characters/modul:" + std::to_string(modul), german_prose,
                       prose_characters, modul, modul, 3);
  }
  const Awkward awkward[] = {
      {"one-letter", [](std::size_t n) { return std::u16string(n, u'e'); }},
      {"two-letters-alternating",
       [](std::size_t n) {
         std::u16string text(n, u'a');
         for (std::size_t i = 1; i < n; i += 2) text[i] = u'b';
         return text;
       }},
      {"random-capitals",
       [](std::size_t n) { return drawn_from(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ", n); }},
      {"random-letters-and-spaces",
       [](std::size_t n) { return drawn_from(u"abcdefghijklmnopqrstuvwxyz ", n); }},
      {"german-run-together-lower-case", german_run_together},
  };
  for (const Awkward& input : awkward) {
    register_benchmark("knacken/" + std::string(input.name) +
                           "/8Mi-characters/modul:" + std::to_string(awkward_modul),
                       input.text, awkward_characters, awkward_modul, std::nullopt, 1);
  }
  RatioReport report(
      [](const std::string&) { return Goals{.ratio = 20.0, .peak_memory = std::nullopt}; });
  benchmark::RunSpecifiedBenchmarks(&report);
  benchmark::Shutdown();
  return 0;
}
