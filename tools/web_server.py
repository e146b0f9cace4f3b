#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Cradlewick developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Serves a built site as a static host does: each file with its type, and where the build left
a .br or .gz beside it and the browser accepts that encoding, the compressed file with
Content-Encoding (Vary: Accept-Encoding on every file that has one). The page and the service
worker go out with Cache-Control: no-cache, so that no cache holds them unchecked: the page
names its build's files, and a stale one would ask for another build's.
Usage: web_server.py FOLDER [PORT]"""
import functools
import http.server
import os
import sys

ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted(header):
    """The encodings a request's Accept-Encoding allows (q=0 refuses one)."""
    names = set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        if params.replace(" ", "") not in ("q=0", "q=0.0", "q=0.00", "q=0.000"):
            names.add(name.strip().lower())
    return names


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
                      ".webp": "image/webp", ".js": "text/javascript"}

    def end_headers(self):
        name = self.path.split("?")[0].split("#")[0]
        if name.endswith("/") or name.endswith(".html") or name.endswith("/sw.js"):
            self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        variants = [(name, path + ext) for name, ext in ENCODINGS if os.path.isfile(path + ext)]
        if not variants or not os.path.isfile(path):
            return super().send_head()
        allowed = accepted(self.headers.get("Accept-Encoding"))
        encoding, chosen = next(((n, f) for n, f in variants if n in allowed), (None, path))
        body = open(chosen, "rb")
        stat = os.fstat(body.fileno())
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("Last-Modified", self.date_time_string(stat.st_mtime))
        self.end_headers()
        return body


if __name__ == "__main__":
    folder = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8000
    http.server.test(functools.partial(Handler, directory=folder), port=port, bind="127.0.0.1")
