#!/usr/bin/python3
"""The statistics of the real program under Xvfb: three games counted in their file and shown, and a damaged file.

Three games in difficult mode at the fastest speed, with a hall of fame no
score enters: the first played to a full board by moves over the real board,
the second ended by New Game after two moves, the third by a change of mode
after one. The statistics file then holds three difficult games, one of them
ended on a full board, the best and the total of the scores the display
showed, and the first game's moves as the longest; the statistics window shows
them, kept as a screenshot. A damaged file is told in a message box at the
start, the game goes on, and the next game's end writes a sound file.
"""

import argparse
import os
import random
import sys
import tempfile
import time

import test_real_program as e2e
from xsession import (Display, check, report, start_main_window, store_hall_of_fame, store_settings, wait_exit,
                      window_shot)

GAME_OVER = " "
DIGITS = ["lcd%d" % d for d in range(10)]
PICTURES = ["empty"] + e2e.RESTING + ["quest0005"] + DIGITS


def statistics_file(config):
    return os.path.join(config, "data", "Tundrasoft", "orbeline", "statistics.txt")


def read_statistics(config):
    """Each mode's five numbers from the file, or None when there is no sound file."""
    try:
        with open(statistics_file(config)) as text:
            lines = text.read().split("\n")
    except FileNotFoundError:
        return None
    if lines[0] != "orbeline-statistics 1" or lines[-1] != "":
        return None
    return {fields[0]: tuple(int(n) for n in fields[1:]) for fields in (line.split() for line in lines[1:-1])}


def read_score(screen, origin, pictures):
    """The number the four digits show, or None while one of them shows none."""
    digits = [next((d for d in range(10) if e2e.same(screen, origin[0] + 3 + 30 * k, origin[1] + 3,
                                                     pictures["lcd%d" % d])), None) for k in range(4)]
    return None if None in digits else int("".join(str(d) for d in digits))


