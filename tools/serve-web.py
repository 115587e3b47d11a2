#!/usr/bin/env python3
"""make play-web: serves the browser build's site on 127.0.0.1 and prints
the address of the setup page. Any static web server does the same; this one
only adds the WebAssembly MIME type, which older Pythons lack.

    serve-web.py <site folder> [port]
"""
import functools
import http.server
import sys


def main():
    folder = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8000
    handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=folder)
    handler.func.extensions_map[".wasm"] = "application/wasm"
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    print(f"Kelvadro: http://127.0.0.1:{server.server_port}/index.html  (Ctrl+C stops the server)",
          flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
