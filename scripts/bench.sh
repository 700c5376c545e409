#!/usr/bin/env bash
# Builds the benchmarks and runs them all, each against its baseline in the
# same run: the cipher core against a plain copy of the text, the click on
# "Kodieren" against the memos' own cost (on Qt, and in the page in headless
# Chromium), the page's first load as Lighthouse judges it on a phone, the
# page's "Modul finden" against quirvel-cli knacken on the same
# 1 MiB and, on a phone with its CPU throttled 4 ×, against the same search
# unthrottled, quirvel-cli in UTF-8 and in Windows-1252 against cp (and its peak
# memory against the file), and quirvel-cli knacken against dekodieren with
# the Modul known. Prints one
# table of ratios per part; docs/performance.md explains the figures.
#   scripts/bench.sh            everything (about ten minutes once built)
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

# The command of each row of hyperfine's CSV and its median, in seconds.
medians() {
  awk -F, 'NR > 1 { print $4 }' "$1"
}

# The most memory `command` held at once (maximum resident set, in KiB).
peak_kibibytes() {
  /usr/bin/time -f %M -o "$1" "${@:2}" >/dev/null
  cat "$1"
}

# quirvel-cli against cp of the same file, in one hyperfine run per encoding:
# every command's median as a multiple of cp's, and its peak memory as a
# multiple of the file. Shown for reference: cat, and quirvel-cli's passes
# with no work in them (bench/empty_passes.cpp), the floor under its time.
run_cli_encoding() {
  local encoding=$1 file=$2 work=$3
  local letters
  letters=$("$build/bench/empty_passes" letters "$encoding" "$file")
  local commands=("cp $file $work/copy.txt" "cat $file > $work/copy.txt"
                  "$build/bench/empty_passes $file $letters > $work/out.txt")
  local names=("cp" "cat > file" "passes with no work")
  local references=${#commands[@]}
  for operation in kodieren dekodieren; do
    for modul in "${cli_moduls[@]}"; do
      commands+=("$build/cli/quirvel-cli $operation -m $modul --encoding $encoding $file > $work/out.txt")
      names+=("quirvel-cli $operation -m $modul")
    done
  done
  hyperfine --style none --warmup 1 --runs "$cli_runs" --export-csv "$work/times.csv" "${commands[@]}" >/dev/null
  local seconds
  mapfile -t seconds < <(medians "$work/times.csv")
  local file_kibibytes=$(( $(stat -c %s "$file") / 1024 ))
  echo
  echo "$encoding, $((file_kibibytes / 1024)) MiB:"
  echo
  echo "| Command | Median (s) | Ratio to cp | Goal | Peak memory × file | Goal | |"
  echo "|---|---:|---:|---:|---:|---:|---|"
  for i in "${!commands[@]}"; do
    local ratio peak="" verdict=""
    ratio=$(awk -v t="${seconds[$i]}" -v copy="${seconds[0]}" 'BEGIN { printf "%.2f", t / copy }')
    if ((i >= references)); then
      local kibibytes
      kibibytes=$(peak_kibibytes "$work/peak" bash -c "${commands[$i]}")
      peak=$(awk -v k="$kibibytes" -v f="$file_kibibytes" 'BEGIN { printf "%.2f", k / f }')
      verdict=$(awk -v r="$ratio" -v p="$peak" 'BEGIN {
        print "time " (r <= 3 ? "met" : "MISSED") ", memory " (p <= 2 ? "met" : "MISSED") }')
      printf '| %s | %.3f | %s | ≤ 3.0 | %s | ≤ 2.0 | %s |\n' "${names[$i]}" "${seconds[$i]}" "$ratio" "$peak" "$verdict"
    else
      printf '| %s | %.3f | %s | | | | |\n' "${names[$i]}" "${seconds[$i]}" "$ratio"
    fi
  done
}

run_knacken() {
  echo
  echo "== knacken: finding the Modul of 1 MiB of German against decoding it with the Modul known"
  "$build/bench/knacken_bench"
}

run_reparieren() {
  echo
  echo "== reparieren: repairing a lost letter in 1,000 and 10,000 letters against knacken on the same copy"
  "$build/bench/reparieren_bench"
}

# After run_web, which builds the page.
run_page_phone() {
  echo
  echo "== The page on a phone: Modul finden on 1 MiB with the CPU throttled 4 × against unthrottled (headless Chromium)"
  local work
  work=$(mktemp -d)
  trap 'rm -rf "$work"' RETURN
  "$build/bench/write_german_text" 1 "$work/text.txt"
  "$build/cli/quirvel-cli" kodieren -m 4711 "$work/text.txt" >"$work/geheim.txt"
  scripts/browser/bench-phone.py build/web "$work/geheim.txt"
}

run_cli() {
  echo
  echo "== quirvel-cli on a 64 MiB file against cp of the same file (medians of $cli_runs runs)"
  local work
  work=$(mktemp -d)
  trap 'rm -rf "$work"' RETURN
  "$build/bench/write_german_text" 64 "$work/text.txt"
  iconv -f UTF-8 -t WINDOWS-1252 "$work/text.txt" >"$work/text-1252.txt"
  run_cli_encoding utf-8 "$work/text.txt" "$work"
  run_cli_encoding windows-1252 "$work/text-1252.txt" "$work"
}

run_web() {
  echo
  echo "== The page: a click on Kodieren with 1 MiB against the page's own cost (headless Chromium)"
  cmake --preset web >/dev/null
  cmake --build --preset web -j "$(nproc)" >/dev/null
  scripts/browser/bench.py build/web
}

# After run_web, which builds the page.
run_page_load() {
  echo
  echo "== The page's first load: Lighthouse, phone profile, median of three runs (headless Chromium)"
  scripts/browser/bench-lighthouse.py build/web
}

# After run_web, which builds the page.
run_page_finder() {
  echo
  echo "== The page: Modul finden on 1 MiB of German prose against quirvel-cli knacken (headless Chromium)"
  local work
  work=$(mktemp -d)
  trap 'rm -rf "$work"' RETURN
  "$build/bench/write_german_text" 1 "$work/text.txt"
  "$build/cli/quirvel-cli" kodieren -m 4711 "$work/text.txt" >"$work/geheim.txt"
  scripts/browser/bench-finder.py build/web "$build/cli/quirvel-cli" "$work/geheim.txt"
}

scripts/install-dependencies.sh window linux web bench
build_benchmarks
echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(free -g | awk '/^Mem:/ { print $2 }') GiB memory, load $(cut -d' ' -f1-3 /proc/loadavg)"
run_core
run_window
run_web
run_page_load
run_page_finder
run_page_phone
run_cli
run_knacken
run_reparieren
