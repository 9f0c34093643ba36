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
    "usr/share/orbeline/orestd.obr", "usr/share/orbeline/oreslo.obr", "usr/share/orbeline/orglass.obr",
    "usr/share/orbeline/orsymbol.obr", "usr/share/orbeline/orbel.ico", "usr/share/orbeline/Manual.htm",
] + ["usr/share/icons/hicolor/%dx%d/apps/orbeline.png" % (s, s) for s in (16, 32, 48, 64, 128, 256)]
NEEDED = ["libqt6widgets6", "libqt6gui6", "libqt6core6", "qt6-qpa-plugins", "libsdl2-mixer-2.0-0",
          "fonts-liberation"]


def run(*command, **kwargs):
    return subprocess.run(list(command), capture_output=True, text=True, **kwargs)


def build_package(build):
    for old in glob.glob(os.path.join(build, "orbeline_*.deb")):
        os.remove(old)
    result = run("cpack", "-G", "DEB", cwd=build)
    packages = glob.glob(os.path.join(build, "orbeline_*.deb"))
    check(result.returncode == 0 and len(packages) == 1, "cpack -G DEB makes one package")
    if result.returncode != 0:
        print(result.stdout, result.stderr)
    return packages[0] if packages else None


def check_contents(package):
    listing = run("dpkg-deb", "-c", package).stdout
    files = {line.split()[-1].lstrip("./") for line in listing.splitlines() if line}
    missing = [f for f in EXPECTED_FILES if f not in files]
    check(not missing, "the package holds program, libraries, manuals, icons, entry, metadata, copyright and "
          "changelog (missing %s)" % missing)
    depends = run("dpkg-deb", "-f", package, "Depends").stdout
    check(all(name in depends for name in NEEDED), "the package depends on Qt, its platform plugins, SDL2_mixer "
          "and the fonts (%s)" % depends.strip())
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
    finally:
        display.close()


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
    package = build_package(args.build)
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
