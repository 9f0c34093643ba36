#!/usr/bin/python3
"""A name pasted with line breaks enters the hall of fame as one entry, and both tables stay whole.

The real program runs under Xvfb. The name dialog gets, from the X clipboard,
a name broken by CR LF, LF and the Unicode line and paragraph separators; the
program must take it as one name of one line. Afterwards both tables are
checked twice: as the local pane shows them (copied out of it with the
keyboard) and as the settings file keeps them after the program ends.
"""

import argparse
import os
import select
import subprocess
import sys
import tempfile
import time

import test_highscore_round_trip as round_trip
from test_highscore_round_trip import click, saved_game_with_record
from xsession import (Display, check, report, rotated, settings_of, start_main_window, stored_text, wait_exit,
                      window_shot)

PASTED = "Ann\r\nEvil\nMore\u2028Lee\u2029Jr"
NAME = "AnnEvilMoreLeeJr"
REGULAR_DEFAULTS = ["150      Marble Mae", "135      Pip Roller", "120      Rowan Five", "105      Cora Line",
                    "90       Benny Bounce", "75       Opal Stone", "60       Dot Ferris", "45       Gus Glass",
                    "30       Tilly Tumble"]
DIFFICULT = ["%-10dHard %d" % (9000 - 1000 * k, k) for k in range(9)]


def expected_list():
    """The 29 lines of both tables once the record has entered the regular one."""
    regular = ["%-10d%s" % (round_trip.RECORD, NAME)] + REGULAR_DEFAULTS[:8]
    return (["%d.    %s" % (k + 1, entry) for k, entry in enumerate(regular)] + [""] * 11
            + ["%d.    %s" % (k + 1, entry) for k, entry in enumerate(DIFFICULT)])


def shown_list():
    """The same 29 lines as the local pane shows them right after the entry: rank, score and name parted by tabs its
    tab stops line up, the new entry marked as such."""
    shown = ["\t".join(line.split(None, 2)) for line in expected_list()]
    shown[0] += "  (new)"
    return shown


def settings_with_difficult_table(config, games):
    """The saved game at the record's score, and a difficult table of the player's own entries."""
    saved_game_with_record(config, games)
    with open(os.path.join(config, "Tundrasoft", "orbel.ini"), "a") as ini:
        ini.write("[hi]\n")
        for k, entry in enumerate(REGULAR_DEFAULTS):
            ini.write("%d=%s\n" % (k + 1, rotated("%d.    %s" % (k + 1, entry))))
        for k, entry in enumerate(DIFFICULT):
            ini.write("%d=%s\n" % (21 + k, rotated("%d.    %s" % (k + 1, entry))))


class Clipboard:
    """The helper that owns the X clipboard while a paste needs it."""

    def __init__(self, display, helper, text):
        self.process = subprocess.Popen([helper, "set", text], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        env=dict(os.environ, DISPLAY=display.name, QT_QPA_PLATFORM="xcb"),
                                        text=True)
        ready, _, _ = select.select([self.process.stdout], [], [], 15)
        self.ready = bool(ready) and self.process.stdout.readline().strip() == "ready"

    def close(self):
        self.process.stdin.close()
        wait_exit(self.process, timeout=5)


def clipboard_text(display, helper):
    result = subprocess.run([helper, "get"], env=dict(os.environ, DISPLAY=display.name, QT_QPA_PLATFORM="xcb"),
                            capture_output=True, timeout=15)
    return result.stdout.decode("utf-8")


def paste_name(args, display, window):
    display.keys(window, "alt+g", "n")
    game_over = display.window(" ", timeout=10)
    check(game_over is not None, "paste: New Game ends the game with the game-over window")
    if game_over:
        time.sleep(1.0)
        display.keys(game_over, "Return")
    dialog = window_shot(args, display, "Please enter your full name or a nickname", "name-entry-pasted")
    check(dialog is not None, "paste: the record asks for a name")
    if dialog is None:
        return None
    clipboard = Clipboard(display, args.clipboard, PASTED)
    check(clipboard.ready, "paste: the clipboard holds the name with its line breaks")
    display.keys(dialog, "ctrl+a", "ctrl+v")
    window_shot(args, display, "Please enter your full name or a nickname", "name-entry-pasted")
    display.keys(dialog, "Return")
    clipboard.close()
    return window_shot(args, display, "Regular Game Mode Highscores", "highscores-pasted-name")


def shown_local_list(display, helper, highscores):
    """What the local pane shows, copied out of it as a player would."""
    click(display, highscores, 8 + 8 + 100, 56 + 8 + 50)
    display.keys(highscores, "ctrl+a", "ctrl+c")
    return clipboard_text(display, helper).split("\n")


def run(args, display, work):
    config = os.path.join(work, "config")
    settings_with_difficult_table(config, args.games)
    program, window = start_main_window(display, args.program, config, "paste")
    if window is None:
        return
    time.sleep(1.0)
    highscores = paste_name(args, display, window)
    check(highscores is not None, "paste: the highscores window follows the name")
    if highscores:
        shown = shown_local_list(display, args.clipboard, highscores)
        check(shown == shown_list(), "screen: the local pane shows both tables whole (%r)" % shown)
        display.keys(highscores, "Return")
    display.keys(window, "alt+g", "q")
    check(wait_exit(program) == 0, "paste: the program ends normally")

    stored = settings_of(config)
    saved = [stored_text(stored.get("hi", str(n), fallback="")) for n in range(1, 30)]
    check(saved == expected_list(), "file: both tables are saved whole, one entry a line (%r)" % saved)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--clipboard", required=True)
    parser.add_argument("--screenshots", required=True)
    parser.add_argument("--games", required=True)
    args = parser.parse_args()
    os.makedirs(args.screenshots, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        display = Display()
        try:
            run(args, display, work)
        finally:
            display.close()
    return report()


if __name__ == "__main__":
    sys.exit(main())
