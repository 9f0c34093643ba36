#!/usr/bin/python3
"""A new local record goes all the way: name, hall of fame, website table, e-mail, never offered again.

The real program runs under Xvfb against a web server and a mail server of the
test's own on 127.0.0.1.
"""

import argparse
import json
import os
import select
import subprocess
import sys
import tempfile
import time

from xsession import (Display, check, report, settings_of, start_main_window, store_settings, stored_text, wait_exit,
                      window_shot)

HERE = os.path.dirname(os.path.abspath(__file__))
TESTS = os.path.dirname(HERE)
RECORD = None  # the points of the saved game, set when it is made
PLAYER, ADDRESS, COUNTRY = "Ann Lee", "ann@example.org", "Iceland"


class LocalServer:
    """A test server script that prints its port first and stops when its stdin closes."""

    def __init__(self, *command):
        self.process = subprocess.Popen(["/usr/bin/python3", "-u", *command], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, text=True)
        line = self.line(15)
        if line is None:
            self.close()
            raise RuntimeError("%s did not start" % command[0])
        self.port = int(line)

    def line(self, timeout):
        ready, _, _ = select.select([self.process.stdout], [], [], timeout)
        return self.process.stdout.readline().strip() if ready else None

    def close(self):
        self.process.stdin.close()
        self.process.terminate()
        self.process.wait()


def website_page(folder):
    """The regular mode's page: nine rows from 9000 down to 1000 points, so a record of 4000 to 5000 points enters
    at sixth place."""
    lines = ["<html><body><table>", "<!-- first row -->"]
    for k in range(9):
        lines += ["<TR>", "<TD><!--poi-->%d</TD><TD><!--nam-->Web %d</TD><TD><!--cou-->Chile</TD>" % (9000 - 1000 * k, k),
                  "</TR>"]
    lines.append("</table></body></html>")
    with open(os.path.join(folder, "beg_hsc.htm"), "w", newline="") as page:
        page.write("\r\n".join(lines))


def saved_game_with_record(config, games):
    """A settings file whose autosaved game is a real game of thousands of points, with the record that leads to
    it and the restore notice turned off; RECORD becomes its points."""
    global RECORD
    data = os.path.join(config, "data", "Tundrasoft", "orbeline")
    os.makedirs(data, exist_ok=True)
    made = subprocess.run([games, data, "regular:4000"], capture_output=True, text=True, check=True).stdout.split()
    os.rename(os.path.join(data, made[0]), os.path.join(data, "game.replay"))
    saved = os.path.join(data, made[0].replace(".replay", ".saved"))
    kinds, codes, score, owed = open(saved).read().split()
    os.remove(saved)
    store_settings(config, {15: kinds, 16: codes, 17: score, 18: "1", 19: owed, 20: "0"})
    RECORD = int(score)


def click(display, window, x, y):
    left, top, _, _ = display.geometry(window)
    display.click_at(left + x, top + y)


def type_into(display, window, text):
    display.run("xdotool", "windowfocus", "--sync", window)
    display.run("xdotool", "type", "--delay", "30", text)


def click_post_button(display, highscores):
    click(display, highscores, 368 + 104, 288 + 16)


def close_highscores(display, highscores, label, by_key):
    if by_key:
        display.keys(highscores, "Return")
    else:
        click(display, highscores, 88 + 68, 288 + 16)
    check(display.closed("Regular Game Mode Highscores"),
          "%s: %s closes the highscores window" % (label, "Return" if by_key else "OK"))


def end_game_and_enter_name(args, display, window):
    display.keys(window, "alt+g", "n")
    game_over = window_shot(args, display, " ", "round-trip-game-over")
    check(game_over is not None, "record: New Game ends the game with the game-over window")
    if game_over:
        display.keys(game_over, "Return")
    name_dialog = window_shot(args, display, "Please enter your full name or a nickname", "name-entry")
    check(name_dialog is not None, "record: %d points enter the hall of fame and the name is asked for" % RECORD)
    if name_dialog is None:
        return None
    type_into(display, name_dialog, PLAYER)
    display.keys(name_dialog, "Return")
    highscores = window_shot(args, display, "Regular Game Mode Highscores", "highscores-local")
    check(highscores is not None, "record: the highscores window follows the name")
    return highscores


