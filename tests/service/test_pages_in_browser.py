#!/usr/bin/python3
"""The pages of orbeline-scores opened in a real browser: headless Chromium.

The real program records posting mails whose names and countries are markup
and script, and writes both pages. In the browser's DOM each page holds its
nine rows with every name and country as text, and nothing a name carries
runs: the title stays, and no element comes from a name. The same page with
the names pasted in raw shows that the browser here does run such names, so
their absence means something. At a phone's and a desktop's size the page
scrolls not sideways, the points are right-aligned and every replay and
watch link is on screen; the screenshots are kept for a person to look at.
"""

import argparse
import contextlib
import html
import json
import os
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
from html.parser import HTMLParser

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from xsession import check, report  # noqa: E402

SKIPPED = 77
SIZES = {"phone": (390, 844), "desktop": (1280, 800)}
# The markup a name would run if the page let it: each changes the title or
# adds an element.
SCRIPT_NAME = "<script>document.title='pwned'</script>"
IMAGE_NAME = "<img src=x onerror=document.title=7>"
SVG_COUNTRY = "<svg onload=document.title=8>"
REGULAR = [  # (points, name, country), one mail; the last one is not among the nine best
    (9120, SCRIPT_NAME, "Norway"),
    (8800, IMAGE_NAME, SVG_COUNTRY),
    (7400, "<script>alert(1)</script>", "Peru"),
    (6510, "Maximiliana-Aurelia-Konstantinopolitanaa", "United Kingdom of Great Britain and Northern Ireland"),
    (5000, "Zo\u00eb \u00c5ngstr\u00f6m", "C\u00f4te d'Ivoire"),
    (4210, "Tom & \"Jerry\"", "A&B"),
    (980, "Bo", "Chile"),
    (75, "Cy", "--> <!--"),
    (3, "Di", ""),
    (2, "Ed", "Peru"),
]
DIFFICULT = [(1234, "Ann", "Norway"), (15, "<b>Bold</b>", "Peru")]
VERIFIED = ("Maximiliana-Aurelia-Konstantinopolitanaa", "Bo", "Ann")
PLACEHOLDER = ("0", "-", "-")
VOID_ELEMENTS = ("meta", "link", "img", "br", "hr", "input", "source", "wbr")
# A page of the test's own that shows a page in a frame of a screen's size and
# says what its layout came to. (Without a frame, a headless window is never
# narrower than 500 pixels while it dumps its DOM.)
MEASURE = """<!DOCTYPE html><html lang="en"><head><title>measure</title></head><body>
<iframe id="shown" src="%s" style="width: %dpx; height: %dpx; border: 0"></iframe><pre id="measure"></pre><script>
document.getElementById('shown').addEventListener('load', () => {
  const page = document.getElementById('shown').contentDocument;
  const cells = [...page.querySelectorAll('tbody td:first-child, thead th:first-child')];
  const links = [...page.querySelectorAll('tbody a')].map(a => a.getBoundingClientRect());
  document.getElementById('measure').textContent = JSON.stringify({
    page_width: page.documentElement.scrollWidth, view_width: page.defaultView.innerWidth,
    points_aligned: cells.map(c => getComputedStyle(c).textAlign),
    links: links.map(r => [r.left, r.right, r.width, r.height])});
});
</script></body></html>"""


def mail(regular, entries):
    mode = "regular" if regular else "difficult"
    subject = "regular" if regular else "diffcult"
    lines = ["Return-Path: <ann@example.org>", "From: ann@example.org", "To: scores@example.org",
             "Subject: %s Orbeline 2.1 highscore" % subject, "Mime-Version: 1.0",
             "Content-Type: text/plain; charset=\"utf-8\"", "Content-Transfer-Encoding: 8bit",
             "Date: Mon, 06 May 2024 12:00:00 +0200", "", "%s mode highscore" % mode, "Version: 2.51",
             "Color Depth: 24", "_" * 34, "ann@example.org"]
    lines += ["%d points  by %s from %s" % entry for entry in entries]
    return ("\r\n".join(lines) + "\r\n").encode("utf-8")


