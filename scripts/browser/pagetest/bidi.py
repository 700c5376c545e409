"""A small WebDriver BiDi client for Firefox, with the part of Selenium's
WebDriver that the page's tests use: get, title, execute_script,
execute_async_script, find_element, an element's click, text and
is_displayed, ActionChains (through execute) and the console's messages.
Firefox speaks BiDi itself once started with --remote-debugging-port, so no
driver program stands between; the protocol is JSON over one WebSocket."""

import itertools
import json
import socket
import time
import urllib.parse

from selenium.common.exceptions import (ElementClickInterceptedException, JavascriptException,
                                        NoSuchElementException, TimeoutException,
                                        WebDriverException)
from selenium.webdriver.common.by import By
from selenium.webdriver.remote.command import Command
from wsproto import ConnectionType, WSConnection
from wsproto.events import AcceptConnection, CloseConnection, Ping, Request, TextMessage

# The longest a command may take, a page's load or a script's promise
# included: longer, and the check fails, naming the command, rather than
# waiting for CTest to end it.
COMMAND_SECONDS = 120

# How each of Selenium's locators the tests use reads as a CSS selector.
SELECTORS = {
    By.CSS_SELECTOR: lambda value: value,
    By.ID: lambda value: f"#{value}",
    By.TAG_NAME: lambda value: value,
}


class WebSocket:
    """One WebSocket connection, read and written in whole text messages."""

    def __init__(self, address):
        parts = urllib.parse.urlsplit(address)
        self.socket = socket.create_connection((parts.hostname, parts.port), COMMAND_SECONDS)
        self.connection = WSConnection(ConnectionType.CLIENT)
        self.accepted = False
        self.pending = []
        self.fragments = []
        self.socket.sendall(self.connection.send(Request(host=parts.netloc, target=parts.path)))
        deadline = time.monotonic() + COMMAND_SECONDS
        while not self.accepted:
            self.read(deadline)

    def read(self, deadline):
        """Takes in what one read of the socket brings, by `deadline`
        (time.monotonic()): several messages, or a part of one."""
        self.socket.settimeout(max(deadline - time.monotonic(), 0.001))
        data = self.socket.recv(1 << 16)
        if not data:
            raise WebDriverException("Firefox closed the connection")
        self.connection.receive_data(data)
        for event in self.connection.events():
            if isinstance(event, AcceptConnection):
                self.accepted = True
            elif isinstance(event, Ping):
                self.socket.sendall(self.connection.send(event.response()))
            elif isinstance(event, CloseConnection):
                raise WebDriverException("Firefox closed the connection")
            elif isinstance(event, TextMessage):
                self.fragments.append(event.data)
                if event.message_finished:
                    self.pending.append("".join(self.fragments))
                    self.fragments = []

    def send(self, text):
        self.socket.sendall(self.connection.send(TextMessage(data=text)))

    def receive(self, deadline):
        """The next whole text message. One read often brings an event and
        the answer to a command together: the socket is read again only when
        no message waits, or the answer would wait for Firefox's next word."""
        while not self.pending:
            self.read(deadline)
        return self.pending.pop(0)

    def close(self):
        self.socket.close()


def local_value(value):
    """A Python value as BiDi hands it to a script."""
    if isinstance(value, Element):
        return {"sharedId": value.shared_id}
    if value is None:
        return {"type": "null"}
    if isinstance(value, bool):
        return {"type": "boolean", "value": value}
    if isinstance(value, (int, float)):
        return {"type": "number", "value": value}
    if isinstance(value, str):
        return {"type": "string", "value": value}
    if isinstance(value, (list, tuple)):
        return {"type": "array", "value": [local_value(item) for item in value]}
    if isinstance(value, dict):
        return {"type": "object", "value": [[key, local_value(item)] for key, item in value.items()]}
    raise TypeError(f"cannot hand {value!r} to a script")


SPECIAL_NUMBERS = {"NaN": float("nan"), "-0": -0.0, "Infinity": float("inf"),
                   "-Infinity": float("-inf")}


