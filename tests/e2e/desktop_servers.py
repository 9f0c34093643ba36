#!/usr/bin/python3
"""The servers of a player's desktop, each the test's own: a weston compositor and a PulseAudio server with a null
sink. Each runs in a process group of its own, stopped by close() and, should the test die, by a watchdog."""

import array
import glob
import math
import os
import shutil
import signal
import subprocess
import tempfile
import threading
import time

from PIL import Image

from hosted_service import watchdog


def missing_programs(*names):
    return [name for name in names if shutil.which(name) is None]


def wait_for_path(path, process, timeout=10):
    deadline = time.time() + timeout
    while time.time() < deadline:
        if os.path.exists(path):
            return True
        if process.poll() is not None:
            return False
        time.sleep(0.05)
    return False


class ServerGroup:
    """A server started as its own process group, so its helpers end with it."""

    def __init__(self, command, env, log):
        self.log = log
        with open(log, "w") as output:
            self.process = subprocess.Popen(command, env=env, stdout=output, stderr=subprocess.STDOUT,
                                            stdin=subprocess.DEVNULL, start_new_session=True)
        self.guard = watchdog("kill -TERM -%d; sleep 2; kill -KILL -%d" % (self.process.pid, self.process.pid))

    def log_text(self):
        with open(self.log, errors="replace") as text:
            return text.read()

    def close(self):
        try:
            os.killpg(self.process.pid, signal.SIGTERM)
            self.process.wait(5)
        except ProcessLookupError:
            pass
        except subprocess.TimeoutExpired:
            os.killpg(self.process.pid, signal.SIGKILL)
            self.process.wait()
        try:
            os.killpg(self.process.pid, signal.SIGKILL)  # helpers the server left behind
        except ProcessLookupError:
            pass
        self.guard.kill()
        self.guard.wait()


# A plain background and no panel, clock or animation: what the screenshots show is the program's window alone.
WESTON_INI = """[core]
idle-time=0

[shell]
background-color=0xff203040
panel-position=none
locking=false
animation=none
close-animation=none
startup-animation=none
focus-animation=none

[input-method]
path=
"""


