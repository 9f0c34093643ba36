#!/usr/bin/python3
"""A save killed at each of its steps never leaves the game, its record and the hall of fame's replays a mix.

The real program is stopped with SIGKILL as it is about to put each file of one save in place, or to remove one
(a shim loaded with LD_PRELOAD stops it there): the journal of the save, the settings file, the game's record, a
new entry's replay, the index of the replays, the file of the entry that left the table, and the journal's removal.
Three saves are stopped so: the one after a move, the one after that move is taken back, and the one that enters a
finished game in a full table. After each
kill the program is started again and closed; then the settings, the game's record and every entry's replay must
all be as before the save or all as the save left them: the saved game is the one its record replays to
(`orbeline --check-replay`), and every entry has its own game. No scratch file and no journal is left.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import uuid

import test_real_program as e2e
from xsession import Display, check, report, settings_of, store_hall_of_fame, store_settings, stored_text, wait_exit

MAIN = "Orbeline 2.51"
GAME_OVER = " "
NAME_DIALOG = "Please enter your full name or a nickname"
HIGHSCORES = "Regular Game Mode Highscores"
SCRATCH = re.compile(r"^\..+-[A-Za-z0-9]{6}$")
MOVE_SAVE = [("rename", "*/Tundrasoft/orbel.journal"), ("rename", "*/Tundrasoft/orbel.ini"),
             ("rename", "*/orbeline/game.replay"), ("unlink", "*/Tundrasoft/orbel.journal")]
ENTRY_SAVE = [("rename", "*/Tundrasoft/orbel.journal"), ("rename", "*/Tundrasoft/orbel.ini"),
              ("rename", "*/hall-of-fame/*.replay"), ("rename", "*/hall-of-fame/index"),
              ("unlink", "*/hall-of-fame/*.replay"), ("unlink", "*/Tundrasoft/orbel.journal")]


def data_folder(config):
    return os.path.join(config, "data", "Tundrasoft", "orbeline")


def saved_line(config, key):
    settings = settings_of(config)
    return stored_text(settings.get("set", key)) if settings.has_option("set", key) else ""


def saved_board(config):
    """The saved game's board in the characters of a replay: a code 8 is a special ball, named by its kind."""
    codes, kinds = saved_line(config, "16"), saved_line(config, "15")
    if len(codes) != len(kinds):
        return "(no saved board)"
    return "".join("JJDQB"[int(kind)] if code == "8" and kind in "01234" else code for code, kind in zip(codes, kinds))


def table_of(config):
    settings = settings_of(config)
    entries = []
    for n in range(1, 10):
        fields = stored_text(settings.get("hi", str(n))).split(None, 2)[1:]
        entries.append((int(fields[0]), fields[1].strip()))
    return entries


def left_behind(config):
    """Scratch files and journals anywhere in the settings and data folders."""
    found = []
    for folder, _, files in os.walk(config):
        found += [os.path.join(folder, name) for name in files if SCRATCH.match(name) or name == "orbel.journal"]
    return found


class Program:
    def __init__(self, args, display):
        self.args, self.display = args, display

    def start(self, config, kill_at=None):
        env = {}
        if kill_at:
            env = {"LD_PRELOAD": self.args.shim, "ORBELINE_KILL_CALL": kill_at[0], "ORBELINE_KILL_PATH": kill_at[1]}
        process = self.display.start(self.args.program, config, **env)
        window = self.display.window(MAIN)
        if window is None:
            process.kill()
        return process, window

    def start_and_close(self, config):
        """A start that finishes what a stopped save left, and the save at the close."""
        process, window = self.start(config)
        if window is None:
            return False
        time.sleep(0.8)
        self.display.keys(window, "ctrl+q")
        return wait_exit(process) == 0

    def record_check(self, config):
        """What `--check-replay` says of the saved record: its board, or None when it does not check."""
        result = subprocess.run([self.args.program, "--check-replay", os.path.join(data_folder(config), "game.replay")],
                                capture_output=True, text=True)
        if result.returncode != 0:
            return None
        lines = result.stdout.splitlines()
        return "".join(lines[lines.index("board") + 1:])


