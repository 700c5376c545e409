"""A build folder served on a free port of 127.0.0.1, as a static host
serves the page."""

import contextlib
import functools
import http.server
import threading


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
