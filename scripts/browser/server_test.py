#!/usr/bin/python3
"""The page's test server (pagetest/server.py) once a check has taken the
network away: no request gets an answer, neither on a connection opened
after that nor on one the browser had opened before, and no other server
can take its port.

    server_test.py
"""

import pathlib
import socket
import sys
import tempfile
import threading
import time
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from pagetest.server import served  # noqa: E402

REQUEST = b"GET /index.html HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"


def answer(connect):
    """What the server sends back to REQUEST on the connection that
    `connect` returns; b"" when it refuses, closes or resets the connection
    without a word."""
    received = b""
    try:
        connection = connect()
        connection.sendall(REQUEST)
        while data := connection.recv(1 << 16):
            received += data
    except (ConnectionRefusedError, ConnectionResetError, BrokenPipeError):
        pass
    return received


class OfflineTest(unittest.TestCase):
    def setUp(self):
        folder = self.enterContext(tempfile.TemporaryDirectory())
        pathlib.Path(folder, "index.html").write_text("<title>Seite</title>")
        address, self.server = self.enterContext(served(folder))
        self.port = int(address.rstrip("/").rsplit(":", 1)[1])

    def connect(self):
        return self.enterContext(socket.create_connection(("127.0.0.1", self.port), timeout=10))

    def test_online_the_page_is_served(self):
        self.assertIn(b"<title>Seite</title>", answer(self.connect))
        self.assertEqual(self.server.requested, [("/index.html", 200)])

    def connect_and_wait_for_the_handler(self):
        """A connection the server has taken and waits on for a request, as
        one a browser opens ahead of its requests."""
        threads = threading.active_count()
        connection = self.connect()
        deadline = time.monotonic() + 10
        while threading.active_count() == threads and time.monotonic() < deadline:
            time.sleep(0.01)
        return connection

    def test_offline_no_request_is_answered_on_an_old_or_a_new_connection(self):
        opened_before = self.connect_and_wait_for_the_handler()
        self.server.go_offline()
        self.assertEqual(answer(lambda: opened_before), b"")
        self.assertEqual(answer(self.connect), b"")
        self.assertEqual(self.server.requested, [])

    def test_offline_the_port_stays_taken(self):
        self.server.go_offline()
        with socket.socket() as other:
            other.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
            with self.assertRaises(OSError):
                other.bind(("127.0.0.1", self.port))


if __name__ == "__main__":
    unittest.main()
