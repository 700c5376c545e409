#!/usr/bin/python3
"""The WebDriver BiDi client of the page's tests (pagetest/bidi.py) against
a stand-in for Firefox on 127.0.0.1, which writes its messages to the
socket in the chunks that each check gives: an answer arrives however
Firefox's writes cut or join the messages, and a command without one fails
within the bound rather than hanging.

    bidi_test.py
"""

import json
import pathlib
import socket
import sys
import threading
import time
import unittest
from unittest import mock

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from pagetest import bidi  # noqa: E402
from selenium.common.exceptions import TimeoutException  # noqa: E402
from wsproto import ConnectionType, WSConnection  # noqa: E402
from wsproto.events import AcceptConnection, Request, TextMessage  # noqa: E402

TREE = {"contexts": [{"context": "tab"}]}


def event(text):
    return {"type": "event", "method": "log.entryAdded", "params": {"level": "warn", "text": text}}


def answer(number, result):
    return {"type": "success", "id": number, "result": result}


class StandIn:
    """Answers each command with the byte chunks that `reply(connection,
    command)` makes, one socket write per chunk."""

    def __init__(self, reply):
        self.reply = reply
        self.listener = socket.create_server(("127.0.0.1", 0))
        self.address = f"ws://127.0.0.1:{self.listener.getsockname()[1]}/session"
        threading.Thread(target=self.serve, daemon=True).start()

    def serve(self):
        client, _ = self.listener.accept()
        connection = WSConnection(ConnectionType.SERVER)
        while data := client.recv(1 << 16):
            connection.receive_data(data)
            for received in connection.events():
                if isinstance(received, Request):
                    client.sendall(connection.send(AcceptConnection()))
                elif isinstance(received, TextMessage):
                    for chunk in self.reply(connection, json.loads(received.data)):
                        client.sendall(chunk)
                        time.sleep(0.005)  # each chunk a read of its own

    def close(self):
        self.listener.close()


def message(connection, body, finished=True):
    return connection.send(TextMessage(data=json.dumps(body), message_finished=finished))


def together(connection, command):
    """An event and the answer in one write."""
    return [message(connection, event("before")) + message(connection, answer(command["id"], TREE))]


def answer_cut_in_two(connection, command):
    """The answer in two frames; the second frame and the next event in one write."""
    text = json.dumps(answer(command["id"], TREE))
    return [connection.send(TextMessage(data=text[:10], message_finished=False)),
            connection.send(TextMessage(data=text[10:], message_finished=True))
            + message(connection, event("after"))]


def bytes_cut_anywhere(connection, command):
    """Events and the answer, their bytes cut into chunks of 16."""
    whole = b"".join(message(connection, body) for body in
                     [event("one"), event("two"), answer(command["id"], TREE)])
    return [whole[at:at + 16] for at in range(0, len(whole), 16)]


def silence(connection, command):
    return [] if command["method"] == "script.callFunction" else together(connection, command)


def chatter(connection, command):
    """Events, but never the answer, to a script."""
    if command["method"] != "script.callFunction":
        return together(connection, command)
    return [message(connection, event(f"{n}")) for n in range(40)]


class BidiClientTest(unittest.TestCase):
    def start(self, reply):
        stand_in = StandIn(reply)
        self.addCleanup(stand_in.close)
        browser = bidi.Firefox(stand_in.address)
        self.addCleanup(browser.quit)
        return browser

    @mock.patch.object(bidi, "COMMAND_SECONDS", 5)
    def test_every_answer_arrives_however_the_writes_cut_the_messages(self):
        for reply in (together, answer_cut_in_two, bytes_cut_anywhere):
            with self.subTest(reply.__name__):
                started = time.monotonic()
                browser = self.start(reply)
                for _ in range(3):
                    self.assertEqual(browser.command("browsingContext.getTree", {}), TREE)
                self.assertLess(time.monotonic() - started, 3)
                self.assertTrue(browser.messages)

    @mock.patch.object(bidi, "COMMAND_SECONDS", 1)
    def test_a_command_without_an_answer_fails_within_the_bound_though_events_come(self):
        for reply in (silence, chatter):
            with self.subTest(reply.__name__):
                browser = self.start(reply)
                started = time.monotonic()
                with self.assertRaisesRegex(TimeoutException, "script.callFunction: Firefox did not "
                                            "answer within 1 s"):
                    browser.execute_script("return 1")
                self.assertLess(time.monotonic() - started, 1.5)


if __name__ == "__main__":
    unittest.main()
