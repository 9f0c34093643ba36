#!/usr/bin/python3
"""The board scales with the window: the real program under Xvfb at one, two and three times its client area.

At exactly twice the client size every square shows the library's own
picture drawn at twice the size, pixel for pixel, at twice its offset; the
size is remembered for the next start. In a window of any other shape (1920 x
1080, a tall 500 x 1000, a wide 1600 x 600) the board sits in the middle, and
around it lies the library's own colour, with the standard and the glass
library. Screenshots of every size go to the screenshots folder.
"""

import argparse
import os
import sys
import tempfile
import time

import test_real_program as e2e
from xsession import Display, check, report, start_main_window, store_settings, wait_exit

CLIENT = (e2e.CLIENT_WIDTH, e2e.CLIENT_HEIGHT)


def large(name, factor):
    """The library's name of a picture drawn at `factor` times its size."""
    return name if factor == 1 else "%s_%dx" % (name, factor)


def resize_client(display, window, factor, menu):
    width, height = CLIENT[0] * factor, CLIENT[1] * factor + menu
    display.run("xdotool", "windowsize", "--sync", window, str(int(width)), str(int(height)))
    time.sleep(0.8)


def read_large_board(screen, origin, pictures, factor):
    """The picture each square shows at `factor`, among the library's pictures of that size."""
    size = 40 * factor
    board = []
    for n in range(81):
        left, top = origin[0] + size * (n % 9), origin[1] + 50 * factor + size * (n // 9)
        board.append(next((name for name, picture in pictures.items() if e2e.same(screen, left, top, picture)), None))
    return board


def shots_at_sizes(args, display, work, pictures_at):
    config = os.path.join(work, "config")
    program, window = start_main_window(display, args.program, config, "scaling")
    if window is None:
        return
    try:
        time.sleep(1.0)
        _, _, width, height = display.geometry(window)
        menu = height - CLIENT[1]
        display.screenshot(os.path.join(args.screenshots, "scale-1x.png"))
        for factor in (2, 3):
            resize_client(display, window, factor, menu)
            x, y, width, height = display.geometry(window)
            check((width, height - menu) == (CLIENT[0] * factor, CLIENT[1] * factor),
                  "scaling: the client area is %d times its size (%dx%d)" % (factor, width, height - menu))
            screen = display.screenshot(os.path.join(args.screenshots, "scale-%dx.png" % factor))
            origin = (x, y + menu)
            board = read_large_board(screen, origin, pictures_at[factor], factor)
            balls = [name for name in board if name not in (None, large("empty", factor))]
            check(None not in board and len(balls) == 3,
                  "scaling: at %dx every square shows the library's %dx picture (%d unknown, balls %s)"
                  % (factor, factor, board.count(None), balls))
        resize_client(display, window, 2, menu)
        e2e.quit_by_menu(display, window)
        check(wait_exit(program) == 0, "scaling: the program ends normally")
    finally:
        if program.poll() is None:
            program.kill()

    program = display.start(args.program, config)
    notice = display.window("The game goes on...")  # the game of the last run comes back
    if notice:
        display.keys(notice, "Return")
    window = display.window("Orbeline 2.51")
    check(window is not None, "scaling, started again: the main window appears")
    if window is None:
        program.kill()
        return
    try:
        time.sleep(1.0)
        _, _, width, height = display.geometry(window)
        check((width, height - menu) == (CLIENT[0] * 2, CLIENT[1] * 2),
              "scaling: the next start has the size of the last (%dx%d)" % (width, height - menu))
        e2e.quit_by_menu(display, window)
        wait_exit(program)
    finally:
        if program.poll() is None:
            program.kill()


def surround_colour(args, library, work):
    """The colour at the edge of the library's empty square, which lies around the board."""
    folder = os.path.join(work, "surround-" + os.path.basename(library))
    os.makedirs(folder, exist_ok=True)
    return e2e.dump(args, library, folder, ["empty"])["empty"].getpixel((0, 0))


def margins(screen, box, colour):
    """How many pixels of `colour` lie between each edge of the box and the picture inside, along its middle lines;
    the edge of an empty square has that colour too, so a side with squares at it may count a pixel or two more."""
    left, top, right, bottom = box
    middle_y, middle_x = (top + bottom) // 2, (left + right) // 2
    run = lambda points: next((k for k, point in enumerate(points) if screen.getpixel(point) != colour), len(points))
    return (run([(x, middle_y) for x in range(left, right)]), run([(x, middle_y) for x in range(right - 1, left - 1, -1)]),
            run([(middle_x, y) for y in range(top, bottom)]), run([(middle_x, y) for y in range(bottom - 1, top - 1, -1)]))


def centred_at_sizes(args, display, work):
    """The board in the middle of windows of every shape, around it the library's own colour, with two libraries."""
    for library_name in ("orestd.obr", "orglass.obr"):
        library = os.path.join(os.path.dirname(args.program), library_name)
        colour = surround_colour(args, library, work)
        config = os.path.join(work, "config-" + library_name)
        store_settings(config, {12: library})
        program, window = start_main_window(display, args.program, config, library_name)
        if window is None:
            return
        try:
            time.sleep(1.0)
            _, _, _, height = display.geometry(window)
            menu = height - CLIENT[1]
            display.run("xdotool", "windowmove", "--sync", window, "0", "0")
            for label, width, height in (("1x", CLIENT[0], CLIENT[1] + menu), ("1920x1080", 1920, 1080),
                                         ("500x1000", 500, 1000), ("1600x600", 1600, 600)):
                display.run("xdotool", "windowsize", "--sync", window, str(width), str(height))
                time.sleep(1.0)
                x, y, width, height = display.geometry(window)
                name = "centred-%s-%s.png" % (library_name[:-4], label)
                screen = display.screenshot(os.path.join(work, "screen.png"))
                screen.crop((x, y, x + width, y + height)).save(os.path.join(args.screenshots, name))
                box = (x, y + menu, x + width, y + height)
                left, right, top, bottom = margins(screen, box, colour)
                what = "%s, %s" % (library_name, label)
                check(abs(left - right) <= 3, "centred: %s: as much room left as right (%d, %d)" % (what, left, right))
                if label == "500x1000":
                    check(abs(top - bottom) <= 3 and top > 50,
                          "centred: %s: as much room above as below (%d, %d)" % (what, top, bottom))
                if label in ("1920x1080", "1600x600"):
                    check(left > 50, "centred: %s: the library's colour fills the sides (%d)" % (what, left))
            e2e.quit_by_menu(display, window)
            check(wait_exit(program) == 0, "centred: %s: the program ends normally" % library_name)
        finally:
            if program.poll() is None:
                program.kill()


def symbol_game(config, library):
    """The symbol library, autosave on without its notice, seven balls of seven colours along the bottom row,
    a green ball in the middle and the top left corner walled in."""
    codes = ["0"] * 81
    for k in range(7):
        codes[72 + k] = str(k + 1)
    codes[40], codes[1], codes[9] = "2", "3", "4"
    lines = {12: library, 15: "0" * 81, 16: "".join(codes), 17: "0", 18: "1", 19: "0", 20: "0"}
    store_settings(config, lines)


def keyboard_and_symbols(args, display, work):
    """Plays a move by keys on the symbol library."""
    library = os.path.join(os.path.dirname(args.program), "orsymbol.obr")
    os.makedirs(os.path.join(work, "symbol"))
    pictures = e2e.dump(args, library, os.path.join(work, "symbol"), ["empty"] + e2e.RESTING)
    config = os.path.join(work, "config-keys")
    symbol_game(config, library)
    program, window = start_main_window(display, args.program, config, "keyboard")
    if window is None:
        return
    try:
        time.sleep(1.0)
        origin = e2e.board_origin(display, window)
        shot = os.path.join(work, "keys.png")
        plain = e2e.read_board(display.screenshot(shot), origin, pictures)
        check(plain[40] == "green0005" and plain[41] == "empty", "keyboard: no frame before a key is pressed")
        display.keys(window, "Right")
        framed = e2e.read_board(display.screenshot(os.path.join(args.screenshots, "keyboard-focus.png")), origin,
                                pictures)
        check(framed[41] is None and framed[40] == "green0005", "keyboard: Right frames the square right of the centre")
        display.keys(window, "Left", "space", "Up", "Return")
        time.sleep(1.5)
        moved = e2e.read_board(display.screenshot(shot), origin, pictures)
        # Only a move drops new balls, and one of them may land on the square the ball left. The frame
        # stands on the moved ball, so it is read once the frame has moved on.
        balls = len([name for name in moved if name != "empty"])
        display.keys(window, "Right")
        time.sleep(0.5)
        destination = e2e.read_board(display.screenshot(shot), origin, pictures)[31]
        check(destination == "green0005" and balls == len([name for name in plain if name != "empty"]) + 3,
              "keyboard: Space picks the ball, Up and Return send it up a square (%s there, %d balls)"
              % (destination, balls))
        display.screenshot(os.path.join(args.screenshots, "symbol-library.png"))
        e2e.quit_by_menu(display, window)
        check(wait_exit(program) == 0, "keyboard: the program ends normally")
    finally:
        if program.poll() is None:
            program.kill()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--dump", required=True)
    parser.add_argument("--screenshots", required=True)
    args = parser.parse_args()
    os.makedirs(args.screenshots, exist_ok=True)
    library = os.path.join(os.path.dirname(args.program), "orestd.obr")
    with tempfile.TemporaryDirectory() as work:
        pictures_at = {}
        for factor in (2, 3):
            folder = os.path.join(work, "%dx" % factor)
            os.makedirs(folder)
            names = [large(name, factor) for name in ["empty"] + e2e.RESTING]
            pictures_at[factor] = e2e.dump(args, library, folder, names)
        display = Display(size="1920x1400")
        try:
            shots_at_sizes(args, display, work, pictures_at)
            centred_at_sizes(args, display, work)
            keyboard_and_symbols(args, display, work)
        finally:
            display.close()
    return report()


if __name__ == "__main__":
    sys.exit(main())
