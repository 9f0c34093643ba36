#!/usr/bin/python3
"""What every run of the real program under Xvfb needs: the screen, its windows, the checks and the settings file."""

import configparser
import os
import select
import subprocess
import threading
import time

from PIL import Image

FAILURES = []


def check(condition, message):
    print(("ok   " if condition else "FAIL ") + message, flush=True)
    if not condition:
        FAILURES.append(message)
    return condition


def report():
    """The exit status of a whole run: every failed check is listed once more at the end."""
    for message in FAILURES:
        print("failed: " + message)
    return 1 if FAILURES else 0


def rotated(text):
    """The settings file keeps its lines with printable ASCII rotated by half its range, its own inverse."""
    return "".join(chr(33 + (ord(c) - 33 + 47) % 94) if 33 <= ord(c) <= 126 else c for c in text)


def store_settings(config_home, lines):
    """Writes a settings file holding only these lines, keyed by their number in the file, as the program writes them:
    rotated, and quoted (a rotated path holds characters the file format gives a meaning)."""
    folder = os.path.join(config_home, "Tundrasoft")
    os.makedirs(folder, exist_ok=True)
    quoted = lambda text: '"%s"' % text.replace("\\", "\\\\").replace('"', '\\"')
    with open(os.path.join(folder, "orbel.ini"), "w") as ini:
        ini.write("[set]\n" + "".join("%d=%s\n" % (key, quoted(rotated(value))) for key, value in lines.items()))


def store_hall_of_fame(config_home, entries):
    """Puts the nine (points, name) entries into the settings file as both modes' local tables."""
    ini_path = os.path.join(config_home, "Tundrasoft", "orbel.ini")
    parser = configparser.RawConfigParser()
    parser.optionxform = str
    parser.read(ini_path)
    if not parser.has_section("hi"):
        parser.add_section("hi")
    lines = ["%d.    %-10d%s" % (rank, points, who) for rank, (points, who) in enumerate(entries, 1)]
    # Lines 10 to 20 are empty; the other mode's table starts at line 21.
    for n, line in enumerate(lines + [""] * 11 + lines, 1):
        parser.set("hi", str(n), '"%s"' % rotated(line).replace("\\", "\\\\").replace('"', '\\"'))
    with open(ini_path, "w") as ini:
        parser.write(ini, space_around_delimiters=False)


def stored_text(text):
    """A line as the program meant it, from its value in the settings file."""
    if len(text) >= 2 and text[0] == text[-1] == '"':
        text = text[1:-1].replace('\\"', '"').replace("\\\\", "\\")
    return rotated(text)


