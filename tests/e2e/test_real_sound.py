#!/usr/bin/python3
"""The real program's sound through a real PulseAudio server, recorded from its null sink's monitor.

SDL picks its audio driver as on a player's desktop (SDL_AUDIODRIVER is not set). The recording is cut into 50 ms
windows: it is silent before the program starts, the start-up sound comes when the window maps, a move's sound
after a move made with the mouse, and nothing is heard once Settings > Turn Sound Off is checked, nor at the next
start, which reads that setting from the settings file. With no sound server and no sound device the game is
silent: no error box, nothing said about sound, a normal end.
"""

import argparse
import os
import subprocess
import sys
import tempfile
import time

import test_real_program as e2e
from desktop_servers import PulseServer, missing_programs
from xsession import Display, check, report, settings_of, store_settings, stored_text, wait_exit

SOUND_ON = ("set", "3")
SOUND_LINE = 3
LOUD = 100.0  # RMS of a 50 ms window; the null sink's monitor records exact zeros when nothing plays
TITLE = "Orbeline 2.51"


def saved_game(config, sound_on):
    """Two balls (green in the middle, light blue far from it), autosave on, no restore notice."""
    codes = ["0"] * 81
    codes[40], codes[10] = "2", "5"
    store_settings(config, {SOUND_LINE: "1" if sound_on else "0", 15: "0" * 81, 16: "".join(codes), 17: "0",
                            18: "1", 19: "0", 20: "0"})


def start(display, program, config, sound_env):
    """The program with SDL left to choose its audio driver."""
    os.makedirs(config, exist_ok=True)
    env = display.env(config, **sound_env)
    env.pop("SDL_AUDIODRIVER", None)
    log = open(os.path.join(config, "program.log"), "w")
    return subprocess.Popen([program], env=env, stdout=log, stderr=log)


