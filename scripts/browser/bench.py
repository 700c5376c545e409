#!/usr/bin/python3
"""A click on "Kodieren" with 1 MiB of text in the page of the web build,
against the page's own cost of the same road without the cipher: reading the
field and memo_klar, emptying memo_geheim and writing the text into it.

    bench.py SITE    (the folder that holds index.html; build/web)

Both are timed inside the page with performance.now(), interleaved: once
for the script alone, once followed by a layout of the page, as the browser
lays out the memo's new text before the next paint. Prints one row per Modul
and way: the ratio of the medians, its lowest and highest over five
repetitions, and the median times."""

import statistics
import sys

from pagetest.engines import chromium
from pagetest.server import served
from selenium.webdriver.support.ui import WebDriverWait

MEBIBYTE_OF_UTF16 = 512 * 1024
MODULS = ["3", "1000", "2147483647"]
REPETITIONS = 5
RUNS = 9
GOAL = 2.0

# German prose with umlauts, ß, digits, punctuation and line breaks, made in
# the page from a fixed seed.
MEASURE = """
const [modul, length, runs, withLayout] = arguments;
const words = ["Der", "Geheimtext", "über", "die", "Straße", "fährt", "schön", "und",
  "Größe", "1789", "Ärger", "Öl", "Übung", "weiß", "Modul", "Spalten", "Zeile", "mit"];
let seed = 12345, text = "";
while (text.length < length) {
  seed = (seed * 1103515245 + 12345) % 2147483648;
  text += words[seed % words.length] + (seed % 11 == 0 ? ".\\n" : seed % 7 == 0 ? ", " : " ");
}
text = text.slice(0, length);
const $ = name => document.querySelector(`[data-name="${name}"]`);
const klar = $("memo_klar"), geheim = $("memo_geheim"), edit = $("Edit1");
const button = $("b_kodieren");
klar.value = text;
edit.value = modul;
const layout = () => document.body.offsetHeight + geheim.scrollHeight;
const time = action => { const start = performance.now(); action();
                         if (withLayout) layout();
                         return performance.now() - start; };
const click = () => button.click();
const own = () => { edit.value; const source = klar.value; geheim.value = "";
                    geheim.value = source + "\\n"; };
const clicks = [], owns = [];
time(click); time(own);
for (let i = 0; i < runs; ++i) { clicks.push(time(click)); owns.push(time(own)); }
return [clicks, owns, geheim.value.length == length + 1];
"""


def median(values):
    return statistics.median(values)


def measure(browser, way, with_layout, modul):
    ratios, click_times, own_times = [], [], []
    for _ in range(REPETITIONS):
        clicks, owns, complete = browser.execute_script(
            MEASURE, modul, MEBIBYTE_OF_UTF16, RUNS, with_layout)
        if not complete:
            sys.exit("the click did not write the whole text")
        ratios.append(median(clicks) / median(owns))
        click_times.append(median(clicks))
        own_times.append(median(owns))
    ratio = median(ratios)
    verdict = "met" if ratio <= GOAL else "MISSED"
    print(f"| {way}: click_kodieren/prose/1MiB/modul:{modul} | {ratio:.2f} | "
          f"{min(ratios):.2f}–{max(ratios):.2f} | {median(click_times):.1f} | "
          f"{median(own_times):.1f} | ≤ {GOAL} | {verdict} |", flush=True)


def main(site):
    print("| Benchmark | Ratio (median) | Lowest–highest | Click (ms) | Own cost (ms) | Goal | |")
    print("|---|---:|---:|---:|---:|---:|---|")
    with served(site) as (base, _), chromium() as browser:
        browser.get(base)
        WebDriverWait(browser, 20).until(
            lambda b: b.execute_script("return document.activeElement.dataset.name"))
        browser.set_script_timeout(600)
        for way, with_layout in (("script", False), ("with layout", True)):
            for modul in MODULS:
                measure(browser, way, with_layout, modul)


if __name__ == "__main__":
    main(sys.argv[1])
