#!/usr/bin/env python3
"""The radiator search's listing rules in plain Python (standard library only).

Written from the rules of the search, not from the C++ code. The benchmark
runs it over a catalogue dump and a request list; the selection tests' fixture
generator imports it to compute the expected listings of a small catalogue.

Dump (one line a record, ';'-separated, numbers as C's %.17g):
  R;H;B;tw1n;tw2n;tDn;tw1c;tw2c;tDc                     a row; radiators follow
  T;product;LT;QTn;n;PhiN;FlowKind;FlowFactor;NSP;PV;QTnc;nc
Requests (one a line, '*' for "all"):
  cool;row;QTp;Delka;vmin;vmax;tolpod;tolnad;vse;lt;qtp;restr;H;B;L;tw1;tw2;ti;Fi
  row is the index of the chosen type (row) or '*' for "Vše".
Output, one line a request: the listed products in catalogue order, ' | ',
the preselected product or '-'.
"""
import math
import sys
import time

NENASTAVENO = -1.501e38
ALL = None
WATER = 1.163
MASS_POWERS = [(0.386660542, 0.16453767), (0.236669388, 0.252315271), (0.38434, 0.16566),
               (0.44641, 0.16155)]
DROP_EXPONENTS = [0.0582, 0.111111, 0.02564]


class Row:
    __slots__ = ('H', 'B', 'tw1n', 'tw2n', 'tDn', 'tw1c', 'tw2c', 'tDc', 'radiators')

    def __init__(self, H, B, tw1n, tw2n, tDn, tw1c, tw2c, tDc):
        self.H, self.B = H, B
        self.tw1n, self.tw2n, self.tDn = tw1n, tw2n, tDn
        self.tw1c, self.tw2c, self.tDc = tw1c, tw2c, tDc
        self.radiators = []


class Radiator:
    __slots__ = ('product', 'LT', 'QTn', 'n', 'PhiN', 'kind', 'ff', 'NSP', 'PV', 'QTnc', 'nc', 'row')

    def __init__(self, product, LT, QTn, n, PhiN, kind, ff, NSP, PV, QTnc, nc):
        self.product, self.LT, self.QTn, self.n, self.PhiN = product, LT, QTn, n, PhiN
        self.kind, self.ff, self.NSP, self.PV, self.QTnc, self.nc = kind, ff, NSP, PV, QTnc, nc
        self.row = None


def power_of_ratio(a, b, e):
    """(a/b)^e for positive a, b; None far beyond any real output."""
    ln = math.log(a) - math.log(b)
    if abs(ln) > 700.0:
        return None
    if ln != 0.0 and e > 230.0 / abs(ln):
        return None
    return math.pow(a / b, e)


def arithmetic(tw1, tw2, ti):
    return (tw1 + tw2) / 2.0 - ti


def logarithmic(tw1, tw2, ti):
    if tw2 - ti == 0.0 or tw1 - ti == 0.0:
        return 0.0
    r = (tw2 - ti) / (tw1 - ti)
    if not r < 0.7:
        return arithmetic(tw1, tw2, ti)
    q = (tw1 - ti) / (tw2 - ti)
    if not q > 0.0:
        return 0.0
    return (tw1 - tw2) / math.log(q)


def flow_factor(kind, m, nominal_drop, drop):
    if kind in (1, 2, 3):
        if not nominal_drop > 0.0:
            return None
        return power_of_ratio(nominal_drop, drop, DROP_EXPONENTS[kind - 1])
    if kind == 4:
        return 1.0 if m > 100.0 else 0.95
    if kind == 5:
        return 1.0 if m > 60.0 else 0.95
    if kind == 6:
        return 1.0 if m > 50.0 else 0.95
    if kind == 7:
        return (m - 50.0) * 0.0010067 + 0.94
    if 8 <= kind <= 11:
        k, e = MASS_POWERS[kind - 8]
        p = 0.0 if m == 0.0 else power_of_ratio(m, 1.0, e)
        return None if p is None else k * p
    if kind == 12:
        return 1.0 if m > 100.0 else 0.85
    if kind == 13:
        return 1.1 if m > 100.0 else 1.0
    return 1.0


