#!/usr/bin/python3
"""The page's first load as Lighthouse judges it: the page served as `make
run-web` serves it (scripts/serve-web.sh), Lighthouse from node_modules/
(pinned in package.json) driving Debian's Chromium in its phone profile
(a mid-range phone on a slow 4G network, simulated), three runs, each on a
fresh profile with nothing cached. Prints the median of each figure against
its goal, then the accessibility score of one run in the desktop profile.

    bench-lighthouse.py BUILD_FOLDER [RUNS]
"""

import json
import os
import pathlib
import socket
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = pathlib.Path(__file__).resolve().parents[2]
LIGHTHOUSE = ROOT / "node_modules" / ".bin" / "lighthouse"
CHROMIUM = "/usr/bin/chromium"
CHROME_FLAGS = "--headless=new --no-sandbox --disable-gpu --disable-dev-shm-usage"

# (name, how it is read from the report, unit, goal as a test of the median)
FIGURES = [
    ("performance", lambda r: r["categories"]["performance"]["score"] * 100, "",
     lambda v: v >= 90, "≥ 90"),
    ("accessibility", lambda r: r["categories"]["accessibility"]["score"] * 100, "",
     lambda v: v >= 100, "100"),
    ("best practices", lambda r: r["categories"]["best-practices"]["score"] * 100, "",
     lambda v: v >= 100, "100"),
    ("SEO", lambda r: r["categories"]["seo"]["score"] * 100, "", lambda v: v >= 100, "100"),
    ("total blocking time", lambda r: r["audits"]["total-blocking-time"]["numericValue"], "ms",
     lambda v: v <= 150, "≤ 150 ms"),
    ("largest contentful paint",
     lambda r: r["audits"]["largest-contentful-paint"]["numericValue"], "ms",
     lambda v: v <= 2000, "≤ 2000 ms"),
    ("first contentful paint",
     lambda r: r["audits"]["first-contentful-paint"]["numericValue"], "ms", None, ""),
    ("main-thread work", lambda r: r["audits"]["mainthread-work-breakdown"]["numericValue"],
     "ms", None, ""),
]


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def serve(port):
    server = subprocess.Popen([ROOT / "scripts" / "serve-web.sh"], env={**os.environ,
                              "PORT": str(port)}, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    for _ in range(100):
        try:
            socket.create_connection(("127.0.0.1", port), timeout=1).close()
            return server
        except OSError:
            time.sleep(0.1)
    server.kill()
    sys.exit("bench-lighthouse: the page's server did not start")


def lighthouse(address, report, profile=()):
    subprocess.run([LIGHTHOUSE, address, "--quiet", "--output=json", f"--output-path={report}",
                    "--only-categories=performance,accessibility,best-practices,seo",
                    f"--chrome-flags={CHROME_FLAGS}", *profile],
                   env={**os.environ, "CHROME_PATH": CHROMIUM}, check=True)
    return json.loads(report.read_text())


def largest_paint(report):
    items = report["audits"]["largest-contentful-paint-element"].get("details", {})
    for item in items.get("items", []):
        for element in item.get("items", []):
            if "node" in element:
                return element["node"].get("selector", "?")
    return "?"


def main():
    if not LIGHTHOUSE.exists():
        sys.exit("bench-lighthouse: Lighthouse is missing; scripts/install-dependencies.sh web "
                 "installs it")
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    port = free_port()
    server = serve(port)
    try:
        with tempfile.TemporaryDirectory() as work:
            reports = [lighthouse(f"http://127.0.0.1:{port}/", pathlib.Path(work) / f"{run}.json")
                       for run in range(runs)]
            desktop = lighthouse(f"http://127.0.0.1:{port}/", pathlib.Path(work) / "desktop.json",
                                 ["--preset=desktop"])
    finally:
        server.terminate()
        server.wait()
    print(f"Lighthouse {reports[0]['lighthouseVersion']}, phone profile, {runs} runs; "
          f"largest paint: {', '.join(largest_paint(r) for r in reports)}")
    print()
    print("| Figure | Median | Runs | Goal | |")
    print("|---|---:|---:|---:|---|")
    for name, read, unit, met, goal in FIGURES:
        values = [read(report) for report in reports]
        median = statistics.median(values)
        verdict = "" if met is None else ("met" if met(median) else "MISSED")
        runs_text = " / ".join(f"{v:.0f}" for v in values)
        print(f"| {name} | {median:.0f}{' ' + unit if unit else ''} | {runs_text} | {goal} | "
              f"{verdict} |")
    print()
    print("Desktop profile: accessibility "
          f"{desktop['categories']['accessibility']['score'] * 100:.0f} (goal 100)")


if __name__ == "__main__":
    main()
