#!/usr/bin/python3
"""The replays kept with the hall of fame, made wrong by hand, in the real program under Xvfb.

Ann and Bo hold the first two places of the regular table, each with the replay of a game played to their points.
Then one thing is made wrong at a time: the two files' names swapped in the index, one file named for both, a
replay that is a symbolic link to the other entry's file or to a file outside the folder, a difficult game in a
regular entry's place, a FIFO in a replay's place or in the place of the game's record, an index grown too large or
of a version to come. Each time the program starts at once; the highscores window's Watch plays Ann's game only when
the file given to her is hers (the watch window's title names her points), and anything else is told once, naming
the file. No replay file is removed for it, and the index written at the close lists only what belongs.

With the hall of fame's folder read-only, a game that enters the table is told as a replay that could not be
saved, naming that folder's file, never the settings file, which holds the entry; once the folder may be written
again, the next start writes the replay the save could not.

Last, the website's page moved for good (301 to /new/beg_hsc.htm): Watch on its verified row fetches the replay from
beside the page the redirect led to, and plays it.
"""

import argparse
import base64
import os
import shutil
import subprocess
import sys
import tempfile
import time
import uuid

from test_highscore_round_trip import click, click_post_button
from xsession import Display, check, report, settings_of, store_hall_of_fame, store_settings, stored_text, wait_exit

MAIN = "Orbeline 2.51"
BOX = "Orbeline"
HIGHSCORES = "Regular Game Mode Highscores"
NAME_DIALOG = "Please enter your full name or a nickname"
GAME_OVER = " "
WATCH_BUTTON = (232 + 36, 288 + 16)  # the middle of Watch, in the highscores window
HEADER = "orbeline-hall-of-fame-replays 1\n"
HERE = os.path.dirname(os.path.abspath(__file__))
NOBODY = ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"]


class Games:
    """Replay files of played games: Ann's and Bo's regular games, and a difficult one."""

    def __init__(self, args, work):
        self.folder = os.path.join(work, "games")
        os.makedirs(self.folder)
        made = subprocess.run([args.games, self.folder, "regular:120", "regular:40", "difficult:30"],
                              capture_output=True, text=True, check=True).stdout.split("\n")
        self.files, self.points = [], []
        for line in filter(None, made):
            name, _, points = line.split()
            self.files.append(os.path.join(self.folder, name))
            self.points.append(int(points))
        self.ann, self.bo, self.difficult = self.files
        self.ann_points, self.bo_points = self.points[0], self.points[1]


class Case:
    """A settings folder with Ann's and Bo's entries and their replays in the data folder."""

    def __init__(self, work, games, label):
        self.label = label
        self.config = os.path.join(work, label.replace(" ", "-"))
        self.data = os.path.join(self.config, "data", "Tundrasoft", "orbeline")
        self.folder = os.path.join(self.data, "hall-of-fame")
        os.makedirs(self.folder)
        store_settings(self.config, {13: "3", 18: "1", 20: "0"})  # Lightning speed, autosave, no restore notice
        store_hall_of_fame(self.config, [(games.ann_points, "Ann"), (games.bo_points, "Bo")]
                           + [(0, "Nobody%d" % k) for k in range(3, 10)])
        self.ann = os.path.join(self.folder, "%s.replay" % uuid.uuid4())
        self.bo = os.path.join(self.folder, "%s.replay" % uuid.uuid4())
        shutil.copy(games.ann, self.ann)
        shutil.copy(games.bo, self.bo)
        self.write_index([("Ann", games.ann_points, self.ann), ("Bo", games.bo_points, self.bo)])

    def index_path(self):
        return os.path.join(self.folder, "index")

    def write_index(self, lines, header=HEADER, tail=""):
        with open(self.index_path(), "w") as index:
            index.write(header + "".join("regular %d %d %s %s\n" % (rank, points, name, os.path.basename(file))
                                         for rank, (name, points, file) in enumerate(lines, 1)) + tail)

    def log(self):
        with open(os.path.join(self.config, "program.log"), errors="replace") as log:
            return log.read()


def dismiss_boxes(display, seconds):
    """Answers every message box that appears within the time; how many there were."""
    told = 0
    deadline = time.time() + seconds
    while time.time() < deadline:
        box = display.window(BOX, timeout=0.5)
        if box:
            told += 1
            display.keys(box, "Return")
            time.sleep(0.3)
    return told


