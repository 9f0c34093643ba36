#!/usr/bin/python3
"""The highscore service as a site would host it, on 127.0.0.1: Postfix hands each mail to the highscore mailbox
to orbeline-scores, nginx serves the pages it writes. Both are set up from the example configurations the
package installs, with only the addresses, ports and folders changed, and both run as root beside any mail or
web server the machine has, sharing nothing with it. A watchdog stops them when the test's process dies."""

import os
import shutil
import socket
import subprocess
import time
import urllib.request

EXAMPLES = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
                        "service", "doc", "examples")
MAILBOX = "highscores@tundrasoft.example"
SECOND_MAILBOX = "archive@tundrasoft.example"  # an ordinary mailbox of the site; this test drops its copy
SERVICE_USER, SERVICE_GROUP = "nobody", "nogroup"
SBIN = "/usr/sbin"


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def wait_for_port(port, timeout=15):
    deadline = time.time() + timeout
    while time.time() < deadline:
        try:
            with socket.create_connection(("127.0.0.1", port), timeout=1):
                return True
        except OSError:
            time.sleep(0.1)
    return False


def example(name):
    with open(os.path.join(EXAMPLES, name)) as text:
        return text.read()


def replaced(text, replacements):
    for old, new in replacements.items():
        if old not in text:
            raise ValueError("the example configuration no longer holds %r" % old)
        text = text.replace(old, new)
    return text


def watchdog(stop_command):
    """Runs the stop command once this process has gone, however it went."""
    script = "while kill -0 %d 2>/dev/null; do sleep 1; done; %s" % (os.getpid(), stop_command)
    return subprocess.Popen(["/bin/sh", "-c", script], start_new_session=True,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


class Service:
    """orbeline-scores with its database and pages in a folder of its own, run as the service's user."""

    def __init__(self, program, work, database=None):
        self.folder = os.path.join(work, "service")
        self.pages = os.path.join(self.folder, "pages")
        os.makedirs(self.pages)
        self.database = database or os.path.join(self.folder, "scores.db")
        # The build folder may lie where the service's user cannot reach it.
        self.program = os.path.join(self.folder, "orbeline-scores")
        shutil.copy(program, self.program)
        # The viewer's files go beside the program, where it looks first, as in the build tree.
        shutil.copytree(os.path.join(os.path.dirname(program), "viewer"), os.path.join(self.folder, "viewer"))
        for path in (self.folder, self.pages):
            shutil.chown(path, SERVICE_USER, SERVICE_GROUP)

    def run(self, *arguments):
        return subprocess.run([self.program, *arguments, "--database", self.database], user=SERVICE_USER,
                              group=SERVICE_GROUP, extra_groups=[], capture_output=True, text=True)

    def run_with_input(self, mail, *arguments):
        """The command with the mail's bytes on its input; its output as text."""
        done = subprocess.run([self.program, *arguments, "--database", self.database], input=mail, user=SERVICE_USER,
                              group=SERVICE_GROUP, extra_groups=[], capture_output=True)
        return subprocess.CompletedProcess(done.args, done.returncode, done.stdout.decode(), done.stderr.decode())

    def ingest_command(self):
        return "%s ingest --database %s --pages %s" % (self.program, self.database, self.pages)

    def page(self, name):
        with open(os.path.join(self.pages, name), "rb") as page:
            return page.read()


class PostgresServer:
    """The tests' own PostgreSQL server (tests/service/postgres_server.py), stopped when this process ends;
    `address` is the service's --database, or None with `why` when no server can run here."""

    SCRIPT = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "service",
                          "postgres_server.py")

    def __init__(self, work):
        self.state = os.path.join(work, "postgres.state")
        subprocess.run(["/usr/bin/python3", self.SCRIPT, "start", "--state", self.state, "--watch",
                        str(os.getpid())], check=True)
        words = open(self.state).read().split(maxsplit=1)
        self.address, self.why, self.folder, self.port = None, None, None, None
        if words[0] == "skip:":
            self.why = words[1].strip()
        else:
            self.folder, self.port = words[0], words[1].strip()
            self.address = self.address_of("postgres")

    def address_of(self, database):
        return "postgresql:///%s?host=%s&port=%s&user=orbeline" % (database, self.folder, self.port)

    def sql(self, *statements, database="postgres"):
        """The rows psql prints for the statements, each run on its own as the superuser over the socket; raises
        when one fails."""
        commands = [word for statement in statements for word in ("-c", statement)]
        done = subprocess.run(["psql", "-X", "-q", "-A", "-t", "-v", "ON_ERROR_STOP=1", "-h", self.folder, "-p",
                               self.port, "-U", "orbeline", "-d", database, *commands],
                              capture_output=True, text=True, check=True)
        return done.stdout.splitlines()

    def close(self):
        subprocess.run(["/usr/bin/python3", self.SCRIPT, "stop", "--state", self.state])


