"""A build folder served on a free port of 127.0.0.1, as a static host
serves the page, until a check takes the network away (go_offline)."""

import contextlib
import functools
import http.server
import socket
import struct
import threading


def reset(connection):
    """Makes the connection's close a reset, as a network that is gone
    leaves a browser's request: an error, never an answer."""
    connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, format, *args):
        pass

    # A request line too long to read (414) leaves no path.
    def log_request(self, code="-", size="-"):
        self.server.requested.append((getattr(self, "path", ""), int(code)))

    # A connection the browser opened before the network went, and sends its
    # request on only now.
    def parse_request(self):
        if self.server.offline:
            reset(self.connection)
            self.close_connection = True
            return False
        return super().parse_request()


class Server(http.server.ThreadingHTTPServer):
    """Lists the path and status of each request in `requested`."""

    def __init__(self, folder):
        super().__init__(("127.0.0.1", 0), functools.partial(QuietHandler, directory=str(folder)))
        self.requested = []
        self.offline = False

    def go_offline(self):
        """From now on every request fails as without a network, in every
        engine alike. The server keeps its port rather than closing it: a
        closed port may be taken by another test's server at once, and a
        connection the browser had opened before would still be answered."""
        self.offline = True

    def verify_request(self, request, client_address):
        if self.offline:
            reset(request)
        return not self.offline


@contextlib.contextmanager
def served(folder):
    """Serves `folder` on a free port of 127.0.0.1; yields the base address and
    the Server."""
    server = Server(folder)
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        yield f"http://127.0.0.1:{server.server_address[1]}/", server
    finally:
        server.shutdown()
        server.server_close()
