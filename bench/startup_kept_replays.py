#!/usr/bin/python3
"""Start-up to the first painted window with a hall of fame whose eighteen entries each keep a replay of 4 MiB,
the largest a replay file may be, beside the same start with none: the replays are read only when their games are
watched or posted, so they should cost the start nothing.

usage: bench/startup_kept_replays.py <orbeline program> [runs]
"""

import os
import select
import statistics
import subprocess
import sys
import tempfile
import time
import uuid
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from xsession import store_hall_of_fame, store_settings  # noqa: E402

MAX_BYTES = 4 * 1024 * 1024


def big_replay(mode, points):
    """A well-formed replay file just under 4 MiB: its moves are not a game, its reading is what costs."""
    head = "orbeline-replay 1\nprogram 2.51\nmode %s\nstart 1\npreview 135 0\nowed 0\nfirst +1765000000 +0 +0\n" % mode
    tail = "score %d\nboard %s\n" % (points, "0" * 81)
    move = "m 40 41" + " +0" * 11 + "\n"
    count = min(99000, (MAX_BYTES - len(head) - len(tail) - 20) // len(move))
    text = (head + move * count + tail).encode("ascii")
    return text + b"check %08x\n" % (zlib.crc32(text) & 0xFFFFFFFF)


def hall_of_fame(config, with_replays):
    entries = [(1000 - 10 * k, "Player%d" % k) for k in range(1, 10)]
    store_settings(config, {18: "1", 20: "0"})
    store_hall_of_fame(config, entries)
    if not with_replays:
        return
    folder = os.path.join(config, "data", "Tundrasoft", "orbeline", "hall-of-fame")
    os.makedirs(folder)
    lines = []
    for mode in ("regular", "difficult"):
        for rank, (points, name) in enumerate(entries, 1):
            file = "%s.replay" % uuid.uuid4()
            with open(os.path.join(folder, file), "wb") as replay:
                replay.write(big_replay(mode, points))
            lines.append("%s %d %d %s %s\n" % (mode, rank, points, name, file))
    with open(os.path.join(folder, "index"), "w") as index:
        index.write("orbeline-hall-of-fame-replays 1\n" + "".join(lines))


def first_paint_ms(program, config, display):
    env = dict(os.environ, DISPLAY=display, XDG_CONFIG_HOME=config, XDG_DATA_HOME=config + "/data",
               SDL_AUDIODRIVER="dummy", ORBELINE_QUIT_AFTER_FIRST_PAINT="1", LANGUAGE="en")
    env.pop("QT_QPA_PLATFORM", None)
    started = time.monotonic()
    subprocess.run([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
    return (time.monotonic() - started) * 1000


def main():
    program = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 9
    reader, writer = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(writer), "-screen", "0", "800x600x24", "-nolisten", "tcp",
                             "-noreset"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, pass_fds=(writer,))
    os.close(writer)
    with os.fdopen(reader) as announced:
        select.select([announced], [], [], 15)
        display = ":" + announced.readline().strip()
    try:
        with tempfile.TemporaryDirectory() as work:
            for label, with_replays in (("no kept replays", False), ("18 kept replays of 4 MiB", True)):
                config = os.path.join(work, label.replace(" ", "-"))
                hall_of_fame(config, with_replays)
                times = [first_paint_ms(program, config, display) for _ in range(runs)]
                print("%-26s median %5.0f ms to the first paint (%d runs)" % (label, statistics.median(times), runs))
    finally:
        xvfb.terminate()


if __name__ == "__main__":
    main()
