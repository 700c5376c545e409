"""Drives the page of the web build in Debian's headless Chromium as a person
meets it. Each file of checks beside it (form_test.py, keyboard_test.py,
error_box_test.py) runs on its own:

    NAME_test.py BUILD_FOLDER    (the folder that holds index.html)

One server and one browser serve all checks of a file; each check loads the
page anew.
"""

import contextlib
import pathlib
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[3] / "scripts" / "browser"))

from chromium import chromium, served  # noqa: E402
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

# memo_geheim at start.
SAMPLE = ("Temii nh irfsn mcs srsw ncrrlr itnönKesam nA fsgnhb sagölh Mdb tnetirgtceeu auui. \n"
          "(teeleh ieoAeEsi)\n")

site = None
browser = None
base = None
module_resources = contextlib.ExitStack()


# A file of checks imports these two, so that unittest runs them around it.
def setUpModule():
    global browser, base
    base, _ = module_resources.enter_context(served(site))
    browser = module_resources.enter_context(chromium())
    browser.execute_cdp_cmd("Browser.grantPermissions", {
        "origin": base.rstrip("/"),
        "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})


def tearDownModule():
    module_resources.close()


class PageCase(unittest.TestCase):
    @property
    def browser(self):
        return browser

    @property
    def site(self):
        return site

    def setUp(self):
        self.open(base)

    def open(self, address):
        browser.get(address)
        WebDriverWait(browser, 20).until(
            lambda b: b.execute_script("return document.activeElement.dataset.name"))
        browser.get_log("browser")  # starts each check with an empty console

    def tearDown(self):
        messages = [entry["message"] for entry in browser.get_log("browser")]
        self.assertEqual(messages, [], "the page wrote to the console")

    def element(self, name):
        return browser.find_element(By.CSS_SELECTOR, f'[data-name="{name}"]')

    def value(self, name):
        return browser.execute_script("return arguments[0].value", self.element(name))

    def set_value(self, name, text):
        browser.execute_script("arguments[0].value = arguments[1]", self.element(name), text)

    def focused(self):
        return browser.execute_script("return document.activeElement.dataset.name ?? "
                                      "document.activeElement.textContent")

    def keys(self, *keys):
        ActionChains(browser).send_keys(*keys).perform()

    def with_control(self, key):
        ActionChains(browser).key_down(Keys.CONTROL).send_keys(key).key_up(Keys.CONTROL).perform()

    def clipboard(self):
        return browser.execute_async_script(
            "navigator.clipboard.readText().then(arguments[0], e => arguments[0]('failed: ' + e))")

    def put_on_clipboard(self, text):
        self.assertEqual(browser.execute_async_script(
            "navigator.clipboard.writeText(arguments[0]).then(() => arguments[1]('ok'),"
            " e => arguments[1]('failed: ' + e))", text), "ok")

    def dialog(self):
        return browser.find_element(By.CSS_SELECTOR, "dialog")

    def message(self):
        return browser.execute_script("return document.querySelector('dialog p').textContent")

    def dialog_open(self):
        return browser.execute_script("return document.querySelector('dialog').open")


def main():
    """Runs the checks of the file that was started, on the build folder its
    command line names."""
    global site
    site = pathlib.Path(sys.argv.pop(1)).resolve()
    unittest.main(module="__main__", verbosity=2)