class Weston:
    """weston with the given backend (headless, or x11 inside an X display) and the pixman renderer, which the
    screenshots need. Its socket lives in a runtime folder of its own, mode 0700 as libwayland demands; --debug
    offers the screenshooter protocol to the clients of that socket alone."""

    def __init__(self, work, backend, x_display=None, size=(800, 600)):
        self.folder = tempfile.mkdtemp(prefix="weston-" + backend + "-", dir=work)
        self.runtime = os.path.join(self.folder, "runtime")
        os.mkdir(self.runtime, 0o700)
        os.chmod(self.runtime, 0o700)
        self.socket = "orbeline-test-" + backend
        config = os.path.join(self.folder, "weston.ini")
        with open(config, "w") as text:
            text.write(WESTON_INI)
        env = dict(os.environ, XDG_RUNTIME_DIR=self.runtime)
        for name in ("WAYLAND_DISPLAY", "WAYLAND_SOCKET", "DISPLAY"):
            env.pop(name, None)
        if x_display:
            env["DISPLAY"] = x_display
        self.server = ServerGroup(
            ["weston", "--backend=%s-backend.so" % backend, "--use-pixman", "--socket=" + self.socket,
             "--config=" + config, "--debug", "--width=%d" % size[0], "--height=%d" % size[1]],
            env, os.path.join(self.folder, "weston.log"))
        if not wait_for_path(os.path.join(self.runtime, self.socket), self.server.process):
            log = self.server.log_text()
            self.server.close()
            raise RuntimeError("weston did not start:\n" + log)

    def client_env(self, **extra):
        """A client of this compositor, as on a Wayland desktop: the session type says Wayland, no X display."""
        env = dict(os.environ, XDG_RUNTIME_DIR=self.runtime, WAYLAND_DISPLAY=self.socket, XDG_SESSION_TYPE="wayland")
        for name in ("DISPLAY", "QT_QPA_PLATFORM", "WAYLAND_SOCKET", "XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP"):
            env.pop(name, None)
        env.update(extra)
        return env

    def screenshot(self, path):
        """What the compositor shows, taken through its screenshooter protocol; None when it fails."""
        shots = tempfile.mkdtemp(dir=self.folder)
        try:
            subprocess.run(["weston-screenshooter"], cwd=shots, env=self.client_env(), timeout=10,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        except subprocess.TimeoutExpired:
            return None
        taken = glob.glob(os.path.join(shots, "*.png"))
        if not taken:
            return None
        shutil.move(taken[0], path)
        shutil.rmtree(shots)
        return Image.open(path).convert("RGB")

    def close(self):
        self.server.close()


def x_window_of(display, timeout=10):
    """weston's output window on the X display of its x11 backend; it names itself in WM_CLASS only."""
    deadline = time.time() + timeout
    while time.time() < deadline:
        found = display.run("xdotool", "search", "--onlyvisible", "--class", "^Weston Compositor$").stdout.split()
        if found:
            return found[0]
        time.sleep(0.1)
    return None


class PulseServer:
    """A PulseAudio server of the test's own: no configuration of the machine, no D-Bus, no autospawn; a null sink
    as its only sink and a native socket in its own folder that any local client may use. As root it runs in
    per-user mode all the same (it warns that it was not meant for root, and works)."""

    SINK = "orbeline_test_sink"

    def __init__(self, work):
        self.folder = tempfile.mkdtemp(prefix="pulse-", dir=work)
        os.chmod(self.folder, 0o700)
        self.socket = os.path.join(self.folder, "native")
        script = os.path.join(self.folder, "server.pa")
        with open(script, "w") as text:
            text.write("load-module module-null-sink sink_name=%s rate=44100 channels=2\n"
                       "load-module module-native-protocol-unix socket=%s auth-anonymous=1\n"
                       "set-default-sink %s\n" % (self.SINK, self.socket, self.SINK))
        env = dict(os.environ, HOME=self.folder, XDG_RUNTIME_DIR=self.folder, XDG_CONFIG_HOME=self.folder,
                   PULSE_RUNTIME_PATH=self.folder, PULSE_STATE_PATH=self.folder)
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        env.pop("DISPLAY", None)
        self.server = ServerGroup(
            ["pulseaudio", "-n", "--file=" + script, "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit",
             "--use-pid-file=no", "--log-target=stderr", "--log-level=notice"],
            env, os.path.join(self.folder, "pulseaudio.log"))
        if not wait_for_path(self.socket, self.server.process) or not self.answers():
            log = self.server.log_text()
            self.server.close()
            raise RuntimeError("pulseaudio did not start:\n" + log)

    def client_env(self):
        """What a client needs to find this server and no other."""
        return {"PULSE_SERVER": "unix:" + self.socket, "PULSE_RUNTIME_PATH": self.folder}

    def answers(self):
        deadline = time.time() + 10
        while time.time() < deadline:
            if subprocess.run(["pactl", "info"], env=dict(os.environ, **self.client_env()),
                              capture_output=True).returncode == 0:
                return True
            time.sleep(0.1)
        return False

    def record(self, path):
        return Recording(self, path)

    def close(self):
        self.server.close()


class Recording:
    """The sink's monitor as raw 16-bit mono samples, each window's moment known on the test's clock."""

    RATE = 22050
    WINDOW = 0.05

    def __init__(self, server, path):
        self.path = path
        self.output = open(path, "wb")
        self.process = subprocess.Popen(
            ["parec", "--device=%s.monitor" % server.SINK, "--raw", "--format=s16le", "--rate=%d" % self.RATE,
             "--channels=1", "--latency-msec=20"],
            env=dict(os.environ, **server.client_env()), stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.started = None
        self.reader = threading.Thread(target=self.read, daemon=True)
        self.reader.start()
        deadline = time.time() + 10
        while self.started is None and time.time() < deadline:
            time.sleep(0.01)
        if self.started is None:
            self.close()
            raise RuntimeError("parec recorded nothing")

    def read(self):
        while True:
            chunk = self.process.stdout.read1(4096)
            if not chunk:
                break
            if self.started is None:
                # The first samples arrive once the stream runs: they were taken about now.
                self.started = time.time() - len(chunk) / 2 / self.RATE
            self.output.write(chunk)

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
        self.process.wait()
        self.reader.join(5)
        self.output.close()

    def loudness(self):
        """(moment, RMS) of every 50 ms window recorded so far."""
        self.output.flush()
        samples = array.array("h")
        with open(self.path, "rb") as raw:
            data = raw.read()
        samples.frombytes(data[:len(data) // 2 * 2])
        size = int(self.RATE * self.WINDOW)
        windows = []
        for start in range(0, len(samples) - size + 1, size):
            window = samples[start:start + size]
            windows.append((self.started + start / self.RATE, math.sqrt(sum(s * s for s in window) / size)))
        return windows

    def loudest_between(self, begin, end):
        return max((rms for moment, rms in self.loudness() if begin <= moment < end), default=0.0)

    def first_sound_between(self, begin, end, threshold):
        return next((moment for moment, rms in self.loudness() if begin <= moment < end and rms > threshold), None)
