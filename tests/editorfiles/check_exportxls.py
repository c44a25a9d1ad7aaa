"""Reads the workbooks of the export dialog's test with Debian's xlrd and
headless LibreOffice and compares them with the fixture catalogue
(gen_editorfiles.py: models A with 3 and B with 2 rows of 4 radiators).

Usage: check_exportxls.py FOLDER. Exit code 0 only when both read as expected."""
import csv
import os
import shutil
import subprocess
import sys
import tempfile

import xlrd

CSV_FILTER = "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1"
ROW_HEADERS = ['Značka', 'ČM', 'Model', 'ČŘ', 'Řada', 'tw1', 'tw2', 'Počet těles']
RADIATOR_HEADERS = ROW_HEADERS + ['Číslo výrobku', 'TOS', 'QTn', 'LT', 'V', 'M', 'n', 'Cena', 'Datum']
failures = []


def expected_rows():
    for m, (name, rows) in enumerate((('A', 3), ('B', 2)), 1):
        for r in range(1, rows + 1):
            yield m, name, r


def expected_lines(radiators):
    lines = []
    for m, name, r in expected_rows():
        row = ['Značka XLS', m, 'Model ' + name, r, 'Řada %s%d' % (name, r), 75.0, 65.0 - r, 4]
        if not radiators:
            lines.append(row)
            continue
        for i in range(1, 5):
            lines.append(row + ['P%d%d%d' % (m, r, i), 'TOS %d-%d-%d' % (m, r, i), 300 * i + r, 400 + 100 * i,
                                1.25 * i, 2.5 * i, 1.3, 100.25 * i if i != 4 else '', '%d.%d.2026' % (i, r)])
    return lines


def check(label, actual, expected):
    if actual != expected:
        failures.append('%s: %r, expected %r' % (label, actual, expected))


def data_rows(sheet):
    """The data lines below the header (and the units line when there is one)."""
    first = 2 if sheet.nrows > 1 and sheet.cell_value(1, 0) != 'Značka XLS' else 1
    return [[sheet.cell_value(r, c) for c in range(sheet.ncols)] for r in range(first, sheet.nrows)]


def same(a, b):
    if isinstance(b, float) or isinstance(a, float):
        return isinstance(a, (int, float)) and not isinstance(a, str) and abs(a - b) < 1e-9
    return a == b


def check_xlrd(path, sheet_name, headers, lines):
    book = xlrd.open_workbook(path)
    check(path + ' sheets', book.sheet_names(), [sheet_name, 'Legenda'])
    sheet = book.sheet_by_index(0)
    check(path + ' headers', [sheet.cell_value(0, c) for c in range(sheet.ncols)], headers)
    rows = data_rows(sheet)
    check(path + ' lines', len(rows), len(lines))
    for n, (got, want) in enumerate(zip(rows, lines)):
        for c, (a, b) in enumerate(zip(got, want)):
            if not same(a, b):
                failures.append('%s line %d column %d: %r, expected %r' % (path, n + 1, c, a, b))
    legend = book.sheet_by_name('Legenda')
    check(path + ' legend', [legend.cell_value(r, 0) for r in range(legend.nrows)], headers)


def check_libreoffice(books):
    """books: (path, sheet name, lines); one LibreOffice start converts them all."""
    if not shutil.which('soffice'):
        failures.append('LibreOffice (soffice) is missing: install libreoffice-calc-nogui (tools/setup.sh)')
        return
    with tempfile.TemporaryDirectory() as work:
        subprocess.run(['soffice', '--headless', '--norestore', '-env:UserInstallation=file://' + os.path.join(work, 'p'),
                        '--convert-to', CSV_FILTER, '--outdir', work] + [path for path, _, _ in books],
                       capture_output=True, text=True, timeout=240,
                       env=dict(os.environ, LC_ALL='C.UTF-8', LANG='C.UTF-8'))
        for path, sheet_name, lines in books:
            stem = os.path.splitext(os.path.basename(path))[0]
            converted = os.path.join(work, '%s-%s.csv' % (stem, sheet_name))
            if not os.path.exists(converted):
                failures.append('LibreOffice did not convert %s (%s)' % (path, os.listdir(work)))
                continue
            with open(converted, encoding='utf-8', newline='') as f:
                table = [row for row in csv.reader(f) if row and row[0] == 'Značka XLS']
            check(path + ' LibreOffice lines', len(table), len(lines))
            if table:
                check(path + ' LibreOffice first line', table[0][:5], ['Značka XLS', '1', 'Model A', '1', 'Řada A1'])


def main():
    folder = sys.argv[1]
    books = []
    for name, sheet_name, headers, radiators in (('rady.xls', 'Řady', ROW_HEADERS, False),
                                                 ('telesa.xls', 'Tělesa', RADIATOR_HEADERS, True)):
        path = os.path.join(folder, name)
        if not os.path.exists(path):
            failures.append('missing workbook ' + path)
            continue
        lines = expected_lines(radiators)
        check_xlrd(path, sheet_name, headers, lines)
        books.append((path, sheet_name, lines))
    if books:
        check_libreoffice(books)
    if os.path.exists(os.path.join(folder, 'zavrit.xls')):
        failures.append('"Zavřít" wrote a workbook')
    for failure in failures[:40]:
        print(failure)
    print('%d failures' % len(failures))
    return 1 if failures else 0


sys.exit(main())
