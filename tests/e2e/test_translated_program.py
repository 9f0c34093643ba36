#!/usr/bin/python3
"""The real program in German and in French, as a player of that language starts it from the desktop.

With LANGUAGE set to the language (LANG is C.UTF-8, the one UTF-8 locale
every machine has: a locale the C library lacks would make the window titles
reach the X server in ASCII) the main window shows its menus translated, the help window and the name dialog
their translated titles and texts; the screenshots of the main window with
its Settings menu open, of the help and of the name dialog are kept as
translated-<language>-*.png, and no window has anything cut at its right or
bottom edge.
"""

import argparse
import os
import sys
import tempfile
import time

from PIL import Image

from test_dialogs_on_screen import edges_clear, settings_with_record
from translated import Texts
from xsession import Display, check, report, wait_exit, window_shot

MAIN = "Orbeline 2.51"


def shot_of_window(args, display, title, name, label):
    window = window_shot(args, display, title, name)
    check(window is not None, "%s opens" % label)
    if window is not None:
        picture = os.path.join(args.screenshots, name + ".png")
        check(edges_clear(Image.open(picture).convert("RGB")), "%s shows nothing cut at its edges (%s)"
              % (label, picture))
    return window


def open_settings_menu(args, display, window, texts, name):
    """The main window with its Settings menu open: the menu bar and the longest menu items, as the screen shows
    them."""
    display.keys(window, "alt+" + texts.key("MainWindow", "&Settings"))
    time.sleep(0.6)
    display.screenshot(os.path.join(args.screenshots, name + ".png"))
    display.keys(window, "Escape")


def run(args, display, work, language):
    texts = Texts(language)
    config = os.path.join(work, "config-" + language)
    settings_with_record(config)
    environment = dict(texts.environment(), ORBELINE_COLOR_DEPTH="8")
    program = display.start(args.program, config, **environment)
    label = lambda text: "%s: %s" % (language, text)
    try:
        for title, context in (("Warning! Please read closely!", "ColourDepthWarning"),
                               ("The game goes on...", "GameRestoredNotice")):
            window = display.window(texts.text(context, title), timeout=10)
            check(window is not None, label("the start-up window %r has its translated title" % title))
            if window:
                display.keys(window, "Return")
        window = display.window(MAIN)
        check(window is not None, label("the main window appears"))
        if window is None:
            return
        time.sleep(1.0)
        open_settings_menu(args, display, window, texts, "translated-%s-main" % language)
        display.keys(window, "F1")
        help_window = shot_of_window(args, display, texts.text("HowToPlayDialog", "How to play Orbeline"),
                                     "translated-%s-help" % language, label("the help window"))
        if help_window:
            display.keys(help_window, "Return")
        display.keys(window, "alt+" + texts.key("MainWindow", "&Game"), texts.key("MainWindow", "&New Game"))
        time.sleep(1.0)  # the game-over window takes no key in its first moments
        game_over = display.window(" ")
        check(game_over is not None, label("the game-over window opens"))
        if game_over:
            display.keys(game_over, "Return")
        name_dialog = shot_of_window(args, display,
                                     texts.text("PlayerNameDialog", "Please enter your full name or a nickname"),
                                     "translated-%s-name" % language, label("the name dialog"))
        if name_dialog:
            display.run("xdotool", "windowfocus", "--sync", name_dialog)
            display.run("xdotool", "type", "--delay", "30", "Ann")
            display.keys(name_dialog, "Return")
            highscores = display.window(texts.text("HighscoresDialog", "Regular Game Mode Highscores"))
            check(highscores is not None, label("the highscores follow with their translated title"))
            if highscores:
                display.keys(highscores, "Return")
        display.keys(window, "alt+" + texts.key("MainWindow", "&Game"), texts.key("MainWindow", "&Quit"))
        check(wait_exit(program) == 0, label("the program ends normally"))
    finally:
        if program.poll() is None:
            program.kill()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--screenshots", required=True)
    args = parser.parse_args()
    os.makedirs(args.screenshots, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        for language in ("de", "fr"):
            display = Display(size="1024x768")
            try:
                run(args, display, work, language)
            finally:
                display.close()
    return report()


if __name__ == "__main__":
    sys.exit(main())
