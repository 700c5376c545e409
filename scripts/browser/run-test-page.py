#!/usr/bin/python3
"""Runs a test program of the WebAssembly build in its page in a browser
engine (Chromium unless --browser-engine names another): prints what the
program printed and exits with its status.

    run-test-page.py PROGRAM.js [ARGUMENT...] [--browser-engine=ENGINE]

The page is PROGRAM.html beside it (cmake/browser/test.html.in): it hands
the arguments to the program, collects its output in window.testRun and
sets its status when the program ends."""

import pathlib
import sys
import time
import urllib.parse

from pagetest.engines import start
from pagetest.server import served

TIMEOUT_SECONDS = 540
ENGINE_OPTION = "--browser-engine="


def main():
    engine = "chromium"
    arguments = []
    for argument in sys.argv[2:]:
        if argument.startswith(ENGINE_OPTION):
            engine = argument[len(ENGINE_OPTION):]
        else:
            arguments.append(argument)
    page = pathlib.Path(sys.argv[1]).resolve().with_suffix(".html")
    query = urllib.parse.urlencode([("arg", argument) for argument in arguments])
    with served(page.parent) as (base, _), start(engine) as browser:
        browser.get(f"{base}{page.name}?{query}")
        printed = 0
        deadline = time.monotonic() + TIMEOUT_SECONDS
        while True:
            run = browser.execute_script("return window.testRun")
            for line in run["output"][printed:]:
                print(line, flush=True)
            printed = len(run["output"])
            if run["status"] is not None:
                return int(run["status"])
            if time.monotonic() > deadline:
                print(f"{page.name}: no result after {TIMEOUT_SECONDS} s", flush=True)
                return 1
            time.sleep(0.2)


if __name__ == "__main__":
    sys.exit(main())
