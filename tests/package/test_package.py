#!/usr/bin/python3
"""Builds the Debian package, checks it, installs it, plays its program once and removes it again."""

import argparse
import glob
import gzip
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import test_real_program as e2e  # noqa: E402
from xsession import Display, check, report, wait_exit  # noqa: E402

PROGRAM = "usr/games/orbeline"
DESKTOP = "usr/share/applications/example.tundrasoft.Orbeline.desktop"
METAINFO = "usr/share/metainfo/example.tundrasoft.Orbeline.metainfo.xml"
CHANGELOG = "usr/share/doc/orbeline/changelog.gz"
EXPECTED_FILES = [
    PROGRAM, DESKTOP, METAINFO, CHANGELOG, "usr/share/doc/orbeline/copyright", "usr/share/man/man6/orbeline.6.gz",
    "usr/share/doc/orbeline/replay-format.md.gz",
    "usr/share/orbeline/orestd.obr", "usr/share/orbeline/oreslo.obr", "usr/share/orbeline/orglass.obr",
    "usr/share/orbeline/orsymbol.obr", "usr/share/orbeline/orbel.ico", "usr/share/orbeline/Manual.htm",
] + ["usr/share/orbeline/translations/orbeline_%s.qm" % language for language in ("de", "fr", "es")] + ["usr/share/icons/hicolor/%dx%d/apps/orbeline.png" % (s, s) for s in (16, 32, 48, 64, 128, 256)]
NEEDED = ["libqt6widgets6", "libqt6gui6", "libqt6core6", "qt6-qpa-plugins", "libsdl2-mixer-2.0-0",
          "fonts-liberation"]
SCORES_PROGRAM = "usr/bin/orbeline-scores"
SCORES_FILES = [
    SCORES_PROGRAM, "usr/share/man/man1/orbeline-scores.1.gz", "usr/share/doc/orbeline-scores/copyright",
    "usr/share/doc/orbeline-scores/changelog.gz", "usr/share/doc/orbeline-scores/examples/opensmtpd-smtpd.conf",
    "usr/share/doc/orbeline-scores/examples/postfix-master.cf", "usr/share/doc/orbeline-scores/examples/postfix-main.cf",
    "usr/share/doc/orbeline-scores/examples/nginx-site.conf",
    "usr/share/orbeline-scores/viewer/manifest.txt", "usr/share/orbeline-scores/viewer/watch.html",
    "usr/share/orbeline-scores/viewer/watch.js", "usr/share/orbeline-scores/viewer/watch.css",
    "usr/share/orbeline-scores/viewer/pictures/red0005_3x.png",
]
SCORES_NEEDED = ["libqt6core6", "libqt6sql6", "libqt6sql6-sqlite"]
POSTING = (b"From: ann@example.org\r\nTo: highscores@example.org\r\nSubject: regular Orbeline 2.1 highscore\r\n"
           b"Mime-Version: 1.0\r\nContent-Type: text/plain; charset=\"iso-8859-1\"\r\n\r\n"
           b"regular mode highscore\r\nVersion: 2.51\r\nColor Depth: 24\r\n" + b"_" * 34 + b"\r\n"
           b"ann@example.org\r\n1234 points  by Ann & Bo from Norway\r\n")


def run(*command, **kwargs):
    return subprocess.run(list(command), capture_output=True, text=True, **kwargs)


def build_packages(build):
    """The game's package and the highscore service's, from one run of cpack."""
    for old in glob.glob(os.path.join(build, "orbeline_*.deb")) + glob.glob(os.path.join(build, "orbeline-scores_*.deb")):
        os.remove(old)
    result = run("cpack", "-G", "DEB", cwd=build)
    packages = glob.glob(os.path.join(build, "orbeline_*.deb"))
    scores = glob.glob(os.path.join(build, "orbeline-scores_*.deb"))
    check(result.returncode == 0 and len(packages) == 1 and len(scores) == 1,
          "cpack -G DEB makes the game's package and the highscore service's")
    if result.returncode != 0:
        print(result.stdout, result.stderr)
    return (packages[0] if packages else None), (scores[0] if scores else None)


