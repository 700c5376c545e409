"""Debian's Chromium, headless, driven by Debian's chromedriver, on pages
served from a folder on 127.0.0.1. Shared by the web tests, the screenshot
and the benchmark; never uses a browser or driver that a tool downloaded."""

import contextlib
import functools
import http.server
import tempfile
import threading

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"

# Headless as root in a container: no sandbox, no GPU, and none of the
# background traffic a fresh profile would start.
FLAGS = [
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
    "--window-size=800,800",
    "--force-device-scale-factor=1",
]


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, format, *args):
        pass

    # A request line too long to read (414) leaves no path.
    def log_request(self, code="-", size="-"):
        self.server.requested.append((getattr(self, "path", ""), int(code)))


@contextlib.contextmanager
def served(folder):
    """Serves `folder` on a free port of 127.0.0.1; yields the base address and
    the server, whose `requested` lists the path and status of each request."""
    handler = functools.partial(QuietHandler, directory=str(folder))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    server.requested = []
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        yield f"http://127.0.0.1:{server.server_address[1]}/", server
    finally:
        server.shutdown()
        server.server_close()


# A phone's browser, as Chromium's mobile emulation makes it.
PHONE_USER_AGENT = ("Mozilla/5.0 (Linux; Android 14; Pixel 7) AppleWebKit/537.36 "
                    "(KHTML, like Gecko) Chrome/120.0.0.0 Mobile Safari/537.36")


@contextlib.contextmanager
def chromium(width=800, height=800, flags=(), phone=None):
    """A headless Chromium with a fresh, empty profile and `flags` besides
    its own; yields its WebDriver. With phone=(WIDTH, HEIGHT) it is a phone's
    browser: a screen of that many CSS px at 2 device pixels each, the
    page's viewport as a phone takes it, and touch."""
    with tempfile.TemporaryDirectory(prefix="quirvel-chromium-") as profile:
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for flag in [*FLAGS, *flags]:
            options.add_argument(flag)
        options.add_argument(f"--window-size={width},{height}")
        options.add_argument(f"--user-data-dir={profile}")
        if phone:
            options.add_experimental_option("mobileEmulation", {
                "deviceMetrics": {"width": phone[0], "height": phone[1], "pixelRatio": 2.0,
                                  "touch": True, "mobile": True},
                "userAgent": PHONE_USER_AGENT})
        driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        try:
            yield driver
        finally:
            driver.quit()
