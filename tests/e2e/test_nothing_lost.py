#!/usr/bin/python3
"""No game or record is lost or doubled by the way the real program ends, under Xvfb with autosave on.

- A move ended by a close, Ctrl+Q, SIGTERM, SIGINT or SIGHUP at several moments of a long route is saved as the
  board before it or the board after it with its new balls, never with the ball part-way.
- At each window of a game's end (game over, name, highscores), SIGTERM and kill -9 leave the game before its
  final move and no entry, or a new game and the entry; never the finished game.
- A second start on the same settings brings the running copy's window to the front and ends, touching no file;
  after a kill -9 the next start runs.
- A settings folder that turned read-only, and a file size limit, are told after the first move and at the close,
  in every trial; a click or key meant for the board does not answer the box unseen.
"""

import argparse
import hashlib
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import test_real_program as e2e
from test_game_over import rowless_board
from xsession import (Display, MapLog, check, report, settings_of, start_main_window, store_settings, stored_text,
                      wait_exit)

MAIN = "Orbeline 2.51"
GAME_OVER = " "
NAME_DIALOG = "Please enter your full name or a nickname"
HIGHSCORES = "Difficult Game mode highscores"
ERROR_BOX = "Orbeline"
NOBODY = ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"]


def board(balls):
    codes = ["0"] * 81
    for square, code in balls.items():
        codes[square] = code
    return "".join(codes)


def stored(config, group, key):
    settings = settings_of(config)
    return stored_text(settings.get(group, key)) if settings.has_option(group, key) else None


def saved_game(config):
    return stored(config, "set", "16") or "", stored(config, "set", "17")


def hall_of_fame(config):
    """The current mode's table as (points, name) pairs."""
    entries = []
    for n in range(1, 10):
        line = stored(config, "hi", str(n)) or ""
        fields = line[3:].split(None, 1)
        if len(fields) == 2 and fields[0].isdigit():
            entries.append((int(fields[0]), fields[1].strip()))
    return entries


def balls(codes):
    return sum(1 for code in codes if code != "0")


def ended_by(display, program, window, means):
    if means == "close":
        display.run(CLOSE_WINDOW, window)
    elif means == "Ctrl+Q":
        display.run("xdotool", "key", "ctrl+q")
    else:
        os.kill(program.pid, getattr(signal, means))
    return wait_exit(program, timeout=10)


# --- a move under way ------------------------------------------------------------------------------------------

ROUTE_START, ROUTE_END = 0, 80
MOVE_BOARD = board({ROUTE_START: "1", 22: "3"})


def move_ended(args, display, work, means, moment):
    """Normal speed: the route from the top left to the bottom right takes 18 ticks of 85 ms."""
    label = "%s %.2f s into a move" % (means, moment)
    config = os.path.join(work, "move-%s-%d" % (means.replace("+", ""), int(moment * 100)))
    store_settings(config, {3: "0", 13: "1", 15: "0" * 81, 16: MOVE_BOARD, 17: "40", 18: "1", 19: "0", 20: "0"})
    program, window = start_main_window(display, args.program, config, label)
    if window is None:
        return
    try:
        time.sleep(0.8)
        origin = e2e.board_origin(display, window)
        e2e.click_square(display, origin, ROUTE_START)
        time.sleep(0.3)
        e2e.click_square(display, origin, ROUTE_END)
        time.sleep(moment)
        status = ended_by(display, program, window, means)
        check(status == 0, "%s: the program ends normally (status %s)" % (label, status))
        codes, score = saved_game(config)
        before = codes == MOVE_BOARD and score == "40"
        after = (codes[ROUTE_START] == "0" and codes[ROUTE_END] == "1" and balls(codes) == balls(MOVE_BOARD) + 3
                 and score == "40")
        check(before or after, "%s: the saved board is the one before the move or after its drop (%s)"
              % (label, codes))
        return "before" if before else "after" if after else "part-way"
    finally:
        if program.poll() is None:
            program.kill()


def moves_ended_every_way(args, display, work):
    seen = {}
    for means in ("SIGTERM", "SIGINT", "SIGHUP", "close", "Ctrl+Q"):
        for moment in (0.2, 0.7, 1.2):
            outcome = move_ended(args, display, work, means, moment)
            seen[outcome] = seen.get(outcome, 0) + 1
    print("     moves ended: %s" % seen)
    check(seen.get("before", 0) >= 5, "most ends fell while the ball was on its way")


# --- the end of a game -----------------------------------------------------------------------------------------

END_BOARD = rowless_board()
RECORD = 200


def window_named(display, log, title, since, timeout=5):
    """The window of that title mapped after `since`."""
    deadline = time.time() + timeout
    while time.time() < deadline:
        for window in log.mapped_since(since):
            if display.run("xdotool", "getwindowname", str(window)).stdout.rstrip("\n") == title:
                return str(window)
        time.sleep(0.05)
    return None


