#!/usr/bin/python3
"""Three games in a row end on a full board, and every game-over window waits for its OK.

The real program runs under Xvfb without a window manager, in difficult mode at
the fastest speed. The first game is a saved one, a move away from a full
board; the next two are played to their end by moves over the real board. The
moment each game-over window is mapped, the test looks at it: it opens at the
main window's top left corner (the first of the run too, and the last after the
main window has moved), over the finished board with every ball at rest, the
last ball dropped too. Then it clicks where the window's OK button lies, as a
player still clicking the board would; the window must stay until the test
presses OK, and only then may the name dialog follow.
"""

import argparse
import os
import random
import sys
import tempfile
import time

import test_real_program as e2e
from xsession import Display, MapLog, check, report, start_main_window, store_settings, wait_exit

NAME_DIALOG = "Please enter your full name or a nickname"
HIGHSCORES = "Difficult Game mode highscores"
PICTURES = ["empty"] + e2e.RESTING + ["quest0005"]
OK_CENTRE = (104 + 64, 204 + 18)  # the OK button's middle, in the game-over window
GAMES = 3
MAIN_WINDOW = (40, 30)  # where the main window starts, far from the middle of the screen
MOVED_MAIN_WINDOW = (300, 180)  # and where it is moved before the last game


def rowless_board():
    """79 balls in which no two neighbours on a line share a colour; squares 79 and 80 are free."""
    codes = "".join(str((n // 9 * 3 + n % 9) % 7 + 1) for n in range(81))
    return codes[:79] + "00"


def saved_game(config):
    """Difficult mode, Lightning speed, no restore notice, the window's place, and a game of 200 points one move from
    a full board (the file's keys are the settings lines plus one)."""
    lines = {4: str(MAIN_WINDOW[0]), 5: str(MAIN_WINDOW[1]), 7: "0", 13: "3", 15: "0" * 81, 16: rowless_board(),
             17: "200", 18: "1", 19: "0", 20: "0"}
    store_settings(config, lines)


def window_name(display, window):
    return display.run("xdotool", "getwindowname", str(window)).stdout.rstrip("\n")


def next_game_over(display, log, since, timeout):
    """The game-over window mapped after `since`, as soon as the X server maps it."""
    deadline = time.time() + timeout
    while True:
        for window in log.mapped_since(since):
            if window_name(display, window) == " ":
                return window
        if time.time() >= deadline:
            return None
        time.sleep(0.02)


def hurried_click(display, window):
    x, y, _, _ = display.geometry(str(window))
    display.click_at(x + OK_CENTRE[0], y + OK_CENTRE[1])


def play_until_game_over(display, window, log, pictures):
    """Moves balls to squares they can reach until the board is full; returns the game-over window.
    The window opens once the last balls have landed, so it is looked for before every move."""
    origin = e2e.board_origin(display, window)
    screen_file = os.path.join(tempfile.gettempdir(), "orbeline-game-over-%d.png" % os.getpid())
    since = time.time()
    deadline = since + 300
    while time.time() < deadline:
        game_over = next_game_over(display, log, since, 0)
        if game_over:
            return game_over
        board = e2e.read_board(display.screenshot(screen_file), origin, pictures)
        if None in board:  # balls still travel, appear or vanish
            time.sleep(0.1)
            continue
        moves = [(start, goal) for start in range(81) if board[start] != "empty"
                 for goal in e2e.reachable_squares(board, start)]
        if not moves:
            time.sleep(0.2)
            continue
        start, goal = random.choice(moves)
        e2e.click_square(display, origin, start)
        e2e.click_square(display, origin, goal)
        time.sleep(0.15)
    return None


def covered(square, origin, window_box):
    """Whether the game-over window lies over any of the square."""
    left, top = origin[0] + 40 * (square % 9), origin[1] + 50 + 40 * (square // 9)
    x, y, width, height = window_box
    return left < x + width and x < left + 40 and top < y + height and y < top + 40


def look_at_the_end(args, display, window, game_over, pictures, label, expected_place):
    """The game-over window at the main window's top left corner, over the finished board at rest; the squares the
    window leaves in sight are returned by name."""
    screen = display.screenshot(os.path.join(args.screenshots, "game-over-%s.png" % label.replace(" ", "-")))
    main_x, main_y, _, _ = display.geometry(window)
    box = display.geometry(str(game_over))
    check((main_x, main_y) == expected_place and box[:2] == (main_x, main_y),
          "%s: the game-over window opens at the main window's top left corner (%d,%d; main window %d,%d)"
          % (label, box[0], box[1], main_x, main_y))
    origin = e2e.board_origin(display, window)
    shown = {n: e2e.read_square(screen, origin, n, pictures) for n in range(81) if not covered(n, origin, box)}
    moving = sorted(n for n, name in shown.items() if name is None)
    check(len(shown) >= 36 and not moving, "%s: every square in sight under the game-over window shows a ball at rest "
          "or an empty square (not squares %s)" % (label, moving))
    return shown


def answer_game_over(display, log, game_over, label, expect_name):
    hurried_click(display, game_over)
    time.sleep(1.0)
    check(log.unmapped_at(game_over) is None, "%s: the game-over window stays after a click in its first moment"
          % label)
    check(display.window(NAME_DIALOG, timeout=0) is None, "%s: no name is asked for before OK" % label)
    pressed_at = time.time()
    display.keys(str(game_over), "Return")
    gone = log.unmapped_at(game_over)
    check(gone is not None and gone >= pressed_at, "%s: the game-over window stays until OK is pressed" % label)
    name_dialog = display.window(NAME_DIALOG, timeout=3 if expect_name else 1)
    check((name_dialog is not None) == expect_name, "%s: %s" % (label, "the name is asked for after OK"
                                                                if expect_name else "no name is asked for"))
    if name_dialog:
        display.run("xdotool", "windowfocus", "--sync", name_dialog)
        display.run("xdotool", "type", "--delay", "30", "Ann")
        display.keys(name_dialog, "Return")
        highscores = display.window(HIGHSCORES)
        check(highscores is not None, "%s: the highscores window follows the name" % label)
        if highscores:
            display.keys(highscores, "Return")


def three_games(args, display, work, pictures):
    config = os.path.join(work, "config")
    saved_game(config)
    log = MapLog(display)
    program, window = start_main_window(display, args.program, config, "game over")
    try:
        if window is None:
            return
        time.sleep(1.0)
        origin = e2e.board_origin(display, window)
        e2e.click_square(display, origin, 78)
        moved_at = time.time()
        e2e.click_square(display, origin, 79)
        game_over = next_game_over(display, log, moved_at, 5)
        place = MAIN_WINDOW
        for game in range(1, GAMES + 1):
            label = "game %d" % game
            check(game_over is not None, "%s: a full board shows the game-over window" % label)
            if game_over is None:
                return
            shown = look_at_the_end(args, display, window, game_over, pictures, label, place)
            if game == 1:
                # The move left square 78 empty; of 78 and 80 the drop filled one, whose ball has landed.
                last = [shown.get(78), shown.get(80)]
                check(shown.get(79) in e2e.RESTING and last.count("empty") == 1 and any(n in e2e.RESTING for n in last),
                      "%s: the ball moved and the last ball dropped are at rest (78-80: %s)"
                      % (label, [shown.get(n) for n in (78, 79, 80)]))
            answer_game_over(display, log, game_over, label, expect_name=game == 1)
            if game == GAMES - 1:
                place = MOVED_MAIN_WINDOW
                display.run("xdotool", "windowmove", "--sync", window, *map(str, place))
                time.sleep(0.5)
            if game < GAMES:
                time.sleep(0.5)
                game_over = play_until_game_over(display, window, log, pictures)
        e2e.quit_by_menu(display, window)
        check(wait_exit(program) == 0, "game over: the program ends normally after three games")
    finally:
        if program.poll() is None:
            program.kill()
        log.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--dump", required=True)
    parser.add_argument("--screenshots", required=True)
    args = parser.parse_args()
    os.makedirs(args.screenshots, exist_ok=True)
    random.seed(17)
    with tempfile.TemporaryDirectory() as work:
        library = os.path.join(os.path.dirname(args.program), "orestd.obr")
        pictures = e2e.dump(args, library, work, PICTURES)
        display = Display(size="1280x1024")
        try:
            three_games(args, display, work, pictures)
        finally:
            display.close()
    return report()


if __name__ == "__main__":
    sys.exit(main())
