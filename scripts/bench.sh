#!/usr/bin/env bash
# Builds the benchmarks and runs them all, each against its baseline in the
# same run: the cipher core against a plain copy of the text, the click on
# "Kodieren" against the memos' own cost (on Qt, and in the page in headless
# Chromium), quirvel-cli against cp, and quirvel-cli knacken against
# dekodieren with the Modul known. Prints one
# table of ratios per part; docs/performance.md explains the figures.
#   scripts/bench.sh            everything (about five minutes)
#   BENCH_FILTER=REGEX scripts/bench.sh   only the core benchmarks that match
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/bench
cli_moduls=(3 1000 2147483647)
cli_runs=7

build_benchmarks() {
  cmake --preset bench >/dev/null
  cmake --build --preset bench -j "$(nproc)"
}

run_core() {
  echo
  echo "== Cipher core: kodieren and dekodieren against a plain copy of the text"
  "$build/bench/core_bench" --benchmark_filter="${BENCH_FILTER:-.}"
}

run_window() {
  echo
  echo "== Window: a click on Kodieren with 1 MiB against the memos' own cost"
  if [[ ! -x "$build/bench/window_bench" ]]; then
    echo "(not built: the window is switched off in $build)"
    return
  fi
  QT_QPA_PLATFORM=offscreen "$build/bench/window_bench"
}

# The median of hyperfine's runs, in seconds, of the one command in CSV.
median_seconds() {
  awk -F, 'NR == 2 { print $4 }' "$1"
}

run_knacken() {
  echo
  echo "== knacken: finding the Modul of 1 MiB of German against decoding it with the Modul known"
  "$build/bench/knacken_bench"
}

run_cli() {
  echo
  echo "== quirvel-cli on a 64 MiB file against cp of the same file (medians of $cli_runs runs)"
  local work
  work=$(mktemp -d)
  trap 'rm -rf "$work"' RETURN
  "$build/bench/write_german_text" 64 "$work/text.txt"
  hyperfine --style none --warmup 1 --runs "$cli_runs" --export-csv "$work/cp.csv" \
    "cp $work/text.txt $work/copy.txt" >/dev/null
  local copy
  copy=$(median_seconds "$work/cp.csv")
  echo
  echo "| Command | Median (s) | Ratio to cp | Goal | |"
  echo "|---|---:|---:|---:|---|"
  printf '| cp | %.3f | 1.00 | | |\n' "$copy"
  # cp copies inside the kernel; cat shows what a copy through a program costs.
  hyperfine --style none --warmup 1 --runs "$cli_runs" --export-csv "$work/cat.csv" \
    "cat $work/text.txt > $work/copy.txt" >/dev/null
  awk -v copy="$copy" -F, 'NR == 2 { printf "| cat > file | %.3f | %.2f | | |\n", $4, $4 / copy }' "$work/cat.csv"
  for operation in kodieren dekodieren; do
    for modul in "${cli_moduls[@]}"; do
      hyperfine --style none --warmup 1 --runs "$cli_runs" --export-csv "$work/cli.csv" \
        "$build/cli/quirvel-cli $operation -m $modul $work/text.txt > $work/out.txt" >/dev/null
      awk -v name="quirvel-cli $operation -m $modul" -v copy="$copy" -F, 'NR == 2 {
        ratio = $4 / copy
        printf "| %s | %.3f | %.2f | ≤ 3.0 | %s |\n", name, $4, ratio, ratio <= 3 ? "met" : "MISSED"
      }' "$work/cli.csv"
    done
  done
}

run_web() {
  echo
  echo "== The page: a click on Kodieren with 1 MiB against the page's own cost (headless Chromium)"
  cmake --preset web >/dev/null
  cmake --build --preset web -j "$(nproc)" >/dev/null
  scripts/browser/bench.py build/web
}

scripts/install-dependencies.sh
build_benchmarks
echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(free -g | awk '/^Mem:/ { print $2 }') GiB memory, load $(cut -d' ' -f1-3 /proc/loadavg)"
run_core
run_window
run_web
run_cli
run_knacken
