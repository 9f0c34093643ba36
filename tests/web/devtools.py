"""Headless Chromium driven through the DevTools protocol over a pipe (--remote-debugging-pipe): no port, no
websocket, nothing but the browser's own file descriptors 3 and 4. A page's violations of its Content-Security-
Policy, its console errors and uncaught exceptions, and every response it receives are collected as they come."""

import base64
import json
import os
import shutil
import signal
import subprocess
import tempfile
import threading
import time

SIZES = {"phone": (390, 844, 3, True), "tablet": (800, 1280, 2, True), "desktop": (1280, 800, 1, False)}
# Recorded in each new document before its own scripts run; the page's policy does not apply to it.
VIOLATION_LISTENER = """
window.__violations = [];
document.addEventListener('securitypolicyviolation',
  (e) => window.__violations.push(e.violatedDirective + ' ' + e.blockedURI));
"""


def chromium():
    return shutil.which("chromium")


class Browser:
    """One headless Chromium with a profile of its own and one page; killed with everything it started on close."""

    def __init__(self, program, work):
        self.profile = tempfile.mkdtemp(dir=work, prefix="chromium-")
        to_browser, self._commands = os.pipe()
        self._replies, from_browser = os.pipe()

        def descriptors():
            os.dup2(to_browser, 3)
            os.dup2(from_browser, 4)

        command = [program, "--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                   "--disable-component-update", "--hide-scrollbars", "--remote-debugging-pipe",
                   "--user-data-dir=" + self.profile, "about:blank"]
        # The sandbox needs a user it can leave; as root there is none.
        if os.geteuid() == 0:
            command.insert(1, "--no-sandbox")
        self.process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL, preexec_fn=descriptors, pass_fds=(3, 4),
                                        start_new_session=True)
        os.close(to_browser)
        os.close(from_browser)
        self._next_id = 0
        self._answers = {}
        self._events = []
        self._lock = threading.Condition()
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()
        self.session = None
        target = next(t for t in self.call("Target.getTargets")["targetInfos"] if t["type"] == "page")
        self.session = self.call("Target.attachToTarget", targetId=target["targetId"], flatten=True)["sessionId"]
        for domain in ("Page", "Runtime", "Log", "Network"):
            self.call(domain + ".enable")
        self.call("Page.addScriptToEvaluateOnNewDocument", source=VIOLATION_LISTENER)

    def _read(self):
        pending = b""
        while True:
            chunk = os.read(self._replies, 65536)
            if not chunk:
                break
            pending += chunk
            while b"\0" in pending:
                text, pending = pending.split(b"\0", 1)
                message = json.loads(text)
                with self._lock:
                    if "id" in message:
                        self._answers[message["id"]] = message
                    else:
                        self._events.append(message)
                    self._lock.notify_all()
        with self._lock:
            self._lock.notify_all()

    def call(self, method, timeout=30, **params):
        """The result of one command; raises on an error or after the time-out."""
        with self._lock:
            self._next_id += 1
            number = self._next_id
        message = {"id": number, "method": method, "params": params}
        if self.session and not method.startswith("Target."):
            message["sessionId"] = self.session
        os.write(self._commands, json.dumps(message).encode() + b"\0")
        deadline = time.time() + timeout
        with self._lock:
            while number not in self._answers:
                if time.time() > deadline or not self._reader.is_alive():
                    raise RuntimeError("Chromium did not answer %s" % method)
                self._lock.wait(0.1)
            answer = self._answers.pop(number)
        if "error" in answer:
            raise RuntimeError("%s: %s" % (method, answer["error"]))
        return answer.get("result", {})

    def events(self, method):
        with self._lock:
            return [event["params"] for event in self._events if event.get("method") == method]

    def forget_events(self):
        with self._lock:
            self._events = []

    def evaluate(self, expression):
        """The value of a script expression in the page, promises awaited."""
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError("%s: %s" % (expression, result["exceptionDetails"].get("text")))
        return result["result"].get("value")

    def wait_for(self, expression, timeout=15):
        """Polls until the expression is true in the page; its last value."""
        deadline = time.time() + timeout
        value = None
        while time.time() < deadline:
            try:
                value = self.evaluate(expression)
            except RuntimeError:
                value = None
            if value:
                return value
            time.sleep(0.05)
        return value

    def resize(self, size_name):
        width, height, scale, mobile = SIZES[size_name]
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=scale,
                  mobile=mobile)

    def open(self, url, ready="document.readyState === 'complete'"):
        self.call("Page.navigate", url=url)
        return self.wait_for(ready)

    def key(self, key, code=None, key_code=0):
        for kind in ("keyDown", "keyUp"):
            self.call("Input.dispatchKeyEvent", type=kind, key=key, code=code or key, windowsVirtualKeyCode=key_code,
                      text=" " if key == " " and kind == "keyDown" else "")

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as picture:
            picture.write(base64.b64decode(data))
        return os.path.getsize(path) > 0

    def violations(self):
        """What broke the page's policy: as its listener heard it and as the console said it."""
        heard = self.evaluate("window.__violations || []") or []
        said = [entry["entry"]["text"] for entry in self.events("Log.entryAdded")
                if "Content Security Policy" in entry["entry"].get("text", "")]
        return heard + said

    def errors(self):
        """Uncaught exceptions and console errors of the page."""
        thrown = [event["exceptionDetails"].get("text", "") for event in self.events("Runtime.exceptionThrown")]
        logged = [entry["entry"]["text"] for entry in self.events("Log.entryAdded")
                  if entry["entry"].get("level") == "error"]
        return thrown + logged

    def close(self):
        try:
            self.call("Browser.close", timeout=5)
            self.process.wait(5)
        except (RuntimeError, subprocess.TimeoutExpired, OSError):
            pass
        try:
            os.killpg(self.process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        self.process.wait()
        for descriptor in (self._commands, self._replies):
            try:
                os.close(descriptor)
            except OSError:
                pass