def watch_ann(display, window):
    """Watch on the first entry; the title of the watch window that opens, or None."""
    display.keys(window, "alt+g", "h")
    highscores = display.window(HIGHSCORES)
    if not check(highscores is not None, "the highscores window opens"):
        return None
    x, y, _, _ = display.geometry(highscores)
    display.click_at(x + WATCH_BUTTON[0], y + WATCH_BUTTON[1])
    deadline = time.time() + 5
    while time.time() < deadline:
        watched = [title for title in display.visible_titles() if title.startswith("Watch: ")]
        if watched:
            display.keys(display.window(watched[0]), "Escape")
            return watched[0]
        box = display.window(BOX, timeout=0.2)
        if box:
            display.keys(box, "Return")
        time.sleep(0.2)
    highscores = display.window(HIGHSCORES, timeout=1)
    if highscores:
        display.keys(highscores, "Escape")
    return None


def run_case(args, display, games, case, change, shown, told):
    """`shown`: whether Watch on Ann plays her game; `told`: a part of what the log must say, or None."""
    label = case.label
    change(case)
    before = sorted(os.listdir(case.folder))
    process = display.start(args.program, case.config)
    started = time.time()
    dismiss_boxes(display, 3)
    window = display.window(MAIN, timeout=10)
    check(window is not None, "%s: the program starts (%.1f s)" % (label, time.time() - started))
    if window is None:
        process.kill()
        return
    time.sleep(0.5)
    title = watch_ann(display, window)
    expected = "Watch: Ann, %d points" % games.ann_points
    if shown:
        check(title == expected, "%s: Watch plays Ann's own game (%s)" % (label, title))
    else:
        check(title is None, "%s: Watch plays no game for Ann (%s)" % (label, title))
    display.keys(window, "alt+g", "q")
    check(wait_exit(process) == 0, "%s: the program ends normally" % label)
    log = case.log()
    if told:
        said = [line for line in log.splitlines() if told in line]
        check(len(said) == 1, "%s: told once (%s)" % (label, said))
        check(all(case.folder in line for line in said), "%s: the file is named" % label)
    else:
        check("is not shown" not in log, "%s: nothing is told (%s)" % (label, log.strip()))
    after = os.listdir(case.folder)
    check(all(name in after for name in before if name.endswith(".replay")),
          "%s: no replay file is removed (%s -> %s)" % (label, before, after))
    with open(case.index_path()) as index:
        text = index.read()
    check(text.startswith(HEADER) and len(text) < 1024, "%s: the index written at the close is sound" % label)
    listed = [line.split()[-1] for line in text.splitlines()[1:]]
    check(len(listed) == len(set(listed)), "%s: no file is listed twice (%s)" % (label, listed))
    if shown:
        check(os.path.basename(case.ann) in listed, "%s: Ann's replay is listed" % label)


def fifo(path):
    if os.path.lexists(path):
        os.remove(path)
    os.mkfifo(path)


def swapped(case):
    case.write_index([("Ann", GAMES.ann_points, case.bo), ("Bo", GAMES.bo_points, case.ann)])


def listed_twice(case):
    case.write_index([("Ann", GAMES.ann_points, case.ann), ("Bo", GAMES.bo_points, case.ann)])


def link_to_other(case):
    os.remove(case.bo)
    os.symlink(case.ann, case.bo)


def link_outside(case):
    outside = os.path.join(case.config, "outside.replay")
    shutil.move(case.ann, outside)
    os.symlink(outside, case.ann)


def difficult_for_regular(case):
    shutil.copy(GAMES.difficult, case.ann)


def saved_game_with_fifo_record(case, link):
    """A saved game to restore, whose record is a FIFO or a link to one."""
    store_settings(case.config, {13: "3", 15: "0" * 81, 16: "1" * 5 + "0" * 76, 17: "5", 18: "1", 19: "0", 20: "0"})
    store_hall_of_fame(case.config, [(GAMES.ann_points, "Ann"), (GAMES.bo_points, "Bo")]
                       + [(0, "Nobody%d" % k) for k in range(3, 10)])
    record = os.path.join(case.data, "game.replay")
    if link:
        fifo(os.path.join(case.data, "elsewhere"))
        os.symlink(os.path.join(case.data, "elsewhere"), record)
    else:
        fifo(record)


