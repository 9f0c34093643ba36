#!/usr/bin/python3
"""Every dialog of the real program, at normal size and at twice the size, shows its text whole, in one language.

The real program runs under Xvfb without a window manager, so a window's
picture is its contents alone. One run opens each dialog in turn through the
menus, as a player would, keeps a screenshot of it and checks that nothing is
drawn at its right and bottom edges: a line of text too long for its window
runs into that edge and is cut there. The mode question is answered with
Escape, which must keep the game. The run finds the windows by their titles
and opens the menus by their keys in the language given (--language), as the
translation file has them.
"""

import argparse
import os
import sys
import tempfile
import time

from PIL import Image

from test_highscore_round_trip import click
from translated import Texts
from xsession import Display, check, report, store_settings, wait_exit, window_shot

RECORD = 4999
MAIN = "Orbeline 2.51"
GAME_OVER = " "
EDGE = 2  # pixels along the right and bottom edges that must show the window's background only


def settings_with_record(config):
    """A saved game at a record score, the restore notice and the colour-depth warning switched on."""
    board = "0" * 40 + "1" + "0" * 40
    lines = {11: "1", 15: "0" * 81, 16: board, 17: str(RECORD), 18: "1", 19: "0", 20: "1"}
    store_settings(config, lines)


def edges_clear(picture):
    """True when the right and bottom edges show one colour, the window's own."""
    width, height = picture.size
    right = picture.crop((width - EDGE, 0, width, height)).getcolors(1 << 16) or []
    bottom = picture.crop((0, height - EDGE, width, height)).getcolors(1 << 16) or []
    return len({colour for _, colour in right + bottom}) == 1


class Shots:
    """Screenshots of one run, named after the dialog and the scale."""

    def __init__(self, args, display, scale, texts):
        self.args, self.display, self.scale, self.texts = args, display, scale, texts

    def title(self, context, source):
        return self.texts.text(context, source)

    def menu(self, window, menu, item):
        """Opens a menu item by its keys: the menu's, then the item's."""
        self.display.keys(window, "alt+" + self.texts.key("MainWindow", menu), self.texts.key("MainWindow", item))

    def take(self, title, name, label):
        """The window of that title, its screenshot kept and its edges checked; None when it does not appear."""
        language = "" if self.texts.language == "en" else self.texts.language + "-"
        shot = "dialog-%s%s-%dx" % (language, name, self.scale)
        window = window_shot(self.args, self.display, title, shot)
        check(window is not None, "%dx: %s opens" % (self.scale, label))
        if window is None:
            return None
        picture = os.path.join(self.args.screenshots, shot + ".png")
        check(edges_clear(Image.open(picture).convert("RGB")),
              "%dx: %s shows nothing cut at its right or bottom edge (%s)" % (self.scale, label, picture))
        return window

    def answer(self, title, name, label, *keys):
        window = self.take(title, name, label)
        if window:
            self.display.keys(window, *keys)
            check(self.display.closed(title), "%dx: %s closes" % (self.scale, label))
        return window


def start_up_dialogs(shots):
    shots.answer(shots.title("ColourDepthWarning", "Warning! Please read closely!"), "colour-depth-warning",
                 "the colour-depth warning", "Return")
    shots.answer(shots.title("GameRestoredNotice", "The game goes on..."), "autosave-notice", "the restore notice",
                 "Return")


def library_dialogs(shots, display, window):
    shots.menu(window, "&Settings", "&Load Additional Graphics")
    explanation = shots.take(shots.title("GraphicsLibraryDialog", "Loading additional graphic libraries"),
                             "load-libraries", "the library explanation")
    if explanation is None:
        return
    click(display, explanation, shots.scale * (256 + 80), shots.scale * (120 + 12))
    shots.answer(shots.title("GraphicsLibraryDialog", "Color Depth is too low!"), "message-box",
                 "the message box of a refused library", "Return")


def mode_question(shots, display, window):
    shots.menu(window, "&Settings", "&Difficult Game Mode")
    shots.answer(shots.title("ModeChangeDialog", "Are you sure?"), "confirm", "the mode question", "Escape")
    check(display.window(GAME_OVER, timeout=1) is None, "%dx: Escape keeps the game going" % shots.scale)


def menu_dialogs(shots, window):
    highscores = shots.title("HighscoresDialog", "Regular Game Mode Highscores")
    for menu, item, title, name, label in (
            ("&Help", "How to &play", shots.title("HowToPlayDialog", "How to play Orbeline"), "help", "How to play"),
            ("&Help", "&About Orbeline", shots.title("MainWindow", "About Orbeline"), "about", "About"),
            ("&Game", "See &Highscores", highscores, "highscores", "See Highscores"),
            ("&Game", "&Statistics", shots.title("StatisticsDialog", "Statistics"), "statistics", "Statistics")):
        shots.menu(window, menu, item)
        shots.answer(title, name, label, "Return")


def end_of_game(shots, display, window):
    shots.menu(window, "&Game", "&New Game")
    time.sleep(1.0)  # the game-over window takes no key in its first moments
    shots.answer(GAME_OVER, "game-over", "the game-over window", "Return")
    name_dialog = shots.take(shots.title("PlayerNameDialog", "Please enter your full name or a nickname"),
                             "name-entry", "the name dialog")
    if name_dialog is None:
        return
    display.run("xdotool", "windowfocus", "--sync", name_dialog)
    display.run("xdotool", "type", "--delay", "30", "Ann")
    display.keys(name_dialog, "Return")
    shots.answer(shots.title("HighscoresDialog", "Regular Game Mode Highscores"), "highscores-record",
                 "the highscores with the record", "Return")


def run(args, display, work, scale):
    texts = Texts(args.language)
    config = os.path.join(work, "config-%dx" % scale)
    settings_with_record(config)
    program = display.start(args.program, config, ORBELINE_COLOR_DEPTH="8", QT_SCALE_FACTOR=str(scale),
                            **texts.environment())
    try:
        shots = Shots(args, display, scale, texts)
        start_up_dialogs(shots)
        window = display.window(MAIN)
        check(window is not None, "%dx: the main window appears" % scale)
        if window is None:
            return
        time.sleep(1.0)
        library_dialogs(shots, display, window)
        mode_question(shots, display, window)
        menu_dialogs(shots, window)
        end_of_game(shots, display, window)
        shots.menu(window, "&Game", "&Quit")
        check(wait_exit(program) == 0, "%dx: the program ends normally" % scale)
    finally:
        if program.poll() is None:
            program.kill()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--screenshots", required=True)
    parser.add_argument("--language", default="en", help="en, or a language of data/translations")
    args = parser.parse_args()
    os.makedirs(args.screenshots, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        for scale, size in ((1, "1024x768"), (2, "2048x1600")):
            display = Display(size=size)
            try:
                run(args, display, work, scale)
            finally:
                display.close()
    return report()


if __name__ == "__main__":
    sys.exit(main())
