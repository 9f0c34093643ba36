"""A small web server for the HTTP client tests, well-behaved and not.

Binds 127.0.0.1 on a free port, prints the port on the first line of stdout
and serves canned answers by path. It stops when its stdin closes, and after
LIFETIME seconds in any case, so it never outlives the test that started it.
Among the answers are the faults a client must not believe: a body cut short
of its Content-Length, a connection reset in the middle of the body, a
chunked body without its last chunk, a body without any length, redirects to
another host or port and a redirect loop.

usage: http_server.py [FOLDER]

With a FOLDER its files are served under /new/, and the highscore pages of
/moved_permanently/ answer 301 to the page of that name there.
"""

import http.server
import os
import socket
import socketserver
import struct
import sys
import threading
import time
from urllib.parse import urlsplit

LIFETIME = 900  # seconds: longer than any test that starts it may run

BEGINNER_PAGE = (
    b"<html><head><title>Beginner table</title></head>\r\n"
    b"<body><table>\r\n"
    b"<tr><td>1</td><td>Ada</td><td>4711</td></tr>\r\n"
    b"<tr><td>2</td><td>Bert</td><td>815</td></tr>\r\n"
    b"</table></body></html>\r\n"
)

REGULAR_PAGE = (
    b"<html><head><title>Regular table</title></head>\n"
    b"<body><table>\n"
    b"<tr><td>1</td><td>Clara</td><td>12345</td></tr>\n"
    b"</table></body></html>\n"
)

NEW_FOLDER = "/new/"  # where the files of the server's folder are served
HUGE_PAGE_BYTES = 2 * 1024 * 1024
HUGE_CHUNK = b"x" * (64 * 1024)


