#!/usr/bin/python3
"""A record the website can trust: played in the real game, checked by orbeline-scores, watched from the website.

A game is played under Xvfb over the real board until it ends with points enough for the local hall of fame.
The game fetches the website table from nginx and posts the record through Postfix, which hands the mail to
orbeline-scores: the record's row shows up verified on nginx's page, with a link to its replay. The same replay
mailed again with its points raised is refused, and nothing is recorded. At last a fresh start of the game
fetches the table, watches the verified row in the watch window, and a screenshot of it mid-way is kept.
"""

import argparse
import base64
import contextlib
import os
import random
import re
import smtplib
import sys
import tempfile
import time

import test_real_program as e2e
from hosted_service import MAILBOX, Nginx, Postfix, Service
from test_game_over import NAME_DIALOG, next_game_over
from test_highscore_round_trip import (ADDRESS, COUNTRY, PLAYER, click, click_post_button, close_highscores,
                                       fetch_and_post, type_into)
from xsession import (Display, MapLog, check, report, start_main_window, store_hall_of_fame, store_settings,
                      wait_exit, window_shot)

REGULAR_PAGE = "beg_hsc.htm"
HIGHSCORES = "Regular Game Mode Highscores"
PICTURES = ["empty"] + e2e.RESTING + ["quest0005"]
GAMES = 4
SKIPPED = 77


def modest_hall_of_fame(config):
    """Lightning speed, no restore notice, and a hall of fame of nobodies without points, so any points enter it."""
    store_settings(config, {13: "3", 18: "1", 20: "0"})
    store_hall_of_fame(config, [(0, "Nobody%d" % rank) for rank in range(1, 10)])


def colour(picture):
    return picture[:-4] if picture and picture != "empty" else None


def line_through(board, square, ball):
    """The longest line of that ball's colour that a ball put on `square` would make."""
    best = 1
    for step_row, step_column in ((0, 1), (1, 0), (1, 1), (1, -1)):
        length = 1
        for sign in (1, -1):
            row, column = square // 9, square % 9
            while True:
                row, column = row + sign * step_row, column + sign * step_column
                if not (0 <= row < 9 and 0 <= column < 9) or colour(board[row * 9 + column]) != ball:
                    break
                length += 1
        best = max(best, length)
    return best


def greedy_move(board):
    """A move that makes the longest line it can, chosen at random among the equals; None on a board without one."""
    scored = []
    for start in range(81):
        if board[start] == "empty":
            continue
        ball = colour(board[start])
        lifted = board[:start] + ["empty"] + board[start + 1:]
        for goal in e2e.reachable_squares(board, start):
            scored.append((line_through(lifted, goal, ball), random.random(), start, goal))
    return max(scored)[2:] if scored else None


def play_until_game_over(display, window, log, work, pictures):
    origin = e2e.board_origin(display, window)
    moved_at = time.time()
    deadline = moved_at + 240
    while time.time() < deadline:
        board = e2e.read_board(display.screenshot(os.path.join(work, "board.png")), origin, pictures)
        move = greedy_move(board) if None not in board else None
        if move is None:
            game_over = next_game_over(display, log, moved_at, 0.2)
            if game_over:
                return game_over
            continue
        e2e.click_square(display, origin, move[0])
        moved_at = time.time()
        e2e.click_square(display, origin, move[1])
        game_over = next_game_over(display, log, moved_at, 0.5)
        if game_over:
            return game_over
    return None


def play_to_a_record(args, display, window, work, pictures):
    """Games played to their end until one enters the hall of fame; the highscores window that follows, or None."""
    log = MapLog(display)
    try:
        for game in range(1, GAMES + 1):
            game_over = play_until_game_over(display, window, log, work, pictures)
            check(game_over is not None, "game %d: played to its end" % game)
            if game_over is None:
                return None
            time.sleep(1.0)  # the game-over window takes no key in its first moment
            display.keys(str(game_over), "Return")
            name_dialog = display.window(NAME_DIALOG, timeout=3)
            if name_dialog is None:
                time.sleep(0.5)
                continue
            type_into(display, name_dialog, PLAYER)
            display.keys(name_dialog, "Return")
            highscores = display.window(HIGHSCORES)
            check(highscores is not None, "record: the highscores window follows the name")
            return highscores
        check(False, "record: one of %d games entered the hall of fame" % GAMES)
        return None
    finally:
        log.close()