def oversized_index(case):
    with open(case.index_path(), "a") as index:
        index.write("x" * 70 * 1024)


def unknown_index(case):
    case.write_index([("Ann", GAMES.ann_points, case.ann), ("Bo", GAMES.bo_points, case.bo)],
                     header="orbeline-hall-of-fame-replays 2\n")


def read_only_folder(args, display, work):
    """A game that enters the table while its replay cannot be written: the program runs as nobody."""
    label = "read-only folder"
    case = Case(work, GAMES, label)
    store_settings(case.config, {13: "3", 15: "0" * 81, 16: "1" * 4 + "0" * 77, 17: "300", 18: "1", 19: "0",
                                 20: "0"})
    store_hall_of_fame(case.config, [(GAMES.ann_points, "Ann"), (GAMES.bo_points, "Bo")]
                       + [(0, "Nobody%d" % k) for k in range(3, 10)])
    subprocess.run(["chown", "-R", "nobody:nogroup", case.config], check=True)
    os.chmod(case.folder, 0o555)
    log = open(os.path.join(case.config, "program.log"), "w")
    process = subprocess.Popen(NOBODY + [args.program], env=display.env(case.config), stdout=log, stderr=log)
    try:
        window = display.window(MAIN)
        if not check(window is not None, "%s: the program starts" % label):
            return
        time.sleep(0.5)
        display.keys(window, "ctrl+n")
        game_over = display.window(GAME_OVER)
        check(game_over is not None, "%s: the game ends" % label)
        if game_over:
            time.sleep(1.0)
            display.keys(game_over, "Return")
        name_dialog = display.window(NAME_DIALOG)
        if check(name_dialog is not None, "%s: the name is asked for" % label):
            display.run("xdotool", "windowfocus", "--sync", name_dialog)
            display.run("xdotool", "type", "--delay", "30", "Cy")
            display.keys(name_dialog, "Return")
        check(dismiss_boxes(display, 3) == 1, "%s: the failed save is told in one box" % label)
        highscores = display.window(HIGHSCORES)
        if highscores:
            display.keys(highscores, "Return")
        display.run("xdotool", "windowfocus", "--sync", window)
        display.keys(window, "ctrl+q")
        deadline = time.time() + 15
        while process.poll() is None and time.time() < deadline:
            dismiss_boxes(display, 1)  # the save at the close fails too
        status = wait_exit(process)
        check(status == 0, "%s: the program ends normally (%s, %s)" % (label, status, display.visible_titles()))
    finally:
        if process.poll() is None:
            process.kill()
    said = [line for line in case.log().splitlines() if "could not be saved" in line]
    check(said and all("hall-of-fame" in line and "orbel.ini" not in line for line in said),
          "%s: only the hall of fame's file is said to have failed (%s)" % (label, said))
    table = [stored_text(settings_of(case.config).get("hi", str(n))) for n in range(1, 10)]
    check(any(line.split()[-1] == "Cy" for line in table if line.split()),
          "%s: the settings file holds the new entry" % label)
    os.chmod(case.folder, 0o755)
    process = display.start(args.program, case.config)
    window = display.window(MAIN)
    if check(window is not None, "%s: the program starts again with the folder writable" % label):
        time.sleep(0.5)
        display.keys(window, "alt+g", "q")
        wait_exit(process)
    with open(case.index_path()) as index:
        lines = index.read().splitlines()
    cy = [line for line in lines if " Cy " in line]
    check(len(cy) == 1 and os.path.isfile(os.path.join(case.folder, cy[0].split()[-1])),
          "%s: the start after it writes the replay the save could not (%s)" % (label, lines))
    check(not [name for name in os.listdir(case.folder) if name.startswith(".")],
          "%s: no scratch file is left" % label)


