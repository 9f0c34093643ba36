#!/usr/bin/python3
"""The website's viewer in headless Chromium, served by nginx from the example site on 127.0.0.1.

orbeline-scores renders a site whose verified rows link the viewer; nginx serves it with the example's headers,
the strict Content-Security-Policy among them. With --part viewer the viewer runs on a stand-in for the game's
core (fake_core.js, which makes up the game a replay file names): it opens the move the address names, steps and
plays on the keys and follows with the address, shows the row's name, points and country as text, refuses an address
that names no replay, a missing file, a file too large, a damaged replay and one whose points differ from its
row, each with a clear message and nothing played, and breaks the policy nowhere (the control page with an
inline script shows the listener hears a violation). Screenshots at a phone's and a desktop's size, at the start,
with a ball travelling and at the end, go to build/screenshots/viewer-*.png.

With --part core the real core (orbeline-core.js and .wasm, built into the viewer) plays twenty whole games of the
project's players, both modes, among them rows, jokers, dynamite and extra balls: after the first, the middle and
the last move the viewer shows the board, preview and score `orbeline --check-replay FILE --at N` prints, opened
at that move by the address; a damaged replay, points that differ, a missing file and an address out of replays/
are refused with nothing played; no policy is broken; screenshots at the start, with a ball travelling and at the
end go to build/screenshots/core-*.png. It skips, naming what is missing, when the core's module was not built.
"""

import argparse
import contextlib
import json
import os
import re
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import urllib.error
import urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
sys.path.insert(0, os.path.join(HERE, "..", "service"))
from devtools import Browser, chromium  # noqa: E402
from hosted_service import Nginx  # noqa: E402
from test_pages_in_browser import mail  # noqa: E402
from xsession import check, report  # noqa: E402

SKIPPED = 77
POLICY = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'"
# The rows of the fake site: name, country, the points of the row and of its replay (None: a damaged file).
ROWS = [("Ann & <Bo>", "C\u00f4te d'Ivoire", 75, 75), ("Cy", "Peru", 60, None), ("Di", "Chile", 50, 40)]


def fake_replay(moves, score):
    """A replay file for the stand-in core, which makes up a game of that many moves ending with that score."""
    return json.dumps({"mode": "regular", "score": score, "moves": moves}).encode()


def core_position(browser, move):
    """What the page's core says of the position after a move of the replay the viewer shows."""
    return browser.evaluate("""(async () => {
      const link = 'replays/' + location.hash.slice(1).split('/')[0] + '.replay';
      const bytes = new Uint8Array(await (await fetch(link)).arrayBuffer());
      const game = (await OrbelineCore()).Replay.open(bytes);
      return { board: game.boardAfter(%d), preview: game.previewAfter(%d), score: String(game.scoreAfter(%d)) };
    })()""" % (move, move, move))


def watch_links(page):
    """The name of each verified row of a page and its watch link, as the page's rows give them."""
    lines = page.decode("utf-8").split("\n")
    marker = lines.index("<!-- first row -->")
    links = {}
    for k in range(9):
        cells, end = lines[marker + 2 + 3 * k], lines[marker + 3 + 3 * k]
        name = re.search(r"<!--nam-->(.*?)</TD>", cells).group(1)
        link = re.search(r'<a href="(watch\.html#[^"]+)">', end)
        if link:
            links[name] = link.group(1)
    return links


def fake_site(scores, viewer, work, moves=6, core=None):
    """The pages orbeline-scores renders for ROWS, their replays the fake core's games of that many moves, the
    fake core in place of the real one (unless `core` names the real one's folder); and the watch link of each
    row by name."""
    database = os.path.join(work, "scores.db")
    pages = os.path.join(work, "pages")
    os.makedirs(pages)
    entries = [(points, name, country) for name, country, points, _ in ROWS]
    run = lambda command, data=b"": subprocess.run([scores, command, "--database", database, "--pages", pages],
                                                   input=data, capture_output=True, timeout=60)
    check(run("ingest", mail(True, entries)).returncode == 0, "orbeline-scores records the fake site's rows")
    with contextlib.closing(sqlite3.connect(database)) as connection, connection:
        for name, _, _, replay_points in ROWS:
            replay = b"no replay at all" if replay_points is None else fake_replay(moves, replay_points)
            connection.execute("UPDATE entries SET replay = ? WHERE name = ?", (replay, name))
    rendered = run("render")
    check(rendered.returncode == 0, "orbeline-scores renders the site (%s)" % rendered.stderr.decode().strip())
    if core is None:
        shutil.copy(os.path.join(HERE, "fake_core.js"), os.path.join(pages, "orbeline-core.js"))
    with open(os.path.join(pages, "probe.wasm"), "wb") as probe:
        probe.write(b"\0asm\1\0\0\0")
    with open(os.path.join(pages, "replays", "regular-77.replay"), "wb") as large:
        large.write(b"x" * (128 * 1024 + 1))
    for root, folders, files in os.walk(pages):
        for name in folders + files:
            os.chmod(os.path.join(root, name), 0o755 if name in folders else 0o644)
    page = open(os.path.join(pages, "beg_hsc.htm"), "rb").read()
    return pages, watch_links(page)