def kept_replay(config):
    """The replay the hall of fame keeps for its first regular entry."""
    folder = os.path.join(config, "data", "Tundrasoft", "orbeline", "hall-of-fame")
    index = os.path.join(folder, "index")
    if not os.path.exists(index):
        return None
    for line in open(index):
        words = line.split()
        if words[:2] == ["regular", "1"]:
            return open(os.path.join(folder, words[-1]), "rb").read()
    return None


def record_points(replay):
    return int(re.search(rb"^score (\d+)$", replay, re.M).group(1))


def play_and_post(args, display, config, work, pictures, environment):
    program, window = start_main_window(display, args.program, config, "record", **environment)
    if window is None:
        return
    try:
        time.sleep(1.0)
        highscores = play_to_a_record(args, display, window, work, pictures)
        if highscores:
            fetch_and_post(args, display, highscores, shot="verified-website-empty")
            close_highscores(display, highscores, "record", by_key=True)
        display.keys(window, "alt+g", "q")
        check(wait_exit(program) == 0, "record: the program ends normally")
    finally:
        if program.poll() is None:
            program.kill()


def verified_row(service, nginx, replay, timeout=20):
    """The record's row on nginx's page, verified and linked to the replay nginx serves, byte for byte."""
    deadline = time.time() + timeout
    page = b""
    while PLAYER.encode() not in page and time.time() < deadline:
        time.sleep(0.2)
        page = nginx.get(REGULAR_PAGE)[1]
    row = next((line for line in page.decode().splitlines() if "<!--nam-->%s</TD>" % PLAYER in line), "")
    link = re.search(r'<!--rep--><a href="(replays/regular-\d+\.replay)">', row)
    check(link is not None, "nginx: the record's row is marked verified with a replay link (%s)" % row)
    if link is None:
        print(service.run("list", "--mode", "regular").stdout)
        return
    check("<!--poi-->%d</TD>" % record_points(replay) in row, "nginx: the row holds the game's points")
    status, served = nginx.get(link.group(1))
    check(status == 200 and served == replay, "nginx: serves the replay the game kept, byte for byte")


def raised_points_mail(replay, points):
    """The game's posting of one entry, its replay attached, with points it never scored."""
    boundary = "=_orbeline_raised"
    text = ["regular mode highscore", "Version: 2.51", "Color Depth: 24", "_" * 34, ADDRESS,
            "%d points  by %s from %s" % (points, "Raised " + PLAYER, COUNTRY)]
    encoded = base64.encodebytes(replay).decode().split()
    lines = ["From: " + ADDRESS, "To: " + MAILBOX, "Subject: regular Orbeline 2.1 highscore", "Mime-Version: 1.0",
             'Content-Type: multipart/mixed; boundary="%s"' % boundary, "", "--" + boundary,
             'Content-Type: text/plain; charset="iso-8859-1"', ""] + text + [
             "--" + boundary, 'Content-Type: application/x-orbeline-replay; name="entry-1.replay"',
             "Content-Transfer-Encoding: base64", 'Content-Disposition: attachment; filename="entry-1.replay"',
             ""] + encoded + ["--%s--" % boundary, ""]
    return "\r\n".join(lines).encode()


def raised_points_refused(service, postfix, replay):
    before = service.run("list", "--mode", "regular").stdout
    mail = raised_points_mail(replay, record_points(replay) + 5)
    refused = service.run_with_input(mail, "ingest", "--pages", service.pages)
    check(refused.returncode == 65 and refused.stderr.startswith("orbeline-scores: refused: entry 1: ")
          and "\n" not in refused.stderr.strip(), "service: raised points are refused in one line (%d, %s)"
          % (refused.returncode, refused.stderr.strip()))
    with smtplib.SMTP("127.0.0.1", postfix.port, timeout=10) as relay:
        relay.sendmail(ADDRESS, [MAILBOX], mail)
    deadline = time.time() + 20
    while "status=bounced" not in postfix.log_text() and time.time() < deadline:
        time.sleep(0.2)
    check("status=bounced" in postfix.log_text(), "postfix: returns the mail with raised points to its sender")
    check(service.run("list", "--mode", "regular").stdout == before, "service: nothing of it is recorded")


