#!/usr/bin/python3
"""Starts the real program under Xvfb, looks at its window and closes it."""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

from PIL import Image, ImageChops

from xsession import Display, check, report, settings_of, stored_text, wait_exit, window_shot

CLIENT_WIDTH, CLIENT_HEIGHT = 361, 411
COLOURS = ["red", "green", "blue", "yellow", "lblue", "black", "purple"]
RESTING = [c + "0005" for c in COLOURS + ["joker", "dynamit"]]
BLINKING = ["%s%04d" % (c, frame) for c in COLOURS + ["joker", "dynamit"] for frame in range(6, 11)]


def dump(args, library, folder, names):
    subprocess.run([args.dump, library, folder, *names], check=True)
    return {name: Image.open(os.path.join(folder, name + ".png")).convert("RGB") for name in names}


def same(screen, left, top, picture):
    box = (left, top, left + picture.width, top + picture.height)
    return ImageChops.difference(screen.crop(box), picture).getbbox() is None


def quit_by_menu(display, window):
    display.keys(window, "alt+g", "q")


def board_origin(display, window):
    x, y, _, height = display.geometry(window)
    return x, y + height - CLIENT_HEIGHT


def read_square(screen, origin, n, pictures):
    """The name of the library picture that square n shows, or None."""
    left, top = origin[0] + 40 * (n % 9), origin[1] + 50 + 40 * (n // 9)
    return next((name for name, picture in pictures.items() if same(screen, left, top, picture)), None)


def read_board(screen, origin, pictures):
    return [read_square(screen, origin, n, pictures) for n in range(81)]


def read_preview(screen, origin, pictures):
    return [next((name for name in RESTING if same(screen, origin[0] + 237 + 40 * k, origin[1] + 3, pictures[name])),
                 None) for k in range(3)]


def check_main_window(display, window, screen, pictures, label):
    x, y, width, height = display.geometry(window)
    menu = height - CLIENT_HEIGHT
    check(width == CLIENT_WIDTH and 0 < menu < 40,
          "%s: client area 361 x 411 below a menu bar (window %dx%d)" % (label, width, height))
    origin = board_origin(display, window)
    check(all(same(screen, origin[0] + 3 + 30 * k, origin[1] + 3, pictures["lcd0"]) for k in range(4)),
          "%s: the score shows 0000 in the library's digits" % label)
    check(None not in read_preview(screen, origin, pictures), "%s: the preview shows three resting balls" % label)
    board = read_board(screen, origin, pictures)
    balls = [name for name in board if name != "empty"]
    check(board.count("empty") == 78 and len(balls) == 3 and all(name in RESTING for name in balls),
          "%s: the board shows three resting balls and 78 empty squares (%s)" % (label, balls))


def reachable_squares(board, start):
    """Empty squares a ball on start can travel to, up, down, left and right."""
    seen, todo = set(), [start]
    while todo:
        p = todo.pop()
        for q, exists in ((p - 9, p >= 9), (p + 9, p < 72), (p - 1, p % 9 != 0), (p + 1, (p + 1) % 9 != 0)):
            if exists and board[q] == "empty" and q not in seen:
                seen.add(q)
                todo.append(q)
    return seen


def click_square(display, origin, n):
    display.click_at(origin[0] + 40 * (n % 9) + 20, origin[1] + 50 + 40 * (n // 9) + 20)


def play_one_move(args, display, window, pictures):
    """Clicks a ball and a far empty square as a player would, then reads the board."""
    origin = board_origin(display, window)
    before = display.screenshot(os.path.join(args.screenshots, "before-move.png"))
    board = read_board(before, origin, pictures)
    preview = read_preview(before, origin, pictures)
    start = next(n for n, name in enumerate(board) if name in RESTING)
    ball = board[start]
    destination = max(reachable_squares(board, start), key=lambda n: abs(n % 9 - start % 9) + abs(n // 9 - start // 9))

    click_square(display, origin, start)
    time.sleep(0.5)
    blinking = read_square(display.screenshot(os.path.join(args.screenshots, "selected.png")), origin, start, pictures)
    check(blinking is not None and blinking != ball and blinking[:-4] == ball[:-4],
          "play: the selected %s blinks (%s)" % (ball, blinking))

    click_square(display, origin, destination)
    time.sleep(4.0)
    after_screen = display.screenshot(os.path.join(args.screenshots, "after-move.png"))
    after = read_board(after_screen, origin, pictures)
    check(after[destination] == ball, "play: the %s travelled from square %d to %d (%s there)"
          % (ball, start, destination, after[destination]))
    # A new ball may land on the square the ball left.
    landed = [n for n in range(81) if (board[n] == "empty" or n == start) and n != destination and after[n] != "empty"]
    new_balls = sorted(after[n] for n in landed)
    check(new_balls == sorted(preview), "play: its start square %d left empty or taken by one of three new balls in "
          "the preview's colours (%s, preview %s)" % (start, new_balls, preview))
    check(None not in read_preview(after_screen, origin, pictures), "play: the preview is refilled")


def switch_mode_by_menu(args, display, window):
    display.keys(window, "alt+s", "d")
    confirm = window_shot(args, display, "Are you sure?", "confirm")
    check(confirm is not None, "shell: Difficult Game Mode asks 'Are you sure?'")
    if confirm:
        display.keys(confirm, "space")  # "Yes" has the focus
    game_over = window_shot(args, display, " ", "game-over")
    check(game_over is not None, "shell: 'Yes' ends the game with the game-over window")
    if game_over:
        display.keys(game_over, "Return")


def load_glass_by_menu(args, display, window, glass_file):
    display.keys(window, "alt+s", "l")
    explanation = window_shot(args, display, "Loading additional graphic libraries", "load-libraries")
    check(explanation is not None, "shell: Load Additional Graphics explains first")
    if not explanation:
        return
    x, y, _, _ = display.geometry(explanation)
    display.click_at(x + 256 + 80, y + 120 + 12)
    files = display.window("Open", timeout=10)
    check(files is not None, "shell: 'go on' opens the file dialog")
    if files:
        display.run("xdotool", "windowfocus", "--sync", files)
        display.run("xdotool", "type", "--delay", "20", glass_file)
        time.sleep(1.0)
        # The first Return may only take the name the completion list offers.
        display.keys(files, "Return")
        if display.window("Open", timeout=1):
            display.keys(files, "Return")


def look_at_help_and_about(args, display, window):
    display.keys(window, "alt+h", "p")
    help_window = window_shot(args, display, "How to play Orbeline", "help")
    check(help_window is not None, "shell: How to play opens")
    if help_window:
        display.keys(help_window, "Return")
    display.keys(window, "alt+h", "a")
    about = window_shot(args, display, "About Orbeline", "about")
    check(about is not None, "shell: About Orbeline opens")
    if about:
        display.keys(about, "Return")


def shell_session(args, display, work, standard, glass):
    """Mode switch, add-on graphics, autosave and the dialogs, all through the menu."""
    config = os.path.join(work, "config-shell")
    glass_file = os.path.join(os.path.dirname(args.program), "orglass.obr")
    program = display.start(args.program, config)
    window = display.window("Orbeline 2.51")
    check(window is not None, "shell: the main window appears")
    if window is None:
        program.kill()
        return
    time.sleep(1.0)
    origin = board_origin(display, window)
    switch_mode_by_menu(args, display, window)
    time.sleep(1.5)
    board = read_board(display.screenshot(os.path.join(args.screenshots, "after-switch.png")), origin, standard)
    check(sum(name != "empty" for name in board) == 3, "shell: the new game starts with three balls")

    load_glass_by_menu(args, display, window, glass_file)
    time.sleep(1.5)
    screen = display.screenshot(os.path.join(args.screenshots, "glass.png"))
    in_glass = read_board(screen, origin, glass)
    check(None not in in_glass and [n for n, x in enumerate(in_glass) if x != "empty"]
          == [n for n, x in enumerate(board) if x != "empty"],
          "shell: the board is redrawn in the add-on's look with the same balls")
    check(same(screen, origin[0] + 128, origin[1] + 8, glass["next"]), "shell: the add-on's own 'Next' is shown")
    look_at_help_and_about(args, display, window)
    quit_by_menu(display, window)
    check(wait_exit(program) == 0, "shell: Quit ends the program")
    stored = settings_of(config)
    check(stored_text(stored.get("set", "7", fallback="")) == "0", "shell: line 6 holds the difficult mode")
    library_line = stored_text(stored.get("set", "12", fallback=""))
    check(library_line == glass_file, "shell: line 11 holds the add-on's path (%s)" % library_line)

    program = display.start(args.program, config)
    notice = window_shot(args, display, "The game goes on...", "autosave-notice")
    check(notice is not None, "shell: the restored game is announced")
    if notice:
        display.keys(notice, "space")
    window = display.window("Orbeline 2.51")
    if window:
        time.sleep(1.0)
        restored = read_board(display.screenshot(os.path.join(args.screenshots, "restored.png")),
                              board_origin(display, window), glass)
        check(restored == in_glass, "shell: the next start shows the same board in the add-on's look")
        quit_by_menu(display, window)
    check(wait_exit(program) == 0, "shell: the second run ends normally")


def high_density_start(args, display, work, pictures):
    """At twice the density every picture is the library's own picture drawn at twice the size, never doubled."""
    program = display.start(args.program, os.path.join(work, "config-hidpi"), QT_SCALE_FACTOR="2")
    window = display.window("Orbeline 2.51")
    check(window is not None, "high density: the window appears")
    if window is None:
        program.kill()
        return
    time.sleep(1.0)
    screen = display.screenshot(os.path.join(args.screenshots, "main-window-hidpi.png"))
    x, y, width, height = display.geometry(window)
    check(width == 2 * CLIENT_WIDTH, "high density: the window is twice as wide (%d)" % width)
    top = y + height - 2 * CLIENT_HEIGHT
    large = pictures["lcd0_2x"]
    check(all(same(screen, x + 2 * (3 + 30 * k), top + 6, large) for k in range(4)),
          "high density: the score digits are the library's digits drawn at twice the size")
    quit_by_menu(display, window)
    check(wait_exit(program) == 0, "high density: the program ends normally")


def first_start_and_quit(args, display, work, pictures):
    config = os.path.join(work, "config-24")
    program = display.start(args.program, config)
    window = display.window("Orbeline 2.51")
    check(window is not None, "24 bit: the window 'Orbeline 2.51' appears")
    if window is None:
        program.kill()
        return config
    time.sleep(1.0)
    screen = display.screenshot(os.path.join(args.screenshots, "main-window-24bit.png"))
    check_main_window(display, window, screen, pictures, "24 bit")
    play_one_move(args, display, window, pictures)
    display.run("xdotool", "windowmove", "--sync", window, "200", "150")
    time.sleep(0.5)
    x, y, _, _ = display.geometry(window)
    check((x, y) == (200, 150), "24 bit: the window was moved to 200,150")
    quit_by_menu(display, window)
    check(wait_exit(program) == 0, "24 bit: Game > Quit ends the program with status 0")

    stored = settings_of(config)
    check(stored.has_option("set", "version"), "closing: the settings hold 'version'")
    check(all(stored.has_option("set", str(n)) for n in range(1, 21)), "closing: all twenty lines are written")
    left = stored_text(stored.get("set", "4", fallback=""))
    top = stored_text(stored.get("set", "5", fallback=""))
    check((left, top) == (str(x), str(y)), "closing: the window position %s,%s is saved (%s,%s)" % (x, y, left, top))
    return config


def missing_libraries(args, display, work, config):
    alone = os.path.join(work, "alone")
    os.makedirs(alone)
    shutil.copy(args.program, alone)
    settings_file = os.path.join(config, "Tundrasoft", "orbel.ini")
    before = open(settings_file, "rb").read()
    program = display.start(os.path.join(alone, os.path.basename(args.program)), config)
    box = display.window("Error while loading resources")
    check(box is not None, "no library: the failure message appears")
    check(display.window("Orbeline 2.51", timeout=1) is None, "no library: the main window never shows")
    if box:
        display.keys(box, "Return")
    status = wait_exit(program)
    check(status not in (0, None), "no library: the program ends with a failure status (%s)" % status)
    check(open(settings_file, "rb").read() == before, "no library: nothing is saved")


def low_colour_start(args, display, work, label, expect_pictures, extra_env):
    config = os.path.join(work, "config-" + label)
    program = display.start(args.program, config, **extra_env)
    warning = display.window("Warning! Please read closely!")
    check(warning is not None, "%s: the colour-depth warning comes first" % label)
    check(display.window("Orbeline 2.51", timeout=0.5) is None, "%s: the main window waits for the warning" % label)
    if warning:
        display.keys(warning, "Return")
    window = display.window("Orbeline 2.51")
    check(window is not None, "%s: the main window follows the warning" % label)
    if window and expect_pictures:
        time.sleep(1.0)
        screen = display.screenshot(os.path.join(args.screenshots, "main-window-%s.png" % label))
        check_main_window(display, window, screen, expect_pictures, label)
    if window:
        quit_by_menu(display, window)
    check(wait_exit(program) == 0, "%s: the program ends normally" % label)
    stored = settings_of(config)
    check(stored_text(stored.get("set", "11", fallback="")) == "1", "%s: the warning stays switched on" % label)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--dump", required=True)
    parser.add_argument("--screenshots", required=True)
    args = parser.parse_args()
    os.makedirs(args.screenshots, exist_ok=True)
    build = os.path.dirname(args.program)
    names = ["lcd0", "lcd0_2x", "empty"] + RESTING + BLINKING

    with tempfile.TemporaryDirectory() as work:
        standard = dump(args, os.path.join(build, "orestd.obr"), work, names)
        low = os.path.join(work, "low")
        os.makedirs(low)
        low_colour = dump(args, os.path.join(build, "oreslo.obr"), low, names)
        glass_folder = os.path.join(work, "glass")
        os.makedirs(glass_folder)
        glass = dump(args, os.path.join(build, "orglass.obr"), glass_folder, names + ["next"])

        display = Display()
        try:
            config = first_start_and_quit(args, display, work, standard)
            missing_libraries(args, display, work, config)
            low_colour_start(args, display, work, "forced-8bit", low_colour, {"ORBELINE_COLOR_DEPTH": "8"})
            shell_session(args, display, work, standard, glass)
        finally:
            display.close()

        display = Display(size="1024x1024")
        try:
            high_density_start(args, display, work, standard)
        finally:
            display.close()

        # The toolkit draws nothing on an 8-bit X screen, so only the order of windows is checked there.
        display = Display(8)
        try:
            low_colour_start(args, display, work, "8bit", None, {})
        finally:
            display.close()

    return report()


if __name__ == "__main__":
    sys.exit(main())