class Dom(HTMLParser):
    """What a dumped DOM holds: the title, the rows of the table's body as cell texts and links, and how many
    elements of each kind."""

    def __init__(self, text):
        super().__init__(convert_charrefs=True)
        self.title = ""
        self.rows = []
        self.links = []
        self.elements = {}
        self.measured = ""
        self._open = []
        self.feed(text)

    def handle_starttag(self, tag, attrs):
        self.elements[tag] = self.elements.get(tag, 0) + 1
        if tag not in VOID_ELEMENTS:
            self._open.append(tag)
        if tag == "tr" and "tbody" in self._open:
            self.rows.append([])
            self.links.append([])
        elif tag == "td" and self.rows:
            self.rows[-1].append("")
        elif tag == "a" and self.rows:
            self.links[-1].append(dict(attrs).get("href", ""))

    def handle_endtag(self, tag):
        if tag in self._open:
            del self._open[len(self._open) - 1 - self._open[::-1].index(tag):]

    def handle_data(self, data):
        if self._open[-1:] == ["title"]:
            self.title += data
        elif self._open[-1:] == ["pre"]:
            self.measured += data
        elif "td" in self._open and self.rows and self.rows[-1]:
            self.rows[-1][-1] += data


class Browser:
    """Headless Chromium with a profile of its own, which is removed afterwards."""

    def __init__(self, program, work):
        self.program = program
        self.profile = tempfile.mkdtemp(dir=work, prefix="chromium-")

    def run(self, url, *options, size=SIZES["desktop"]):
        """Its output; the browser and every process it started are killed after a minute."""
        command = [self.program, "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
                   "--disable-background-networking", "--disable-component-update", "--hide-scrollbars",
                   "--user-data-dir=" + self.profile, "--window-size=%d,%d" % size, *options, url]
        with subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                              start_new_session=True) as browser:
            try:
                output, errors = browser.communicate(timeout=60)
            except subprocess.TimeoutExpired:
                os.killpg(browser.pid, signal.SIGKILL)
                output, errors = browser.communicate()
                errors += "\nkilled after a minute"
        return subprocess.CompletedProcess(command, browser.returncode, output, errors)

    def dom(self, path, *options):
        result = self.run("file://" + path, "--dump-dom", *options)
        if result.returncode != 0:
            print(result.stderr)
        return Dom(result.stdout)

    def screenshot(self, path, picture, size):
        self.run("file://" + path, "--screenshot=" + picture, size=size)
        return os.path.exists(picture)


def shown_rows(entries):
    """The nine rows a page shows of a mail's entries: best first, then placeholders."""
    best = sorted(entries, key=lambda entry: -entry[0])[:9]
    return [(str(points), name, country) for points, name, country in best] + [PLACEHOLDER] * (9 - len(best))


def recorded_site(program, work):
    """Both pages written by the real program from the mails it recorded; some entries have a kept replay."""
    database = os.path.join(work, "scores.db")
    pages = os.path.join(work, "pages")
    os.makedirs(pages)

    def run(command, data=b""):
        result = subprocess.run([program, command, "--database", database, "--pages", pages], input=data,
                                capture_output=True, timeout=60)
        check(result.returncode == 0, "orbeline-scores %s succeeds (%s)" % (command, result.stderr.decode().strip()))

    run("ingest", mail(True, REGULAR))
    run("ingest", mail(False, DIFFICULT))
    # Verified rows show their link: their replays are kept as a checked posting keeps them.
    with contextlib.closing(sqlite3.connect(database)) as connection, connection:
        for name in VERIFIED:
            connection.execute("UPDATE entries SET replay = ? WHERE name = ?", (b"orbeline-replay 1\n", name))
    run("render")
    return pages


