#!/usr/bin/python3
"""The real program as a screen reader finds it, through AT-SPI on a D-Bus session bus and an accessibility bus of the
test's own (at-spi-bus-launcher, which starts the accessibility bus and at-spi2-registryd on it).

Without --developer the accessibility tree holds no developer control at all; with it, it holds the four, and pressing
"Button1" through AT-SPI adds its 8 points, which the score's name follows. The board is a table of 81 cells named for
what they hold and where; a move made by pressing cells through AT-SPI and one made with the keys change the names of
the squares they change, the keyboard's square is the focus as it moves, and what each move did is told as the
status line's name and as the description of the square pressed.
"""

import argparse
import importlib.util
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from desktop_servers import ServerGroup, wait_for_path
from xsession import Display, check, report, store_settings

TITLE = "Orbeline 2.51"
ACCESSIBLE = "org.a11y.atspi.Accessible"
ROOT = ("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")
LIBEXEC = ("/usr/libexec", "/usr/lib/at-spi2-core", "/usr/lib/x86_64-linux-gnu/at-spi2-core")
DEVELOPER_CAPTIONS = ("Button1", "Mirror", "Button4")

# Four red balls in the top row and a fifth two rows below the gap, a blue one at the right edge.
REDS = (0, 1, 2, 3)
RED_BELOW = 22  # row 3, column 5
BLUE = 44  # row 5, column 9
CELL = re.compile(r"^(empty|(red|green|blue|yellow|light blue|black|purple) ball|joker|dynamite bar|question ball), "
                  r"row ([1-9]), column ([1-9])$")


def libexec(name):
    return next((os.path.join(folder, name) for folder in LIBEXEC if os.path.exists(os.path.join(folder, name))), None)


def missing():
    """What the test cannot run without, by the program's or module's name."""
    absent = [name for name in ("dbus-daemon", "Xvfb", "xdotool") if shutil.which(name) is None]
    absent += [name for name in ("at-spi-bus-launcher", "at-spi2-registryd") if libexec(name) is None]
    absent += ["python3 module %s" % module for module in ("dbus", "gi") if importlib.util.find_spec(module) is None]
    return absent


