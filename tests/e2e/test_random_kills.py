#!/usr/bin/python3
"""Twenty kills at random moments of play: whatever the moment, nothing is lost, half done or doubled.

The real program plays difficult mode at the fastest speed from a nearly full board, driven by a player of the
test's own that reads the board off the screen, moves balls and answers the windows at the end of a game with
a name of its own for each game. At a moment drawn from a seeded generator the program gets kill -9 (now and
then SIGTERM); the settings file must then hold a board at rest (the one before the last move, or the one that
move left with its new balls or its row gone), never a full board, no name twice in the hall of fame, and the
settings and entries it held before, and a game entered in the hall of fame never stays the saved game (it would
be played to its end and entered again). The next round starts the program again on the same file.
"""

import argparse
import os
import random
import re
import signal
import sys
import tempfile
import time

import test_real_program as e2e
from test_game_over import HIGHSCORES, NAME_DIALOG, rowless_board
from xsession import (Display, check, report, rotated, settings_of, start_main_window, store_settings, stored_text,
                      wait_exit)

PICTURES = ["empty"] + e2e.RESTING + ["quest0005"]
DIGITS = ["lcd%d" % d for d in range(10)]
KILLS = 20
FULL = 80  # balls: the game is over
NEW_GAME = 9  # at most this many balls: a game has just begun


def file_state(config):
    settings = settings_of(config)
    value = lambda group, key: stored_text(settings.get(group, key)) if settings.has_option(group, key) else ""
    table = []
    for n in range(1, 10):
        fields = value("hi", str(n))[3:].split(None, 1)
        if len(fields) == 2 and fields[0].isdigit():
            table.append((int(fields[0]), fields[1].strip()))
    return {"board": value("set", "16"), "score": value("set", "17"), "mode": value("set", "7"),
            "speed": value("set", "13"), "autosave": value("set", "18"), "table": table}


def balls(codes):
    return sum(1 for code in codes if code not in "0")


def refill(config, generator):
    """A nearly full board again, so that games end often; the rest of the file stays as it is."""
    path = os.path.join(config, "Tundrasoft", "orbel.ini")
    free = set(generator.sample(range(81), 10))
    codes = "".join("0" if n in free else c for n, c in enumerate(rowless_board()[:79] + "12"))
    replaced = {"15": "0" * 81, "16": codes, "17": "200", "19": "1"}
    lines, section = [], None
    for line in open(path).read().splitlines():
        if line.startswith("["):
            section = line
        key = line.split("=", 1)[0]
        if section == "[set]" and key in replaced:
            line = '%s="%s"' % (key, rotated(replaced[key]))
        lines.append(line)
    open(path, "w").write("\n".join(lines) + "\n")


class Player:
    """Reads the board off the screen, moves balls and answers the windows of a game's end."""

    def __init__(self, display, window, pictures, generator, names):
        self.display = display
        self.window = window
        self.pictures = pictures
        self.generator = generator
        self.names = names
        self.origin = e2e.board_origin(display, window)
        self.screen_file = os.path.join(tempfile.gettempdir(), "orbeline-kills-%d.png" % os.getpid())
        self.last_rest = None  # (codes, score, the move made from them)

    def board(self):
        screen = self.display.screenshot(self.screen_file)
        shown = e2e.read_board(screen, self.origin, self.pictures)
        digits = [next((d for d in DIGITS if e2e.same(screen, self.origin[0] + 3 + 30 * k, self.origin[1] + 3,
                                                      self.pictures[d])), None) for k in range(4)]
        if None in shown or None in digits:
            return None
        score = int("".join(d[-1] for d in digits))
        return "".join("0" if name == "empty" else "x" for name in shown), shown, score

    def answer_end_windows(self):
        for title, keys in ((" ", ["Return"]), (NAME_DIALOG, None), (HIGHSCORES, ["Return"])):
            window = self.display.window(title, timeout=0)
            if window is None:
                continue
            time.sleep(self.generator.uniform(0.45, 1.0))
            if keys is None:
                self.display.run("xdotool", "windowfocus", "--sync", window)
                self.display.run("xdotool", "key", "ctrl+a")
                self.display.run("xdotool", "type", "--delay", "20", self.names.next())
                keys = ["Return"]
            self.display.keys(window, *keys)
            return True
        return False

    def step(self):
        if self.answer_end_windows():
            return
        seen = self.board()
        if seen is None:
            time.sleep(0.05)
            return
        codes, shown, score = seen
        moves = [(start, goal) for start in range(81) if shown[start] != "empty"
                 for goal in e2e.reachable_squares(shown, start)]
        if not moves:
            time.sleep(0.1)
            return
        start, goal = self.generator.choice(moves)
        self.last_rest = (codes, score, start, goal)
        e2e.click_square(self.display, self.origin, start)
        e2e.click_square(self.display, self.origin, goal)
        time.sleep(0.15)


