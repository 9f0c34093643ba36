#!/usr/bin/python3
"""A kill at any moment of an ingest never leaves the pages showing what the database does not hold.

The real orbeline-scores records a posting mail and is killed with SIGKILL:
once at each system call that writes, syncs or renames (strace stops it as it
enters the call), then at timed moments spread over the whole ingest. After
each kill the pages must equal a fresh render of the database, or still be the
pages from before the mail, which the next render then brings up to date; and
every replay a shown page links must be in place, whole. With --postgresql the
tables are in a PostgreSQL server of the test's own, and each kill starts from
a copy of the prepared database made from it as a template.
"""

import argparse
import contextlib
import os
import random
import re
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from hosted_service import PostgresServer  # noqa: E402
from xsession import check, report  # noqa: E402

PAGES = ("beg_hsc.htm", "reg_hsc.htm")
REPLAY_LINK = re.compile(rb'<a href="(replays/[a-z]+-([0-9]+)\.replay)">')
# The replay the prepared entry gains; any bytes, the service stores what was verified.
REPLAY = b"orbeline-replay 1\nscore 500\n"
# The calls through which an ingest changes what is on disk, and each
# statement it sends to a PostgreSQL server, the commit among them.
SYSCALLS = ("write", "pwrite64", "fsync", "fdatasync", "rename", "renameat", "renameat2", "linkat", "sendto")


def mail(name, points):
    lines = ["Return-Path: <ann@example.org>", "From: ann@example.org", "To: scores@example.org",
             "Subject: regular Orbeline 2.1 highscore", "Mime-Version: 1.0",
             "Content-Type: text/plain; charset=\"iso-8859-1\"", "Date: Mon, 06 May 2024 12:00:00 +0200", "",
             "regular mode highscore", "Version: 2.51", "Color Depth: 24", "_" * 34, "ann@example.org",
             "%d points  by %s from Norway" % (points, name)]
    return ("\r\n".join(lines) + "\r\n").encode("latin-1")


class SqliteTables:
    """The tables in an SQLite file in the site's folder, copied with the folder."""

    def __init__(self, folder):
        self.file = os.path.join(folder, "scores.db")
        self.address = self.file

    def give_replay(self, name, replay):
        with contextlib.closing(sqlite3.connect(self.file)) as database, database:
            database.execute("UPDATE entries SET replay = ? WHERE name = ?", (replay, name))

    def replay_of(self, number):
        """The kept replay of the entry, or None."""
        with contextlib.closing(sqlite3.connect(self.file)) as database:
            kept = database.execute("SELECT replay FROM entries WHERE id = ?", (number,)).fetchone()
        return kept[0] if kept else None

    def copy(self, folder):
        return SqliteTables(folder)


class PostgresqlTables:
    """The tables in a database of the test's PostgreSQL server; a copy is a new database made from it."""

    def __init__(self, server, name):
        self.server, self.name = server, name
        self.address = server.address_of(name)

    @staticmethod
    def created(server, name, template="template1"):
        """A new database of that name, a copy of the template; one of that name before is dropped."""
        server.sql("DROP DATABASE IF EXISTS %s WITH (FORCE)" % name,
                   "CREATE DATABASE %s TEMPLATE %s" % (name, template))
        return PostgresqlTables(server, name)

    def give_replay(self, name, replay):
        self.server.sql("UPDATE entries SET replay = '\\x%s' WHERE name = '%s'" % (replay.hex(), name),
                        database=self.name)

    def replay_of(self, number):
        rows = self.server.sql("SELECT encode(replay, 'hex') FROM entries WHERE id = %d" % number,
                               database=self.name)
        return bytes.fromhex(rows[0]) if rows else None

    def copy(self, folder):
        return PostgresqlTables.created(self.server, os.path.basename(folder), template=self.name)


class Site:
    """The tables and the pages, in a folder that can be copied to start each kill from the same state."""

    def __init__(self, program, folder, tables):
        self.program = program
        self.folder = folder
        self.tables = tables
        self.pages = os.path.join(folder, "pages")
        os.makedirs(self.pages, exist_ok=True)

    def command(self, *arguments, pages=None):
        return [self.program, *arguments, "--database", self.tables.address, "--pages", pages or self.pages,
                "--wait", "5"]

    def run(self, *arguments, data=b"", pages=None):
        return subprocess.run(self.command(*arguments, pages=pages), input=data, capture_output=True, timeout=60)

    def shown(self, pages=None):
        folder = pages or self.pages
        return tuple(open(os.path.join(folder, page), "rb").read() for page in PAGES)

    def fresh_render(self):
        """The pages a render of the database as it now stands writes, elsewhere."""
        elsewhere = os.path.join(self.folder, "fresh")
        shutil.rmtree(elsewhere, ignore_errors=True)
        os.makedirs(elsewhere)
        result = self.run("render", pages=elsewhere)
        return self.shown(elsewhere) if result.returncode == 0 else None


