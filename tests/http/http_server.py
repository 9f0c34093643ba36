"""A small web server for the HTTP client tests.

Binds 127.0.0.1 on a free port, prints the port on the first line of stdout
and serves canned answers by path until it is killed.
"""

import http.server
import socketserver
import sys
import time
from urllib.parse import urlsplit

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

HUGE_PAGE_BYTES = 2 * 1024 * 1024
HUGE_CHUNK = b"x" * (64 * 1024)


class Handler(http.server.BaseHTTPRequestHandler):
    # HTTP/1.0: a body without Content-Length ends when the connection closes.
    protocol_version = "HTTP/1.0"

    def log_message(self, *args):
        pass

    def do_GET(self):
        parts = urlsplit(self.path)
        route = ROUTES.get(parts.path)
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
}


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


def main():
    server = Server(("127.0.0.1", 0), Handler)
    print(server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
