#!/usr/bin/python3
"""The game's texts in a language, as its translation file gives them, for runs that find windows by their titles
and open menus by their keys."""

import os
import re
import xml.etree.ElementTree as ET

TRANSLATIONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "translations")


class Texts:
    """English is the source text itself; another language is read from data/translations/orbeline_<language>.ts."""

    def __init__(self, language):
        self.language = language
        self.table = {}
        if language == "en":
            return
        root = ET.parse(os.path.join(TRANSLATIONS, "orbeline_%s.ts" % language)).getroot()
        for context in root.iter("context"):
            for message in context.iter("message"):
                self.table[(context.findtext("name"), message.findtext("source"))] = message.findtext("translation")

    def text(self, context, source):
        """The text shown for `source`; a missing translation fails the run at once."""
        if self.language == "en":
            return source
        return self.table[(context, source)]

    def key(self, context, source):
        """The key of a menu item or menu title: the letter after its "&", lower case."""
        return re.search(r"&(.)", self.text(context, source)).group(1).lower()

    def environment(self):
        """What the program's environment says to show this language."""
        return {"LANGUAGE": self.language, "LC_ALL": "", "LC_MESSAGES": "", "LANG": "C.UTF-8"}
