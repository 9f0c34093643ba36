#!/usr/bin/python3
"""Moves taken back and made again, and a recorded game watched, in the real program under Xvfb.

A few moves are played over the real board; Ctrl+Z takes the last one back and the board read off the screen is the
one before it; after a second Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y make both moves again and the board is the one after
them. The game's record, saved at the close, passes `--check-replay`, and is then put into the hall of fame with an
entry of its own; the highscores window offers Watch for that entry, and the watch window plays the game: a
screenshot of it mid-way is kept. End shows the game's last board, and at Lightning the moves are over in a moment.
Escape closes it, and the game in progress is as it was.
"""

import argparse
import configparser
import os
import random
import subprocess
import sys
import tempfile
import time
import uuid

import test_real_program as e2e
from xsession import (Display, check, report, rotated, start_main_window, store_hall_of_fame, store_settings,
                      wait_exit)

PICTURES = ["empty"] + e2e.RESTING + ["quest0005"]
HIGHSCORES = "Regular Game Mode Highscores"
WATCH_BUTTON = (232 + 36, 288 + 16)  # the middle of Watch, in the highscores window
PLAYER = "Tester"
BALLS = {"0": "empty", "J": "joker0005", "D": "dynamit0005", "Q": "quest0005",
         **{str(n): name for n, name in enumerate(e2e.RESTING[:7], 1)}}


def settled_board(display, origin, pictures, work):
    """The board once every square shows a ball at rest or nothing, read off the screen."""
    deadline = time.time() + 10
    board = None
    while time.time() < deadline:
        board = e2e.read_board(display.screenshot(os.path.join(work, "board.png")), origin, pictures)
        if None not in board:
            return board
        time.sleep(0.2)
    return board


def play_moves(display, window, pictures, work, count):
    """Random moves to squares the balls can reach; the board before each move and after the last one."""
    origin = e2e.board_origin(display, window)
    boards = []
    for _ in range(count):
        board = settled_board(display, origin, pictures, work)
        moves = [(start, goal) for start in range(81) if board[start] not in ("empty", None)
                 for goal in e2e.reachable_squares(board, start)]
        start, goal = random.choice(moves)
        boards.append(board)
        e2e.click_square(display, origin, start)
        e2e.click_square(display, origin, goal)
        time.sleep(0.3)
    boards.append(settled_board(display, origin, pictures, work))
    return boards


def take_back_and_make_again(display, window, pictures, work, boards):
    origin = e2e.board_origin(display, window)
    display.keys(window, "ctrl+z")
    check(settled_board(display, origin, pictures, work) == boards[-2],
          "undo: Ctrl+Z brings back the board before the last move")
    display.keys(window, "ctrl+z")
    check(settled_board(display, origin, pictures, work) == boards[-3],
          "undo: a second Ctrl+Z brings back the board before the move before")
    display.keys(window, "ctrl+shift+z")
    check(settled_board(display, origin, pictures, work) == boards[-2],
          "redo: Ctrl+Shift+Z makes the first move taken back again, with the same new balls")
    display.keys(window, "ctrl+y")
    check(settled_board(display, origin, pictures, work) == boards[-1],
          "redo: Ctrl+Y makes the second one again: the board after the last move")
    display.keys(window, "ctrl+z")
    check(settled_board(display, origin, pictures, work) == boards[-2], "undo: Ctrl+Z takes it back once more")


def set_setting(config, line, value):
    """One line of the settings file changed, the others as the program left them."""
    ini_path = os.path.join(config, "Tundrasoft", "orbel.ini")
    parser = configparser.RawConfigParser()
    parser.optionxform = str
    parser.read(ini_path)
    parser.set("set", str(line), '"%s"' % rotated(value))
    with open(ini_path, "w") as ini:
        parser.write(ini, space_around_delimiters=False)


def record_board(text):
    line = next(line for line in text.splitlines() if line.startswith("board "))
    return [BALLS.get(ball) for ball in line.split()[1]]


def replay_file(data):
    for folder, _, files in os.walk(data):
        if "game.replay" in files:
            return folder, os.path.join(folder, "game.replay")
    return None, None


def record_score(text):
    return int(next(line.split()[1] for line in text.splitlines() if line.startswith("score ")))


def enter_in_hall_of_fame(config, data_folder, replay_text):
    """The recorded game as the first entry of the regular table, its replay kept beside it."""
    score = record_score(replay_text)
    folder = os.path.join(data_folder, "hall-of-fame")
    os.makedirs(folder, exist_ok=True)
    name = "%s.replay" % uuid.uuid4()
    with open(os.path.join(folder, name), "w") as replay:
        replay.write(replay_text)
    with open(os.path.join(folder, "index"), "w") as index:
        index.write("orbeline-hall-of-fame-replays 1\nregular 1 %d %s %s\n" % (score, PLAYER, name))
    store_hall_of_fame(config, [(score, PLAYER)] + [(0, "Nobody%d" % k) for k in range(2, 10)])
    return score


