"""The one place that starts each browser engine, from Debian's packages:

- chromium: headless Chromium through its chromedriver (Selenium);
- firefox: headless Firefox ESR over WebDriver BiDi, which it speaks itself
  (bidi.py);
- webkit: WebKitGTK's MiniBrowser through WebKitWebDriver (Selenium), on a
  virtual display of its own (Xvfb), as MiniBrowser has no headless mode.

Each yields a driver with Selenium's WebDriver interface, as far as the
tests use it, and the same few additions on every engine: `engine`, its
name; `console()`, what the page wrote to the console since the last call;
and `allow_clipboard(origin)`. Firefox and WebKit show the page in a
viewport of `width` × `height` CSS px; headless Chromium makes its window
that size, its viewport as wide and somewhat lower."""

import contextlib
import os
import pathlib
import subprocess
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service as ChromiumService
from selenium.webdriver.remote.remote_connection import RemoteConnection
from selenium.webdriver.remote.webdriver import WebDriver as RemoteWebDriver
from selenium.webdriver.webkitgtk.service import Service as WebKitService

from .bidi import COMMAND_SECONDS, Firefox

ENGINES = ("chromium", "firefox", "webkit")

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
FIREFOX = "/usr/bin/firefox-esr"
WEBKIT_DRIVER = "/usr/bin/WebKitWebDriver"
MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"
STARTUP_SECONDS = 60

# Chromium's and WebKit's drivers are held to the bound of a command that
# Firefox's is held to (bidi.COMMAND_SECONDS): a page's load fails after as
# long, not after WebDriver's five minutes, and a driver that answers
# nothing at all fails a little later, so that the driver's own error,
# naming what took too long, comes first. Selenium's default waits for ever.
RemoteConnection.set_timeout(COMMAND_SECONDS + 30)

# Headless as root in a container: no sandbox, no GPU, and none of the
# background traffic a fresh profile would start.
CHROMIUM_FLAGS = [
    "--headless",
    "--no-sandbox",
    "--disable-gpu",
    "--disable-quic",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--disable-dev-shm-usage",
    "--hide-scrollbars",
    "--force-device-scale-factor=1",
]

# A phone's browser, as Chromium's mobile emulation makes it.
PHONE_USER_AGENT = ("Mozilla/5.0 (Linux; Android 14; Pixel 7) AppleWebKit/537.36 "
                    "(KHTML, like Gecko) Chrome/120.0.0.0 Mobile Safari/537.36")

# Firefox's own testing switches: the clipboard without its paste menu; no
# first-run pages, updates, reports, experiments or backups, which would
# keep two cores busy for half a minute after the start; and fewer
# processes. The remote agent sets the rest of what automation needs.
FIREFOX_PREFERENCES = {
    "dom.events.testing.asyncClipboard": True,
    "browser.shell.checkDefaultBrowser": False,
    "browser.aboutwelcome.enabled": False,
    "browser.startup.page": 0,
    "app.update.disabledForTesting": True,
    "app.normandy.enabled": False,
    "messaging-system.rsexperimentloader.enabled": False,
    "browser.backup.scheduled.enabled": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "datareporting.healthreport.uploadEnabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "extensions.update.enabled": False,
    "browser.safebrowsing.malware.enabled": False,
    "browser.safebrowsing.phishing.enabled": False,
    "browser.search.update": False,
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
    "fission.autostart": False,
    "dom.ipc.processPrelaunch.enabled": False,
}