def website_row_line(highscores, display):
    """Clicks the first row of the website pane, where the record stands."""
    click(display, highscores, 368 + 60, 16 + 8)


def watch_from_website(args, display, config, work, environment, replay):
    program, window = start_main_window(display, args.program, config, "watch", **environment)
    if window is None:
        return
    try:
        display.keys(window, "alt+g", "h")
        highscores = display.window(HIGHSCORES)
        check(highscores is not None, "watch: See Highscores opens the window")
        if highscores is None:
            return
        click_post_button(display, highscores)
        time.sleep(1.5)
        website_row_line(highscores, display)
        window_shot(args, display, HIGHSCORES, "verified-website-row")
        x, y, _, _ = display.geometry(highscores)
        display.click_at(x + 232 + 36, y + 288 + 16)
        title = "Watch: %s, %d points" % (PLAYER, record_points(replay))
        watched = display.window(title)
        check(watched is not None, "watch: Watch on the verified row opens its game (%s)" % display.visible_titles())
        if watched is None:
            return
        time.sleep(2.0)
        display.keys(watched, *["Right"] * 20)  # on to the middle of the game
        time.sleep(1.5)
        wx, wy, width, height = display.geometry(watched)
        shot = display.screenshot(os.path.join(work, "screen.png")).crop((wx, wy, wx + width, wy + height))
        shot.save(os.path.join(args.screenshots, "verified-watch.png"))
        colours = len(set(shot.resize((width // 4, height // 4)).getdata()))
        check(colours > 50, "watch: the watch window shows the website's game (%d colours)" % colours)
        display.keys(watched, "Escape")
        check(display.closed(title), "watch: Escape closes the watch window")
        display.keys(window, "alt+g", "q")
        check(wait_exit(program) == 0, "watch: the program ends normally")
    finally:
        if program.poll() is None:
            program.kill()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--scores", required=True)
    parser.add_argument("--dump", required=True)
    parser.add_argument("--screenshots", required=True)
    args = parser.parse_args()
    if os.geteuid() != 0:
        print("skipped: Postfix and nginx of the test's own are started as root")
        return SKIPPED
    os.makedirs(args.screenshots, exist_ok=True)
    random.seed(25)
    with tempfile.TemporaryDirectory() as work, contextlib.ExitStack() as running:
        os.chmod(work, 0o755)  # the service and nginx run as the service's user
        pictures = e2e.dump(args, os.path.join(os.path.dirname(args.program), "orestd.obr"), work, PICTURES)
        service = Service(args.scores, work)
        postfix = Postfix(work, service)
        running.callback(postfix.close)
        nginx = Nginx(work, service)
        running.callback(nginx.close)
        display = Display(size="1024x768")
        running.callback(display.close)
        config = os.path.join(work, "config")
        modest_hall_of_fame(config)
        environment = {"ORBELINE_HIGHSCORE_SITE": nginx.site(),
                       "ORBELINE_SMTP_RELAY_HOST": "127.0.0.1:%d" % postfix.port,
                       "ORBELINE_HIGHSCORE_MAILBOX": MAILBOX}
        check(service.run("render", "--pages", service.pages).returncode == 0, "service: renders the empty pages")
        play_and_post(args, display, config, work, pictures, environment)
        replay = kept_replay(config)
        check(replay is not None, "record: the hall of fame keeps the record's replay")
        if replay is None:
            return report()
        verified_row(service, nginx, replay)
        raised_points_refused(service, postfix, replay)
        watch_from_website(args, display, config, work, environment, replay)
    return report()


if __name__ == "__main__":
    sys.exit(main())
