#!/usr/bin/python3
"""Reads the running program's accessible tree the way a screen reader does and checks that a
German session hears German: the menus, the circles, the help document, and the popup of the
circle named CIRCLE once it is pressed. Usage: atspi_german.py PID CIRCLE"""
import sys
import time

from atspi_lib import fail, find_app, pyatspi, tree

APP_PID = int(sys.argv[1])
CIRCLE = sys.argv[2]


def nodes():
    app = find_app(APP_PID)
    return tree(app) if app is not None else iter(())


def text_of(node):
    try:
        text = node.queryText()
        return text.getText(0, text.characterCount)
    except NotImplementedError:
        return ""


def snapshot():
    names, texts = set(), []
    for node in nodes():
        if node is None:
            continue
        names.add((node.getRoleName(), node.name))
        if node.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_DOCUMENT_TEXT, pyatspi.ROLE_PARAGRAPH):
            texts.append(text_of(node))
    return names, texts


def expect(what, check, limit=15.0):
    end = time.monotonic() + limit
    while True:
        names, texts = snapshot()
        missing = check(names, texts)
        if not missing:
            return
        if time.monotonic() > end:
            fail(f"{what}: missing {missing}")
        time.sleep(0.3)


def names_present(wanted):
    return lambda names, texts: [w for w in wanted if w not in names]


def text_containing(*parts):
    return lambda names, texts: [p for p in parts if not any(p in t for t in texts)]


expect("German menus", names_present([("menu item", "Datei"), ("menu item", "Einstellungen"),
                                      ("menu item", "Optionen"), ("menu item", "Hilfe")]))
expect("German circles", names_present([("push button", "Betriebsart"), ("push button", "Filter"),
                                        ("push button", "Serieller Anschluss")]))
expect("the German help document", text_containing("Einstellprogramm für Tavrion Morvex-Serie",
                                                   "Gelbe Kreise", "Blaue Kreise", "Rote Kreise"))

names, _ = snapshot()
english = [n for n in names if n[1] in ("File", "Settings", "Options", "Help", "Mode Settings", "Done")]
if english:
    fail(f"English names in a German session: {english}")

circle = next((n for n in nodes() if n is not None and n.name == CIRCLE
               and n.getRole() == pyatspi.ROLE_PUSH_BUTTON), None)
if circle is None:
    fail(f"no circle named {CIRCLE}")
circle.queryAction().doAction(0)
expect("the German popup", names_present([("push button", "Zurück"), ("push button", "Weiter"),
                                          ("push button", "Fertig")]))
expect("the popup's German explanation", text_containing("Klicken Sie auf die Jumper"))
print("German names, help document and popup seen")