def heating(t, tw1, tw2, ti, fi):
    row = t.row
    if not row.tw1n + row.tw2n > 0.0:
        return NENASTAVENO
    if not tw1 - ti > 0.0 or not tw1 - tw2 > 0.0:
        return NENASTAVENO
    if t.QTn < 0:
        return NENASTAVENO
    dT = logarithmic(tw1, tw2, ti)
    if dT == 0.0:
        return 0.0
    dTn = arithmetic(row.tw1n, row.tw2n, row.tDn)
    if not t.n > 0.0 or not dTn > 0.0 or not dT > 0.0:
        return NENASTAVENO
    f = power_of_ratio(dT, dTn, t.n)
    if f is None:
        return NENASTAVENO
    m = t.QTn * f / ((tw1 - tw2) * WATER) if 4 <= t.kind <= 13 else 0.0
    ff = flow_factor(t.kind, m, row.tw1n - row.tw2n, tw1 - tw2)
    if ff is None:
        return NENASTAVENO
    t.ff = ff  # the heating output keeps the flow factor it used
    return t.QTn * f * fi * t.PhiN * t.ff


def cooling(t, tw1, tw2, ti, fi):
    row = t.row
    if not row.tw1c + row.tw2c > 0.0:
        return NENASTAVENO
    if not tw2 - tw1 > 0.0:
        return NENASTAVENO
    dT = arithmetic(tw1, tw2, ti)
    dTn = arithmetic(row.tw1c, row.tw2c, row.tDc)
    if not t.nc > 0.0:
        return NENASTAVENO
    if dTn == 0.0 or dTn != dTn or t.QTnc < 0:
        return NENASTAVENO
    f = 0.0
    if dT != 0.0:
        f = power_of_ratio(abs(dT), abs(dTn), t.nc)
        if f is None:
            return NENASTAVENO
    return t.QTnc * f * fi * t.PhiN * t.ff


def left_out(t, restriction):
    if restriction == 1:
        return t.NSP != 0
    if restriction == 2:
        return t.PV != 0
    if restriction == 3:
        return t.NSP != 0 or t.PV != 0
    return False


def output_window(q):
    """The output window (lowest, highest) around the requested output and the
    output to come nearest to: the request's, or the window's edge it lies
    beyond."""
    QTp = q['QTp']
    lo = q['vmin'] / 100.0 * QTp
    hi = q['vmax'] / 100.0 * QTp
    target = float(QTp)
    if lo > target:
        target = lo
    elif hi < target:
        target = hi
    return lo, hi, target


def search(rows, q):
    """Listed radiators (catalogue order) and the index of the preselected one."""
    lo, hi, target = output_window(q)
    if q['Delka'] >= 1:
        base = q['Delka']
    elif q['L'] is not ALL:
        base = q['L']
    else:
        base = None
    has_length = base is not None
    lmin = base - q['tolpod'] if has_length else 0
    lmax = base + q['tolnad'] if has_length else 0
    output = cooling if q['cool'] else heating
    tw1, tw2, ti, fi = q['tw1'], q['tw2'], q['ti'], q['Fi']
    vse, lt, qtp, restriction = q['vse'], q['lt'], q['qtp'], q['restr']
    listed = []
    best, best_distance = -1, math.inf
    if q['row'] is not ALL and rows[q['row']].radiators:
        any_best, any_distance = -1, math.inf
        for t in rows[q['row']].radiators:
            if left_out(t, restriction):
                continue
            qtr = output(t, tw1, tw2, ti, fi)
            listed.append(t)
            d = abs(target - qtr)
            if d < any_distance:
                any_best, any_distance = len(listed) - 1, d
            in_length = has_length and lmin <= t.LT <= lmax
            fits = (vse or lo <= qtr <= hi) and (not (lt and has_length) or in_length)
            if fits and d < best_distance:
                best, best_distance = len(listed) - 1, d
        if best < 0:
            best = any_best
        return listed, best
    for row in rows:
        if q['H'] is not ALL and row.H != q['H']:
            continue
        if q['B'] is not ALL and row.B != q['B']:
            continue
        for t in row.radiators:
            if left_out(t, restriction):
                continue
            qtr = output(t, tw1, tw2, ti, fi)
            in_window = lo <= qtr <= hi
            in_length = has_length and lmin <= t.LT <= lmax
            if has_length and lt and not in_length:
                continue
            if qtp and not in_window and not vse:
                continue
            if not (vse or q['L'] is ALL or lt or qtp or in_length or in_window):
                continue
            listed.append(t)
            if in_window:
                d = abs(target - qtr)
                if d < best_distance:
                    best, best_distance = len(listed) - 1, d
    return listed, best