def files_of(package):
    listing = run("dpkg-deb", "-c", package).stdout
    return {line.split()[-1].lstrip("./") for line in listing.splitlines() if line}


def check_contents(package):
    files = files_of(package)
    missing = [f for f in EXPECTED_FILES if f not in files]
    check(not missing, "the package holds program, libraries, manuals, icons, entry, metadata, copyright and "
          "changelog (missing %s)" % missing)
    check(SCORES_PROGRAM not in files, "the game's package leaves the highscore service out")
    depends = run("dpkg-deb", "-f", package, "Depends").stdout
    check(all(name in depends for name in NEEDED), "the package depends on Qt, its platform plugins, SDL2_mixer "
          "and the fonts (%s)" % depends.strip())
    recommends = run("dpkg-deb", "-f", package, "Recommends").stdout
    check("qt6-wayland" in recommends and "qt6-translations-l10n" in recommends,
          "the package recommends Qt's Wayland plugin and its translations (%s)" % recommends.strip())
    check(run("dpkg-deb", "-f", package, "Section").stdout.strip() == "games", "the package is in section games")
    with tempfile.TemporaryDirectory() as unpacked:
        run("dpkg-deb", "-x", package, unpacked)
        desktop = run("desktop-file-validate", os.path.join(unpacked, DESKTOP))
        check(desktop.returncode == 0 and not desktop.stdout.strip(),
              "desktop-file-validate accepts the desktop entry %s" % desktop.stdout.strip())
        metainfo = run("appstreamcli", "validate", "--no-net", os.path.join(unpacked, METAINFO))
        check(metainfo.returncode == 0, "appstreamcli accepts the metadata %s" % metainfo.stdout.strip())
        latest = None
        if os.path.isfile(os.path.join(unpacked, CHANGELOG)):
            with gzip.open(os.path.join(unpacked, CHANGELOG), "rt") as changelog:
                latest = re.match(r"orbeline \((\S+)\)", changelog.readline())
        version = run("dpkg-deb", "-f", package, "Version").stdout.strip()
        check(latest is not None and latest.group(1) == version,
              "the changelog's latest entry is the package's version %s" % version)


def check_lintian(package):
    """lintian may warn, but an error fails the package; its whole report is shown either way."""
    if not shutil.which("lintian"):
        check(False, "lintian is installed (scripts/packages.sh --test)")
        return
    result = run("lintian", "--info", package)
    print(result.stdout, result.stderr, sep="", end="")
    errors = [line for line in result.stdout.splitlines() if line.startswith("E:")]
    check(result.returncode == 0 and not errors, "lintian reports no error (%d)" % len(errors))


def check_scores_package(package):
    """The service's package: its files and dependencies, lintian, and one posting through the unpacked program."""
    files = files_of(package)
    missing = [f for f in SCORES_FILES if f not in files]
    check(not missing, "the service's package holds program, manual page, copyright, changelog, example "
          "configurations and the viewer (missing %s)" % missing)
    check(not any(f.startswith("usr/share/orbeline/") or f.startswith("usr/games/") for f in files),
          "the service's package holds nothing of the game")
    depends = run("dpkg-deb", "-f", package, "Depends").stdout
    check(all(name in depends for name in SCORES_NEEDED),
          "the service's package depends on Qt Core, Qt SQL and its SQLite driver (%s)" % depends.strip())
    recommends = run("dpkg-deb", "-f", package, "Recommends").stdout
    check("libqt6sql6-psql" in recommends,
          "the service's package recommends Qt's PostgreSQL driver (%s)" % recommends.strip())
    check_lintian(package)
    with tempfile.TemporaryDirectory() as scratch:
        run("dpkg-deb", "-x", package, scratch)
        pages = os.path.join(scratch, "pages")
        os.makedirs(pages)
        result = subprocess.run([os.path.join(scratch, SCORES_PROGRAM), "ingest", "--database",
                                 os.path.join(scratch, "scores.db"), "--pages", pages], input=POSTING,
                                capture_output=True)
        check(result.returncode == 0, "installed service: a posting is taken (%d, %s)"
              % (result.returncode, result.stderr.decode(errors="replace").strip()))
        page = os.path.join(pages, "beg_hsc.htm")
        text = open(page, encoding="utf-8").read() if os.path.exists(page) else ""
        check("<!--nam-->Ann &amp; Bo</TD>" in text and "example.org" not in text,
              "installed service: the regular page shows the entry, escaped, without the address")
        check(os.path.exists(os.path.join(pages, "watch.html"))
              and os.path.exists(os.path.join(pages, "pictures", "lcd0_2x.png")),
              "installed service: the viewer's files from the package stand beside the pages")


