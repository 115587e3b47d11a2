#!/usr/bin/env python3
"""make play-web: serves the browser build's site on 127.0.0.1 and prints
the address of the setup page. Any static web server does the same; this one
adds the WebAssembly MIME type, which older Pythons lack, and sends a file's
precompressed sibling (<file>.br or <file>.gz, which make web writes) to a
browser that takes that encoding, as nginx's brotli_static and gzip_static do.

    serve-web.py <site folder> [port]
"""
import functools
import http.server
import os
import sys


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    encodings = (("br", ".br"), ("gzip", ".gz"))

    def send_error(self, code, message=None, explain=None):
        # A path with no file gets the site's own page, as a host set up
        # for it would send it (nginx: error_page 404 /404.html).
        page = os.path.join(self.directory, "404.html")
        if code != 404 or not os.path.isfile(page):
            return super().send_error(code, message, explain)
        with open(page, "rb") as f:
            body = f.read()
        self.send_response(404)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def send_head(self):
        path = self.translate_path(self.path)
        accepted = [e.split(";")[0].strip() for e in self.headers.get("Accept-Encoding", "").split(",")]
        if os.path.isfile(path):
            for encoding, suffix in self.encodings:
                packed = path + suffix
                if encoding in accepted and os.path.isfile(packed) and \
                        os.path.getmtime(packed) >= os.path.getmtime(path):
                    body = open(packed, "rb")
                    self.send_response(200)
                    self.send_header("Content-Type", self.guess_type(path))
                    self.send_header("Content-Encoding", encoding)
                    self.send_header("Vary", "Accept-Encoding")
                    self.send_header("Content-Length", str(os.fstat(body.fileno()).st_size))
                    self.send_header("Cache-Control", "no-cache")
                    self.end_headers()
                    return body
        return super().send_head()


def main():
    folder = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8000
    handler = functools.partial(SiteHandler, directory=folder)
    SiteHandler.extensions_map[".wasm"] = "application/wasm"
    SiteHandler.extensions_map[".webmanifest"] = "application/manifest+json"
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    print(f"Kelvadro: http://127.0.0.1:{server.server_port}/index.html  (Ctrl+C stops the server)",
          flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