def search_choice(rows, q):
    """The choice dialog's search: listed radiators (catalogue order) and the
    index of the preselected one. Heating outputs with the product of the
    three factors; q['row'] a row index or ALL, q['H'] and q['B'] the height
    and depth entries of the type combo (ALL for none); q['and'] 1 for
    "LT a QTp", 0 for "LT nebo QTp"; q['lt'] the length switch."""
    lo, hi, target = output_window(q)
    lmin, lmax = q['L'] - q['tolpod'], q['L'] + q['tolnad']
    fi = q['fi1'] * q['fi2'] * q['fi3']
    listed, best, best_distance = [], -1, math.inf

    def consider(t):
        nonlocal best, best_distance
        qtr = heating(t, q['tw1'], q['tw2'], q['ti'], fi)
        listed.append(t)
        d = abs(target - qtr)
        if d < best_distance:
            best, best_distance = len(listed) - 1, d

    if q['row'] is not ALL and rows[q['row']].radiators:
        for t in rows[q['row']].radiators:
            if not left_out(t, q['restr']):
                consider(t)
        return listed, best
    for row in rows:
        if q['H'] is not ALL and row.H != q['H']:
            continue
        if q['B'] is not ALL and row.B != q['B']:
            continue
        for t in row.radiators:
            if left_out(t, q['restr']):
                continue
            qtr = heating(t, q['tw1'], q['tw2'], q['ti'], fi)
            in_window = lo <= qtr <= hi
            if q['lt']:
                in_length = lmin <= t.LT <= lmax
                keep = (in_length and in_window) if q['and'] else (in_length or in_window)
            else:
                keep = in_window
            if keep:
                consider(t)
    return listed, best


def format_result(listed, best):
    return '%s | %s' % (' '.join(t.product for t in listed), listed[best].product if best >= 0 else '-')


def load_dump(path):
    rows = []
    with open(path, encoding='cp1250') as f:
        for line in f:
            p = line.rstrip('\n').split(';')
            if p[0] == 'R':
                rows.append(Row(int(p[1]), int(p[2]), *(float(x) for x in p[3:9])))
            elif p[0] == 'T':
                t = Radiator(p[1], int(p[2]), int(p[3]), float(p[4]), float(p[5]), int(p[6]),
                             float(p[7]), int(p[8]), int(p[9]), int(p[10]), float(p[11]))
                t.row = rows[-1]
                rows[-1].radiators.append(t)
    return rows


REQUEST_FIELDS = ['cool', 'row', 'QTp', 'Delka', 'vmin', 'vmax', 'tolpod', 'tolnad', 'vse', 'lt',
                  'qtp', 'restr', 'H', 'B', 'L']


def parse_request(line):
    p = line.strip().split(';')
    q = {}
    for name, value in zip(REQUEST_FIELDS, p):
        q[name] = ALL if value == '*' else int(value)
    q['tw1'], q['tw2'], q['ti'], q['Fi'] = (float(x) for x in p[len(REQUEST_FIELDS):])
    return q


def main():
    if len(sys.argv) != 4:
        sys.exit('usage: search_filter.py DUMP REQUESTS OUTPUT')
    rows = load_dump(sys.argv[1])
    with open(sys.argv[2]) as f:
        requests = [parse_request(line) for line in f if line.strip()]
    with open(sys.argv[3], 'w', encoding='cp1250', newline='\n') as out:
        for q in requests:
            out.write(format_result(*search(rows, q)) + '\n')
    # Timing: whole passes over the list, each side at least a second, best of five.
    best = math.inf
    for _ in range(5):
        passes, start = 0, time.perf_counter()
        while True:
            for q in requests:
                search(rows, q)
            passes += 1
            elapsed = time.perf_counter() - start
            if elapsed >= 1.0:
                break
        best = min(best, elapsed / passes)
    print('python: %.6f s per pass of %d requests' % (best, len(requests)))


if __name__ == '__main__':
    main()