def watch(args, display, window, score, work, pictures, last_board):
    display.keys(window, "alt+g", "h")
    highscores = display.window(HIGHSCORES)
    check(highscores is not None, "watch: the highscores window opens")
    if highscores is None:
        return
    x, y, _, _ = display.geometry(highscores)
    display.click_at(x + WATCH_BUTTON[0], y + WATCH_BUTTON[1])
    title = "Watch: %s, %d points" % (PLAYER, score)
    watched = display.window(title)
    check(watched is not None, "watch: Watch opens the entry's game (%s)" % display.visible_titles())
    check(display.closed(HIGHSCORES), "watch: the highscores window has closed")
    if watched is None:
        return
    wx, wy, width, height = display.geometry(watched)
    board = (wx, wy + 50, wx + width, wy + 50 + 360)
    first = display.screenshot(os.path.join(work, "screen.png")).crop(board)
    time.sleep(1.5)
    shot = display.screenshot(os.path.join(work, "screen.png")).crop((wx, wy, wx + width, wy + height))
    shot.save(os.path.join(args.screenshots, "watch-window.png"))
    colours = len(set(shot.resize((width // 4, height // 4)).getdata()))
    check(colours > 50, "watch: the watch window shows a board (%d colours)" % colours)
    check(shot.crop((0, 50, width, 410)) != first, "watch: the watched game plays on its own")
    display.keys(watched, "space")
    paused = display.screenshot(os.path.join(work, "screen.png")).crop(board)
    time.sleep(1.0)
    check(display.screenshot(os.path.join(work, "screen.png")).crop(board) == paused,
          "watch: Space pauses the watched game")
    shown = lambda: settled_board(display, (wx, wy), pictures, work)
    display.keys(watched, "End")
    check(shown() == last_board, "watch: End shows the board the game ended with")
    display.keys(watched, "Home")
    check(shown() != last_board, "watch: Home goes back to the start")
    display.keys(watched, "plus", "plus", "space")
    check(shown() == last_board, "watch: at Lightning the moves are over within a second")
    display.run("import", "-display", display.name, "-window", watched, os.path.join(args.screenshots,
                                                                                    "watch-window-end.png"))
    display.keys(watched, "Escape")
    check(display.closed(title), "watch: Escape closes the watch window")


def run(args, display, work, pictures):
    config = os.path.join(work, "config")
    store_settings(config, {13: "3", 18: "1", 20: "0"})  # Lightning speed, autosave, no restore notice
    program, window = start_main_window(display, args.program, config, "undo")
    if window is None:
        return
    time.sleep(1.0)
    boards = play_moves(display, window, pictures, work, 4)
    take_back_and_make_again(display, window, pictures, work, boards)
    e2e.quit_by_menu(display, window)
    check(wait_exit(program) == 0, "undo: the program ends normally")

    data_folder, saved = replay_file(os.path.join(config, "data"))
    check(saved is not None, "watch: the game's record is saved at the close")
    if saved is None:
        return
    with open(saved) as replay:
        text = replay.read()
    check("\nu\n" in text, "undo: the record notes the move taken back")
    checked = subprocess.run([args.program, "--check-replay", saved], capture_output=True, text=True)
    check(checked.returncode == 0 and "moves 3\n" in checked.stdout,
          "redo: the record of moves taken back and made again passes --check-replay (%s%s)"
          % (checked.stdout.split("\n")[1:2], checked.stderr.strip()))
    score = enter_in_hall_of_fame(config, data_folder, text)
    set_setting(config, 13, "1")  # watched at Normal speed, slow enough to see it play

    program, window = start_main_window(display, args.program, config, "watch")
    if window is None:
        return
    origin = e2e.board_origin(display, window)
    time.sleep(1.0)
    board_before = settled_board(display, origin, pictures, work)
    watch(args, display, window, score, work, pictures, record_board(text))
    check(settled_board(display, origin, pictures, work) == board_before,
          "watch: the game in progress is as it was")
    e2e.quit_by_menu(display, window)
    check(wait_exit(program) == 0, "watch: the program ends normally")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--dump", required=True)
    parser.add_argument("--screenshots", required=True)
    args = parser.parse_args()
    os.makedirs(args.screenshots, exist_ok=True)
    random.seed(23)
    with tempfile.TemporaryDirectory() as work:
        library = os.path.join(os.path.dirname(args.program), "orestd.obr")
        pictures = e2e.dump(args, library, work, PICTURES)
        display = Display(size="1024x768")
        try:
            run(args, display, work, pictures)
        finally:
            display.close()
    return report()


if __name__ == "__main__":
    sys.exit(main())