def move_by_mouse(args, display, window, pictures, start_square):
    """Moves the ball on start_square to the farthest square it can reach; the moment of the second click."""
    origin = e2e.board_origin(display, window)
    board = e2e.read_board(display.screenshot(os.path.join(args.work, "before.png")), origin, pictures)
    destination = max(e2e.reachable_squares(board, start_square),
                      key=lambda n: abs(n % 9 - start_square % 9) + abs(n // 9 - start_square // 9))
    e2e.click_square(display, origin, start_square)
    time.sleep(0.5)
    e2e.click_square(display, origin, destination)
    return time.time(), destination


def print_loudness(recording, begin, end):
    print("     loudness (s after start, RMS): " + ", ".join(
        "%.2f:%.0f" % (moment - begin, rms) for moment, rms in recording.loudness() if begin <= moment < end))


def sound_then_menu_off(args, display, pulse, pictures):
    label = "sound on"
    config = os.path.join(args.work, "config-sound")
    saved_game(config, sound_on=True)
    recording = pulse.record(os.path.join(args.work, "sound-on.raw"))
    program = None
    try:
        time.sleep(0.5)
        launched = time.time()
        program = start(display, args.program, config, pulse.client_env())
        window = display.window(TITLE)
        mapped = time.time()
        check(window is not None, "%s: the main window appears" % label)
        if window is None:
            return
        time.sleep(2.5)
        check(recording.loudest_between(recording.started, launched) == 0.0,
              "%s: the sink is silent before the program starts" % label)
        heard = recording.first_sound_between(launched, mapped + 2.5, LOUD)
        check(heard is not None and mapped - 0.5 <= heard <= mapped + 1.5,
              "%s: the start-up sound plays as the window maps (heard %s s after it)"
              % (label, None if heard is None else round(heard - mapped, 2)))
        if heard is None:
            print_loudness(recording, launched, mapped + 2.5)

        quiet_from = time.time()
        time.sleep(0.5)
        moved, destination = move_by_mouse(args, display, window, pictures, 40)
        time.sleep(3.0)
        check(recording.loudest_between(quiet_from, moved - 0.6) == 0.0,
              "%s: silence between the start-up sound and the move" % label)
        heard = recording.first_sound_between(moved, moved + 3.0, LOUD)
        check(heard is not None and heard - moved <= 2.5,
              "%s: the move's sound plays after the move (heard %s s after the click)"
              % (label, None if heard is None else round(heard - moved, 2)))
        if heard is None:
            print_loudness(recording, moved - 1.0, moved + 3.0)

        display.keys(window, "alt+s", "s")
        time.sleep(1.0)
        turned_off = time.time()
        moved, _ = move_by_mouse(args, display, window, pictures, destination)
        time.sleep(3.0)
        board = e2e.read_board(display.screenshot(os.path.join(args.work, "after-silent-move.png")),
                               e2e.board_origin(display, window), pictures)
        check(board.count("empty") == 73, "sound off: the second move was played, and dropped three balls (%d)"
              % (81 - board.count("empty")))
        loudest = recording.loudest_between(turned_off, time.time())
        check(loudest == 0.0, "sound off: Settings > Turn Sound Off silences the move's sound (loudest %.0f)" % loudest)
        e2e.quit_by_menu(display, window)
        check(wait_exit(program) == 0, "sound off: the program ends normally")
        stored = settings_of(config)
        check(stored_text(stored.get(*SOUND_ON, fallback="")) == "0", "sound off: the settings line says sound off")
    finally:
        if program and program.poll() is None:
            program.kill()
            program.wait()
        recording.close()
    return config


def silent_start(args, display, pulse, config):
    label = "sound off at start"
    recording = pulse.record(os.path.join(args.work, "sound-off.raw"))
    program = None
    try:
        launched = time.time()
        program = start(display, args.program, config, pulse.client_env())
        window = display.window(TITLE)
        check(window is not None, "%s: the main window appears" % label)
        if window is None:
            return
        time.sleep(3.0)
        loudest = recording.loudest_between(launched, time.time())
        check(loudest == 0.0, "%s: with the settings line for sound off nothing plays (loudest %.0f)"
              % (label, loudest))
        e2e.quit_by_menu(display, window)
        check(wait_exit(program) == 0, "%s: the program ends normally" % label)
    finally:
        if program and program.poll() is None:
            program.kill()
            program.wait()
        recording.close()


def no_sound_at_all(args, display, pictures):
    """No server to reach, and ALSA given a configuration with no device in it."""
    label = "no sound system"
    config = os.path.join(args.work, "config-none")
    saved_game(config, sound_on=True)
    empty_alsa = os.path.join(args.work, "asound.conf")
    open(empty_alsa, "w").close()
    nowhere = os.path.join(args.work, "no-server")
    program = start(display, args.program, config,
                    {"PULSE_SERVER": "unix:" + os.path.join(nowhere, "native"), "PULSE_RUNTIME_PATH": nowhere,
                     "PIPEWIRE_REMOTE": os.path.join(nowhere, "pipewire-0"), "ALSA_CONFIG_PATH": empty_alsa})
    try:
        window = display.window(TITLE)
        check(window is not None, "%s: the main window appears" % label)
        if window is None:
            return
        time.sleep(1.5)
        move_by_mouse(args, display, window, pictures, 40)
        time.sleep(2.0)
        titles = display.visible_titles()
        check(titles == [TITLE], "%s: no error box, only the main window (%s)" % (label, titles))
        e2e.quit_by_menu(display, window)
        check(wait_exit(program) == 0, "%s: the program ends normally" % label)
        # Qt notes the missing XDG_RUNTIME_DIR and libasound prints its own diagnostics to stderr: neither is
        # the program speaking.
        with open(os.path.join(config, "program.log"), errors="replace") as log:
            lines = log.read().splitlines()
        said = [line for line in lines if not line.startswith(("QStandardPaths: ", "ALSA lib "))]
        check(said == [], "%s: the program says nothing (%r)" % (label, said[:5]))
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--dump", required=True)
    args = parser.parse_args()
    missing = missing_programs("pulseaudio", "parec", "pactl", "Xvfb", "xdotool")
    if missing:
        print("skipped: %s not installed (scripts/packages.sh --test installs them)" % ", ".join(missing))
        return 77
    build = os.path.dirname(args.program)
    with tempfile.TemporaryDirectory() as work:
        args.work = work
        pictures = e2e.dump(args, os.path.join(build, "orestd.obr"), work, ["empty"] + e2e.RESTING)
        display = Display()
        pulse = None
        try:
            pulse = PulseServer(work)
            config = sound_then_menu_off(args, display, pulse, pictures)
            if config:
                silent_start(args, display, pulse, config)
            no_sound_at_all(args, display, pictures)
        finally:
            if pulse:
                pulse.close()
            display.close()
    return report()


if __name__ == "__main__":
    sys.exit(main())
