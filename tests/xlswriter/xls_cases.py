"""The expected workbooks of xls_cases.txt: the table's commands played on a plain model."""


class Sheet:
    def __init__(self, name):
        self.name = name
        self.cells = {}   # (row, column) -> str or float; a missing key reads empty
        self.widths = {}  # column -> width in 1/256 of a character


class Book:
    def __init__(self, file):
        self.file = file
        self.sheets = []


def generated_rows(sheet, first, count, pattern):
    for r in range(first, first + count):
        if pattern == "grid":
            for c in range(8):
                sheet.cells[(r, c)] = float(r * 8 + c) if c % 2 else (r * 8 + c) + 1.0 / 3.0
        else:
            sheet.cells[(r, 0)] = "Řádek %d: " % r + "žluťoučký kůň " * (r % 40)
            sheet.cells[(r, 1)] = float(r)


def play(book, sheet, f):
    op = f[0]
    if op == "new":
        book.sheets = [Sheet("List%d" % (i + 1)) for i in range(int(f[1]))]
        return book.sheets[0]
    if op == "sheet":
        return book.sheets[int(f[1])]
    if op == "rename":
        sheet.name = f[2]
    elif op == "add":
        sheet = Sheet(f[3])
        position = int(f[2])
        book.sheets.insert(position if 0 <= position <= len(book.sheets) else len(book.sheets), sheet)
    elif op == "text":
        if f[3]:
            sheet.cells[(int(f[1]), int(f[2]))] = f[3]
        else:
            sheet.cells.pop((int(f[1]), int(f[2])), None)
    elif op == "number":
        sheet.cells[(int(f[1]), int(f[2]))] = float(f[3])
    elif op == "empty":
        pass
    elif op == "repeat":
        sheet.cells[(int(f[1]), int(f[2]))] = f[4] * int(f[3])
    elif op == "width":
        sheet.widths[int(f[1])] = int(f[3])
    elif op == "rows":
        generated_rows(sheet, int(f[1]), int(f[2]), f[3])
    else:
        raise ValueError("unknown command " + op)
    return sheet


def read_books(path):
    """The saved workbooks, in the table's order."""
    books, book, sheet = [], None, None
    with open(path, encoding="utf-8") as table:
        for line in table:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            f = line.split("\t")
            if f[0] == "book":
                book, sheet = Book(f[1]), None
            elif f[0] == "save":
                books.append(book)
            else:
                sheet = play(book, sheet, f)
    return books