class Postfix:
    """A Postfix instance of its own: configuration, queue and log in the work folder, SMTP on a free port."""

    def __init__(self, work, service):
        self.folder = os.path.join(work, "postfix")
        self.config = os.path.join(self.folder, "config")
        self.log = os.path.join(self.folder, "mail.log")
        self.port = free_port()
        for folder in (self.config, os.path.join(self.folder, "queue"), os.path.join(self.folder, "data")):
            os.makedirs(folder)
        shutil.chown(os.path.join(self.folder, "data"), "postfix")
        self.write_configuration(service)
        self.postfix("start")
        self.guard = watchdog("%s -c %s abort" % (os.path.join(SBIN, "postfix"), self.config))
        if not wait_for_port(self.port):
            self.close()
            raise RuntimeError("Postfix did not start:\n" + self.log_text())

    def write_configuration(self, service):
        transport = os.path.join(self.folder, "transport")
        with open(transport, "w") as table:
            table.write("%s orbeline-scores:\n%s discard:\n" % (MAILBOX, SECOND_MAILBOX))
        subprocess.run([os.path.join(SBIN, "postmap"), "hash:" + transport], check=True)
        main = replaced(example("postfix-main.cf"), {"hash:/etc/postfix/transport": "hash:" + transport})
        with open(os.path.join(self.config, "main.cf"), "w") as text:
            text.write(main + "\n".join([
                "compatibility_level = 3.6",
                "queue_directory = %s/queue" % self.folder,
                "data_directory = %s/data" % self.folder,
                "maillog_file_prefixes = %s" % self.folder,
                "maillog_file = %s" % self.log,
                "myhostname = scores.test.example",
                "mydestination =",
                "inet_interfaces = 127.0.0.1",
                "inet_protocols = ipv4",
                "mynetworks = 127.0.0.0/8",
                "relay_domains = tundrasoft.example",
                "alias_maps =",
                "alias_database =",
                # Bounces of refused postings go nowhere: the test has no network.
                "default_transport = error:this test server delivers only to the highscore mailbox",
                "relay_transport = $default_transport", ""]))
        pipe = replaced(example("postfix-master.cf"), {
            "user=orbeline-scores": "user=%s" % SERVICE_USER,
            "/usr/bin/orbeline-scores ingest --database /var/lib/orbeline-scores/scores.db --pages /var/www/orbeline":
                service.ingest_command()})
        services = ["127.0.0.1:%d inet n - n - - smtpd" % self.port]
        services += ["%s unix %s - n %s %s %s" % row for row in (
            ("pickup", "n", "60", "1", "pickup"), ("cleanup", "n", "-", "0", "cleanup"),
            ("qmgr", "n", "300", "1", "qmgr"), ("rewrite", "-", "-", "-", "trivial-rewrite"),
            ("bounce", "-", "-", "0", "bounce"), ("defer", "-", "-", "0", "bounce"),
            ("trace", "-", "-", "0", "bounce"), ("verify", "-", "-", "1", "verify"),
            ("flush", "n", "1000?", "0", "flush"), ("proxymap", "-", "-", "-", "proxymap"),
            ("showq", "n", "-", "-", "showq"), ("error", "-", "-", "-", "error"),
            ("retry", "-", "-", "-", "error"), ("discard", "-", "-", "-", "discard"),
            ("anvil", "-", "-", "1", "anvil"), ("scache", "-", "-", "1", "scache"))]
        services.append("postlog unix-dgram n - n - 1 postlogd")
        with open(os.path.join(self.config, "master.cf"), "w") as text:
            text.write("\n".join(services) + "\n" + pipe)

    def postfix(self, command):
        return subprocess.run([os.path.join(SBIN, "postfix"), "-c", self.config, command],
                              capture_output=True, text=True)

    def log_text(self):
        return open(self.log).read() if os.path.exists(self.log) else "(no mail log)"

    def close(self):
        self.postfix("stop")
        pid_file = os.path.join(self.folder, "queue", "pid", "master.pid")
        deadline = time.time() + 10
        while os.path.exists(pid_file) and time.time() < deadline:
            time.sleep(0.1)
        if os.path.exists(pid_file):
            self.postfix("abort")
        self.guard.kill()
        self.guard.wait()


class Nginx:
    """nginx serving the service's pages at /orbeline/ on a free port, with its own files in the work folder."""

    def __init__(self, work, service):
        self.folder = os.path.join(work, "nginx")
        os.makedirs(self.folder)
        self.port = free_port()
        self.access_log = os.path.join(self.folder, "access.log")
        site = replaced(example("nginx-site.conf"), {
            "listen 80;": "listen 127.0.0.1:%d;" % self.port,
            "alias /var/www/orbeline/;": "alias %s/;" % service.pages})
        temporary = "".join("    %s_temp_path %s/%s;\n" % (kind, self.folder, kind)
                            for kind in ("client_body", "proxy", "fastcgi", "uwsgi", "scgi"))
        configuration = os.path.join(self.folder, "nginx.conf")
        with open(configuration, "w") as text:
            text.write("user %s %s;\nworker_processes 1;\ndaemon off;\npid %s/nginx.pid;\nerror_log %s/error.log;\n"
                       "events { worker_connections 16; }\nhttp {\n    access_log %s;\n%s%s\n}\n"
                       % (SERVICE_USER, SERVICE_GROUP, self.folder, self.folder, self.access_log, temporary, site))
        self.process = subprocess.Popen([os.path.join(SBIN, "nginx"), "-c", configuration, "-p", self.folder],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.guard = watchdog("kill %d" % self.process.pid)
        if not wait_for_port(self.port):
            self.close()
            raise RuntimeError("nginx did not start")

    def site(self):
        return "127.0.0.1:%d/orbeline/" % self.port

    def get(self, name):
        with urllib.request.urlopen("http://%s%s" % (self.site(), name), timeout=5) as answer:
            return answer.status, answer.read()

    def requests(self, path):
        """The status of every request the game made for that path, in order."""
        if not os.path.exists(self.access_log):
            return []
        statuses = []
        for line in open(self.access_log):
            request = line.split('"')
            if len(request) > 2 and request[1].split()[1:2] == [path]:
                statuses.append(int(request[2].split()[0]))
        return statuses

    def close(self):
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.guard.kill()
        self.guard.wait()
