#!/usr/bin/python3
"""View > Full Screen of the real program under Xvfb, with a window manager of the test's own (evilwm).

The screen is exactly as wide as twice the client area and as high as twice
it below the menu bar, so full screen draws every square from the library's
pictures at twice their size, pixel for pixel, as a window of that size does.
F11 fills the screen and gives back the window as it was; so does Escape. A
program closed full screen comes back full screen at the next start, and F11
then gives it the window's size and place of before. The settings file keeps
the state beside the size, and every other value as it was.
"""

import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import test_real_program as e2e
from test_scaling import large, read_large_board
from xsession import Display, check, report, settings_of, start_main_window, store_settings, wait_exit

CLIENT = (e2e.CLIENT_WIDTH, e2e.CLIENT_HEIGHT)
SKIP = 77


class WindowManager:
    """evilwm on the display, without borders, with the font every X server has built in."""

    def __init__(self, display):
        self.process = subprocess.Popen(["evilwm", "-fn", "fixed", "-bw", "0"],
                                        env=dict(os.environ, DISPLAY=display.name),
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(0.5)

    def close(self):
        self.process.send_signal(signal.SIGTERM)
        try:
            self.process.wait(5)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


def menu_height(args, work):
    """The menu bar's height, from a first start on a screen of its own."""
    display = Display(size="800x600")
    try:
        config = os.path.join(work, "measure")
        program, window = start_main_window(display, args.program, config, "measure")
        if window is None:
            return None
        time.sleep(1.0)
        _, _, _, height = display.geometry(window)
        e2e.quit_by_menu(display, window)
        wait_exit(program)
        return height - CLIENT[1]
    finally:
        display.close()


def settle(display, window, geometry, timeout=5):
    """Waits until the window has that geometry (x, y, width, height, any of them None for any); the last seen."""
    deadline = time.time() + timeout
    while True:
        seen = display.geometry(window)
        if all(want is None or want == got for want, got in zip(geometry, seen)) or time.time() >= deadline:
            return seen
        time.sleep(0.1)


def full_screen_board(args, display, window, screen_size, menu, pictures, name):
    """The window fills the screen, the board is drawn at twice its size; a screenshot is kept."""
    geometry = settle(display, window, (0, 0) + screen_size)
    check(geometry == (0, 0) + screen_size, "%s: the window fills the screen (%s)" % (name, geometry))
    time.sleep(0.8)
    screen = display.screenshot(os.path.join(args.screenshots, name + ".png"))
    board = read_large_board(screen, (0, menu), pictures, 2)
    balls = [square for square in board if square not in (None, large("empty", 2))]
    check(None not in board and len(balls) == 3,
          "%s: every square shows the library's picture at twice its size (%d unknown, balls %s)"
          % (name, board.count(None), balls))


def there_and_back(args, display, work, screen_size, menu, pictures):
    config = os.path.join(work, "config")
    store_settings(config, {20: "0"})
    program, window = start_main_window(display, args.program, config, "full screen")
    if window is None:
        return
    try:
        time.sleep(1.0)
        windowed = display.geometry(window)
        check(windowed[2:] == (CLIENT[0], CLIENT[1] + menu), "the window starts at its own size (%s)" % (windowed,))
        for back in ("F11", "Escape"):
            display.keys(window, "F11")
            full_screen_board(args, display, window, screen_size, menu, pictures, "full-screen")
            display.keys(window, back)
            seen = settle(display, window, windowed)
            check(seen == windowed, "%s gives back the window as it was (%s, was %s)" % (back, seen, windowed))

        display.keys(window, "F11")
        settle(display, window, (0, 0) + screen_size)
        e2e.quit_by_menu(display, window)
        check(wait_exit(program) == 0, "closed full screen: the program ends normally")
        stored = settings_of(config)
        check(stored.get("window", "fullscreen", fallback=None) == "1"
              and stored.get("window", "size", fallback=None) == "%dx%d" % CLIENT,
              "the file keeps full screen beside the window's own size (%s)" % dict(stored.items("window")))
    finally:
        if program.poll() is None:
            program.kill()

    with open(os.path.join(config, "Tundrasoft", "orbel.ini")) as ini:
        closed_full_screen = ini.read()
    program = display.start(args.program, config)
    window = display.window("Orbeline 2.51")
    check(window is not None, "started again: the main window appears")
    if window is None:
        program.kill()
        return
    try:
        full_screen_board(args, display, window, screen_size, menu, pictures, "full-screen-restarted")
        display.keys(window, "F11")
        seen = settle(display, window, (None, None) + windowed[2:])
        check(seen[2:] == windowed[2:], "started again: F11 gives the window's size of before (%s)" % (seen,))
        display.keys(window, "F11")
        settle(display, window, (0, 0) + screen_size)
        e2e.quit_by_menu(display, window)
        check(wait_exit(program) == 0, "started again: the program ends normally")
        with open(os.path.join(config, "Tundrasoft", "orbel.ini")) as ini:
            check(ini.read() == closed_full_screen, "started again: the file holds what it held before")
    finally:
        if program.poll() is None:
            program.kill()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--dump", required=True)
    parser.add_argument("--screenshots", required=True)
    args = parser.parse_args()
    if shutil.which("evilwm") is None:
        print("skipped: evilwm is missing (scripts/packages.sh --test installs it)")
        return SKIP
    os.makedirs(args.screenshots, exist_ok=True)
    library = os.path.join(os.path.dirname(args.program), "orestd.obr")
    with tempfile.TemporaryDirectory() as work:
        pictures = e2e.dump(args, library, work, [large(name, 2) for name in ["empty"] + e2e.RESTING])
        menu = menu_height(args, work)
        check(menu is not None and 0 < menu < 40, "the menu bar's height is measured (%s)" % menu)
        if menu is None:
            return report()
        screen_size = (2 * CLIENT[0], 2 * CLIENT[1] + menu)
        display = Display(size="%dx%d" % screen_size)
        manager = WindowManager(display)
        try:
            there_and_back(args, display, work, screen_size, menu, pictures)
        finally:
            manager.close()
            display.close()
    return report()


if __name__ == "__main__":
    sys.exit(main())