class Folder:
    """What the example's nginx site serves: a folder of pages."""

    def __init__(self, pages):
        self.pages = pages


def check_headers(nginx):
    """The example site: the viewer under the strict policy, the core's module as WebAssembly."""
    def headers(name):
        with urllib.request.urlopen("http://%s%s" % (nginx.site(), name), timeout=5) as answer:
            return answer.headers
    viewer = headers("watch.html")
    check(viewer.get("Content-Security-Policy") == POLICY,
          "the viewer is served under %r (%r)" % (POLICY, viewer.get("Content-Security-Policy")))
    check(viewer.get("Content-Type", "").startswith("text/html"), "the viewer is HTML (%s)" % viewer.get("Content-Type"))
    check(headers("probe.wasm").get("Content-Type") == "application/wasm", "a .wasm file is served as application/wasm")
    check(headers("watch.js").get("Content-Type", "").startswith("text/javascript"), "the script is JavaScript")
    check(headers("pictures/red0005_2x.png").get("Content-Type") == "image/png", "a picture is a PNG")
    check(headers("replays/regular-1.replay").get("Content-Type", "").startswith("text/plain"),
          "a replay is still plain text")


def check_core_headers(nginx):
    """The real viewer under the strict policy, its core as JavaScript and WebAssembly."""
    for name, kind in (("watch.html", "text/html"), ("orbeline-core.js", "text/javascript"),
                       ("orbeline-core.wasm", "application/wasm")):
        with urllib.request.urlopen("http://%s%s" % (nginx.site(), name), timeout=5) as answer:
            check(answer.headers.get("Content-Type", "").startswith(kind), "%s is served as %s (%s)"
                  % (name, kind, answer.headers.get("Content-Type")))
            if name == "watch.html":
                check(answer.headers.get("Content-Security-Policy") == POLICY, "the viewer is served under %r" % POLICY)


def shown(browser):
    """What the viewer keeps for the tests, and what it says."""
    return browser.evaluate("""(() => {
      const v = document.getElementById('viewer');
      const problem = document.getElementById('problem');
      return { state: v.dataset.state, move: v.dataset.move, board: v.dataset.board, preview: v.dataset.preview,
        score: v.dataset.score, frame: v.dataset.frame, hash: location.hash, viewerShown: !v.hidden,
        problem: problem.hidden ? '' : problem.textContent,
        entry: ['entry-name', 'entry-points', 'entry-country'].map((id) => document.getElementById(id).textContent),
        canvas: [document.getElementById('board').width, document.getElementById('board').clientWidth],
        pageWidth: document.documentElement.scrollWidth, viewWidth: window.innerWidth };
    })()""")


VIOLATIONS = []


def opened(browser, url):
    """The viewer loaded anew at that address, once it is ready or has refused; what its listener heard of the
    policy is kept."""
    browser.open("about:blank")
    browser.open(url)
    browser.wait_for("document.getElementById('viewer').dataset.state !== 'loading'")
    VIOLATIONS.extend(browser.violations())
    return shown(browser)


def check_position(browser, state, move, label):
    want = core_position(browser, move)
    check(state["move"] == str(move) and len(state["board"]) == 81 and state["board"] == want["board"]
          and state["preview"] == want["preview"] and state["score"] == want["score"],
          "%s: the viewer shows move %d as the core has it (%r)" % (label, move, state))