def check_dom(browser, path, label, entries, heading):
    dom = browser.dom(path)
    check(dom.title == heading, "%s: the title is still %r (%r)" % (label, heading, dom.title))
    check(len(dom.rows) == 9, "%s: the DOM holds nine rows (%d)" % (label, len(dom.rows)))
    expected = shown_rows(entries)
    for k, (row, want) in enumerate(zip(dom.rows, expected)):
        check([cell.strip() for cell in row[:3]] == list(want), "%s: row %d reads %r as text (%r)"
              % (label, k + 1, want, row[:3]))
        links = dom.links[k]
        verified = want[1] in VERIFIED
        files = [link.split("#", 1)[0] for link in links]
        check(len(links) == 2 * int(verified) and all(os.path.exists(os.path.join(os.path.dirname(path), file))
                                                      for file in files)
              and all(link.startswith("watch.html#") for link in links[1:]),
              "%s: row %d %s (%r)" % (label, k + 1, "links its replay and the viewer" if verified else "links nothing",
                                      links))
    injected = {tag: dom.elements.get(tag, 0) for tag in ("script", "img", "svg", "b")}
    check(not any(injected.values()), "%s: no element comes from a name or country (%r)" % (label, injected))


def check_raw_names_would_run(browser, path, work):
    """The page with the names and country that change the title pasted in raw: this browser runs them. (An
    alert would hold a headless browser until it is killed.)"""
    raw = os.path.join(work, "raw.htm")
    text = open(path, encoding="utf-8").read()
    for value in (SCRIPT_NAME, IMAGE_NAME, SVG_COUNTRY):
        text = text.replace(html.escape(value, quote=True).replace("&#x27;", "&#39;"), value)
    open(raw, "w", encoding="utf-8").write(text)
    dom = browser.dom(raw)
    check(dom.title in ("pwned", "7", "8") and dom.elements.get("img", 0) > 0,
          "control: names pasted in raw would run here (title %r, %d img)" % (dom.title, dom.elements.get("img", 0)))


def check_layout(browser, path, label, screenshots):
    for size_name, size in SIZES.items():
        where = "%s at %s size %dx%d" % (label, size_name, *size)
        measure = os.path.join(os.path.dirname(path), "measure-%s-%s.htm" % (label, size_name))
        open(measure, "w", encoding="utf-8").write(MEASURE % (os.path.basename(path), *size))
        # The frame's page is another file, which the measuring page may read only with leave.
        raw = browser.dom(measure, "--allow-file-access-from-files").measured
        layout = json.loads(raw) if raw else {}
        check(layout.get("view_width") == size[0] and layout.get("page_width", size[0] + 1) <= size[0],
              "%s: no sideways scrolling (page %s px wide)" % (where, layout.get("page_width")))
        check(layout.get("points_aligned") and set(layout["points_aligned"]) == {"right"},
              "%s: the points are right-aligned (%r)" % (where, layout.get("points_aligned")))
        check(all(width > 0 and height > 0 and left >= 0 and right <= size[0]
                  for left, right, width, height in layout.get("links", [])),
              "%s: every replay link is on screen (%r)" % (where, layout.get("links")))
        picture = os.path.join(screenshots, "highscore-page-%s-%s.png" % (label, size_name))
        if os.path.exists(picture):
            os.remove(picture)
        check(browser.screenshot(path, picture, size), "%s: screenshot %s" % (where, picture))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--screenshots", required=True)
    args = parser.parse_args()
    chromium = shutil.which("chromium")
    if not chromium:
        print("skipped: chromium is not installed (scripts/packages.sh --test installs it)")
        return SKIPPED
    os.makedirs(args.screenshots, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        pages = recorded_site(args.program, work)
        browser = Browser(chromium, work)
        regular = os.path.join(pages, "beg_hsc.htm")
        difficult = os.path.join(pages, "reg_hsc.htm")
        check_dom(browser, regular, "regular", REGULAR, "Orbeline highscores: regular mode")
        check_dom(browser, difficult, "difficult", DIFFICULT, "Orbeline highscores: difficult mode")
        check_raw_names_would_run(browser, regular, work)
        check_layout(browser, regular, "regular", args.screenshots)
        check_layout(browser, difficult, "difficult", args.screenshots)
    return report()


if __name__ == "__main__":
    sys.exit(main())