class Display:
    """An Xvfb screen of its own: the server picks a free display number, so runs side by side never meet.
    It never resets: a reset after the last program closed refuses the next one that connects meanwhile."""

    def __init__(self, depth=24, extra=(), size="800x600"):
        reader, writer = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(writer), "-screen", "0", "%sx%d" % (size, depth), "-nolisten", "tcp",
             "-noreset", *extra], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, pass_fds=(writer,))
        os.close(writer)
        with os.fdopen(reader) as announced:
            ready, _, _ = select.select([announced], [], [], 15)
            number = announced.readline().strip() if ready else ""
        if not number:
            self.server.kill()
            raise RuntimeError("Xvfb did not start")
        self.name = ":" + number

    def start(self, program, config_home, **extra):
        """Starts the program; what it prints goes to a log beside its settings."""
        os.makedirs(config_home, exist_ok=True)
        log = open(os.path.join(config_home, "program.log"), "w")
        return subprocess.Popen([program], env=self.env(config_home, **extra), stdout=log, stderr=log)

    def env(self, config_home, **extra):
        env = dict(os.environ, DISPLAY=self.name, XDG_CONFIG_HOME=config_home,
                   XDG_DATA_HOME=config_home + "/data", SDL_AUDIODRIVER="dummy")
        env.pop("QT_QPA_PLATFORM", None)
        # The game shows the desktop's language: runs that look for its English texts say English.
        env["LANGUAGE"] = "en"
        env.update(extra)
        return env

    def run(self, *command):
        return subprocess.run(list(command), env=dict(os.environ, DISPLAY=self.name),
                              capture_output=True, text=True)

    def click_at(self, x, y):
        """Moves the pointer to (x, y) of the screen and clicks there. xdotool's --sync waits until the pointer has
        moved, for 15 s when it is already there, so it is asked for only when the pointer stands elsewhere."""
        shown = self.run("xdotool", "getmouselocation", "--shell").stdout.split()
        here = dict(line.split("=", 1) for line in shown if "=" in line)
        sync = [] if (here.get("X"), here.get("Y")) == (str(x), str(y)) else ["--sync"]
        self.run("xdotool", "mousemove", *sync, str(x), str(y), "click", "1")

    def window(self, title, timeout=15):
        """The first visible window of that title, looked for until the timeout; None if there is none."""
        literal = "".join("\\" + c if c in ".[]()*+?{}|^$\\" else c for c in title)
        deadline = time.time() + timeout
        while True:
            found = self.run("xdotool", "search", "--onlyvisible", "--name", "^%s$" % literal).stdout.split()
            if found:
                return found[0]
            if time.time() >= deadline:
                return None
            time.sleep(0.1)

    def visible_titles(self):
        """The titles of every visible window, for a failure's message."""
        found = self.run("xdotool", "search", "--onlyvisible", "--name", ".").stdout.split()
        return [self.run("xdotool", "getwindowname", window).stdout.strip() for window in found]

    def closed(self, title, timeout=5):
        """True once no window of that title is visible."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            if self.window(title, timeout=0) is None:
                return True
            time.sleep(0.1)
        return False

    def geometry(self, window):
        info = self.run("xwininfo", "-id", window).stdout
        value = lambda key: int(info.split(key)[1].split()[0])
        return value("Absolute upper-left X:"), value("Absolute upper-left Y:"), value("Width:"), value("Height:")

    def screenshot(self, path):
        subprocess.run(["import", "-display", self.name, "-window", "root", path], check=True)
        return Image.open(path).convert("RGB")

    def keys(self, window, *keys):
        """Types into the window as a player would: it takes the focus, then the keys arrive."""
        self.run("xdotool", "windowfocus", "--sync", window)
        for key in keys:
            self.run("xdotool", "key", key)
            time.sleep(0.4)

    def close(self):
        self.server.terminate()
        self.server.wait()


class MapLog:
    """Every top-level window the X server maps and unmaps, with the moment it was seen."""

    def __init__(self, display):
        self.events = []
        self.lock = threading.Lock()
        self.xev = subprocess.Popen(["stdbuf", "-oL", "xev", "-root", "-event", "substructure"],
                                    env=dict(os.environ, DISPLAY=display.name), stdout=subprocess.PIPE, text=True)
        threading.Thread(target=self.read, daemon=True).start()

    def read(self):
        kind = None
        for line in self.xev.stdout:
            if line.startswith(("MapNotify", "UnmapNotify")):
                kind = line.split()[0]
            elif kind and "window 0x" in line:
                window = int(line.split("window ")[1].split(",")[0], 16)
                with self.lock:
                    self.events.append((time.time(), kind, window))
                kind = None

    def mapped_since(self, moment):
        with self.lock:
            return [window for seen, kind, window in self.events if kind == "MapNotify" and seen >= moment]

    def unmapped_at(self, window):
        """When the window was first unmapped, or None while it is still on screen."""
        with self.lock:
            return next((seen for seen, kind, w in self.events if kind == "UnmapNotify" and w == window), None)

    def close(self):
        self.xev.kill()
        self.xev.wait()


def start_main_window(display, program, config_home, label, **extra):
    """Starts the program and waits for its main window; the process is killed when none appears."""
    process = display.start(program, config_home, **extra)
    window = display.window("Orbeline 2.51")
    check(window is not None, "%s: the main window appears" % label)
    if window is None:
        process.kill()
    return process, window


def wait_exit(process, timeout=15):
    try:
        return process.wait(timeout)
    except subprocess.TimeoutExpired:
        process.kill()
        return None


def window_shot(args, display, title, name):
    """Screenshot of one window, for the eye; None when it does not appear."""
    window = display.window(title, timeout=10)
    if window is None:
        return None
    time.sleep(0.4)
    x, y, width, height = display.geometry(window)
    display.screenshot(os.path.join(args.screenshots, "screen.png")).crop((x, y, x + width, y + height)).save(
        os.path.join(args.screenshots, name + ".png"))
    return window


def settings_of(config_home):
    parser = configparser.RawConfigParser()
    parser.optionxform = str
    parser.read(os.path.join(config_home, "Tundrasoft", "orbel.ini"))
    return parser