def prepared(program, work, tables):
    """A site that holds one entry and shows it, unverified; the database has
    since gained its replay, so the next ingest writes the replay file and a
    page that links it."""
    site = Site(program, os.path.join(work, "prepared"), tables)
    check(site.run("ingest", data=mail("Base", 500)).returncode == 0, "the first mail is recorded")
    tables.give_replay("Base", REPLAY)
    return site


def check_links(site, label):
    """Every replay a shown page links is in place and whole."""
    for page in site.shown():
        for link, number in REPLAY_LINK.findall(page):
            path = os.path.join(site.pages, link.decode())
            kept = site.tables.replay_of(int(number))
            shown = open(path, "rb").read() if os.path.exists(path) else None
            check(kept is not None and shown == kept, "%s: the linked %s is in place" % (label, link.decode()))


def copy_of(prepared_site, work, label):
    folder = os.path.join(work, label)
    shutil.rmtree(folder, ignore_errors=True)
    shutil.copytree(prepared_site.folder, folder)
    return Site(prepared_site.program, folder, prepared_site.tables.copy(folder))


def judge(site, before, label):
    """After a kill: the pages are the database's, or the old ones until the next render; never ahead."""
    check_links(site, label)
    shown, fresh = site.shown(), site.fresh_render()
    if fresh is None:
        check(False, "%s: the database can be read after the kill" % label)
        return
    if shown == fresh:
        return "current"
    check(shown == before, "%s: the pages show the database or the pages before the mail, nothing else" % label)
    if shown != before:
        return "ahead"
    rendered = site.run("render")
    check(rendered.returncode == 0 and site.shown() == fresh,
          "%s: the next render brings the pages up to the database" % label)
    check_links(site, "%s, then a render" % label)
    return "behind"


def calls_of_one_ingest(site, work):
    """How often an uninterrupted ingest enters each call, as strace counts them."""
    trace = os.path.join(work, "trace")
    command = ["strace", "-qq", "-o", trace, "-e", "trace=" + ",".join(SYSCALLS)] + site.command("ingest")
    result = subprocess.run(command, input=mail("Traced", 600), capture_output=True, timeout=60)
    if result.returncode != 0:
        return None
    counts = {}
    for line in open(trace):
        name = line.split("(")[0].strip()
        if name in SYSCALLS:
            counts[name] = counts.get(name, 0) + 1
    return counts


def kill_at_every_call(prepared_site, work):
    counts = calls_of_one_ingest(copy_of(prepared_site, work, "count"), work)
    if counts is None:
        print("skip strace is not allowed to trace here; only the timed kills run")
        return
    check(sum(counts.values()) > 5, "an ingest writes, syncs and renames (%s)" % counts)
    outcomes = {}
    for name, total in sorted(counts.items()):
        for k in range(1, total + 1):
            label = "kill entering %s #%d" % (name, k)
            site = copy_of(prepared_site, work, "kill")
            before = site.shown()
            command = ["strace", "-qq", "-o", "/dev/null", "-e", "trace=" + name,
                       "-e", "inject=%s:signal=KILL:when=%d" % (name, k)] + site.command("ingest")
            subprocess.run(command, input=mail("Killed", 700), capture_output=True, timeout=60)
            outcome = judge(site, before, label)
            outcomes[outcome] = outcomes.get(outcome, 0) + 1
    print("     kills at system calls: %s" % outcomes)
    check(outcomes.get("ahead", 0) == 0, "no kill at a system call left the pages ahead of the database")


def kill_at_timed_moments(prepared_site, work, rounds):
    """SIGKILL after a random delay within the time an ingest takes."""
    site = copy_of(prepared_site, work, "timing")
    started = time.time()
    site.run("ingest", data=mail("Timed", 650))
    duration = time.time() - started
    outcomes = {}
    generator = random.Random(71)
    for round_number in range(rounds):
        site = copy_of(prepared_site, work, "timed")
        before = site.shown()
        process = subprocess.Popen(site.command("ingest"), stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        process.stdin.write(mail("Killed", 700))
        process.stdin.close()
        time.sleep(generator.uniform(0, duration * 1.2))
        process.kill()
        process.wait()
        outcome = judge(site, before, "timed kill %d" % round_number)
        outcomes[outcome] = outcomes.get(outcome, 0) + 1
    print("     timed kills over %.0f ms: %s" % (duration * 1000, outcomes))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--rounds", type=int, default=60)
    parser.add_argument("--postgresql", action="store_true", help="the tables in a PostgreSQL server of the test's own")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as work, contextlib.ExitStack() as running:
        tables = SqliteTables(os.path.join(work, "prepared"))
        if args.postgresql:
            server = PostgresServer(work)
            running.callback(server.close)
            if server.address is None:
                print("skipped: " + server.why)
                return 77
            tables = PostgresqlTables.created(server, "prepared")
        site = prepared(args.program, work, tables)
        kill_at_every_call(site, work)
        kill_at_timed_moments(site, work, args.rounds)
    return report()


if __name__ == "__main__":
    sys.exit(main())