class Handler(http.server.BaseHTTPRequestHandler):
    # HTTP/1.0: a body without Content-Length ends when the connection closes.
    protocol_version = "HTTP/1.0"

    def log_message(self, *args):
        pass

    def do_GET(self):
        parts = urlsplit(self.path)
        if parts.path.startswith(NEW_FOLDER) and self.server.folder:
            self.send_file(parts.path[len(NEW_FOLDER):])
            return
        route = ROUTES.get(parts.path)
        # A folder named after an answer serves it as both highscore pages:
        # "/reset/beg_hsc.htm" is answered as "/reset.htm".
        folder, _, page = parts.path.rpartition("/")
        if route is None and page in ("beg_hsc.htm", "reg_hsc.htm"):
            route = ROUTES.get(folder + ".htm")
        if route is None:
            self.send_page(404, b"<html>unknown</html>\n", phrase="No Such Page")
            return
        try:
            route(self, parts.query)
        except (BrokenPipeError, ConnectionResetError):
            pass

    def send_page(self, status, body, phrase=None, extra_headers=()):
        self.send_response(status, phrase)
        self.send_header("Content-Type", "text/html")
        for name, value in extra_headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def send_file(self, name):
        """A file of the server's folder, never one outside it."""
        folder = os.path.realpath(self.server.folder)
        path = os.path.realpath(os.path.join(folder, name))
        if os.path.commonpath([folder, path]) != folder or not os.path.isfile(path):
            self.send_page(404, b"<html>unknown</html>\n", phrase="No Such Page")
            return
        with open(path, "rb") as file:
            self.send_page(200, file.read())

    def beginner(self, _query):
        self.send_page(200, BEGINNER_PAGE,
                       extra_headers=[("X-Order-A", "1"), ("X-Order-B", "2"), ("X-Order-C", "3")])

    def regular(self, _query):
        self.send_page(200, REGULAR_PAGE)

    def missing(self, _query):
        self.send_page(404, b"<html>no table here</html>\n", phrase="No Such Table")

    def empty(self, _query):
        self.send_page(200, b"")

    def no_content(self, _query):
        self.send_response(204)
        self.end_headers()

    def huge(self, _query):
        self.send_response(200)
        self.send_header("Content-Type", "text/html")
        self.end_headers()
        for _ in range(HUGE_PAGE_BYTES // len(HUGE_CHUNK)):
            self.wfile.write(HUGE_CHUNK)
            self.wfile.flush()

    def slow(self, _query):
        self.send_response(200)
        self.send_header("Content-Type", "text/html")
        self.end_headers()
        self.wfile.write(b"<html>the rest comes much later\n")
        self.wfile.flush()
        time.sleep(30)
        self.wfile.write(b"</html>\n")

    def late(self, _query):
        time.sleep(0.3)
        self.send_page(200, BEGINNER_PAGE)

    def echo_query(self, query):
        self.send_page(200, query.encode("ascii"))

    def echo_request(self, _query):
        lines = [self.command + " " + self.path]
        lines += [name + ": " + value for name, value in self.headers.items()]
        self.send_page(200, ("\n".join(lines) + "\n").encode("latin-1"))

    def moved(self, _query):
        self.send_response(302)
        self.send_header("Location", "/beg_hsc.htm")
        self.send_header("Content-Length", "0")
        self.end_headers()

    def raw(self, head, *parts, pause=0.0):
        """Writes the answer as given, part by part, and ends the connection after it."""
        self.close_connection = True
        self.wfile.write(head)
        for part in parts:
            self.wfile.write(part)
            self.wfile.flush()
            time.sleep(pause)

    def cut_short(self, _query):
        self.raw(b"HTTP/1.1 200 OK\r\nContent-Length: %d\r\n\r\n" % (len(BEGINNER_PAGE) + 100), BEGINNER_PAGE)

    def reset(self, _query):
        half = len(BEGINNER_PAGE) // 2
        self.raw(b"HTTP/1.1 200 OK\r\nContent-Length: %d\r\n\r\n" % len(BEGINNER_PAGE), BEGINNER_PAGE[:half],
                 pause=0.2)
        # No lingering: the close sends a reset instead of the end of the stream.
        self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
        self.connection.close()

    def chunked(self, _query):
        third = len(BEGINNER_PAGE) // 3
        pieces = [BEGINNER_PAGE[:third], BEGINNER_PAGE[third:2 * third], BEGINNER_PAGE[2 * third:]]
        chunks = [b"%x;note=x\r\n%s\r\n" % (len(piece), piece) for piece in pieces]
        self.raw(b"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n", *chunks, b"0\r\nX-Trailer: 1\r\n\r\n",
                 pause=0.05)

    def chunked_cut(self, _query):
        half = len(BEGINNER_PAGE) // 2
        self.raw(b"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n",
                 b"%x\r\n%s\r\n" % (half, BEGINNER_PAGE[:half]))

    def no_length(self, _query):
        self.raw(b"HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n", BEGINNER_PAGE)

    def not_http(self, _query):
        self.raw(b"SSH-2.0-OpenSSH\r\n\r\n", BEGINNER_PAGE)

    def redirect(self, location):
        self.send_response(302)
        self.send_header("Location", location)
        self.send_header("Content-Length", "0")
        self.end_headers()

    def elsewhere(self, _query):
        self.redirect("http://localhost:%d/beg_hsc.htm" % self.server.server_address[1])

    def other_port(self, query):
        self.redirect("http://127.0.0.1:%s/beg_hsc.htm" % query)

    def hops(self, query):
        """?n: n redirects on this server, then the beginner page."""
        left = int(query or "0")
        if left == 0:
            self.beginner("")
        else:
            self.redirect("/hops.htm?%d" % (left - 1))

    def moved_permanently(self, _query):
        """The highscore page asked for, moved for good into the server's folder."""
        page = urlsplit(self.path).path.rpartition("/")[2]
        self.send_response(301)
        self.send_header("Location", NEW_FOLDER + page)
        self.send_header("Content-Length", "0")
        self.end_headers()

    def moved_to_ftp(self, _query):
        self.send_response(302)
        self.send_header("Location", "ftp://127.0.0.1/beg_hsc.htm")
        self.send_header("Content-Length", "0")
        self.end_headers()


ROUTES = {
    "/beg_hsc.htm": Handler.beginner,
    "/reg_hsc.htm": Handler.regular,
    "/missing.htm": Handler.missing,
    "/empty.htm": Handler.empty,
    "/nothing.htm": Handler.no_content,
    "/huge.htm": Handler.huge,
    "/slow.htm": Handler.slow,
    "/late.htm": Handler.late,
    "/tables/echo_query.htm": Handler.echo_query,
    "/echo_request.htm": Handler.echo_request,
    "/moved.htm": Handler.moved,
    "/moved_to_ftp.htm": Handler.moved_to_ftp,
    "/cut_short.htm": Handler.cut_short,
    "/reset.htm": Handler.reset,
    "/chunked.htm": Handler.chunked,
    "/chunked_cut.htm": Handler.chunked_cut,
    "/no_length.htm": Handler.no_length,
    "/not_http.htm": Handler.not_http,
    "/elsewhere.htm": Handler.elsewhere,
    "/other_port.htm": Handler.other_port,
    "/hops.htm": Handler.hops,
    "/moved_permanently.htm": Handler.moved_permanently,
}


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        pass  # a connection this server reset on purpose


def stop_when_stdin_closes():
    sys.stdin.buffer.read()
    os._exit(0)


def main():
    threading.Thread(target=stop_when_stdin_closes, daemon=True).start()
    threading.Timer(LIFETIME, lambda: os._exit(0)).start()
    server = Server(("127.0.0.1", 0), Handler)
    server.folder = sys.argv[1] if len(sys.argv) > 1 else None
    print(server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
