"""Every button of the programs' dialog templates reads Czech: no English
button text (the framework's and Windows' own buttons excepted, they are not
in our templates). Usage: check_buttons.py <source root>."""
import os
import re
import sys

# English words a button of ours must never show.
ENGLISH = {"cancel", "close", "help", "apply", "yes", "no", "browse", "save", "open", "delete",
           "remove", "add", "find", "search", "next", "back", "previous", "print", "preview", "select all",
           "clear", "default", "edit", "new", "send", "retry", "ignore", "abort"}
BUTTON = re.compile(r'^\s*(?:DEF)?PUSHBUTTON\s+"((?:[^"]|"")*)"', re.M)
CONTROL_BUTTON = re.compile(r'^\s*CONTROL\s+"((?:[^"]|"")*)"\s*,[^,]*,\s*"Button"', re.M)


def rc_files(root):
    for folder in ("KaldenVELUNA", "Tobrask", "zelmoracommon", "Hlidan"):
        for base, _, files in os.walk(os.path.join(root, folder)):
            for name in files:
                if name.lower().endswith(".rc"):
                    yield os.path.join(base, name)


def main(root):
    problems = []
    for path in rc_files(root):
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        for pattern in (BUTTON, CONTROL_BUTTON):
            for m in pattern.finditer(text):
                label = m.group(1).replace("&", "").replace('""', '"').strip().rstrip(".").strip().lower()
                if label in ENGLISH:
                    line = text.count("\n", 0, m.start()) + 1
                    problems.append("%s:%d: button \"%s\" is English" % (os.path.relpath(path, root), line, m.group(1)))
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
