#!/usr/bin/python3
"""The game's translations are whole and safe to show.

The .ts files are first brought up to date with the game's sources by lupdate
(on copies), so a text added to the game without its translations counts as
unfinished. Then every message must have a translation that keeps the
placeholders of its source and, where the source has a keyboard accelerator,
one of its own; lrelease must report nothing unfinished; and the desktop entry
and the AppStream metadata must carry the name and summary in each language.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

LANGUAGES = ("de", "fr", "es")
PLACEHOLDER = re.compile(r"%(?:L?\d{1,2}|n)")
ACCELERATOR = re.compile(r"&(?!&)(.)")
FAILURES = []


def check(condition, message):
    print(("ok   " if condition else "FAIL ") + message, flush=True)
    if not condition:
        FAILURES.append(message)


def messages(ts_file):
    """(context, source, translation element) of every message."""
    for context in ET.parse(ts_file).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            yield name, message.findtext("source") or "", message.find("translation")


def check_messages(language, ts_file):
    count = 0
    for context, source, translation in messages(ts_file):
        count += 1
        where = "%s: %s %r" % (language, context, source[:60])
        text = translation.text if translation is not None else None
        kind = translation.get("type") if translation is not None else "missing"
        if kind or not text:
            check(False, "%s is translated (%s)" % (where, kind or "empty"))
            continue
        if sorted(PLACEHOLDER.findall(source)) != sorted(PLACEHOLDER.findall(text)):
            check(False, "%s keeps its placeholders %s in %r" % (where, PLACEHOLDER.findall(source), text))
        if ACCELERATOR.search(source) and len(ACCELERATOR.findall(text)) != 1:
            check(False, "%s has one keyboard accelerator in %r" % (where, text))
    check(count > 0, "%s: the translation holds the game's %d texts" % (language, count))


def check_lrelease(lrelease, language, ts_file, work):
    result = subprocess.run([lrelease, ts_file, "-qm", os.path.join(work, language + ".qm")],
                            capture_output=True, text=True)
    report = result.stdout + result.stderr
    finished = re.search(r"Generated (\d+) translation\(s\) \((\d+) finished and (\d+) unfinished\)", report)
    check(result.returncode == 0 and finished is not None and finished.group(3) == "0"
          and finished.group(1) == finished.group(2),
          "%s: lrelease reports nothing unfinished (%s)" % (language, report.strip().replace("\n", " ")))


def check_desktop_files(data):
    with open(os.path.join(data, "example.tundrasoft.Orbeline.desktop"), encoding="utf-8") as entry:
        keys = dict(line.rstrip("\n").split("=", 1) for line in entry if "=" in line)
    metainfo = ET.parse(os.path.join(data, "example.tundrasoft.Orbeline.metainfo.xml")).getroot()
    lang = "{http://www.w3.org/XML/1998/namespace}lang"
    for language in LANGUAGES:
        for key in ("Name", "Comment"):
            check(keys.get("%s[%s]" % (key, language), "").strip() != "",
                  "the desktop entry has %s[%s]" % (key, language))
        for tag in ("name", "summary"):
            check(any(element.get(lang) == language and (element.text or "").strip()
                      for element in metainfo.iter(tag)),
                  "the AppStream metadata has a %s in %s" % (tag, language))
    summaries = {element.get(lang): element.text for element in metainfo.iter("summary")}
    check(len(set(summaries.values())) == len(summaries), "each language has a summary of its own")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True, help="the project's source folder")
    parser.add_argument("--lupdate", required=True)
    parser.add_argument("--lrelease", required=True)
    args = parser.parse_args()
    folder = os.path.join(args.source, "data", "translations")
    with tempfile.TemporaryDirectory() as work:
        copies = []
        for language in LANGUAGES:
            copy = os.path.join(work, "orbeline_%s.ts" % language)
            shutil.copy(os.path.join(folder, "orbeline_%s.ts" % language), copy)
            copies.append(copy)
        update = subprocess.run([args.lupdate, "-no-obsolete", "-locations", "none", "-silent",
                                 os.path.join(args.source, "src"), "-ts", *copies], capture_output=True, text=True)
        check(update.returncode == 0, "lupdate reads the game's sources %s" % update.stderr.strip())
        for language, copy in zip(LANGUAGES, copies):
            check_messages(language, copy)
            check_lrelease(args.lrelease, language, copy, work)
    check_desktop_files(os.path.join(args.source, "data"))
    for message in FAILURES:
        print("failed: " + message)
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