def game_end(args, display, work, where, kill):
    """Plays the final move and ends the program in the window `where`; returns what the file then holds."""
    label = "%s in the %s" % (kill, where)
    config = os.path.join(work, "end-%s-%s" % (kill, where.replace(" ", "-")))
    store_settings(config, {7: "0", 13: "3", 15: "0" * 81, 16: END_BOARD, 17: str(RECORD), 18: "1", 19: "0",
                            20: "0"})
    log = MapLog(display)
    program, window = start_main_window(display, args.program, config, label)
    try:
        if window is None:
            return
        time.sleep(0.8)
        origin = e2e.board_origin(display, window)
        e2e.click_square(display, origin, 78)
        moved_at = time.time()
        e2e.click_square(display, origin, 79)
        current = window_named(display, log, GAME_OVER, moved_at)
        check(current is not None, "%s: the final move ends the game" % label)
        if current is None:
            return
        if where != "game-over window":
            time.sleep(0.6)
            display.keys(current, "Return")
            current = window_named(display, log, NAME_DIALOG, moved_at)
            check(current is not None, "%s: the name is asked for" % label)
            if current is None:
                return
            display.run("xdotool", "windowfocus", "--sync", current)
            display.run("xdotool", "type", "--delay", "30", "Ze" if where == "name dialog" else "Zed")
            time.sleep(0.3)
        if where == "highscores window":
            display.keys(current, "Return")
            current = window_named(display, log, HIGHSCORES, moved_at)
            check(current is not None, "%s: Return takes the name, and the highscores window shows it" % label)
            if current is None:
                return
        os.kill(program.pid, getattr(signal, kill))
        status = wait_exit(program)
        check(status == (0 if kill == "SIGTERM" else -9), "%s: the program ends (status %s)" % (label, status))
        codes, score = saved_game(config)
        entries = [entry for entry in hall_of_fame(config) if entry[0] == RECORD]
        before = codes == END_BOARD and score == str(RECORD) and not entries
        new_game = balls(codes) <= 10 and len(entries) == 1
        check(before or new_game, "%s: the file holds the game before its final move and no entry, or a new game "
              "and the entry once (%d balls, entries %s)" % (label, balls(codes), entries))
        return "before" if before else entries[0][1] if new_game else "broken"
    finally:
        if program.poll() is None:
            program.kill()
        log.close()


def ends_of_a_game(args, display, work):
    expected = {
        ("game-over window", "SIGKILL"): "before", ("name dialog", "SIGKILL"): "before",
        ("highscores window", "SIGKILL"): "Zed",
        # No name has been typed in this run yet: nothing to enter the game under.
        ("game-over window", "SIGTERM"): "before",
        ("name dialog", "SIGTERM"): "Ze", ("highscores window", "SIGTERM"): "Zed",
    }
    for (where, kill), outcome in expected.items():
        got = game_end(args, display, work, where, kill)
        check(got == outcome, "%s in the %s: %s" % (kill, where, "the game before its end, no entry" if outcome
                                                    == "before" else "a new game and the entry \"%s\"" % outcome))


# --- a second copy ---------------------------------------------------------------------------------------------

def files_under(folder):
    found = {}
    for root, _, files in os.walk(folder):
        for name in files:
            if name != "program.log":
                path = os.path.join(root, name)
                found[path] = (os.stat(path).st_mtime_ns, hashlib.sha256(open(path, "rb").read()).hexdigest())
    return found


def stacking(display):
    """Top-level windows, topmost first."""
    listing = display.run("xwininfo", "-root", "-children").stdout
    return [int(line.split()[0], 16) for line in listing.splitlines() if line.strip().startswith("0x")]


def second_copy(args, display, work):
    config = os.path.join(work, "two-copies")
    store_settings(config, {15: "0" * 81, 16: MOVE_BOARD, 17: "40", 18: "1", 19: "0", 20: "0"})
    first, window = start_main_window(display, args.program, config, "two copies")
    cover = None
    try:
        if window is None:
            return
        cover = subprocess.Popen(["xmessage", "-geometry", "500x500+0+0", "over the game"],
                                 env=display.env(config), stderr=subprocess.DEVNULL)
        time.sleep(1.0)
        check(stacking(display)[0] != int(window), "two copies: another window covers the game")
        files = files_under(config)
        started = time.time()
        second = subprocess.Popen([args.program], env=display.env(config), stdout=subprocess.DEVNULL,
                                  stderr=subprocess.PIPE, text=True)
        status = wait_exit(second, timeout=10)
        check(status == 0 and time.time() - started < 5, "two copies: the second start ends at once (status %s)"
              % status)
        check("already running" in second.stderr.read(), "two copies: the second start says why it ends")
        time.sleep(0.5)
        check(stacking(display)[0] == int(window), "two copies: the running copy's window comes to the front")
        check(files_under(config) == files, "two copies: the second start touched no file")
        check(display.window(MAIN, timeout=0) == window and first.poll() is None, "two copies: the first plays on")
        first.kill()
        first.wait()
        again, window = start_main_window(display, args.program, config, "a start after kill -9")
        check(window is not None, "a start after kill -9: the killed copy's claim does not stop it")
        again.kill()
        again.wait()
    finally:
        if first.poll() is None:
            first.kill()
        if cover:
            cover.kill()


