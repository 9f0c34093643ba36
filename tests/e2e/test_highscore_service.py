#!/usr/bin/python3
"""A record reaches the website with no keeper: the real game, Postfix, orbeline-scores and nginx.

The game fetches the empty website table from nginx, posts a new record
through Postfix, which hands the mail to orbeline-scores; the pages it writes
then show the record, and a second fetch by a fresh start of the game (with
its own journal of postings removed) finds the record on the website and no
longer offers it.
"""

import argparse
import contextlib
import os
import sys
import tempfile
import time

from hosted_service import MAILBOX, Nginx, Postfix, PostgresServer, Service
import test_highscore_round_trip as round_trip
from test_highscore_round_trip import ADDRESS, COUNTRY, PLAYER, post_new_record, record_not_offered_again, saved_game_with_record
from xsession import Display, check, report

REGULAR_PAGE = "beg_hsc.htm"
SKIPPED = 77


def fetched_copy(config):
    """The game keeps the last page it fetched in its data folder."""
    path = os.path.join(config, "data", "Tundrasoft", "orbeline", REGULAR_PAGE)
    return open(path, "rb").read() if os.path.exists(path) else b""


def recorded(service, timeout=20):
    """The keeper's list of the regular table, once it holds the record (or the timeout passed)."""
    deadline = time.time() + timeout
    while True:
        listing = service.run("list", "--mode", "regular").stdout
        if PLAYER in listing or time.time() >= deadline:
            return listing
        time.sleep(0.2)


def empty_site(service, nginx):
    rendered = service.run("render", "--pages", service.pages)
    check(rendered.returncode == 0, "service: render writes the pages of an empty database (%s)"
          % rendered.stderr.strip())
    status, page = nginx.get(REGULAR_PAGE)
    check(status == 200 and b"<!--poi-->" in page and PLAYER.encode() not in page,
          "nginx: serves the empty regular table (status %d)" % status)


def post_record(args, display, config, environment, nginx):
    if not post_new_record(args, display, config, environment, shot="service-website-empty"):
        return
    page = fetched_copy(config)
    requests = nginx.requests("/orbeline/" + REGULAR_PAGE)
    check(requests[:1] == [200] and b"<!--poi-->" in page, "website: the game fetched the table from nginx")
    check(len(requests) >= 2 and set(requests) == {200},
          "website: the table is fetched again once the posting was accepted (%s)" % requests)


def delivered(service, nginx, postfix):
    listing = recorded(service)
    check(PLAYER in listing and str(round_trip.RECORD) in listing and COUNTRY in listing,
          "service: Postfix delivered the mail and the record is in the database (%s)" % listing.strip())
    if PLAYER not in listing:
        print(postfix.log_text())
    status, page = nginx.get(REGULAR_PAGE)
    check(status == 200 and PLAYER.encode() in page and COUNTRY.encode() in page,
          "nginx: the regular page shows the record")
    check(ADDRESS.encode() not in page and ADDRESS.encode() not in service.page("reg_hsc.htm"),
          "service: the player's address is on no page")


def fetched_again(args, display, config, environment, nginx):
    journal = os.path.join(config, "data", "Tundrasoft", "orbeline", "posted.txt")
    if os.path.exists(journal):
        os.remove(journal)
    before = len(nginx.requests("/orbeline/" + REGULAR_PAGE))
    record_not_offered_again(args, display, config, environment, shot="service-website-again")
    check(nginx.requests("/orbeline/" + REGULAR_PAGE)[before:] == [200] and PLAYER.encode() in fetched_copy(config),
          "website: the second fetch shows the record on the website table")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--scores", required=True)
    parser.add_argument("--games", required=True)
    parser.add_argument("--screenshots", required=True)
    parser.add_argument("--postgresql", action="store_true", help="the tables in a PostgreSQL server of the test's own")
    args = parser.parse_args()
    if os.geteuid() != 0:
        print("skipped: Postfix and nginx of the test's own are started as root")
        return SKIPPED
    os.makedirs(args.screenshots, exist_ok=True)
    with tempfile.TemporaryDirectory() as work, contextlib.ExitStack() as running:
        os.chmod(work, 0o755)  # the service and nginx run as the service's user
        database = None
        if args.postgresql:
            server = PostgresServer(work)
            running.callback(server.close)
            if server.address is None:
                print("skipped: " + server.why)
                return SKIPPED
            database = server.address
        service = Service(args.scores, work, database)
        postfix = Postfix(work, service)
        running.callback(postfix.close)
        nginx = Nginx(work, service)
        running.callback(nginx.close)
        display = Display()
        running.callback(display.close)
        config = os.path.join(work, "config")
        saved_game_with_record(config, args.games)
        environment = {"ORBELINE_HIGHSCORE_SITE": nginx.site(),
                       "ORBELINE_SMTP_RELAY_HOST": "127.0.0.1:%d" % postfix.port,
                       "ORBELINE_HIGHSCORE_MAILBOX": MAILBOX}
        empty_site(service, nginx)
        post_record(args, display, config, environment, nginx)
        delivered(service, nginx, postfix)
        fetched_again(args, display, config, environment, nginx)
    return report()


if __name__ == "__main__":
    sys.exit(main())
