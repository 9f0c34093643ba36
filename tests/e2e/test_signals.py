#!/usr/bin/python3
"""Nothing is lost to a signal or a kill: the real program under Xvfb, sound on, autosave on.

SIGTERM, SIGINT and SIGHUP end the program within a second and save what
closing the window saves, also while a modal window is open. A kill -9 right
after a move finds that move in the settings file already.
"""

import argparse
import os
import signal
import sys
import tempfile
import time

import test_real_program as e2e
from xsession import Display, check, report, settings_of, start_main_window, store_settings, stored_text, wait_exit

# Values of the settings file: the board, the window's place, the first hall-of-fame line.
SAVED_CODES = ("set", "16")
WINDOW_LEFT = ("set", "4")
FIRST_HIGHSCORE = ("hi", "1")


def board(balls):
    codes = ["0"] * 81
    for square, code in balls.items():
        codes[square] = code
    return "".join(codes)


START_BOARD = board({40: "2", 10: "5"})  # two balls of two colours: no drop can make a row of five


def saved_game(config, notice):
    """A game with two balls, sound on, autosave on and the restore notice as asked; nothing else is stored."""
    lines = {3: "1", 15: "0" * 81, 16: START_BOARD, 17: "20", 18: "1", 19: "0", 20: "1" if notice else "0"}
    store_settings(config, lines)


def stored(config, value):
    settings = settings_of(config)
    return stored_text(settings.get(*value)) if settings.has_option(*value) else None


def ended_in_time(program, signal_number, label):
    """Sends the signal; true when the program ended, successfully, within a second."""
    sent = time.time()
    os.kill(program.pid, signal_number)
    status = wait_exit(program, timeout=5)
    took = time.time() - sent
    check(status == 0 and took <= 1.0, "%s: the program ends within a second (status %s, %.2f s)"
          % (label, status, took))
    return status == 0


def check_shutdown_saved(config, label, tables=True):
    """The tables are read once the start-up has restored the game; a signal before that has none to save."""
    check(stored(config, SAVED_CODES) == START_BOARD, "%s: the game in progress is in the settings file" % label)
    check(stored(config, WINDOW_LEFT) is not None, "%s: the window's place is saved" % label)
    if tables:
        check(stored(config, FIRST_HIGHSCORE) is not None, "%s: the hall of fame is saved" % label)


def signal_at_rest(args, display, work, signal_number):
    label = signal.Signals(signal_number).name
    config = os.path.join(work, label)
    saved_game(config, notice=False)
    program, window = start_main_window(display, args.program, config, label)
    if window is None:
        return
    time.sleep(1.5)  # the start-up sound has started the sound system
    if ended_in_time(program, signal_number, label):
        check_shutdown_saved(config, label)


def signal_over_a_modal_window(args, display, work, title, open_it, tables=True):
    label = "SIGTERM over \"%s\"" % title
    config = os.path.join(work, title.replace(" ", "_").replace(".", ""))
    saved_game(config, notice=True)
    program = display.start(args.program, config)
    try:
        open_it(program)
        modal = display.window(title)
        check(modal is not None, "%s: the window is open" % label)
        if modal is None:
            print("     visible windows: %s; the program's status: %s; its log:\n%s"
                  % (display.visible_titles(), program.poll(), open(os.path.join(config, "program.log")).read()))
        if modal and ended_in_time(program, signal.SIGTERM, label):
            check_shutdown_saved(config, label, tables)
    finally:
        if program.poll() is None:
            program.kill()


def open_about(display):
    """Answers the restore notice, then opens About from the menu. A busy machine may lose a key sent while a
    window is still being mapped (the notice stays open and blocks the menu, or the menu bar is not ready yet),
    so each step is checked and asked again."""
    notice_title = "The game goes on..."

    def open_it(program):
        display.window(notice_title)
        for _ in range(5):
            if display.window("About Orbeline", timeout=0):
                return
            notice = display.window(notice_title, timeout=0)
            if notice:
                display.keys(notice, "Return")
                display.closed(notice_title, timeout=3)
                continue
            window = display.window("Orbeline 2.51", timeout=3)
            if window:
                time.sleep(0.5)
                display.keys(window, "alt+h", "a")
                display.window("About Orbeline", timeout=3)
    return open_it


def kill_after_a_move(args, display, work, pictures):
    label = "kill -9 after a move"
    config = os.path.join(work, "kill")
    saved_game(config, notice=False)
    program, window = start_main_window(display, args.program, config, label)
    if window is None:
        return
    try:
        time.sleep(1.0)
        origin = e2e.board_origin(display, window)
        e2e.click_square(display, origin, 40)
        e2e.click_square(display, origin, 43)
        screen_file = os.path.join(work, "kill.png")
        deadline = time.time() + 10
        shown = None
        while time.time() < deadline:
            shown = e2e.read_board(display.screenshot(screen_file), origin, pictures)
            if None not in shown and len([name for name in shown if name != "empty"]) == 5:
                break
            time.sleep(0.1)
        # The five balls were counted above; a new one may have landed on the square the ball left.
        check(shown is not None and shown[43] == "green0005" and None not in shown
              and len([name for name in shown if name != "empty"]) == 5,
              "%s: the ball has moved and three new ones have dropped" % label)
        time.sleep(0.3)
        program.kill()
        program.wait()
        codes = stored(config, SAVED_CODES) or ""
        on_screen = "".join("0" if name == "empty" else str(e2e.COLOURS.index(name[:-4]) + 1) for name in shown)
        check(codes == on_screen, "%s: the settings file holds the board as it was on screen (%s)" % (label, codes))
        program, window = start_main_window(display, args.program, config, label + ", started again")
        if window is None:
            return
        time.sleep(1.0)
        again = e2e.read_board(display.screenshot(screen_file), e2e.board_origin(display, window), pictures)
        check(again == shown, "%s: started again, the board is the one the move left" % label)
        e2e.quit_by_menu(display, window)
        check(wait_exit(program) == 0, "%s: the program started again ends normally" % label)
    finally:
        if program.poll() is None:
            program.kill()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--dump", required=True)
    args = parser.parse_args()
    build = os.path.dirname(args.program)
    with tempfile.TemporaryDirectory() as work:
        pictures = e2e.dump(args, os.path.join(build, "orestd.obr"), work, ["empty"] + e2e.RESTING)
        display = Display()
        try:
            for signal_number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
                signal_at_rest(args, display, work, signal_number)
            signal_over_a_modal_window(args, display, work, "The game goes on...", lambda program: None, tables=False)
            signal_over_a_modal_window(args, display, work, "About Orbeline", open_about(display))
            kill_after_a_move(args, display, work, pictures)
        finally:
            display.close()
    return report()


if __name__ == "__main__":
    sys.exit(main())
