"""Serves one folder over HTTP on 127.0.0.1 for the website table tests; prints the port first.

It stops when its stdin closes, and after LIFETIME seconds in any case.
"""

import functools
import http.server
import os
import sys
import threading

LIFETIME = 900  # seconds: longer than any test that starts it may run


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def stop_when_stdin_closes():
    sys.stdin.buffer.read()
    os._exit(0)


def main():
    threading.Thread(target=stop_when_stdin_closes, daemon=True).start()
    threading.Timer(LIFETIME, lambda: os._exit(0)).start()
    handler = functools.partial(Quiet, directory=sys.argv[1])
    with http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler) as server:
        print(server.server_address[1], flush=True)
        server.serve_forever()


if __name__ == "__main__":
    main()
