#!/usr/bin/python3
"""Serves a folder on 127.0.0.1 as docs/web-server.md asks of a web server:
the page's MIME types, gzip for what shrinks (when the browser accepts it),
and `Cache-Control: no-cache` beside `Last-Modified`, so a browser keeps the
files but asks again. scripts/serve-web.sh starts it for `make run-web`.

    static-server.py FOLDER PORT
"""

import functools
import gzip
import http.server
import io
import os
import sys
from email.utils import parsedate_to_datetime

TYPES = {
    ".wasm": "application/wasm",
    ".js": "text/javascript",
    ".css": "text/css",
    ".html": "text/html; charset=utf-8",
    ".webmanifest": "application/manifest+json",
}
COMPRESSED = {".wasm", ".js", ".css", ".html", ".webmanifest"}


@functools.lru_cache(maxsize=64)
def compressed(path, modified):
    """The file at `path` as gzip, kept while its time of change is `modified`."""
    with open(path, "rb") as file:
        return gzip.compress(file.read(), 9)


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path) and self.path.split("?")[0].endswith("/"):
            path = os.path.join(path, "index.html")
        extension = os.path.splitext(path)[1]
        accepted = "gzip" in self.headers.get("Accept-Encoding", "")
        if extension not in COMPRESSED or not accepted or not os.path.isfile(path):
            return super().send_head()
        modified = os.stat(path).st_mtime
        if self.unchanged_since_asked(modified):
            self.send_response(304)
            self.send_header("Vary", "Accept-Encoding")
            self.end_headers()
            return None
        body = compressed(path, modified)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Last-Modified", self.date_time_string(int(modified)))
        self.end_headers()
        return io.BytesIO(body)

    def unchanged_since_asked(self, modified):
        """Whether the browser's copy is still the file, by its If-Modified-Since."""
        since = self.headers.get("If-Modified-Since")
        try:
            return since is not None and parsedate_to_datetime(since).timestamp() >= int(modified)
        except (TypeError, ValueError):
            return False

    def log_message(self, format, *args):
        pass


def main():
    folder, port = sys.argv[1], int(sys.argv[2])
    handler = functools.partial(Handler, directory=folder)
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
