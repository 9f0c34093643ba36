#!/usr/bin/python3
"""Nothing leaves the machine unless the player presses OK in the posting window.

The real program runs under Xvfb against a web server and a mail server of the
test's own on 127.0.0.1, with two entries in its hall of fame whose games it
keeps. The website's table is fetched and the posting window left by Escape
(with its fields empty and filled), by the window's close (the window
manager's message, as the title bar sends it) and by Cancel: each time no
connection reaches the mail server, no box says anything was posted,
"posted.txt" is not written and the highscores window stays open to post. OK
then posts once.
"""

import argparse
import json
import os
import sys
import tempfile
import time

from test_highscore_round_trip import ADDRESS, COUNTRY, LocalServer, TESTS, click, click_post_button, type_into
from test_kept_replays import Case, Games
from xsession import Display, check, report, start_main_window, wait_exit, window_shot

HIGHSCORES = "Regular Game Mode Highscores"
POSTING = "Posting Your Highscores To The Internet"
POSTED = "Your score has been successfully posted"
ERROR = "Error while posting highscores"


def website_page(folder):
    """The regular mode's page: nine rows of 90 points down to 10, below both entries of the hall of fame."""
    lines = ["<html><body><table>", "<!-- first row -->"]
    for k in range(9):
        lines += ["<TR>", "<TD><!--poi-->%d</TD><TD><!--nam-->Web %d</TD><TD><!--cou-->Chile</TD>" % (90 - 10 * k, k),
                  "</TR>"]
    lines.append("</table></body></html>")
    with open(os.path.join(folder, "beg_hsc.htm"), "w", newline="") as page:
        page.write("\r\n".join(lines))


def fill(display, posting):
    """Types the address and the country into the fields, replacing what they held."""
    for top, text in ((88, ADDRESS), (128, COUNTRY)):
        click(display, posting, 8 + 100, top + 10)
        display.run("xdotool", "key", "ctrl+a", "BackSpace")
        type_into(display, posting, text)


def leave_by_escape(args, display, posting):
    display.keys(posting, "Escape")


def leave_by_close(args, display, posting):
    display.run(args.close_window, posting)


def leave_by_cancel(args, display, posting):
    click(display, posting, 272 + 44, 88 + 16)


def nothing_sent(args, display, mail, journal, highscores, label, leave, filled):
    """Opens the posting window, fills it or not, leaves it without OK; checks that nothing went anywhere."""
    click_post_button(display, highscores)
    posting = window_shot(args, display, POSTING, "posting-window")
    check(posting is not None, "%s: the post button opens the posting window" % label)
    if posting is None:
        return
    if filled:
        fill(display, posting)
    leave(args, display, posting)
    check(display.closed(POSTING), "%s: the posting window closes" % label)
    check(display.window(POSTED, timeout=2) is None and display.window(ERROR, timeout=0) is None,
          "%s: no box tells of a posting" % label)
    check(mail.line(1) is None, "%s: nothing reaches the mail server" % label)
    check(not os.path.exists(journal), "%s: posted.txt is not written" % label)
    check(display.window(HIGHSCORES, timeout=0) is not None, "%s: the highscores window stays open" % label)


def posted_by_ok(args, display, games, mail, journal, highscores):
    click_post_button(display, highscores)
    posting = display.window(POSTING)
    check(posting is not None, "OK: the post button opens the posting window again")
    if posting is None:
        return
    fill(display, posting)
    display.keys(posting, "Return")
    success = window_shot(args, display, POSTED, "posting-posted")
    check(success is not None, "OK: the success box appears")
    if success:
        display.keys(success, "Return")
    line = mail.line(10)
    received = json.loads(line)["received"] if line else ""
    check(received.count("MAIL FROM:<%s>" % ADDRESS) == 1, "OK: the mail server receives the posting once")
    posted = open(journal, newline="").read() if os.path.exists(journal) else None
    check(posted is not None and posted.startswith("%d Ann\r\n" % games.ann_points),
          "OK: posted.txt holds the entries (%r)" % posted)
    time.sleep(1.0)  # the table is fetched again
    window_shot(args, display, HIGHSCORES, "posting-after")


def run(args, display, work):
    site = os.path.join(work, "site")
    os.makedirs(site)
    website_page(site)
    games = Games(args, work)
    case = Case(work, games, "posting")
    journal = os.path.join(case.data, "posted.txt")
    web = LocalServer(os.path.join(TESTS, "scores", "web_folder.py"), site)
    mail = LocalServer(os.path.join(TESTS, "smtp", "smtp_server.py"), "record")
    environment = {"ORBELINE_HIGHSCORE_SITE": "127.0.0.1:%d/" % web.port,
                   "ORBELINE_SMTP_RELAY_HOST": "127.0.0.1:%d" % mail.port}
    try:
        program, window = start_main_window(display, args.program, case.config, "posting", **environment)
        if window is None:
            return
        time.sleep(1.0)
        display.keys(window, "alt+g", "h")
        highscores = window_shot(args, display, HIGHSCORES, "posting-local")
        check(highscores is not None, "See Highscores opens the window")
        if highscores is None:
            program.kill()
            return
        click_post_button(display, highscores)
        time.sleep(1.5)
        window_shot(args, display, HIGHSCORES, "posting-table")
        for label, leave, filled in (("Escape with the fields empty", leave_by_escape, False),
                                     ("Escape", leave_by_escape, True),
                                     ("the window's close", leave_by_close, True),
                                     ("Cancel", leave_by_cancel, True)):
            nothing_sent(args, display, mail, journal, highscores, label, leave, filled)
        posted_by_ok(args, display, games, mail, journal, highscores)
        display.keys(highscores, "Return")
        check(display.closed(HIGHSCORES), "the highscores window closes")
        display.keys(window, "alt+g", "q")
        check(wait_exit(program) == 0, "the program ends normally")
    finally:
        web.close()
        mail.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--close-window", required=True)
    parser.add_argument("--games", required=True)
    parser.add_argument("--screenshots", required=True)
    args = parser.parse_args()
    os.makedirs(args.screenshots, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        display = Display()
        try:
            run(args, display, work)
        finally:
            display.close()
    return report()


if __name__ == "__main__":
    sys.exit(main())