# --- the save after a move ------------------------------------------------------------------------------------------

def move_of(codes):
    """A ball and an empty square far from it, on a board of a few balls."""
    ball = next(n for n, code in enumerate(codes) if code != "0")
    target = max((n for n, code in enumerate(codes) if code == "0"),
                 key=lambda n: abs(n // 9 - ball // 9) + abs(n % 9 - ball % 9))
    return ball, target


def after_the_move(board, first_board, move):
    """The board the move leaves: its ball on the target and three new balls, where the clock put them."""
    balls = lambda codes: sum(code != "0" for code in codes)
    return board[move[1]] == first_board[move[0]] and balls(board) == balls(first_board) + 3


def play_move(display, window, move):
    origin = e2e.board_origin(display, window)
    e2e.click_square(display, origin, move[0])
    time.sleep(0.3)
    e2e.click_square(display, origin, move[1])


def move_saves(program, display, work):
    before = os.path.join(work, "move-before")
    store_settings(before, {13: "3", 18: "1", 20: "0"})  # Lightning speed, autosave, no restore notice
    if not check(program.start_and_close(before), "move: the first game is saved at the close"):
        return
    first_board = saved_line(before, "16")
    check(program.record_check(before) == saved_board(before), "move: the saved record leads to the saved game")
    move = move_of(first_board)

    finished = os.path.join(work, "move-finished")
    shutil.copytree(before, finished)
    process, window = program.start(finished)
    if not check(window is not None, "move: the program starts"):
        return
    time.sleep(0.8)
    play_move(display, window, move)
    time.sleep(2.0)
    display.keys(window, "ctrl+q")
    wait_exit(process)
    moved_board = saved_line(finished, "16")
    check(after_the_move(moved_board, first_board, move), "move: the move is saved")
    kill_each_step(program, work, "move", before, lambda display, window: play_move(display, window, move),
                   lambda board: board == first_board or after_the_move(board, first_board, move))
    # The game after the move is where the move is taken back.
    kill_each_step(program, work, "undo", finished, lambda display, window: display.keys(window, "ctrl+z"),
                   lambda board: board in (moved_board, first_board))


def kill_each_step(program, work, what, before, action, as_before_or_after):
    display = program.display
    for kill_at in MOVE_SAVE:
        label = "%s, killed at %s %s" % ((what,) + kill_at)
        trial = os.path.join(work, "%s-%s-%s" % (what, kill_at[0], kill_at[1].split("/")[-1]))
        shutil.copytree(before, trial)
        process, window = program.start(trial, kill_at)
        if not check(window is not None, "%s: the program starts" % label):
            continue
        time.sleep(0.8)
        action(display, window)
        check(wait_exit(process, 10) == -9, "%s: the save reaches that step and is killed there" % label)
        check(program.start_and_close(trial), "%s: the next start and close go well" % label)
        board = saved_line(trial, "16")
        check(as_before_or_after(board), "%s: the saved game is the one before or after the save" % label)
        check(program.record_check(trial) == saved_board(trial),
              "%s: the game's record replays to the saved game" % label)
        check(not left_behind(trial), "%s: no scratch file or journal is left (%s)" % (label, left_behind(trial)))


# --- the save of a new entry ------------------------------------------------------------------------------------------

def full_table(args, work):
    """Nine entries, each with the replay of a game played to its points."""
    games = os.path.join(work, "games")
    os.makedirs(games)
    made = subprocess.run([args.games, games] + ["regular:%d" % (40 + 20 * k) for k in range(9)],
                          capture_output=True, text=True, check=True).stdout.split("\n")
    played = sorted(((int(line.split()[2]), os.path.join(games, line.split()[0])) for line in made if line),
                    reverse=True)
    return [("Player%d" % rank, points, file) for rank, (points, file) in enumerate(played, 1)]


def prepare_entry(args, work, entries):
    before = os.path.join(work, "entry-before")
    lowest = entries[-1][1]
    # A restored game of a few balls and more points than the last entry, which the next game's end enters.
    store_settings(before, {13: "3", 15: "0" * 81, 16: "1" * 4 + "0" * 77, 17: str(lowest + 1), 18: "1", 19: "0",
                            20: "0"})
    store_hall_of_fame(before, [(points, name) for name, points, _ in entries])
    folder = os.path.join(data_folder(before), "hall-of-fame")
    os.makedirs(folder)
    lines = []
    for rank, (name, points, game) in enumerate(entries, 1):
        file = "%s.replay" % uuid.uuid4()
        shutil.copy(game, os.path.join(folder, file))
        lines.append("regular %d %d %s %s\n" % (rank, points, name, file))
    with open(os.path.join(folder, "index"), "w") as index:
        index.write("orbeline-hall-of-fame-replays 1\n" + "".join(lines))
    return before, lowest + 1


def kept_games(config):
    """The bytes of the replay the index gives each (points, name) entry."""
    folder = os.path.join(data_folder(config), "hall-of-fame")
    kept = {}
    with open(os.path.join(folder, "index")) as index:
        for line in index.read().splitlines()[1:]:
            _, _, points, name, file = line.split()
            path = os.path.join(folder, file)
            kept[(int(points), name)] = open(path, "rb").read() if os.path.isfile(path) else None
    return kept


def end_and_enter(display, window, name):
    display.keys(window, "ctrl+n")
    game_over = display.window(GAME_OVER, timeout=5)
    if game_over is None:
        return False
    time.sleep(1.0)
    display.keys(game_over, "Return")
    name_dialog = display.window(NAME_DIALOG, timeout=5)
    if name_dialog is None:
        return False
    display.run("xdotool", "windowfocus", "--sync", name_dialog)
    display.run("xdotool", "type", "--delay", "30", name)
    display.keys(name_dialog, "Return")
    return True


def entry_saves(program, display, work, args):
    entries = full_table(args, work)
    before, points = prepare_entry(args, work, entries)
    old_table = [(p, n) for n, p, _ in entries]
    new_table = old_table[:8] + [(points, "Cy")]
    games = {(p, n): open(file, "rb").read() for n, p, file in entries}
    for kill_at in ENTRY_SAVE:
        label = "entry, killed at %s %s" % kill_at
        trial = os.path.join(work, "entry-%s-%s" % (kill_at[0], kill_at[1].split("/")[-1].replace("*", "any")))
        shutil.copytree(before, trial)
        process, window = program.start(trial, kill_at)
        if not check(window is not None, "%s: the program starts" % label):
            continue
        time.sleep(0.8)
        check(end_and_enter(display, window, "Cy"), "%s: the game ends and the name is given" % label)
        check(wait_exit(process, 10) == -9, "%s: the save reaches that step and is killed there" % label)
        check(program.start_and_close(trial), "%s: the next start and close go well" % label)
        table = table_of(trial)
        check(table in (old_table, new_table), "%s: the table is the one before or after the entry (%s)"
              % (label, table))
        kept = kept_games(trial)
        check(all(kept.get(entry) == games[entry] for entry in table if entry in games),
              "%s: every entry of the table keeps its own game" % label)
        if table == new_table:
            cy = kept.get((points, "Cy"))
            check(cy is not None and b"\nscore %d\n" % points in cy, "%s: the new entry has its replay" % label)
            dropped = [file for name, _, file in entries if name == "Player9"]
            check(games[old_table[8]] not in [open(os.path.join(data_folder(trial), "hall-of-fame", f), "rb").read()
                                               for f in os.listdir(os.path.join(data_folder(trial), "hall-of-fame"))
                                               if f.endswith(".replay")],
                  "%s: the replay of the entry that left the table is removed (%s)" % (label, dropped))
        check(not left_behind(trial), "%s: no scratch file or journal is left (%s)" % (label, left_behind(trial)))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--games", required=True)
    parser.add_argument("--shim", required=True)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as work:
        display = Display(size="1024x768")
        program = Program(args, display)
        try:
            move_saves(program, display, work)
            entry_saves(program, display, work, args)
        finally:
            display.close()
    return report()


if __name__ == "__main__":
    sys.exit(main())
