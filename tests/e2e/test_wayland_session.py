#!/usr/bin/python3
"""The real program as a client of a real Wayland compositor, weston, through Qt's Wayland platform plugin.

Under weston's headless backend the game starts, its window is shown in the compositor's screenshot with the saved
board, and SIGTERM ends it saving the game. The headless backend has no seat at all (no wl_seat, so no keyboard a
client could be given), so keys are sent through weston's x11 backend inside Xvfb: xdotool types into weston's own
X window, and weston hands the keys on to the focused Wayland client through its seat, as from a real keyboard. There
the game plays a move by keys, opens and closes About by keys, and Game > Quit saves the move.
"""

import argparse
import os
import signal
import subprocess
import sys
import tempfile
import time

from PIL import ImageChops

import test_real_program as e2e
from desktop_servers import Weston, missing_programs, x_window_of
from xsession import Display, check, report, settings_of, store_settings, stored_text, wait_exit

SAVED_CODES = ("set", "16")
START_BALLS = {40: "2", 10: "5"}  # a green ball under the keyboard's first focus, a light blue one far from it


def board_codes(balls):
    return "".join(balls.get(square, "0") for square in range(81))


def saved_game(config):
    """Sound on, autosave on, no restore notice, and the board of START_BALLS."""
    store_settings(config, {3: "1", 15: "0" * 81, 16: board_codes(START_BALLS), 17: "0", 18: "1", 19: "0",
                            20: "0"})


def stored_codes(config):
    settings = settings_of(config)
    return stored_text(settings.get(*SAVED_CODES)) if settings.has_option(*SAVED_CODES) else None