class AccessibilityBus:
    """A session bus and, through at-spi-bus-launcher on it, an accessibility bus with its registry; the test listens
    there for every object and focus event, as a screen reader does."""

    def __init__(self, work):
        self.servers = []
        try:
            self.start(work)
        except Exception:
            self.close()
            raise

    def start(self, work):
        import dbus
        from dbus.mainloop.glib import DBusGMainLoop
        from gi.repository import GLib
        self.dbus, self.glib = dbus, GLib
        self.folder = tempfile.mkdtemp(prefix="atspi-", dir=work)
        self.session_address = "unix:path=" + os.path.join(self.folder, "session")
        # The accessibility bus's socket lies in the runtime folder, here the test's own.
        runtime = os.path.join(self.folder, "runtime")
        os.mkdir(runtime, 0o700)
        env = dict(os.environ, DBUS_SESSION_BUS_ADDRESS=self.session_address, XDG_RUNTIME_DIR=runtime)
        for name in ("DISPLAY", "AT_SPI_BUS_ADDRESS", "WAYLAND_DISPLAY"):
            env.pop(name, None)
        self.servers.append(ServerGroup(["dbus-daemon", "--session", "--nofork", "--address=" + self.session_address],
                                        env, os.path.join(self.folder, "session.log")))
        if not wait_for_path(os.path.join(self.folder, "session"), self.servers[0].process):
            raise RuntimeError("dbus-daemon did not start:\n" + self.servers[0].log_text())
        self.servers.append(ServerGroup([libexec("at-spi-bus-launcher"), "--launch-immediately"], env,
                                        os.path.join(self.folder, "launcher.log")))
        session = dbus.bus.BusConnection(self.session_address)
        self.address = self.bus_address(session)
        if not self.address:
            raise RuntimeError("at-spi-bus-launcher did not start:\n" + self.servers[1].log_text())
        self.bus = dbus.bus.BusConnection(self.address, mainloop=DBusGMainLoop())
        self.events = []
        self.bus.add_signal_receiver(self.heard, dbus_interface=None, signal_name=None, path_keyword="path",
                                     member_keyword="member", interface_keyword="interface")
        registry = self.bus.get_object("org.a11y.atspi.Registry", "/org/a11y/atspi/registry", introspect=False)
        for event in ("Object:", "Focus:"):
            registry.RegisterEvent(event, dbus.Array([], signature="s"), "", dbus_interface="org.a11y.atspi.Registry")

    def bus_address(self, session):
        deadline = time.time() + 10
        while time.time() < deadline:
            try:
                bus = session.get_object("org.a11y.Bus", "/org/a11y/bus", introspect=False)
                return str(bus.GetAddress(dbus_interface="org.a11y.Bus"))
            except self.dbus.exceptions.DBusException:
                time.sleep(0.1)
        return None

    def program_env(self):
        """The program finds the accessibility bus through the session bus, as on a desktop."""
        return {"DBUS_SESSION_BUS_ADDRESS": self.session_address,
                "QT_ACCESSIBILITY": "1", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}

    def heard(self, *arguments, path=None, member=None, interface=None):
        if interface and interface.startswith("org.a11y.atspi.Event."):
            detail = str(arguments[0]) if arguments else ""
            value = int(arguments[1]) if len(arguments) > 1 else 0
            self.events.append((member, str(path), detail, value))

    def listen(self, seconds):
        """Lets the events of the next moments arrive."""
        context = self.glib.MainContext.default()
        deadline = time.time() + seconds
        while time.time() < deadline:
            while context.iteration(False):
                pass
            time.sleep(0.02)

    def node(self, ref):
        return Node(self, ref)

    def close(self):
        for server in reversed(self.servers):
            server.close()


class Node:
    """One object of the accessibility tree."""

    def __init__(self, bus, ref):
        self.bus, self.ref = bus, (str(ref[0]), str(ref[1]))
        self.proxy = bus.bus.get_object(self.ref[0], self.ref[1], introspect=False)

    def property(self, name, interface=ACCESSIBLE):
        return self.proxy.Get(interface, name, dbus_interface="org.freedesktop.DBus.Properties")

    def name(self):
        return str(self.property("Name"))

    def description(self):
        return str(self.property("Description"))

    def role(self):
        return str(self.proxy.GetRoleName(dbus_interface=ACCESSIBLE))

    def children(self):
        return [self.bus.node(child) for child in self.proxy.GetChildren(dbus_interface=ACCESSIBLE)]

    def text(self):
        return str(self.proxy.GetText(0, -1, dbus_interface="org.a11y.atspi.Text"))

    def press(self):
        return bool(self.proxy.DoAction(0, dbus_interface="org.a11y.atspi.Action"))

    def everything(self):
        """This node and all below it, depth first."""
        found = [self]
        for child in self.children():
            found += child.everything()
        return found


def application(bus, timeout=15):
    """The program's application in the registry, once it has joined."""
    deadline = time.time() + timeout
    while time.time() < deadline:
        for app in bus.node(ROOT).children():
            if app.name() == "orbeline" and app.children():
                return app
        time.sleep(0.2)
    return None


def saved_board(config):
    """The board of REDS, RED_BELOW and BLUE, 120 points, lightning speed, autosave on, no restore notice."""
    codes = ["0"] * 81
    for square in REDS + (RED_BELOW,):
        codes[square] = "1"
    codes[BLUE] = "3"
    store_settings(config, {13: "3", 15: "0" * 81, 16: "".join(codes), 17: "120", 18: "1", 19: "0", 20: "0"})


def start(display, bus, program, config, *options):
    os.makedirs(config, exist_ok=True)
    log = open(os.path.join(config, "program.log"), "w")
    env = display.env(config, **bus.program_env())
    env.pop("AT_SPI_BUS_ADDRESS", None)
    process = subprocess.Popen([program, *options], env=env, stdout=log, stderr=log)
    window = display.window(TITLE)
    check(window is not None, "%s: the main window appears" % (" ".join(options) or "no option"))
    return process, window