# --- failed saves ----------------------------------------------------------------------------------------------

def blocked_start(args, display, config, block):
    """Starts the program so that its settings file cannot be written once the game stands. What it prints comes
    through a pipe: a file would meet the size limit too."""
    if block == "read-only folder":
        subprocess.run(["chown", "-R", "nobody:nogroup", config], check=True)
        command = NOBODY + [args.program]
    else:
        limit = os.path.getsize(os.path.join(config, "Tundrasoft", "orbel.ini")) // 2
        command = ["prlimit", "--fsize=%d" % limit, args.program]
    program = subprocess.Popen(command, env=display.env(config), stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                               text=True)
    window = display.window(MAIN)
    if block == "read-only folder":
        os.chmod(os.path.join(config, "Tundrasoft"), 0o555)
        os.chmod(os.path.join(config, "Tundrasoft", "orbel.ini"), 0o444)
    return program, window


def told_box(display, log, since, label, what):
    """The error box mapped after `since`: a key meant for the board at once does not close it; OK does."""
    box = window_named(display, log, ERROR_BOX, since, timeout=8)
    check(box is not None, "%s: %s is told" % (label, what))
    if box is None:
        return False
    display.run("xdotool", "key", "Return")
    time.sleep(1.0)
    check(log.unmapped_at(int(box)) is None, "%s: a key pressed as the box appears does not answer it" % label)
    display.keys(box, "Return")
    check(log.unmapped_at(int(box)) is not None, "%s: OK answers the box" % label)
    return True


def failed_saves(args, display, work, block, trial):
    label = "%s, trial %d" % (block, trial)
    config = os.path.join(work, "blocked-%s-%d" % (block.replace(" ", "-"), trial))
    store_settings(config, {15: "0" * 81, 16: board({40: "2", 10: "5"}), 17: "20", 18: "1", 19: "0", 20: "0"})
    log = MapLog(display)
    program, window = blocked_start(args, display, config, block)
    try:
        check(window is not None, "%s: the game starts" % label)
        if window is None:
            return None
        time.sleep(1.0)
        origin = e2e.board_origin(display, window)
        e2e.click_square(display, origin, 40)
        time.sleep(0.3)
        moved_at = time.time()
        e2e.click_square(display, origin, 43)
        after_move = told_box(display, log, moved_at, label, "the failed save after the move")
        display.run("xdotool", "windowfocus", "--sync", window)
        closed_at = time.time()
        display.run("xdotool", "key", "ctrl+q")
        at_close = told_box(display, log, closed_at, label, "the failed save at the close")
        status = wait_exit(program)
        check(status == 0, "%s: the program ends once the close was told (status %s)" % (label, status))
        lines = [line for line in program.stdout if "could not be saved to" in line]
        check(len(lines) == 2 and all("orbel.ini" in line for line in lines),
              "%s: standard error names the file and the reason twice (%s)" % (label, [l.strip() for l in lines]))
        return after_move, at_close, [line.split(": ")[-1].strip() for line in lines]
    finally:
        if program.poll() is None:
            program.kill()
        log.close()
        subprocess.run(["chmod", "-R", "u+w", config])


def failed_saves_every_trial(args, display, work):
    for block in ("read-only folder", "file size limit"):
        results = [failed_saves(args, display, work, block, trial) for trial in range(1, 4)]
        check(len(set(map(str, results))) == 1, "%s: every trial ends the same (%s)" % (block, results))


def main():
    global CLOSE_WINDOW
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--close-window", required=True)
    args = parser.parse_args()
    CLOSE_WINDOW = args.close_window
    with tempfile.TemporaryDirectory() as work:
        os.chmod(work, 0o755)
        display = Display(size="1280x1024")
        try:
            moves_ended_every_way(args, display, work)
            ends_of_a_game(args, display, work)
            second_copy(args, display, work)
            failed_saves_every_trial(args, display, work)
        finally:
            display.close()
    return report()


if __name__ == "__main__":
    sys.exit(main())