class Player:
    """Moves balls over the real board as a player would, waiting for the board to rest between moves."""

    def __init__(self, display, window, pictures, work):
        self.display, self.window, self.pictures = display, window, pictures
        self.origin = e2e.board_origin(display, window)
        self.shot = os.path.join(work, "board.png")
        self.score_before_move = None

    def resting(self, timeout=10):
        """The screen once every square shows a resting picture, and the board read from it."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            screen = self.display.screenshot(self.shot)
            board = e2e.read_board(screen, self.origin, self.pictures)
            if None not in board:
                return screen, board
            time.sleep(0.1)
        return None, None

    def move(self):
        """One move of a random ball to a random square it can reach: True once the board shows it, False when the
        board cannot be read after it (the game-over window may lie over it) or stands as it was, None when no move
        was made."""
        screen, board = self.resting()
        if board is None:
            return None
        # Read before each move: the game-over window opens over the score.
        self.score_before_move = read_score(screen, self.origin, self.pictures)
        moves = [(start, goal) for start in range(81) if board[start] != "empty"
                 for goal in e2e.reachable_squares(board, start)]
        if not moves:
            return None
        start, goal = random.choice(moves)
        e2e.click_square(self.display, self.origin, start)
        e2e.click_square(self.display, self.origin, goal)
        time.sleep(0.6)
        _, after = self.resting()
        return after is not None and after != board

    def score(self):
        screen, _ = self.resting()
        return read_score(screen, self.origin, self.pictures) if screen else None

    def until_game_over(self, deadline):
        """Moves until the game-over window shows; the moves made and the window, or None."""
        moves = 0
        while time.time() < deadline:
            game_over = self.display.window(GAME_OVER, timeout=0)
            if game_over:
                return moves, game_over
            made = self.move()
            if made or (made is False and self.display.window(GAME_OVER, timeout=1)):
                moves += 1
        return moves, None


def answer_game_over(display, label):
    game_over = display.window(GAME_OVER, timeout=10)
    check(game_over is not None, "%s: the game-over window shows" % label)
    if game_over:
        time.sleep(1.0)  # it takes no key in its first moments
        display.keys(game_over, "Return")
        check(display.closed(GAME_OVER), "%s: the game-over window closes" % label)


def difficult_player(config):
    """Difficult mode at Lightning speed, and a hall of fame no score of these games enters."""
    store_settings(config, {7: "0", 13: "3", 20: "0"})
    store_hall_of_fame(config, [(90000, "Ann")] * 9)


def three_games(args, display, work, pictures):
    config = os.path.join(work, "three-games")
    difficult_player(config)
    program, window = start_main_window(display, args.program, config, "three games")
    if window is None:
        return
    try:
        time.sleep(1.0)
        player = Player(display, window, pictures, work)
        moves, game_over = player.until_game_over(time.time() + 240)
        check(game_over is not None, "game 1: moves fill the board (%d moves)" % moves)
        if game_over is None:
            return
        # The move that fills the board makes no row: the score stands as before it.
        scores = [player.score_before_move]
        answer_game_over(display, "game 1")

        check(player.move() and player.move(), "game 2: two moves")
        scores.append(player.score())
        display.keys(window, "ctrl+n")
        answer_game_over(display, "game 2, New Game")

        check(player.move(), "game 3: a move")
        scores.append(player.score())
        display.keys(window, "alt+s", "d")
        confirm = display.window("Are you sure?")
        check(confirm is not None, "game 3: a change of mode asks first")
        if confirm:
            display.keys(confirm, "space")  # "Yes" has the focus
        answer_game_over(display, "game 3, a change of mode")
        check(None not in scores, "the score display shows each game's score (%s)" % scores)
        if None in scores:
            return

        expected = (3, 1, max(scores), sum(scores), max(moves, 2))
        found = read_statistics(config)
        check(found is not None and found.get("difficult") == expected and found.get("regular") == (0, 0, 0, 0, 0),
              "three games: the file counts them as difficult games, one on a full board %s (%s)" % (expected, found))

        display.keys(window, "alt+g", "s")
        shown = window_shot(args, display, "Statistics", "statistics")
        check(shown is not None, "Game > Statistics shows the statistics (build/screenshots/statistics.png)")
        if shown:
            display.keys(shown, "Return")
            check(display.closed("Statistics"), "Return closes the statistics")
        e2e.quit_by_menu(display, window)
        check(wait_exit(program) == 0, "three games: the program ends normally")
        check(read_statistics(config) == found, "three games: the close changes no number")
    finally:
        if program.poll() is None:
            program.kill()


def damaged_file(args, display, work, pictures):
    config = os.path.join(work, "damaged")
    store_settings(config, {13: "3", 20: "0"})
    os.makedirs(os.path.dirname(statistics_file(config)))
    with open(statistics_file(config), "w") as damaged:
        damaged.write("orbeline-statistics 1\nregular 3 9 0 0 0\ndifficult 0 0 0 0 0\n")
    program = display.start(args.program, config)
    try:
        box = window_shot(args, display, "Orbeline", "statistics-damaged")
        check(box is not None, "damaged: a message box tells of the file at the start")
        if box:
            time.sleep(1.0)
            display.keys(box, "Return")
        window = display.window("Orbeline 2.51")
        check(window is not None, "damaged: the game goes on")
        if window is None:
            return
        with open(os.path.join(config, "program.log")) as log:
            told = log.read()
        check(statistics_file(config) in told and "is damaged in line 2" in told,
              "damaged: the message names the file and the line (%s)" % told.strip())
        time.sleep(1.0)
        player = Player(display, window, pictures, work)
        check(player.move(), "damaged: a move")
        score = player.score()
        display.keys(window, "ctrl+n")
        answer_game_over(display, "damaged")
        found = read_statistics(config)
        check(score is not None and found == {"regular": (1, 0, score, score, 1), "difficult": (0, 0, 0, 0, 0)},
              "damaged: the next game's end writes a sound file (%s)" % found)
        e2e.quit_by_menu(display, window)
        check(wait_exit(program) == 0, "damaged: the program ends normally")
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
    random.seed(33)
    with tempfile.TemporaryDirectory() as work:
        library = os.path.join(os.path.dirname(args.program), "orestd.obr")
        pictures = e2e.dump(args, library, work, PICTURES)
        display = Display(size="1280x1024")
        try:
            three_games(args, display, work, pictures)
            damaged_file(args, display, work, pictures)
        finally:
            display.close()
    return report()


if __name__ == "__main__":
    sys.exit(main())