def find_picture(screen, picture):
    """The top-left corners where the picture shows pixel for pixel: its first row is looked for in every row of the
    screen, and each place found is compared whole."""
    first_row = picture.crop((0, 0, picture.width, 1)).tobytes()
    found = []
    for y in range(screen.height - picture.height + 1):
        row = screen.crop((0, y, screen.width, y + 1)).tobytes()
        at = row.find(first_row)
        while at >= 0:
            if at % 3 == 0 and e2e.same(screen, at // 3, y, picture):
                found.append((at // 3, y))
            at = row.find(first_row, at + 1)
    return found


def board_origin(screen, pictures):
    """The client area's top-left corner, from the score's four digits 0000; None while they are not shown."""
    digits = set(find_picture(screen, pictures["lcd0"]))
    return next(((x - 3, y - 3) for x, y in sorted(digits)
                 if all((x + 30 * k, y) in digits for k in range(1, 4))), None)


def shown_codes(screen, origin, pictures, framed=None):
    """The board's codes as the screen shows them. The square with the keyboard's focus frame is read inside it."""
    names = e2e.read_board(screen, origin, pictures)
    if framed is not None:
        left, top = origin[0] + 40 * (framed % 9), origin[1] + 50 + 40 * (framed // 9)
        names[framed] = next((name for name, picture in pictures.items()
                              if e2e.same(screen, left + 5, top + 5, picture.crop((5, 5, 35, 35)))), None)
    if None in names:
        return None
    return "".join("0" if name == "empty" else str(e2e.COLOURS.index(name[:-4]) + 1) for name in names)


def wait_for_board(weston, path, pictures, timeout=15):
    """The compositor's screenshot once it shows the game's client area: (screen, origin), or (last screen, None)."""
    deadline = time.time() + timeout
    screen = None
    while time.time() < deadline:
        screen = weston.screenshot(path)
        origin = board_origin(screen, pictures) if screen else None
        if origin:
            return screen, origin
        time.sleep(0.3)
    return screen, None


def start_game(args, weston, config, **extra):
    os.makedirs(config, exist_ok=True)
    log = open(os.path.join(config, "program.log"), "w")
    env = weston.client_env(XDG_CONFIG_HOME=config, XDG_DATA_HOME=config + "/data", SDL_AUDIODRIVER="dummy",
                            QT_DEBUG_PLUGINS="1", **extra)
    return subprocess.Popen([args.program], env=env, stdout=log, stderr=log)


def platform_plugin_loaded(config):
    """Qt names the platform plugin it loaded when asked to report its plugins."""
    with open(os.path.join(config, "program.log"), errors="replace") as log:
        loaded = [line for line in log if "loaded library" in line.lower() and "platforms/" in line]
    return [os.path.basename(line.split("platforms/")[1].split('"')[0].strip()) for line in loaded]


def headless_run(args, work, pictures):
    """Starts on the headless backend, shows the saved board, and saves it again on SIGTERM."""
    label = "headless"
    config = os.path.join(work, "config-headless")
    saved_game(config)
    weston = Weston(work, "headless")
    program = None
    try:
        program = start_game(args, weston, config)
        screen, origin = wait_for_board(weston, os.path.join(args.screenshots, "wayland-headless.png"), pictures)
        check(origin is not None, "%s: the compositor shows the game's window with its score 0000" % label)
        check(platform_plugin_loaded(config) == ["libqwayland-generic.so"],
              "%s: Qt loaded its Wayland platform plugin and no other (%s)" % (label, platform_plugin_loaded(config)))
        if origin:
            codes = shown_codes(screen, origin, pictures)
            check(codes == board_codes(START_BALLS), "%s: the window shows the saved board (%s)" % (label, codes))
        time.sleep(1.0)
        os.kill(program.pid, signal.SIGTERM)
        check(wait_exit(program, timeout=5) == 0, "%s: SIGTERM ends the program with status 0" % label)
        check(stored_codes(config) == board_codes(START_BALLS), "%s: the game is saved on SIGTERM" % label)
    finally:
        if program and program.poll() is None:
            program.kill()
            program.wait()
        weston.close()


def type_keys(display, *keys):
    """Keys typed on the X screen's keyboard, which weston's window has the focus of."""
    for key in keys:
        display.run("xdotool", "key", key)
        time.sleep(0.3)


def select_by_space(display, weston, weston_window, origin, pictures, folder):
    """Gives weston's X window the keyboard and the game's window weston's focus (a click on its title bar), then
    presses space until the ball on square 40 blinks. On a busy machine the first key may come before the window
    was given the focus, so this is asked up to three times."""
    for _ in range(3):
        display.run("xdotool", "windowfocus", "--sync", weston_window)
        display.run("xdotool", "mousemove", "--window", weston_window, str(origin[0] + 120), str(origin[1] - 34),
                    "click", "1")
        time.sleep(0.5)
        type_keys(display, "space")
        deadline = time.time() + 2
        while time.time() < deadline:
            screen = weston.screenshot(os.path.join(folder, "wayland-keys-selected.png"))
            if screen and not e2e.same(screen, origin[0] + 40 * 4 + 5, origin[1] + 50 + 40 * 4 + 5,
                                       pictures["green0005"].crop((5, 5, 35, 35))):
                return True
            time.sleep(0.2)
    return False


def keyboard_run(args, work, pictures):
    """Weston's x11 backend in Xvfb: a move, About and Quit, each by keys through weston's seat."""
    label = "keys"
    config = os.path.join(work, "config-keys")
    saved_game(config)
    display = Display(size="800x600")
    weston = None
    program = None
    try:
        weston = Weston(work, "x11", x_display=display.name)
        weston_window = x_window_of(display)
        check(weston_window is not None, "%s: weston's output is a window on the X screen" % label)
        if weston_window is None:
            return
        program = start_game(args, weston, config)
        screen, origin = wait_for_board(weston, os.path.join(args.screenshots, "wayland-keys-start.png"), pictures)
        check(origin is not None, "%s: the compositor shows the game's window" % label)
        check(display.window("Orbeline 2.51", timeout=0) is None,
              "%s: the game's window is not an X window of its own (%s)" % (label, display.visible_titles()))
        if origin is None:
            return
        # The focus frame starts on the middle square, 40: take the ball there four squares to the left.
        selected = select_by_space(display, weston, weston_window, origin, pictures, args.screenshots)
        check(selected, "%s: space selects the green ball under the focus frame (it blinks)" % label)
        type_keys(display, "Left", "Left", "Left", "Left", "space")
        moved, codes = None, None
        deadline = time.time() + 10
        while time.time() < deadline:
            moved = weston.screenshot(os.path.join(args.screenshots, "wayland-keys-after-move.png"))
            codes = shown_codes(moved, origin, pictures, framed=36) if moved else None
            if codes and codes[36] == "2" and codes.count("0") == 76:
                break
            time.sleep(0.3)
        # A new ball may land on the square the green one left.
        check(codes is not None and codes[36] == "2" and codes[10] == "5" and codes.count("0") == 76,
              "%s: space, four times Left and space moved the green ball from 40 to 36, and three new balls "
              "dropped (%s)" % (label, codes))

        type_keys(display, "alt+h", "a")
        time.sleep(1.0)
        about = weston.screenshot(os.path.join(args.screenshots, "wayland-keys-about.png"))
        opened = about is not None and moved is not None and ImageChops.difference(about, moved).getbbox()
        check(bool(opened) and opened[2] - opened[0] > 150 and opened[3] - opened[1] > 100,
              "%s: Alt+H, A opens a window beside the board (changed area %s)" % (label, opened))
        type_keys(display, "Return")
        time.sleep(1.0)
        closed = weston.screenshot(os.path.join(args.screenshots, "wayland-keys-about-closed.png"))
        check(closed is not None and moved is not None and ImageChops.difference(closed, moved).getbbox() is None,
              "%s: Return closes it, and the screen is as before" % label)

        type_keys(display, "alt+g", "q")
        check(wait_exit(program, timeout=10) == 0, "%s: Alt+G, Q ends the program with status 0" % label)
        check(codes is not None and codes[36] == "2" and stored_codes(config) == codes,
              "%s: the board after the move is saved (%s)" % (label, stored_codes(config)))
    finally:
        if program and program.poll() is None:
            program.kill()
            program.wait()
        if weston:
            weston.close()
        display.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--dump", required=True)
    parser.add_argument("--screenshots", required=True)
    args = parser.parse_args()
    missing = missing_programs("weston", "weston-screenshooter", "Xvfb", "xdotool")
    if missing:
        print("skipped: %s not installed (scripts/packages.sh --test installs them)" % ", ".join(missing))
        return 77
    os.makedirs(args.screenshots, exist_ok=True)
    build = os.path.dirname(args.program)
    with tempfile.TemporaryDirectory() as work:
        pictures = e2e.dump(args, os.path.join(build, "orestd.obr"), work, ["lcd0", "empty"] + e2e.RESTING)
        headless_run(args, work, pictures)
        keyboard_run(args, work, pictures)
    return report()


if __name__ == "__main__":
    sys.exit(main())
