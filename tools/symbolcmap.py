#!/usr/bin/env python3
"""Adds a Windows symbol character map (platform 3, encoding 0) to a TrueType
font whose symbol glyphs sit under plain byte codes in its Unicode map.

Debian's build of Wine's Symbol and Marlett fonts carries only Unicode maps,
so Wine draws every character of them as a box: for a symbol-charset font it
looks characters up at 0xF000 + byte. The new map points 0xF020..0xF0FF at the
glyphs the Unicode map gives bytes 0x20..0xFF.

usage: symbolcmap.py in.ttf out.ttf
"""
import struct
import sys


def read_tables(data):
    count = struct.unpack('>H', data[4:6])[0]
    tables = {}
    for i in range(count):
        tag, _, off, length = struct.unpack('>4sIII', data[12 + 16 * i:28 + 16 * i])
        tables[tag] = data[off:off + length]
    return tables


def format4_map(sub):
    segx2 = struct.unpack('>H', sub[6:8])[0]
    seg = segx2 // 2
    ends = struct.unpack('>%dH' % seg, sub[14:14 + segx2])
    starts = struct.unpack('>%dH' % seg, sub[16 + segx2:16 + 2 * segx2])
    deltas = struct.unpack('>%dh' % seg, sub[16 + 2 * segx2:16 + 3 * segx2])
    ro_at = 16 + 3 * segx2
    ros = struct.unpack('>%dH' % seg, sub[ro_at:ro_at + segx2])
    glyphs = {}
    for i in range(seg):
        for code in range(starts[i], ends[i] + 1):
            if code == 0xFFFF:
                continue
            if ros[i] == 0:
                glyph = (code + deltas[i]) & 0xFFFF
            else:
                at = ro_at + 2 * i + ros[i] + 2 * (code - starts[i])
                glyph = struct.unpack('>H', sub[at:at + 2])[0]
                if glyph:
                    glyph = (glyph + deltas[i]) & 0xFFFF
            if glyph:
                glyphs[code] = glyph
    return glyphs


def format4_table(glyphs):
    """One segment per code, each with its own delta: simple and valid."""
    codes = sorted(glyphs) + [0xFFFF]
    seg = len(codes)
    ends = codes
    starts = codes
    deltas = [((glyphs.get(c, 1) - c) & 0xFFFF) if c != 0xFFFF else 1 for c in codes]
    search = 2
    while search * 2 <= seg * 2:
        search *= 2
    entry = search.bit_length() - 2
    body = struct.pack('>%dH' % seg, *ends) + b'\0\0' + struct.pack('>%dH' % seg, *starts)
    body += struct.pack('>%dH' % seg, *deltas) + struct.pack('>%dH' % seg, *([0] * seg))
    length = 14 + len(body)
    return struct.pack('>7H', 4, length, 0, seg * 2, search, entry, seg * 2 - search) + body


def rebuilt_cmap(cmap):
    count = struct.unpack('>H', cmap[2:4])[0]
    subtables = []
    unicode_map = None
    for i in range(count):
        platform, encoding, off = struct.unpack('>HHI', cmap[4 + 8 * i:12 + 8 * i])
        length_at = off + 2 if struct.unpack('>H', cmap[off:off + 2])[0] < 8 else off + 4
        fmt = struct.unpack('>H', cmap[off:off + 2])[0]
        length = struct.unpack('>H' if fmt < 8 else '>I', cmap[length_at:length_at + (2 if fmt < 8 else 4)])[0]
        sub = cmap[off:off + length]
        if (platform, encoding) == (3, 0):
            return None
        if (platform, encoding) == (3, 1) and fmt == 4:
            unicode_map = format4_map(sub)
        subtables.append((platform, encoding, sub))
    if unicode_map is None:
        sys.exit('no Unicode map to take the symbols from')
    symbols = {0xF000 + c: g for c, g in unicode_map.items() if 0x20 <= c <= 0xFF}
    subtables.append((3, 0, format4_table(symbols)))
    subtables.sort(key=lambda s: (s[0], s[1]))
    head = struct.pack('>HH', 0, len(subtables))
    offset = 4 + 8 * len(subtables)
    records, bodies = b'', b''
    for platform, encoding, sub in subtables:
        records += struct.pack('>HHI', platform, encoding, offset + len(bodies))
        bodies += sub
    return head + records + bodies


def checksum(data):
    data += b'\0' * (-len(data) % 4)
    return sum(struct.unpack('>%dI' % (len(data) // 4), data)) & 0xFFFFFFFF


def write_font(data, tables, path):
    tags = sorted(tables)
    count = len(tags)
    search = 1
    while search * 2 <= count:
        search *= 2
    header = data[0:4] + struct.pack('>HHHH', count, search * 16, search.bit_length() - 1, count * 16 - search * 16)
    offset = 12 + 16 * count
    directory, bodies = b'', b''
    if b'head' in tables:
        tables[b'head'] = tables[b'head'][:8] + b'\0\0\0\0' + tables[b'head'][12:]
    for tag in tags:
        body = tables[tag]
        directory += struct.pack('>4sIII', tag, checksum(body), offset + len(bodies), len(body))
        bodies += body + b'\0' * (-len(body) % 4)
    font = bytearray(header + directory + bodies)
    if b'head' in tables:
        at = 12 + 16 * count + sum(len(tables[t]) + (-len(tables[t]) % 4) for t in tags[:tags.index(b'head')])
        font[at + 8:at + 12] = struct.pack('>I', (0xB1B0AFBA - checksum(bytes(font))) & 0xFFFFFFFF)
    with open(path, 'wb') as out:
        out.write(font)


def main():
    data = open(sys.argv[1], 'rb').read()
    tables = read_tables(data)
    cmap = rebuilt_cmap(tables[b'cmap'])
    if cmap is None:
        open(sys.argv[2], 'wb').write(data)
        return
    tables[b'cmap'] = cmap
    write_font(data, tables, sys.argv[2])


if __name__ == '__main__':
    main()
