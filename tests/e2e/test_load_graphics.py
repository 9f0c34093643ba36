#!/usr/bin/python3
"""Load Additional Graphics over the real program, by keys and clicks as a player would.

The file dialog opens in the folder of the installed libraries: the bare name of
the glass add-on, typed into it, loads that add-on. A file that is no graphics
library is then refused with a message that says why (what the box says goes
to the program's log too), and the board keeps the add-on's look.
"""

import argparse
import os
import sys
import tempfile
import time

import test_real_program as e2e
from xsession import Display, check, report, settings_of, start_main_window, stored_text, wait_exit

REFUSED = "Load Additional Graphics"
NO_LIBRARY_TEXT = "not a graphics library, only some words\n"


def file_dialog(display, window, label):
    """Settings > Load Additional Graphics, then "go on": the file dialog, or None."""
    display.keys(window, "alt+s", "l")
    explanation = display.window("Loading additional graphic libraries", timeout=10)
    check(explanation is not None, "%s: Load Additional Graphics explains first" % label)
    if explanation is None:
        return None
    x, y, _, _ = display.geometry(explanation)
    display.click_at(x + 256 + 80, y + 120 + 12)
    files = display.window("Open", timeout=10)
    check(files is not None, "%s: 'go on' opens the file dialog" % label)
    return files


def choose_file(display, files, typed):
    """Types a file name into the dialog and presses Return; the first Return may only take a completion."""
    display.run("xdotool", "windowfocus", "--sync", files)
    display.run("xdotool", "type", "--delay", "20", typed)
    time.sleep(1.0)
    display.keys(files, "Return")
    if display.window("Open", timeout=1):
        display.keys(files, "Return")
    still_open = display.window("Open", timeout=1)
    if still_open:  # a name the dialog did not find: the test must not hang on it
        display.keys(still_open, "Escape", "Escape")
    return still_open is None


def board_in(args, display, window, pictures, name):
    screen = display.screenshot(os.path.join(args.screenshots, name))
    return e2e.read_board(screen, e2e.board_origin(display, window), pictures)


def run(args, display, work, glass):
    config = os.path.join(work, "config")
    # Started from a folder without libraries, so that only the dialog's own folder can hold the typed name.
    os.chdir(work)
    glass_file = os.path.join(os.path.dirname(args.program), "orglass.obr")
    program, window = start_main_window(display, args.program, config, "load graphics")
    try:
        if window is None:
            return
        time.sleep(1.0)
        files = file_dialog(display, window, "installed folder")
        if files:
            display.screenshot(os.path.join(args.screenshots, "load-graphics-file-dialog.png"))
            chosen = choose_file(display, files, "orglass.obr")
            time.sleep(1.5)
            board = board_in(args, display, window, glass, "load-graphics-glass.png")
            check(chosen and None not in board and board.count("empty") == 78,
                  "installed folder: the bare name 'orglass.obr' typed into the file dialog loads the add-on beside "
                  "the program: the dialog opened in the folder of the installed libraries")

        notes = os.path.join(work, "notes.obr")
        with open(notes, "w") as text:
            text.write(NO_LIBRARY_TEXT)
        files = file_dialog(display, window, "no library")
        if files:
            choose_file(display, files, notes)
            box = display.window(REFUSED, timeout=10)
            check(box is not None, "no library: a text file is refused with a message")
            if box:
                time.sleep(1.0)  # keys in the box's first moments do not answer it
                x, y, width, height = display.geometry(box)
                display.screenshot(os.path.join(args.screenshots, "screen.png")).crop(
                    (x, y, x + width, y + height)).save(os.path.join(args.screenshots, "load-graphics-refused.png"))
                with open(os.path.join(config, "program.log"), errors="replace") as log:
                    said = [line for line in log.read().splitlines() if "cannot be used" in line]
                reason = ('orbeline: The file "%s" cannot be used as a graphics library: it is not a resource module '
                          '(it has no PE header).' % notes)
                check(said == [reason], "no library: the message names the file and the reason (%r)" % said)
                display.keys(box, "Return")
                check(display.closed(REFUSED), "no library: OK closes the message")
            board = board_in(args, display, window, glass, "load-graphics-kept.png")
            check(None not in board and board.count("empty") == 78, "no library: the board keeps the add-on's look")
        e2e.quit_by_menu(display, window)
        check(wait_exit(program) == 0, "load graphics: the program ends normally")
        library_line = stored_text(settings_of(config).get("set", "12", fallback=""))
        check(library_line == glass_file, "load graphics: line 11 holds the add-on's path, not the refused file's (%s)"
              % library_line)
    finally:
        if program.poll() is None:
            program.kill()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--dump", required=True)
    parser.add_argument("--screenshots", required=True)
    args = parser.parse_args()
    args.program = os.path.abspath(args.program)
    args.dump = os.path.abspath(args.dump)
    args.screenshots = os.path.abspath(args.screenshots)
    os.makedirs(args.screenshots, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        library = os.path.join(os.path.dirname(args.program), "orglass.obr")
        glass = e2e.dump(args, library, work, ["empty"] + e2e.RESTING)
        display = Display()
        try:
            run(args, display, work, glass)
        finally:
            display.close()
    return report()


if __name__ == "__main__":
    sys.exit(main())
