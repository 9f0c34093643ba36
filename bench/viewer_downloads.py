#!/usr/bin/python3
"""What a visitor of the viewer downloads and waits for, in headless Chromium behind the example nginx site.

usage: bench/viewer_downloads.py BUILD

Prints, for a phone (3 device pixels a pixel), a tablet (2) and a desktop (1), each fetching only the pictures
of its size: the bytes that came over the wire (nginx
compresses the text and the core, as the example site does) to the first board drawn, and after the whole
replay was played; the time from navigation to the first board drawn beside the time to the plain highscore
page's load; and the time the viewer takes to step to the last move of a 500-move replay. It also prints the
viewer's files as they lie and gzipped, and the pictures of each size together. With the core's module built
the replays are real games (tests/e2e/played_games.cpp: a whole game of the greedy random player, and a long
game of 500 moves); without it they are the tests' stand-in core's (tests/web/fake_core.js), which the figures
then name.
"""

import gzip
import os
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "web"))
import test_viewer_in_browser as viewer_test  # noqa: E402
from devtools import Browser, chromium  # noqa: E402
from hosted_service import Nginx  # noqa: E402

ROUNDS = 5


def files_at_rest(viewer):
    names = open(os.path.join(viewer, "manifest.txt")).read().split()
    sizes = {}
    for name in names:
        data = open(os.path.join(viewer, name), "rb").read()
        group = name if not name.startswith("pictures/") else "pictures %s" % (
            "3x" if name.endswith("_3x.png") else "2x" if name.endswith("_2x.png") else "1x")
        raw, packed = sizes.get(group, (0, 0))
        sizes[group] = (raw + len(data), packed + len(gzip.compress(data, 9, mtime=0)))
    print("the viewer's files (bytes as they lie, gzipped):")
    for group, (raw, packed) in sorted(sizes.items()):
        print("  %-22s %9d %9d" % (group, raw, packed))


def downloaded(browser):
    """The bytes of every response of the page so far, as they came over the wire."""
    return sum(event["encodedDataLength"] for event in browser.events("Network.loadingFinished"))


def picture_sizes(browser):
    """The sizes of the pictures the page fetched: 1x, 2x, 3x."""
    urls = [event["response"]["url"] for event in browser.events("Network.responseReceived")
            if "/pictures/" in event["response"]["url"]]
    return sorted({"3x" if url.endswith("_3x.png") else "2x" if url.endswith("_2x.png") else "1x" for url in urls})


def measure(browser, base, link, size):
    browser.resize(size)
    browser.open("about:blank")
    browser.call("Network.clearBrowserCache")
    browser.forget_events()
    browser.call("Network.setExtraHTTPHeaders", headers={"Accept-Encoding": "gzip"})
    browser.open(base + link, "document.getElementById('viewer').dataset.state === 'ready'")
    browser.wait_for("performance.getEntriesByName('orbeline-board-drawn').length > 0")
    first = downloaded(browser)
    drawn = browser.evaluate("performance.getEntriesByName('orbeline-board-drawn')[0].startTime")
    browser.key(" ", "Space", 32)
    browser.wait_for("document.getElementById('viewer').dataset.move === '1'", 30)
    browser.key(" ", "Space", 32)
    one_move = downloaded(browser)
    browser.evaluate("document.getElementById('speed').value = '5'; "
                     "document.getElementById('speed').dispatchEvent(new Event('change')); true")
    browser.key(" ", "Space", 32)
    browser.wait_for("document.getElementById('viewer').dataset.move === "
                     "document.getElementById('move-count').textContent", 120)
    return first, one_move, downloaded(browser), drawn


def page_load(browser, base, size):
    browser.resize(size)
    browser.open("about:blank")
    browser.call("Network.clearBrowserCache")
    browser.open(base + "beg_hsc.htm")
    return browser.evaluate("performance.getEntriesByType('navigation')[0].loadEventEnd")


