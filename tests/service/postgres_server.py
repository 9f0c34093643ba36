#!/usr/bin/python3
"""A PostgreSQL server of the tests' own: Debian's server, run as nobody from a temporary folder, on a free port
of 127.0.0.1 and a socket in that folder. `start --state FILE --watch PID` writes "FOLDER PORT" to the state file,
or "skip: WHY" when no server can be run here, and leaves a watchdog that stops the server and removes the folder
once process PID has gone; `stop --state FILE` stops it at once. The superuser is orbeline, trusted on the socket;
on 127.0.0.1 every user logs in with a password. The tests' server does not sync its writes to disk; with
--durable it does, as a keeper's server does, for the benchmarks."""

import argparse
import glob
import os
import shutil
import socket
import subprocess
import sys
import tempfile

SERVER_USER, SERVER_GROUP = "nobody", "nogroup"
SUPERUSER = "orbeline"


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def server_programs():
    """The bin folder of the newest PostgreSQL installed, or None."""
    folders = sorted(glob.glob("/usr/lib/postgresql/*/bin/initdb"), key=lambda path: int(path.split("/")[4]))
    return os.path.dirname(folders[-1]) if folders else None


def as_server_user(arguments, folder):
    return subprocess.run(["runuser", "-u", SERVER_USER, "--", *arguments], cwd=folder, capture_output=True,
                          text=True)


def why_not_here():
    if os.geteuid() != 0:
        return "the PostgreSQL tests need root, to run the server as %s" % SERVER_USER
    if server_programs() is None:
        return "the PostgreSQL tests need Debian's postgresql package"
    return None


def stop_command(folder):
    pg_ctl = os.path.join(server_programs(), "pg_ctl")
    return "runuser -u %s -- %s -D %s/data -m immediate stop; rm -rf %s" % (SERVER_USER, pg_ctl, folder, folder)


def start(state, watched, durable):
    why = why_not_here()
    if why:
        with open(state, "w") as text:
            text.write("skip: %s\n" % why)
        print(why, file=sys.stderr)
        return 0
    programs = server_programs()
    folder = tempfile.mkdtemp(prefix="orbeline-postgres-")
    shutil.chown(folder, SERVER_USER, SERVER_GROUP)
    # The watchdog is up before the server, so nothing outlives the watched process.
    script = "while kill -0 %d 2>/dev/null; do sleep 1; done; %s" % (watched, stop_command(folder))
    subprocess.Popen(["/bin/sh", "-c", script], start_new_session=True, stdout=subprocess.DEVNULL,
                     stderr=subprocess.DEVNULL)
    initdb = as_server_user([os.path.join(programs, "initdb"), "-D", folder + "/data", "-U", SUPERUSER, "-A", "trust",
                             "--auth-host=scram-sha-256", "-E", "UTF8", "--locale=C", "--no-sync"], folder)
    if initdb.returncode != 0:
        print(initdb.stdout + initdb.stderr, file=sys.stderr)
        return 1
    port = free_port()
    options = "-c listen_addresses=127.0.0.1 -p %d -k %s" % (port, folder)
    if not durable:
        options += " -c fsync=off -c full_page_writes=off"
    started = as_server_user([os.path.join(programs, "pg_ctl"), "-D", folder + "/data", "-o", options, "-l",
                              folder + "/log", "-w", "-t", "30", "start"], folder)
    if started.returncode != 0:
        with open(folder + "/log") as log:
            print(started.stdout + started.stderr + log.read(), file=sys.stderr)
        return 1
    with open(state, "w") as text:
        text.write("%s %d\n" % (folder, port))
    return 0


def stop(state):
    with open(state) as text:
        words = text.read().split()
    if words and words[0] != "skip:":
        subprocess.run(["/bin/sh", "-c", stop_command(words[0]).replace("immediate", "fast")],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.remove(state)
    return 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("action", choices=["start", "stop"])
    parser.add_argument("--state", required=True)
    parser.add_argument("--watch", type=int, help="the process whose end stops the server (default: the parent)")
    parser.add_argument("--durable", action="store_true", help="every commit synced to disk")
    arguments = parser.parse_args()
    if arguments.action == "start":
        return start(arguments.state, arguments.watch or os.getppid(), arguments.durable)
    return stop(arguments.state)


if __name__ == "__main__":
    sys.exit(main())
