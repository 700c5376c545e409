#!/usr/bin/python3
"""The page's first load keeps still: the window arrives with its script,
after the rest of the page is drawn, and nothing may move when it does (a
layout shift, which Lighthouse weighs a quarter of its performance score).
In Chromium, the one engine here that reports layout shifts; at desktop
size and on the phone screens that Lighthouse and the phone checks use.

    first_load_test.py --engine chromium BUILD_FOLDER
"""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "scripts" / "browser"))

from pagetest.case import PageCase, main  # noqa: E402


class FirstLoadCase(PageCase):
    def layout_shifts(self):
        """The layout shifts since the page started loading, each as its
        score and the ids or tags of the elements that moved."""
        return self.browser.execute_async_script("""
            const done = arguments[0], shifts = [];
            new PerformanceObserver(list => {
              for (const shift of list.getEntries()) {
                shifts.push([shift.value, shift.sources.map(
                  source => source.node?.id || source.node?.nodeName || '?')]);
              }
            }).observe({type: 'layout-shift', buffered: true});
            setTimeout(() => done(shifts), 500);""")

    def test_nothing_moves_when_the_window_appears(self):
        self.assertTrue(self.js("return PerformanceObserver.supportedEntryTypes"
                                ".includes('layout-shift')"))
        self.assertEqual(self.layout_shifts(), [])


class OnADesktop(FirstLoadCase):
    size = (1000, 900)


class OnLighthousesPhone(FirstLoadCase):
    phone = (412, 823)


class OnASmallPhone(FirstLoadCase):
    phone = (360, 640)


del FirstLoadCase

if __name__ == "__main__":
    main()