def step_to_end(browser, base, link):
    browser.open("about:blank")
    browser.open(base + link, "document.getElementById('viewer').dataset.state === 'ready'")
    times = []
    for _ in range(ROUNDS):
        times.append(browser.evaluate("""(() => {
          document.dispatchEvent(new KeyboardEvent('keydown', { key: 'Home' }));
          const started = performance.now();
          document.dispatchEvent(new KeyboardEvent('keydown', { key: 'End' }));
          return performance.now() - started; })()"""))
    return statistics.median(times)


# The real games: one to watch whole, one of 500 moves to step through.
REAL_GAMES = {30: "regular:greedy:1", 500: "regular:moves:500"}


def real_game_site(build, viewer, folder, moves):
    """A site whose one row is a real game, and the row's watch link."""
    done = subprocess.run([os.path.join(build, "tests", "e2e", "orbeline_played_games"), folder, REAL_GAMES[moves]],
                          capture_output=True, text=True, timeout=120, check=True)
    name, mode, score = done.stdout.split()
    pages, links = viewer_test.real_site(os.path.join(build, "orbeline-scores"), folder, "site",
                                         [(os.path.join(folder, name), mode, int(score))])
    return pages, "watch.html#" + links["Game 1"]


def core_times(browser, link):
    """How long the core takes to open the replay (every position played) and to give its last move's frames."""
    return browser.evaluate("""(async () => {
      const bytes = new Uint8Array(await (await fetch('replays/%s.replay')).arrayBuffer());
      const core = await OrbelineCore();
      let started = performance.now();
      const game = core.Replay.open(bytes);
      const opened = performance.now() - started;
      started = performance.now();
      game.frameCount(game.moveCount());
      const frames = performance.now() - started;
      game.delete();
      return [opened, frames];
    })()""" % link.split("#", 1)[1].split("/")[0])


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    viewer = os.path.join(build, "viewer")
    files_at_rest(viewer)
    program = chromium()
    if not program or not os.path.exists("/usr/sbin/nginx"):
        print("skipped: the browser figures need chromium and nginx")
        return 0
    real = not viewer_test.core_files(viewer)
    print("core: %s" % ("the game's own" if real else "the tests' stand-in (the game's core is not built yet)"))
    with tempfile.TemporaryDirectory() as work:
        os.chmod(work, 0o755)
        results = {}
        for moves in (30, 500):
            folder = os.path.join(work, str(moves))
            os.makedirs(folder)
            os.chmod(folder, 0o755)
            if real:
                pages, link = real_game_site(build, viewer, folder, moves)
            else:
                pages, links = viewer_test.fake_site(os.path.join(build, "orbeline-scores"), viewer, folder, moves)
                link = links["Ann &amp; &lt;Bo&gt;"]
            nginx = Nginx(folder, viewer_test.Folder(pages))
            browser = Browser(program, folder)
            try:
                base = "http://%s" % nginx.site()
                if moves == 30:
                    for size in ("phone", "tablet", "desktop"):
                        first, one_move, played, drawn = measure(browser, base, link, size)
                        loaded = statistics.median(page_load(browser, base, size) for _ in range(ROUNDS))
                        print("%-8s to the first board %7d bytes; its first move played %7d; the whole replay played "
                              "%7d bytes (pictures %s)" % (size, first, one_move, played,
                                                           "+".join(picture_sizes(browser))))
                        print("%-8s first board drawn %.0f ms after navigation; the highscore page loaded in %.0f ms"
                              % (size, drawn, loaded))
                else:
                    browser.open(base + link, "document.getElementById('viewer').dataset.state === 'ready'")
                    print("the long replay has %s moves" % browser.evaluate(
                        "document.getElementById('move-count').textContent"))
                    results["step"] = step_to_end(browser, base, link)
                    print("stepping to the last of 500 moves: %.2f ms (median of %d)" % (results["step"], ROUNDS))
                    if real:
                        print("the core: opening the 500-move replay %.1f ms, the frames of its last move %.1f ms"
                              % tuple(core_times(browser, link)))
            finally:
                browser.close()
                nginx.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
