"""PageCase, the one test case class of the page's tests, and main(), which
runs a file of them in one engine:

    NAME_test.py --engine ENGINE BUILD_FOLDER [ARGUMENT...]

One server serves the build folder, and one browser serves every case of a
file that asks for the same screen; each case loads the page anew, waits
for the window and fails when the page wrote to the console."""

import argparse
import contextlib
import pathlib
import sys
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

from . import engines
from .server import served

# A loaded machine may take a while to compile the window's WebAssembly.
WINDOW_SECONDS = 60

# memo_geheim at start.
SAMPLE = ("Temii nh irfsn mcs srsw ncrrlr itnönKesam nA fsgnhb sagölh Mdb tnetirgtceeu auui. \n"
          "(teeleh ieoAeEsi)\n")


class Run:
    """What the command line named, and the server and browsers of the run."""
    engine = None
    site = None
    arguments = []
    resources = contextlib.ExitStack()
    base = None
    server = None
    browsers = {}


def browser_for(phone=None, size=None):
    """The run's browser, of `size` (WIDTH, HEIGHT) or the engine's default,
    or with phone=(WIDTH, HEIGHT) a phone's browser (engines.start), each
    started on first use."""
    if (phone, size) not in Run.browsers:
        Run.browsers[phone, size] = Run.resources.enter_context(
            engines.start(Run.engine, *(size or ()), phone=phone))
    return Run.browsers[phone, size]


def wait_for_window(browser):
    """Waits until the window of the page stands and has the focus."""
    WebDriverWait(browser, WINDOW_SECONDS).until(
        lambda b: b.execute_script("return document.activeElement.dataset.name"))


def needs(ability):
    """Marks a check, or a class of them, as one of the engines that can do
    `ability`: in an engine that cannot (engines.CANNOT names it and why),
    it is no check at all rather than one that skips itself."""
    def mark(check):
        check.ability_needed = ability
        return check
    return mark


class EngineLoader(unittest.TestLoader):
    """Loads the checks the run's engine can do (needs)."""

    def getTestCaseNames(self, case_class):
        def possible(thing):
            ability = getattr(thing, "ability_needed", None)
            return ability is None or Run.engine not in engines.CANNOT[ability]
        if not possible(case_class):
            return []
        return [name for name in super().getTestCaseNames(case_class)
                if possible(getattr(case_class, name))]


class PageCase(unittest.TestCase):
    """A check of the page in the run's engine. A class may ask for a
    `phone`'s screen, let the console speak (offline, the browser itself
    reports failed fetches) or leave the error box open, or ask for a
    desktop browser's `size`."""
    phone = None
    size = None
    console_may_speak = False
    error_box_may_stay_open = False

    @property
    def engine(self):
        return Run.engine

    @property
    def site(self):
        return Run.site

    @property
    def base(self):
        return Run.base

    def setUp(self):
        self.browser = browser_for(self.phone, self.size)
        self.open(Run.base)

    def open(self, address):
        self.browser.get(address)
        wait_for_window(self.browser)
        self.browser.console()  # starts each check with an empty console

    def tearDown(self):
        messages = self.browser.console()
        if not self.console_may_speak:
            self.assertEqual(messages, [], "the page wrote to the console")
        if not self.error_box_may_stay_open:
            self.assertFalse(self.dialog_open(), "an error box is open")

    def js(self, script, *arguments):
        return self.browser.execute_script(script, *arguments)

    def element(self, selector):
        return self.browser.find_element(By.CSS_SELECTOR, selector)

    def control(self, name):
        """One of the window's controls, by its name (memo_klar, Edit1, …)."""
        return self.element(f'[data-name="{name}"]')

    def value(self, name):
        return self.js("return arguments[0].value", self.control(name))

    def set_value(self, name, text):
        self.js("arguments[0].value = arguments[1]", self.control(name), text)

    def keys(self, *keys):
        ActionChains(self.browser).send_keys(*keys).perform()

    def with_key(self, modifier, *keys):
        ActionChains(self.browser).key_down(modifier).send_keys(*keys).key_up(modifier).perform()

    def shift_tab(self):
        self.with_key(Keys.SHIFT, Keys.TAB)

    def wait_for_service_worker(self):
        """Until the service worker serves the page (offline.js)."""
        self.browser.execute_async_script("""
            const done = arguments[0];
            navigator.serviceWorker.ready.then(() => {
              if (navigator.serviceWorker.controller) return done();
              navigator.serviceWorker.addEventListener('controllerchange', () => done());
            });""")

    def dialog(self):
        return self.element("dialog")

    def message(self):
        return self.js("return document.querySelector('dialog p').textContent")

    def dialog_open(self):
        return self.js("return document.querySelector('dialog')?.open ?? false")

    def focused(self):
        return self.js("const e = document.activeElement; return e.dataset.name ?? (e.id || e.textContent)")


def main(needs=()):
    """Runs the checks of the file that was started, in the engine and on
    the build folder its command line names; the rest of the command line
    is Run.arguments, files that `needs` describes one by one. A file that
    is missing fails the run before any check: a check that cannot compare
    must not pass."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--engine", choices=engines.ENGINES, default="chromium")
    parser.add_argument("site", type=pathlib.Path)
    parser.add_argument("arguments", nargs="*")
    command_line = parser.parse_args()
    Run.engine = command_line.engine
    Run.site = command_line.site.resolve()
    Run.arguments = command_line.arguments
    for index, what in enumerate(needs):
        given = Run.arguments[index] if index < len(Run.arguments) else None
        if given is None or not pathlib.Path(given).is_file():
            sys.exit(f"{pathlib.Path(sys.argv[0]).name}: {what} is missing ({given}); "
                     "the checks need it")
    with Run.resources:
        Run.base, Run.server = Run.resources.enter_context(served(Run.site))
        result = unittest.main(module="__main__", argv=sys.argv[:1], testLoader=EngineLoader(),
                               verbosity=2, exit=False).result
    sys.exit(0 if result.wasSuccessful() else 1)