class Chromium(webdriver.Chrome):
    engine = "chromium"

    def console(self):
        return [entry["message"] for entry in self.get_log("browser")]

    def allow_clipboard(self, origin):
        self.execute_cdp_cmd("Browser.grantPermissions", {
            "origin": origin, "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})


class WebKit(RemoteWebDriver):
    engine = "webkit"

    def console(self):
        """WebKitWebDriver hands out no console: the page's messages and
        uncaught errors are collected from when the window appeared, by
        wrappers this installs on the first call after each load."""
        return self.execute_script("""
            const seen = window.consoleSeen ?? [];
            if (!window.consoleSeen) {
              for (const level of ['error', 'warn', 'info', 'log', 'debug']) {
                const write = console[level];
                console[level] = (...parts) => {
                  consoleSeen.push(level + ': ' + parts.join(' '));
                  write.apply(console, parts);
                };
              }
              addEventListener('error', e => consoleSeen.push('uncaught: ' + e.message));
              addEventListener('unhandledrejection', e => consoleSeen.push('unhandled: ' + e.reason));
            }
            window.consoleSeen = [];
            return seen;""")

    def allow_clipboard(self, origin):
        pass  # WebKit grants the clipboard to a page that a person's keys or clicks reach


@contextlib.contextmanager
def chromium(width=800, height=800, flags=(), phone=None):
    """A headless Chromium with a fresh, empty profile and `flags` besides
    its own. With phone=(WIDTH, HEIGHT) it is a phone's browser: a screen of
    that many CSS px at 2 device pixels each, the page's viewport as a phone
    takes it, and touch."""
    with tempfile.TemporaryDirectory(prefix="quirvel-chromium-") as profile:
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for flag in [*CHROMIUM_FLAGS, *flags]:
            options.add_argument(flag)
        options.add_argument(f"--window-size={width},{height}")
        options.add_argument(f"--user-data-dir={profile}")
        if phone:
            options.add_experimental_option("mobileEmulation", {
                "deviceMetrics": {"width": phone[0], "height": phone[1], "pixelRatio": 2.0,
                                  "touch": True, "mobile": True},
                "userAgent": PHONE_USER_AGENT})
        driver = Chromium(service=ChromiumService(CHROMEDRIVER), options=options)
        try:
            driver.set_page_load_timeout(COMMAND_SECONDS)
            yield driver
        finally:
            driver.quit()


def wait_for_line(path, start, process):
    """The rest of the first line of the file at `path` that starts with
    `start`, once the process has written it."""
    deadline = time.monotonic() + STARTUP_SECONDS
    while time.monotonic() < deadline:
        for line in pathlib.Path(path).read_text(errors="replace").splitlines():
            if line.startswith(start):
                return line[len(start):].strip()
        if process.poll() is not None:
            break
        time.sleep(0.05)
    raise RuntimeError(f"{process.args[0]} did not start: "
                       + pathlib.Path(path).read_text(errors="replace")[-2000:])


@contextlib.contextmanager
def firefox(width=800, height=800):
    """A headless Firefox ESR with a fresh, empty profile, driven over
    WebDriver BiDi."""
    with tempfile.TemporaryDirectory(prefix="quirvel-firefox-") as profile:
        prefs = "".join(f"user_pref({name!r}, {str(value).lower()});\n".replace("'", '"')
                        for name, value in FIREFOX_PREFERENCES.items())
        pathlib.Path(profile, "user.js").write_text(prefs)
        log = pathlib.Path(profile, "firefox.log")
        with open(log, "wb") as output:
            process = subprocess.Popen(
                [FIREFOX, "--headless", "--no-remote", "--profile", profile,
                 "--remote-debugging-port=0", f"--window-size={width},{height + 200}", "about:blank"],
                stdout=output, stderr=subprocess.STDOUT,
                env=dict(os.environ, MOZ_CRASHREPORTER_DISABLE="1"))
        try:
            address = wait_for_line(log, "WebDriver BiDi listening on ", process)
            driver = Firefox(address + "/session")
            try:
                driver.command("browsingContext.setViewport", {
                    "context": driver.context, "viewport": {"width": width, "height": height},
                    "devicePixelRatio": 1})
                yield driver
            finally:
                driver.quit()
        finally:
            # Its profile is thrown away: a clean shutdown would only cost
            # seconds.
            process.kill()
            process.wait()


@contextlib.contextmanager
def virtual_display():
    """An X display of its own, so that browsers on several displays share
    no focus; yields its name."""
    read, write = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write), "-screen", "0", "1920x1200x24", "-nolisten", "tcp"],
        pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    try:
        with os.fdopen(read) as announced:
            number = announced.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        yield f":{number}"
    finally:
        server.terminate()
        server.wait()


@contextlib.contextmanager
def webkit(width=800, height=800):
    """WebKitGTK's MiniBrowser on a virtual display of its own, driven by
    WebKitWebDriver."""
    with virtual_display() as display:
        service = WebKitService(WEBKIT_DRIVER, env=dict(os.environ, DISPLAY=display))
        service.start()
        try:
            options = webdriver.WebKitGTKOptions()
            options.binary_location = MINIBROWSER
            options.add_argument("--automation")
            options.set_capability("platform", None)  # Selenium's old default, not W3C's
            driver = WebKit(command_executor=service.service_url, options=options)
            try:
                driver.set_page_load_timeout(COMMAND_SECONDS)
                # The window's size without MiniBrowser's bar is the viewport.
                driver.set_window_size(width, height)
                inner = driver.execute_script("return [innerWidth, innerHeight]")
                driver.set_window_size(2 * width - inner[0], 2 * height - inner[1])
                yield driver
            finally:
                driver.quit()
        finally:
            service.stop()


# What an engine cannot do here, by engine, and why: a check that needs it
# (case.needs) is no check of that engine.
CANNOT = {
    "keys that activate": {
        "firefox": "headless Firefox's window never has the system's focus, and without it the "
                   "keys that WebDriver BiDi sends do not do what they do for a person: Return "
                   "and Space press no focused button, Tab selects no field's text",
    },
    "clipboard from a script": {
        "webkit": "WebKitGTK lets a page use the clipboard only on a person's gesture, which "
                  "its driver cannot give to a script",
    },
    "a cap on WebAssembly memory": {
        "firefox": "Firefox cannot cap a page's WebAssembly memory from outside, as Chromium's "
                   "V8 does with --wasm-max-mem-pages",
        "webkit": "WebKitGTK cannot cap a page's WebAssembly memory from outside, as Chromium's "
                  "V8 does with --wasm-max-mem-pages",
    },
    "phone": {
        "firefox": "Firefox has no phone emulation over WebDriver BiDi (no touch screen, "
                   "no mobile viewport)",
        "webkit": "WebKitGTK's driver has no phone emulation (no touch screen, no mobile viewport)",
    },
}


@contextlib.contextmanager
def start(engine, width=800, height=800, phone=None):
    """The browser of `engine` (one of ENGINES); with phone=(WIDTH, HEIGHT) a
    phone's browser, which only Chromium emulates."""
    if phone:
        if engine in CANNOT["phone"]:
            raise RuntimeError(CANNOT["phone"][engine])
        with chromium(width, height, phone=phone) as driver:
            yield driver
        return
    with {"chromium": chromium, "firefox": firefox, "webkit": webkit}[engine](width, height) as driver:
        yield driver