def stop(process):
    process.terminate()
    try:
        process.wait(15)
    except Exception:
        process.kill()
        process.wait()


def developer_controls(nodes):
    """The developer controls among the nodes: the buttons by caption, the text control by its text."""
    found = [node.name() for node in nodes if node.role() == "push button" and node.name() in DEVELOPER_CAPTIONS]
    found += ["Memo1" for node in nodes if node.role() == "text" and node.text() == "Memo1"]
    return sorted(found)


def parts(app):
    """The score, the next balls, the board's table and the status line, by role and order."""
    nodes = app.everything()
    labels = [node for node in nodes if node.role() == "label"]
    table = next((node for node in nodes if node.role() == "table"), None)
    status = next((node for node in nodes if node.role() == "status bar"), None)
    return nodes, labels, table, status


def without_developer(args, display, bus, work):
    label = "no option"
    config = os.path.join(work, "config-plain")
    saved_board(config)
    process, window = start(display, bus, args.program, config)
    if window is None:
        stop(process)
        return
    try:
        app = application(bus)
        if not check(app is not None, "%s: the program joins the accessibility registry" % label):
            return
        nodes, labels, table, status = parts(app)
        check(developer_controls(nodes) == [], "%s: the tree holds no developer control (found %s)"
              % (label, developer_controls(nodes)))
        check(not any(node.role() == "push button" for node in nodes), "%s: the main window offers no button" % label)
        check([node.name() for node in labels][:1] == ["Score: 120"], "%s: the score is named 'Score: 120' (%s)"
              % (label, [node.name() for node in labels]))
        check(len(labels) > 1 and re.match(r"^Next: \w+( \w+)?, \w+( \w+)?, \w+( \w+)?$", labels[1].name()),
              "%s: the next balls are named (%s)" % (label, labels[1].name() if len(labels) > 1 else None))
        if not check(table is not None and status is not None, "%s: the board is a table beside a status line"
                     % label):
            return
        play(display, bus, window, table, labels[0], status, label)
        # For the eye: the frame on the square the keys moved the blue ball to.
        display.screenshot(os.path.join(args.screenshots, "accessibility-keys.png"))
    finally:
        stop(process)


def cell_names(cells):
    return [cell.name() for cell in cells]