def fetch_and_post(args, display, highscores, shot="highscores-website"):
    """Fetches the website table, posts the record it offers; true when the success box appeared."""
    click_post_button(display, highscores)
    time.sleep(1.5)
    window_shot(args, display, "Regular Game Mode Highscores", shot)
    click_post_button(display, highscores)
    posting = window_shot(args, display, "Posting Your Highscores To The Internet", "posting")
    check(posting is not None, "website: the fetched table offers the record for posting")
    if posting is None:
        return False
    click(display, posting, 8 + 100, 88 + 10)
    type_into(display, posting, ADDRESS)
    click(display, posting, 8 + 100, 128 + 10)
    type_into(display, posting, COUNTRY)
    display.keys(posting, "Return")
    success = window_shot(args, display, "Your score has been successfully posted", "posted")
    check(success is not None, "posting: the success box appears")
    if success:
        display.keys(success, "Return")
    return success is not None


def post_new_record(args, display, config, environment, shot="highscores-website"):
    """Ends the saved game, names the record, fetches the website table, posts the record and quits.
    False when the program showed no window."""
    program, window = start_main_window(display, args.program, config, "record", **environment)
    if window is None:
        return False
    time.sleep(1.0)
    highscores = end_game_and_enter_name(args, display, window)
    if highscores:
        fetch_and_post(args, display, highscores, shot)
        close_highscores(display, highscores, "record", by_key=True)
    display.keys(window, "alt+g", "q")
    check(wait_exit(program) == 0, "record: the program ends normally")
    return True


def check_mail(message, mailbox):
    check(message is not None, "posting: the mail server received one message")
    if message is None:
        return
    body = message["data"].replace("\r\n", "\n")
    check(message["mail_from"] == ADDRESS, "posting: the envelope sender is the player's address")
    check(mailbox in message["rcpt_tos"], "posting: the highscore mailbox is a recipient (%s)" % message["rcpt_tos"])
    check("Subject: regular Orbeline 2.1 highscore" in body, "posting: the subject names the regular mode")
    check("%d points  by %s from %s" % (RECORD, PLAYER, COUNTRY) in body, "posting: the body carries the record")


def record_not_offered_again(args, display, config, environment, shot="highscores-website-again"):
    """A fresh start fetches the website table again and does not offer the record."""
    program, window = start_main_window(display, args.program, config, "again", **environment)
    if window is None:
        return
    display.keys(window, "alt+g", "h")
    highscores = window_shot(args, display, "Regular Game Mode Highscores", "highscores-again")
    check(highscores is not None, "again: See Highscores opens the window")
    if highscores:
        click_post_button(display, highscores)
        time.sleep(1.5)
        window_shot(args, display, "Regular Game Mode Highscores", shot)
        click_post_button(display, highscores)
        check(display.window("Posting Your Highscores To The Internet", timeout=3) is None,
              "again: the posted record is not offered a second time")
        close_highscores(display, highscores, "again", by_key=False)
    display.keys(window, "alt+g", "q")
    check(wait_exit(program) == 0, "again: the program ends normally")


def round_trip(args, display, work):
    site = os.path.join(work, "site")
    os.makedirs(site)
    website_page(site)
    config = os.path.join(work, "config")
    saved_game_with_record(config, args.games)
    web = LocalServer(os.path.join(TESTS, "scores", "web_folder.py"), site)
    mail = LocalServer(os.path.join(TESTS, "smtp", "smtp_server.py"), "accept")
    mailbox = "scores@test.example"
    environment = {"ORBELINE_HIGHSCORE_SITE": "127.0.0.1:%d/" % web.port,
                   "ORBELINE_SMTP_RELAY_HOST": "127.0.0.1:%d" % mail.port,
                   "ORBELINE_HIGHSCORE_MAILBOX": mailbox}
    try:
        if not post_new_record(args, display, config, environment):
            return
        line = mail.line(10)
        check_mail(json.loads(line) if line else None, mailbox)

        stored = settings_of(config)
        first = stored_text(stored.get("hi", "1", fallback=""))
        check(first.split() == ["1.", str(RECORD)] + PLAYER.split(), "hall of fame: first place is the record (%s)" % first)
        journal = os.path.join(config, "data", "Tundrasoft", "orbeline", "posted.txt")
        posted = open(journal, newline="").read() if os.path.exists(journal) else None
        check(posted == "%d %s\r\n" % (RECORD, PLAYER), "posting: the journal holds the record once (%r)" % posted)
        record_not_offered_again(args, display, config, environment)
        check(mail.line(2) is None, "again: no second mail")
    finally:
        web.close()
        mail.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--screenshots", required=True)
    parser.add_argument("--games", required=True)
    args = parser.parse_args()
    os.makedirs(args.screenshots, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        display = Display()
        try:
            round_trip(args, display, work)
        finally:
            display.close()
    return report()


if __name__ == "__main__":
    sys.exit(main())
