// A click on "Kodieren" with a long text in memo_klar, against the memos' own
// cost of the same road without the cipher: reading memo_klar and showing the
// text in memo_geheim. The cipher must never be what the user waits for.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/german_text.h"
#include "bench/paired_timing.h"
#include "bench/ratio_report.h"
#include "ui/uquirvel.h"

namespace {

using namespace quirvel::bench;

constexpr std::size_t mebibyte = 1024 * 1024;

void click_against_memos(benchmark::State& state, TForm1& form, std::int32_t modul) {
  std::string digits = std::to_string(modul);
  form.Edit1.set_text(std::u16string(digits.begin(), digits.end()));
  auto click = [&] { form.b_kodierenClick(form.b_kodieren); };
  auto memos_alone = [&] {
    std::u16string text = form.memo_klar.text();
    form.memo_geheim.clear();
    form.memo_geheim.add_line(text);
  };
  time_against_baseline(state, click, memos_alone);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * mebibyte));
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  widgets::Application app("window_bench");
  auto& form = app.create_form<TForm1>();
  form.memo_klar.set_text(german_prose(mebibyte / sizeof(char16_t)));
  for (std::int32_t measured_modul : {3, 1000, 2147483647}) {
    std::string name = "click_kodieren/prose/1MiB/modul:" + std::to_string(measured_modul);
    benchmark::RegisterBenchmark(name.c_str(), click_against_memos, std::ref(form), measured_modul)
        ->UseManualTime()
        ->Repetitions(5)
        ->MinTime(0.5)
        ->Unit(benchmark::kMillisecond);
  }
  RatioReport report(
      [](const std::string&) { return Goals{.ratio = 1.5, .peak_memory = std::nullopt}; });
  benchmark::RunSpecifiedBenchmarks(&report);
  benchmark::Shutdown();
  return 0;
}