def expected_names(board):
    """The name of each square of a board given as {square: what it holds}."""
    return ["%s, row %d, column %d" % (board.get(square, "empty"), square // 9 + 1, square % 9 + 1)
            for square in range(81)]


def named_events(bus, cells, member, detail):
    paths = {cell.ref[1]: square for square, cell in enumerate(cells)}
    return [paths[path] for event, path, what, _ in bus.events if event == member and what == detail and path in paths]


def play(display, bus, window, table, score, status, label):
    cells = table.children()
    check(len(cells) == 81, "%s: the table has 81 cells (%d)" % (label, len(cells)))
    board = {square: "red ball" for square in REDS + (RED_BELOW,)}
    board[BLUE] = "blue ball"
    names = cell_names(cells)
    check(names == expected_names(board), "%s: each cell is named for what it holds and where (%s)"
          % (label, [n for n, e in zip(names, expected_names(board)) if n != e][:5]))

    # Pressed through AT-SPI: the red ball below the gap, then the gap. The row vanishes.
    bus.listen(0.5)
    bus.events.clear()
    cells[RED_BELOW].press()
    bus.listen(0.5)
    cells[4].press()
    bus.listen(3)
    for square in REDS + (RED_BELOW,):
        del board[square]
    check(cell_names(cells) == expected_names(board), "%s: after the row the cells are named for the board left "
          "(%s)" % (label, [n for n, e in zip(cell_names(cells), expected_names(board)) if n != e][:5]))
    changed = set(named_events(bus, cells, "PropertyChange", "accessible-name"))
    check(set(REDS + (RED_BELOW, 4)) <= changed, "%s: the name of each square the move changed is told as it changes"
          " (%s)" % (label, sorted(changed)))
    check(status.name() == "5 balls removed: 3 points.", "%s: the status line tells the row and its points (%r)"
          % (label, status.name()))
    check(cells[4].description() == status.name(), "%s: the square pressed is described with it (%r)"
          % (label, cells[4].description()))
    check(score.name() == "Score: 123", "%s: the score's name follows the score (%r)" % (label, score.name()))
    told = {path for event, path, what, _ in bus.events if event == "PropertyChange" and what == "accessible-name"}
    check(score.ref[1] in told and status.ref[1] in told, "%s: the score's and the status line's new names are told"
          % label)

    # With the keys, from the pressed square (row 1, column 5) to the blue ball, and one square left.
    bus.events.clear()
    display.keys(window, *(["Down"] * 4 + ["Right"] * 4 + ["space", "Left", "space"]))
    bus.listen(3)
    focused = [square for square in named_events(bus, cells, "Focus", "")]
    check(focused[-6:] == [40, 41, 42, 43, 44, 43] if len(focused) >= 6 else False,
          "%s: the keyboard's square is the focus as it moves (%s)" % (label, focused))
    told = status.name()
    new = re.match(r"^New balls: (.+)\.$", told)
    if not check(new is not None, "%s: the status line tells the new balls (%r)" % (label, told)):
        return
    del board[BLUE]
    board[43] = "blue ball"
    for ball in new.group(1).split("; "):
        colour, row, column = re.match(r"^(.+) at row (\d), column (\d)$", ball).groups()
        board[(int(row) - 1) * 9 + int(column) - 1] = colour + " ball" if colour not in (
            "joker", "dynamite bar", "question ball") else colour
    names = cell_names(cells)
    check(names == expected_names(board), "%s: the cells are named for the new balls where the status line says they "
          "landed (%s)" % (label, [n for n, e in zip(names, expected_names(board)) if n != e][:5]))
    check(all(CELL.match(name) for name in names), "%s: every name reads as a square's" % label)
    check(cells[43].description() == told and cells[44].description() == "",
          "%s: the square pressed last is described with the move, no other" % label)


def with_developer(args, display, bus, work):
    label = "--developer"
    config = os.path.join(work, "config-developer")
    process, window = start(display, bus, args.program, config, "--developer")
    if window is None:
        stop(process)
        return
    try:
        app = application(bus)
        if not check(app is not None, "%s: the program joins the accessibility registry" % label):
            return
        nodes, labels, _, _ = parts(app)
        check(developer_controls(nodes) == sorted(DEVELOPER_CAPTIONS + ("Memo1",)),
              "%s: the tree holds the developer controls (%s)" % (label, developer_controls(nodes)))
        add_points = next(node for node in nodes if node.role() == "push button" and node.name() == "Button1")
        check(labels[0].name() == "Score: 0", "%s: a new game's score is named 'Score: 0'" % label)
        add_points.press()
        bus.listen(1)
        check(labels[0].name() == "Score: 8", "%s: Button1 adds its 8 points, and the score's name follows (%r)"
              % (label, labels[0].name()))
    finally:
        stop(process)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--screenshots", required=True)
    args = parser.parse_args()
    os.makedirs(args.screenshots, exist_ok=True)
    absent = missing()
    if absent:
        print("skipped: %s not installed (scripts/packages.sh --test installs them)" % ", ".join(absent))
        return 77
    with tempfile.TemporaryDirectory() as work:
        try:
            bus = AccessibilityBus(work)
        except (RuntimeError, ImportError) as failure:
            print("skipped: the accessibility bus cannot run here (at-spi-bus-launcher, dbus-daemon): %s" % failure)
            return 77
        display = Display()
        try:
            without_developer(args, display, bus, work)
            with_developer(args, display, bus, work)
        finally:
            display.close()
            bus.close()
    return report()


if __name__ == "__main__":
    sys.exit(main())