class Names:
    def __init__(self):
        self.count = 0

    def next(self):
        self.count += 1
        return "Kill%d" % self.count


def at_rest(before, after, last_rest):
    """The saved board is the one before the last move, a board that move left complete, or a new game."""
    codes = "".join("0" if c == "0" else "x" for c in after["board"])
    if balls(codes) <= NEW_GAME:
        return True
    if last_rest is None:
        return codes == "".join("0" if c == "0" else "x" for c in before["board"])
    rest, score, _, goal = last_rest
    if codes == rest:
        return True
    # A move saved part-way has the ball's square changed and nothing else: no new balls, no points. (A new
    # ball may drop on the square the ball left.)
    scored = int(after["score"] or 0) > score
    return (codes[goal] == "x" or scored) and (balls(codes) > balls(rest) or scored)


def kill_round(args, display, config, pictures, generator, names, number):
    before = file_state(config)
    if balls(before["board"]) <= NEW_GAME + 20:
        refill(config, generator)
        before = file_state(config)
    label = "kill %d" % number
    program, window = start_main_window(display, args.program, config, label)
    if window is None:
        return
    player = Player(display, window, pictures, generator, names)
    moment = generator.uniform(0.3, 4.0)
    how = signal.SIGTERM if generator.random() < 0.25 else signal.SIGKILL
    started = time.time()
    try:
        time.sleep(0.6)
        while time.time() - started < moment:
            player.step()
        os.kill(program.pid, how)
        status = wait_exit(program)
    finally:
        if program.poll() is None:
            program.kill()
    after = file_state(config)
    label = "%s (%s after %.1f s)" % (label, signal.Signals(how).name, moment)
    check(status is not None, "%s: the program ended" % label)
    if not check(at_rest(before, after, player.last_rest), "%s: the saved board is at rest (%d balls)"
                 % (label, balls(after["board"]))):
        print("     before %s %s\n     after  %s %s\n     last board seen and move %s"
              % (before["board"], before["score"], after["board"], after["score"], player.last_rest))
    check(balls(after["board"]) < FULL, "%s: no finished game is saved" % label)
    names_in_table = [name for _, name in after["table"]]
    check(len(names_in_table) == len(set(names_in_table)), "%s: no game is in the hall of fame twice (%s)"
          % (label, after["table"]))
    lowest = min((score for score, _ in after["table"]), default=0)
    entered = [entry for entry in after["table"] if entry not in before["table"] and entry[1].startswith("Kill")]
    check(not entered or balls(after["board"]) <= NEW_GAME, "%s: a game entered in the hall of fame is not the "
          "saved game any more, so it cannot be entered again (%s, %d balls)"
          % (label, entered, balls(after["board"])))
    kept = [entry for entry in before["table"] if entry[0] > lowest]
    check(all(entry in after["table"] for entry in kept), "%s: no entry is lost" % label)
    check((after["mode"], after["speed"], after["autosave"]) == ("0", "3", "1"), "%s: the settings stay" % label)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--dump", required=True)
    parser.add_argument("--seed", type=int, default=20261216)
    args = parser.parse_args()
    print("seed %d" % args.seed)
    generator = random.Random(args.seed)
    with tempfile.TemporaryDirectory() as work:
        library = os.path.join(os.path.dirname(args.program), "orestd.obr")
        pictures = e2e.dump(args, library, work, PICTURES + DIGITS)
        config = os.path.join(work, "config")
        store_settings(config, {7: "0", 13: "3", 15: "0" * 81, 16: rowless_board(), 17: "200", 18: "1", 19: "0",
                                20: "0"})
        display = Display(size="1280x1024")
        names = Names()
        try:
            for number in range(1, KILLS + 1):
                kill_round(args, display, config, pictures, generator, names, number)
        finally:
            display.close()
        print("     games named: %d" % names.count)
    return report()


if __name__ == "__main__":
    sys.exit(main())