class Firefox:
    engine = "firefox"

    def __init__(self, address):
        self.socket = WebSocket(address)
        self.ids = itertools.count(1)
        self.messages = []
        self.command("session.new", {"capabilities": {}})
        self.command("session.subscribe", {"events": ["log.entryAdded"]})
        self.context = self.command("browsingContext.getTree", {})["contexts"][0]["context"]

    def command(self, method, params):
        number = next(self.ids)
        self.socket.send(json.dumps({"id": number, "method": method, "params": params}))
        deadline = time.monotonic() + COMMAND_SECONDS
        while True:
            try:
                message = json.loads(self.socket.receive(deadline))
            except TimeoutError:
                raise TimeoutException(f"{method}: Firefox did not answer within "
                                       f"{COMMAND_SECONDS} s") from None
            if message.get("method") == "log.entryAdded":
                self.messages.append(message["params"])
            elif message.get("id") == number:
                if message["type"] == "error":
                    raise WebDriverException(f"{method}: {message['error']}: {message['message']}")
                return message["result"]

    def quit(self):
        self.socket.close()

    # Navigation and the page's title.
    def get(self, address):
        self.command("browsingContext.navigate",
                     {"context": self.context, "url": address, "wait": "complete"})

    @property
    def title(self):
        return self.execute_script("return document.title")

    # Scripts: the body of a function of `arguments`, as in WebDriver classic.
    def call(self, declaration, arguments, await_promise):
        result = self.command("script.callFunction", {
            "functionDeclaration": declaration,
            "arguments": [local_value(argument) for argument in arguments],
            "target": {"context": self.context},
            "awaitPromise": await_promise,
            "resultOwnership": "none"})
        if result["type"] == "exception":
            details = result["exceptionDetails"]
            raise JavascriptException(details["text"])
        return self.python_value(result["result"])

    def execute_script(self, script, *arguments):
        return self.call(f"function() {{ {script}\n}}", arguments, False)

    def execute_async_script(self, script, *arguments):
        return self.call(
            "function(...values) { return new Promise(done => {"
            f" (function() {{ {script}\n}}).apply(this, [...values, done]); }}); }}",
            arguments, True)

    def python_value(self, remote):
        kind, value = remote["type"], remote.get("value")
        if kind in ("undefined", "null"):
            return None
        if kind == "number":
            return SPECIAL_NUMBERS.get(value, value) if isinstance(value, str) else value
        if kind in ("string", "boolean"):
            return value
        if kind in ("array", "set", "nodelist", "htmlcollection"):
            return [self.python_value(item) for item in value]
        if kind in ("object", "map"):
            return {key if isinstance(key, str) else self.python_value(key): self.python_value(item)
                    for key, item in value}
        if kind == "node":
            return Element(self, remote["sharedId"])
        raise WebDriverException(f"a script returned a {kind}, which the tests do not read")

    # Elements.
    def find_element(self, by, value, within=None):
        found = self.execute_script("return (arguments[1] ?? document).querySelector(arguments[0])",
                                    SELECTORS[by](value), within)
        if found is None:
            raise NoSuchElementException(f"no element {by} {value!r}")
        return found

    # Keys and the pointer, as ActionChains and ActionBuilder send them.
    def execute(self, command, params=None):
        if command == Command.W3C_ACTIONS:
            self.command("input.performActions",
                         {"context": self.context, "actions": self.bidi_actions(params["actions"])})
        elif command == Command.W3C_CLEAR_ACTIONS:
            self.command("input.releaseActions", {"context": self.context})
        else:
            raise WebDriverException(f"{command} is not implemented over BiDi")

    def bidi_actions(self, sources):
        def action(step):
            origin = step.get("origin")
            if isinstance(origin, Element):
                step = {**step, "origin": {"type": "element", "element": {"sharedId": origin.shared_id}}}
            return step
        return [{**source, "actions": [action(step) for step in source["actions"]]} for source in sources]

    def click_at(self, x, y):
        self.command("input.performActions", {"context": self.context, "actions": [{
            "type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
            "actions": [{"type": "pointerMove", "x": x, "y": y, "origin": "viewport"},
                        {"type": "pointerDown", "button": 0},
                        {"type": "pointerUp", "button": 0}]}]})

    def allow_clipboard(self, origin):
        pass  # the profile's dom.events.testing.asyncClipboard grants it (engines.py)

    # What the page wrote to the console since the last call.
    def console(self):
        self.execute_script("return null")  # reads the entries that came before
        messages, self.messages = self.messages, []
        return [f"{entry.get('level')}: {entry.get('text')}" for entry in messages]


class Element:
    """An element of the page, as a script returned it."""

    def __init__(self, browser, shared_id):
        self.browser = browser
        self.shared_id = shared_id

    def find_element(self, by, value):
        return self.browser.find_element(by, value, within=self)

    @property
    def text(self):
        return self.browser.execute_script("return arguments[0].innerText.trim()", self)

    def is_displayed(self):
        return self.browser.execute_script(
            "const r = arguments[0].getBoundingClientRect();"
            "return r.width > 0 && r.height > 0 && getComputedStyle(arguments[0]).visibility"
            " === 'visible'", self)

    def click(self):
        """Clicks the middle of the element, scrolled into view as WebDriver
        classic scrolls it; fails as Selenium fails when something else
        would take the click."""
        place = self.browser.execute_script("""
            const element = arguments[0];
            let r = element.getClientRects()[0];
            if (!r || r.bottom > innerHeight || r.top < 0 || r.right > innerWidth || r.left < 0) {
              element.scrollIntoView({block: 'end', inline: 'nearest'});
              r = element.getClientRects()[0];
            }
            const x = Math.floor(r.left + r.width / 2), y = Math.floor(r.top + r.height / 2);
            const hit = document.elementFromPoint(x, y);
            return [x, y, element.contains(hit), hit?.outerHTML.slice(0, 80) ?? ''];""", self)
        x, y, reached, hit = place
        if not reached:
            raise ElementClickInterceptedException(f"the click would reach {hit}")
        self.browser.click_at(x, y)