def install(package, scratch):
    """Installs into the machine when allowed (as root, with apt), else unpacks into a scratch root."""
    if os.geteuid() == 0 and os.environ.get("ORBELINE_PACKAGE_INSTALL", "1") != "0":
        result = run("apt-get", "install", "-y", "-qq", "--no-install-recommends", package,
                     env=dict(os.environ, DEBIAN_FRONTEND="noninteractive"))
        check(result.returncode == 0, "apt-get installs the package")
        if result.returncode != 0:
            print(result.stdout, result.stderr)
        return "/" + PROGRAM, True
    run("dpkg-deb", "-x", package, scratch)
    return os.path.join(scratch, PROGRAM), False


def play_installed(program, pictures_folder, build, screenshots):
    """Starts the installed program from a folder that holds none of its files."""
    names = ["lcd0", "empty"] + e2e.RESTING + e2e.BLINKING
    args = argparse.Namespace(dump=os.path.join(build, "tests", "e2e", "orbeline_dump_picture"))
    pictures = e2e.dump(args, os.path.join(os.path.dirname(program), "..", "share", "orbeline", "orestd.obr"),
                        pictures_folder, names)
    display = Display()
    try:
        with tempfile.TemporaryDirectory() as elsewhere:
            config = os.path.join(elsewhere, "config")
            log = open(os.path.join(elsewhere, "log"), "w")
            process = subprocess.Popen([program], cwd=elsewhere, env=display.env(config), stdout=log, stderr=log)
            window = display.window("Orbeline 2.51")
            check(window is not None, "installed: the window appears")
            if window:
                time.sleep(1.0)
                screen = display.screenshot(os.path.join(screenshots, "installed.png"))
                board = e2e.read_board(screen, e2e.board_origin(display, window), pictures)
                check(board.count("empty") == 78 and None not in board,
                      "installed: the board shows the installed library's pictures and three balls")
                e2e.quit_by_menu(display, window)
            check(wait_exit(process) == 0, "installed: Game > Quit ends it normally")
            play_in_german(program, display, config, elsewhere)
    finally:
        display.close()


def play_in_german(program, display, config, elsewhere):
    """The installed translation is found: with LANGUAGE=de the help window has its German title."""
    log = open(os.path.join(elsewhere, "log-de"), "w")
    process = subprocess.Popen([program], cwd=elsewhere, env=display.env(config, LANGUAGE="de"), stdout=log,
                               stderr=log)
    window = display.window("Orbeline 2.51")
    if window:
        display.keys(window, "F1")
        check(display.window("So spielt man Orbeline") is not None, "installed: the help window speaks German")
        process.terminate()
    wait_exit(process)


def remove(installed):
    if not installed:
        return
    result = run("apt-get", "remove", "-y", "-qq", "orbeline", env=dict(os.environ, DEBIAN_FRONTEND="noninteractive"))
    check(result.returncode == 0 and not any(os.path.exists("/" + f) for f in EXPECTED_FILES)
          and not os.path.exists("/usr/share/orbeline"), "apt-get removes the package and its files")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--screenshots", required=True)
    args = parser.parse_args()
    os.makedirs(args.screenshots, exist_ok=True)
    package, scores = build_packages(args.build)
    if scores:
        check_scores_package(scores)
    if package:
        check_contents(package)
        check_lintian(package)
        with tempfile.TemporaryDirectory() as scratch:
            program, installed = install(package, os.path.join(scratch, "root"))
            try:
                if os.path.exists(program):
                    pictures = os.path.join(scratch, "pictures")
                    os.makedirs(pictures)
                    play_installed(program, pictures, args.build, args.screenshots)
            finally:
                remove(installed)
    return report()


if __name__ == "__main__":
    sys.exit(main())