def check_control(browser, base, pages):
    """A page with an inline script in the viewer's place, under its policy: the script is refused and the
    listener hears it, so a silent listener means something."""
    viewer = os.path.join(pages, "watch.html")
    kept = open(viewer, "rb").read()
    with open(viewer, "w") as control:
        control.write("<!DOCTYPE html><html lang=\"en\"><head><title>control</title></head><body>"
                      "<script>document.title = 'ran';</script></body></html>\n")
    browser.open(base + "watch.html")
    heard = browser.violations()
    check(len(heard) > 0 and browser.evaluate("document.title") != "ran",
          "control: an inline script under the policy is refused, and the listener hears it (%r)" % heard)
    with open(viewer, "wb") as restored:
        restored.write(kept)


def check_viewer(browser, base, links, screenshots):
    name, country, points, _ = ROWS[0]
    link = links[name.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")]
    fragment = link.split("#", 1)[1]
    for size in ("phone", "desktop"):
        browser.resize(size)
        state = opened(browser, base + link)
        check(state["state"] == "ready", "%s: the viewer opens %s (%r)" % (size, link, state["problem"]))
        check_position(browser, state, 0, "%s, at the start" % size)
        check(state["entry"] == [name, str(points), country], "%s: the row's name, points and country are text (%r)"
              % (size, state["entry"]))
        check(state["pageWidth"] <= state["viewWidth"], "%s: no sideways scrolling (%d of %d)"
              % (size, state["pageWidth"], state["viewWidth"]))
        backing, css = state["canvas"]
        scale = 3 if size == "phone" else 1
        check(backing % 361 == 0 and css % 361 == 0 and backing == css * scale,
              "%s: the board is drawn at a whole factor, for the screen's pixels (%d for %d)" % (size, backing, css))
        browser.screenshot(os.path.join(screenshots, "viewer-%s-start.png" % size))
        browser.key(" ", "Space", 32)
        travelling = browser.wait_for("/^1:[3-5]$/.test(document.getElementById('viewer').dataset.frame)", 10)
        browser.key(" ", "Space", 32)
        frame = shown(browser)["frame"]
        check(bool(travelling) and re.match(r"^1:[3-6]$", frame or ""),
              "%s: Space plays and pauses with the ball on its way (frame %r)" % (size, frame))
        browser.screenshot(os.path.join(screenshots, "viewer-%s-moving.png" % size))
        browser.key("End", "End", 35)
        check_position(browser, shown(browser), 6, "%s, End" % size)
        browser.screenshot(os.path.join(screenshots, "viewer-%s-end.png" % size))

    state = opened(browser, base + "watch.html#%s/move-2" % fragment)
    check_position(browser, state, 2, "the address's move")
    for key, code, number, move in (("ArrowRight", "ArrowRight", 39, 3), ("ArrowRight", "ArrowRight", 39, 4),
                                    ("ArrowLeft", "ArrowLeft", 37, 3), ("Home", "Home", 36, 0),
                                    ("End", "End", 35, 6)):
        browser.key(key, code, number)
        check_position(browser, shown(browser), move, key)
        hash_now = browser.wait_for("location.hash === '#%s/move-%d' && location.hash" % (fragment, move), 3)
        check(hash_now == "#%s/move-%d" % (fragment, move), "%s: the address follows (%r)" % (key, hash_now))
    for button, move in (("first", 0), ("forward", 1), ("forward", 2), ("back", 1), ("last", 6), ("first", 0)):
        browser.evaluate("document.getElementById('%s').click(); true" % button)
        check_position(browser, shown(browser), move, "the button %s" % button)
    browser.evaluate("document.getElementById('move-wanted').value = '5'; "
                     "document.getElementById('go').requestSubmit(); true")
    check_position(browser, shown(browser), 5, "Go to move 5")
    state = opened(browser, base + "watch.html#%s/move-99" % fragment)
    check_position(browser, state, 6, "a move beyond the last")


def check_refusals(browser, base, links):
    cy, di = links["Cy"], links["Di"]
    cases = [
        ("no fragment", "watch.html", "names no replay"),
        ("a path out of replays/", "watch.html#../../etc/passwd", "names no replay"),
        ("a move and a path", "watch.html#regular-1/../../beg_hsc", "names no replay"),
        ("another folder", "watch.html#replays/regular-1", "names no replay"),
        ("another host", "watch.html#//example.org/regular-1", "names no replay"),
        ("a file not there", "watch.html#regular-999", "replays/regular-999.replay is not on this website"),
        ("a file too large", "watch.html#regular-77", "larger than 128 KiB"),
        ("a damaged replay", cy, "does not check: it is no replay file"),
        ("points that differ", di, "ends with 40 points, but its row shows 50"),
    ]
    for label, address, message in cases:
        state = opened(browser, base + address)
        check(state["state"] == "refused" and message in state["problem"] and not state["viewerShown"]
              and state["move"] == "", "%s: %r, and nothing plays (%r)" % (label, message, state["problem"]))


def core_files(viewer):
    names = open(os.path.join(viewer, "manifest.txt")).read().split()
    return [name for name in ("orbeline-core.js", "orbeline-core.wasm") if name not in names]


def check_replay_at(program, replay, move):
    """What `orbeline --check-replay FILE --at N` prints of the position after move N: the board's 81 characters,
    the preview's 3 and the score, read from the lines "board" and the nine rows after it, "preview XYZ" and
    "score N"."""
    done = subprocess.run([program, "--check-replay", replay, "--at", str(move)], capture_output=True, text=True,
                          timeout=60)
    lines = done.stdout.splitlines()
    board = "".join(lines[lines.index("board") + 1:lines.index("board") + 10]) if "board" in lines else None
    fields = dict(line.split(" ", 1) for line in lines if " " in line)
    return {"board": board, "preview": fields.get("preview"), "score": fields.get("score")}


def compare_with_check_replay(browser, base, program, replays):
    """For each game: the viewer's board, preview and score after the first, the middle and the last move equal
    what the desktop's core prints for the same file and move."""
    for link, replay, moves in replays:
        for move in sorted({1, moves // 2, moves}):
            state = opened(browser, base + "watch.html#%s/move-%d" % (link, move))
            want = check_replay_at(program, replay, move)
            check(state["state"] == "ready" and state["move"] == str(move)
                  and (state["board"], state["preview"], state["score"])
                  == (want["board"], want["preview"], want["score"]),
                  "%s move %d: the browser's core shows what the desktop's prints (%r, %r)" % (link, move, state, want))


# Whole games of the greedy random player (tests/e2e/played_games.cpp), by mode and seed: scores above 0, and
# among them jokers, dynamite bars and games past 50 points (extra balls), which the test asserts.
GAMES = [("regular", seed) for seed in (1, 3, 5, 7, 9, 11, 13, 15, 17, 23)] + \
        [("difficult", seed) for seed in (1, 2, 3, 5, 6, 10, 11, 12, 14, 20)]
# Games per mode on one site: the pages hold nine rows, two of them kept for the refusals.
GAMES_PER_SITE = 7


def played_games(games_program, folder):
    """The games as replay files: (path, mode, score) each."""
    done = subprocess.run([games_program, folder] + ["%s:greedy:%d" % game for game in GAMES], capture_output=True,
                          text=True, timeout=120)
    check(done.returncode == 0, "the player writes its games (%s)" % done.stderr.strip())
    games = []
    for line in done.stdout.splitlines():
        name, mode, score = line.split()
        games.append((os.path.join(folder, name), mode, int(score)))
    return games


def real_site(scores, work, label, games, refusals=False):
    """A site orbeline-scores renders with the real viewer: a row for each game with its points and its replay
    (and, with `refusals`, a row whose replay is damaged and one whose points differ from its replay); the
    watch link of each game, and of the refused rows by name."""
    database = os.path.join(work, label + ".db")
    pages = os.path.join(work, label)
    os.makedirs(pages)
    run = lambda command, data=b"": subprocess.run([scores, command, "--database", database, "--pages", pages],
                                                   input=data, capture_output=True, timeout=60)
    replays = {}
    for regular in (True, False):
        mode = "regular" if regular else "difficult"
        rows = [(score, "Game %d" % (k + 1), "Peru") for k, (path, played_mode, score) in enumerate(games)
                if played_mode == mode]
        for k, (path, played_mode, score) in enumerate(games):
            if played_mode == mode:
                replays["Game %d" % (k + 1)] = open(path, "rb").read()
        if refusals and regular:
            first = open(games[0][0], "rb").read()
            damaged = bytearray(first)
            damaged[len(damaged) // 2] ^= 0x01
            replays["Damaged"] = bytes(damaged)
            replays["Other points"] = first
            rows += [(games[0][2] + 1, "Damaged", "Chile"), (games[0][2] + 5, "Other points", "Chile")]
        if rows:
            check(run("ingest", mail(regular, rows)).returncode == 0, "%s: the %s rows are recorded" % (label, mode))
    with contextlib.closing(sqlite3.connect(database)) as connection, connection:
        for name, replay in replays.items():
            connection.execute("UPDATE entries SET replay = ? WHERE name = ?", (replay, name))
    rendered = run("render")
    check(rendered.returncode == 0, "%s: orbeline-scores renders the site (%s)" % (label, rendered.stderr.decode()))
    for root, folders, files in os.walk(pages):
        for name in folders + files:
            os.chmod(os.path.join(root, name), 0o755 if name in folders else 0o644)
    links = {}
    for page in ("beg_hsc.htm", "reg_hsc.htm"):
        for name, link in watch_links(open(os.path.join(pages, page), "rb").read()).items():
            links[name] = link.split("#", 1)[1]
    return pages, links


def features(browser, base, fragment):
    """What the browser's core says a game holds: jokers, dynamite, rows, a drop of more than three balls."""
    state = opened(browser, base + "watch.html#" + fragment)
    check(state["state"] == "ready", "%s: the viewer opens the game (%r)" % (fragment, state["problem"]))
    return browser.evaluate("""(async () => {
      const bytes = new Uint8Array(await (await fetch('replays/%s.replay')).arrayBuffer());
      const game = (await OrbelineCore()).Replay.open(bytes);
      const balls = (n) => [...game.boardAfter(n)].filter((c) => c !== '0').length;
      const seen = { joker: false, dynamite: false, rows: false, extra: false, moves: game.moveCount() };
      for (let n = 0; n <= game.moveCount(); ++n) {
        seen.joker = seen.joker || game.boardAfter(n).includes('J') || game.previewAfter(n).includes('J');
        seen.dynamite = seen.dynamite || game.boardAfter(n).includes('D') || game.previewAfter(n).includes('D');
        if (n > 0) {
          seen.rows = seen.rows || game.scoreAfter(n) > game.scoreAfter(n - 1);
          seen.extra = seen.extra || balls(n) - balls(n - 1) > 3;
        }
      }
      game.delete();
      return seen;
    })()""" % fragment.split("/")[0])


def check_real_screens(browser, base, fragment, moves, screenshots):
    """The real core's game at a phone's and a desktop's size: the start, a ball on its way, the end."""
    for size in ("phone", "desktop"):
        browser.resize(size)
        state = opened(browser, base + "watch.html#" + fragment)
        check(state["state"] == "ready" and state["move"] == "0", "%s: the real core's game opens (%r)"
              % (size, state["problem"]))
        check(state["pageWidth"] <= state["viewWidth"], "%s: no sideways scrolling" % size)
        browser.screenshot(os.path.join(screenshots, "core-%s-start.png" % size))
        browser.key(" ", "Space", 32)
        travelling = browser.wait_for("/^1:[5-6]$/.test(document.getElementById('viewer').dataset.frame)", 10)
        browser.key(" ", "Space", 32)
        check(bool(travelling), "%s: the first move plays on the real core's frames" % size)
        browser.screenshot(os.path.join(screenshots, "core-%s-moving.png" % size))
        browser.key("End", "End", 35)
        check(shown(browser)["move"] == str(moves), "%s: End shows the last move" % size)
        browser.screenshot(os.path.join(screenshots, "core-%s-end.png" % size))


def check_real_core(browser, program, screenshots, sites):
    """Every game's first, middle and last move against the desktop's core, what the games hold, the refusals."""
    held = {"joker": 0, "dynamite": 0, "rows": 0, "extra": 0}
    modes = set()
    compared = 0
    for site, links, games in sites:
        for k, (path, mode, _) in enumerate(games):
            fragment = links.get("Game %d" % (k + 1))
            check(fragment is not None, "%s: the row of game %d links the viewer" % (site, k + 1))
            if fragment is None:
                continue
            seen = features(browser, site, fragment)
            for name in held:
                held[name] += 1 if seen[name] else 0
            modes.add(mode)
            compare_with_check_replay(browser, site, program, [(fragment.split("/")[0], path, seen["moves"])])
            compared += 1
    check(compared == len(GAMES) and modes == {"regular", "difficult"}, "twenty games of both modes are compared "
          "(%d, %r)" % (compared, sorted(modes)))
    check(all(held.values()), "the games hold rows, jokers, dynamite and extra balls (%r)" % held)
    site, links, games = sites[0]
    check_real_screens(browser, site, links["Game 1"], features(browser, site, links["Game 1"])["moves"], screenshots)
    errors = browser.errors()
    check(not errors, "the real core's viewer logs no error (%r)" % errors)
    first = links["Game 1"].split("/")[0]
    cases = [
        ("a damaged replay", "watch.html#" + links["Damaged"], "does not check: damaged:"),
        ("points that differ", "watch.html#" + links["Other points"], "points, but its row shows"),
        ("a file not there", "watch.html#regular-999", "replays/regular-999.replay is not on this website"),
        ("a path out of replays/", "watch.html#../../etc/passwd", "names no replay"),
        ("a move and a path", "watch.html#%s/../../beg_hsc" % first, "names no replay"),
    ]
    for label, address, message in cases:
        state = opened(browser, site + address)
        check(state["state"] == "refused" and message in state["problem"] and not state["viewerShown"]
              and state["move"] == "", "real core, %s: %r, and nothing plays (%r)" % (label, message, state["problem"]))


def run_core_part(args, program):
    """The real core on the sites of twenty games."""
    with tempfile.TemporaryDirectory() as work, contextlib.ExitStack() as running:
        os.chmod(work, 0o755)  # nginx's workers run as the service's user
        folder = os.path.join(work, "games")
        os.makedirs(folder)
        games = played_games(args.games, folder)
        check(len(games) == len(GAMES) and all(score > 0 for _, _, score in games),
              "the player's games all score (%r)" % [score for _, _, score in games])
        by_mode = {mode: [game for game in games if game[1] == mode] for mode in ("regular", "difficult")}
        batches = []
        for start in range(0, len(GAMES), GAMES_PER_SITE):
            batch = by_mode["regular"][start:start + GAMES_PER_SITE] + \
                by_mode["difficult"][start:start + GAMES_PER_SITE]
            if batch:
                batches.append(batch)
        sites = []
        browser = Browser(program, work)
        running.callback(browser.close)
        for number, batch in enumerate(batches):
            pages, links = real_site(args.scores, work, "site%d" % number, batch, refusals=number == 0)
            served = os.path.join(work, "served%d" % number)
            os.makedirs(served)
            os.chmod(served, 0o755)
            nginx = Nginx(served, Folder(pages))
            running.callback(nginx.close)
            if number == 0:
                check_core_headers(nginx)
            sites.append(("http://%s" % nginx.site(), links, batch))
        browser.forget_events()
        check_real_core(browser, args.program, args.screenshots, sites)
        VIOLATIONS.extend(browser.violations())
        check(not VIOLATIONS, "the real core's viewer breaks the policy nowhere (%r)" % VIOLATIONS)
    return report()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--scores", required=True)
    parser.add_argument("--viewer", required=True)
    parser.add_argument("--screenshots", required=True)
    parser.add_argument("--part", choices=("viewer", "core"), default="viewer")
    parser.add_argument("--program")
    parser.add_argument("--games")
    args = parser.parse_args()
    program = chromium()
    missing = [name for name, found in (("chromium", program), ("nginx", shutil.which("nginx", path="/usr/sbin")))
               if not found]
    if missing:
        print("skipped: %s not installed (scripts/packages.sh --test installs it)" % " and ".join(missing))
        return SKIPPED
    if args.part == "core" and core_files(args.viewer):
        print("skipped: the viewer has no %s yet" % " and ".join(core_files(args.viewer)))
        return SKIPPED
    os.makedirs(args.screenshots, exist_ok=True)
    if args.part == "core":
        return run_core_part(args, program)
    with tempfile.TemporaryDirectory() as work, contextlib.ExitStack() as running:
        os.chmod(work, 0o755)  # nginx's workers run as the service's user
        pages, links = fake_site(args.scores, args.viewer, work)
        check(sorted(links) == sorted(["Ann &amp; &lt;Bo&gt;", "Cy", "Di"]), "every verified row links the viewer (%r)"
              % links)
        nginx = Nginx(work, Folder(pages))
        running.callback(nginx.close)
        check_headers(nginx)
        browser = Browser(program, work)
        running.callback(browser.close)
        base = "http://%s" % nginx.site()
        check_control(browser, base, pages)
        browser.forget_events()
        check_viewer(browser, base, links, args.screenshots)
        check_refusals(browser, base, links)
        VIOLATIONS.extend(browser.violations())
        check(not VIOLATIONS, "the viewer breaks the policy nowhere (%r)" % VIOLATIONS)
    return report()


if __name__ == "__main__":
    sys.exit(main())