def posting_mail(name, points, replay):
    """A posting of one entry with its replay, as the game sends it."""
    boundary = "orbeline-test-boundary"
    text = ["regular mode highscore", "Version: 2.51", "Color Depth: 24", "_" * 34, "ann@example.org",
            "%d points  by %s from Norway" % (points, name)]
    encoded = base64.b64encode(replay).decode("ascii")
    lines = ["Return-Path: <ann@example.org>", "From: ann@example.org", "To: scores@example.org",
             "Subject: regular Orbeline 2.1 highscore", "Mime-Version: 1.0",
             'Content-Type: multipart/mixed; boundary="%s"' % boundary, "Date: Mon, 06 May 2024 12:00:00 +0200", "",
             "--" + boundary, 'Content-Type: text/plain; charset="iso-8859-1"', ""] + text + [
             "--" + boundary, 'Content-Type: application/x-orbeline-replay; name="entry-1.replay"',
             "Content-Transfer-Encoding: base64", 'Content-Disposition: attachment; filename="entry-1.replay"', ""]
    lines += [encoded[k:k + 76] for k in range(0, len(encoded), 76)] + ["--" + boundary + "--"]
    return ("\r\n".join(lines) + "\r\n").encode("latin-1")


def moved_website(args, display, work):
    """The website's pages moved to /new/ for good: a verified row's replay is fetched from beside them."""
    label = "moved website"
    site = os.path.join(work, "site")
    database = os.path.join(work, "scores.db")
    os.makedirs(site)
    with open(GAMES.ann, "rb") as replay:
        ingested = subprocess.run([args.scores, "ingest", "--database", database, "--pages", site],
                                  input=posting_mail("Ann", GAMES.ann_points, replay.read()), capture_output=True)
    if not check(ingested.returncode == 0, "%s: the website records Ann's game (%s)" % (label, ingested.stderr)):
        return
    server = subprocess.Popen(["/usr/bin/python3", os.path.join(HERE, "..", "http", "http_server.py"), site],
                              stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    try:
        port = int(server.stdout.readline())
        case = Case(work, GAMES, label)
        process = display.start(args.program, case.config,
                                ORBELINE_HIGHSCORE_SITE="127.0.0.1:%d/moved_permanently/" % port)
        window = display.window(MAIN)
        if not check(window is not None, "%s: the program starts" % label):
            process.kill()
            return
        display.keys(window, "alt+g", "h")
        highscores = display.window(HIGHSCORES)
        if check(highscores is not None, "%s: the highscores window opens" % label):
            click_post_button(display, highscores)
            time.sleep(1.5)
            click(display, highscores, 368 + 60, 16 + 8)  # the website's first row
            click(display, highscores, 232 + 36, 288 + 16)  # Watch
            title = "Watch: Ann, %d points" % GAMES.ann_points
            watched = display.window(title, timeout=10)
            check(watched is not None, "%s: Watch plays the verified row's game (%s, %s)"
                  % (label, display.visible_titles(), case.log().strip().splitlines()[-3:]))
            if watched:
                display.keys(watched, "Escape")
        display.keys(window, "ctrl+q")
        check(wait_exit(process) == 0, "%s: the program ends normally" % label)
    finally:
        server.stdin.close()
        server.wait()


def main():
    global GAMES
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--games", required=True)
    parser.add_argument("--scores", required=True)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as work:
        os.chmod(work, 0o755)
        GAMES = Games(args, work)
        display = Display(size="1024x768")
        try:
            cases = [
                ("nothing wrong", lambda case: None, True, None),
                ("names swapped", swapped, False, "it is a game of %d points" % GAMES.bo_points),
                ("one file listed twice", listed_twice, False, "is listed for 2 entries"),
                ("a link to the other entry's file", link_to_other, True, "symbolic link"),
                ("a link out of the folder", link_outside, False, "symbolic link"),
                ("a difficult game for a regular entry", difficult_for_regular, False, "difficult mode"),
                ("a FIFO as a kept replay", lambda case: fifo(case.bo), True, "is not a regular file"),
                ("a FIFO as the game's record", lambda case: saved_game_with_fifo_record(case, False), True, None),
                ("a link to a FIFO as the game's record", lambda case: saved_game_with_fifo_record(case, True),
                 True, None),
                ("an index too large", oversized_index, True, "The index of the highscores' replays"),
                ("an index of a version to come", unknown_index, True, "The index of the highscores' replays"),
            ]
            for label, change, shown, told in cases:
                run_case(args, display, GAMES, Case(work, GAMES, label), change, shown, told)
            read_only_folder(args, display, work)
            moved_website(args, display, work)
        finally:
            display.close()
    return report()


if __name__ == "__main__":
    sys.exit(main())
