#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets (tests/fuzz/corpus/<target>/).

    tests/fuzz/make_corpus.py [BUILD_DIR]    # default: build

The data files come from our own tools in BUILD_DIR (catsclaw-table and
catsclaw-universe); the key scripts reach every screen on the dense universe
both targets use (500 planets on 700 x 700 LY from (1000, 1000), seed 1).
The corpora are kept in the repository; run this again only to change them.
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "build"))

ESC, ENTER, TAB, BACKSPACE = b"\x1b", b"\r", b"\t", b"\x08"


def ext(scan):
    return bytes([0, scan])


def F(n):
    return ext(68 if n == 10 else 58 + n)


UP, DOWN, PGUP, PGDN, HOME, END, CTRL_END = ext(72), ext(80), ext(73), ext(81), ext(71), ext(79), ext(117)


def course(lx, ly, dx, dy):
    return b"%04d%04d%04d%04d" % (lx, ly, dx, dy)


KEY_SEEDS = {
    "empty": b"",
    "esc-quits": ESC,
    "route": course(1050, 1350, 1650, 1350),
    "route-then-next-entry": course(1100, 1100, 1600, 1500) + b"7" + ENTER + b"12" + TAB + ESC,
    "error-line-and-backspace": b"x12" + BACKSPACE + b"34" + ENTER + b"\xc3\xa9" + b"3199" + b"3200",
    "out-of-range-route": course(1000, 1000, 3199, 3199) + b" " + course(0, 0, 0, 0),
    "planet-for-location": F(1) + b"42" + ENTER + ENTER + F(1) + UP + DOWN + PGUP + PGDN + HOME + END + TAB,
    "planet-for-destination": ENTER + ENTER + F(1) + b"123" + ENTER + b"1500" + F(1) + b"777" + ESC,
    "double-jump": course(1000, 1000, 1600, 1000) + F(2) + b" " + b"1200" + F(2) + F(1) + b"5" + ENTER,
    "double-jump-out-of-range": course(1000, 1000, 1000, 1000) + F(2) + b" " + course(1000, 1000, 1699, 1699) + F(2) + b"x",
    "direct-jump": b"1000" b"1000" b"16" + F(3) + b"1200" b"1200" b"1230" b"1240" + ESC + b"00" b"0777",
    "direct-jump-planet-and-esc": F(3) + F(1) + b"17" + ENTER + b"1300" + ESC + F(3) + b"1000" + ESC,
    "towards-target": b"1000" b"1000" b"1" + F(4) + b"1100" b"1000" + ESC + b"600" + F(4) + F(1) + END + ENTER + ESC,
    "reverse-check": course(1350, 1350, 1600, 1350) + F(5) + b" " + course(1000, 1000, 1699, 1000) + F(5) + ext(68),
    "enhanced-search-pages": course(1050, 1350, 1650, 1350) + F(6)
    + b"".join([DOWN, b" "] * 8) + UP + b" " + UP + b" " + CTRL_END + b" " + b"x " * 4 + ESC + b"1",
    "enhanced-search-out-of-range": course(1000, 1000, 1002, 1000) + F(6) + b" " + course(1000, 1000, 1699, 1699) + F(6) + ESC,
    "help": b"12" + F(10) + b" " + b"3" + ENTER + F(10) + ext(72) + ESC,
}


def mixed_keys(seed, length):
    """Digits, Enter, Tab, Backspace, every screen's extended keys, Esc and
    arbitrary bytes in a fixed pseudo-random order."""
    scans = [59, 60, 61, 62, 63, 64, 68, 71, 72, 73, 79, 80, 81, 117, 0, 200]
    state = seed
    out = bytearray()

    def nxt(n):
        nonlocal state
        state = (state * 1103515245 + 12345) & 0xFFFFFFFF
        return (state >> 8) % n

    while len(out) < length:
        kind = nxt(100)
        if kind < 50:
            out += b"%d" % nxt(10)
        elif kind < 60:
            out += ENTER
        elif kind < 64:
            out += TAB
        elif kind < 67:
            out += BACKSPACE
        elif kind < 85:
            out += ext(scans[nxt(len(scans))])
        elif kind < 86:
            out += ESC
        else:
            out.append(nxt(256))
    return bytes(out)


KEY_SEEDS["mixed"] = mixed_keys(7, 400)


def made_files(folder):
    subprocess.run([os.path.join(BUILD, "catsclaw-table"), os.path.join(folder, "catsclaw.dat")], check=True)
    subprocess.run([os.path.join(BUILD, "catsclaw-universe"), "--out", folder, "--size", "700"], check=True)
    read = lambda name: open(os.path.join(folder, name), "rb").read()
    return read("xyplan.dat"), read("planet.nm"), read("catsclaw.dat")


# Command lines of the data-files target (its options byte, bits 0-2).
NONE, F_DEFAULT, F_ROUTE, F_NO_FOLDER, SYNTAX, F_DEV_FULL = 0, 1, 2, 3, 4, 5
NO_COORDINATES, NO_NAMES, NO_TABLE = 8, 16, 32
REPEAT_COORDINATES, REPEAT_NAMES = 64, 128


def data_input(options, coordinates, names, table, report=b"", keys=b""):
    parts = b"".join(struct.pack("<H", len(p)) + p for p in (coordinates, names, table, report))
    return bytes([options]) + parts + keys


def small_table(table):
    """The placeholder, every 150th record and the last (ratio 0): still a
    sound table, with falling ratios."""
    records = [table[i:i + 6] for i in range(0, len(table), 6)]
    keep = [records[0]] + records[1:-1:150] + [records[-1]]
    return b"".join(keep)


def extreme_universe():
    """Planets at the ends of the 16-bit range and on the map's edges, with
    names holding control bytes, the end-of-text mark and high bytes."""
    points = [(-32768, -32768), (32767, 32767), (0, 0), (3199, 3199), (-1, 1),
              (32767, -32768), (1000, 1000), (1350, 1000), (1000, 1350), (-32768, 32767)]
    coordinates = bytearray()
    names = bytearray()
    for k in range(500):
        x, y = points[k] if k < len(points) else (1000 + (k * 37) % 700, 1000 + (k * 91) % 700)
        coordinates += struct.pack("<hhh", x, y, -k)
        name = bytes([(k * 13 + i * 7) % 256 for i in range(20)]) if k % 3 else (b"\x00\x07\x1a\x1b\xff" * 4)
        names += name
    return bytes(coordinates), bytes(names)


def marked_names(names):
    """Every third name starting with end-of-text marks and an escape."""
    out = bytearray(names)
    for k in range(0, 500, 3):
        out[k * 20:k * 20 + 10] = b"Kru\x1axw\x1byr\x1a"
    return bytes(out)


def write(folder, name, content):
    with open(os.path.join(folder, name), "wb") as out:
        out.write(content)


def main():
    work = tempfile.mkdtemp(prefix="catsclaw-corpus-")
    try:
        xy, nm, table = made_files(work)
    finally:
        shutil.rmtree(work)

    keys_dir = os.path.join(HERE, "corpus", "keys")
    data_dir = os.path.join(HERE, "corpus", "data_files")
    for d in (keys_dir, data_dir):
        shutil.rmtree(d, ignore_errors=True)
        os.makedirs(d)
    for name, keys in KEY_SEEDS.items():
        write(keys_dir, name, keys)

    route = course(1050, 1350, 1650, 1350)
    # Only the seed that walks every screen carries the whole table; the
    # others keep to a small sound one, so the seeds stay small.
    small = small_table(table)
    ex_xy, ex_nm = extreme_universe()
    marked_report = b"*an older entry\r\n" + b"x" * 60 + b"\x1a" + b"left behind\r\n"
    broken_table = (b"\0" * 6 + struct.pack("<BBhh", 21, 0, 0, 0) + struct.pack("<BBhh", 255, 255, -350, 32767)
                    + struct.pack("<BBhh", 30, 40, 210, 280) + struct.pack("<BBhh", 50, 0, 350, 0))
    two_marks = b"*an older entry\x1a" + b"." * 40 + b"\x1a"
    one_jump = course(1000, 1000, 1300, 1180)
    every_screen = (route + F(2) + b" " + F(5) + b" " + F(6) + DOWN + b" " + ESC + F(3) + b"1100110011301140"
                    + F(4) + b"1500150016001600" + ESC + F(10) + b" ")
    extreme_keys = (F(1) + b"1" + ENTER + ENTER + F(1) + b"2" + ENTER + F(2) + b" " + F(5) + b" " + F(6) + ESC
                    + F(1) + b"4" + ENTER + F(3) + F(1) + b"6" + ENTER + b"1000" + ESC + F(4) + F(1) + b"10" + ENTER
                    + ESC + F(1) + b"3" + ENTER + ENTER + F(1) + b"8" + ENTER + F(5) + b" " + F(6) + ESC)
    # Location at one end of the map, waypoint 32768 LY away on both axes:
    # the offset wraps to (-32768, -32768) (its squares once overflowed).
    across_map = (F(3) + F(1) + b"1" + ENTER + F(1) + b"3" + ENTER + ESC
                  + F(1) + b"2" + ENTER + ENTER + F(4) + F(1) + b"1" + ENTER + F(1) + b"3" + ENTER + ESC)
    data_seeds = {
        "direct-jump-across-the-map": data_input(F_DEFAULT, ex_xy, ex_nm, small, b"", across_map),
        "dense-report-every-screen": data_input(F_DEFAULT, xy, nm, table, b"", every_screen),
        "small-table-marked-report": data_input(F_ROUTE, xy, nm, small, marked_report,
                                                route + F(2) + b" " + F(6) + ESC + course(1000, 1000, 1600, 1450)),
        "broken-records": data_input(F_DEFAULT, xy, nm, broken_table, b"",
                                     course(1000, 1000, 1000, 1500) + b" " + course(1000, 1000, 1600, 1000) + b" "
                                     + course(1000, 1000, 1600, 1450) + F(2)),
        "extreme-planets": data_input(F_DEFAULT, ex_xy, ex_nm, small, b"", extreme_keys),
        # A few bytes repeated into whole files: small seeds for the same
        # screens on unusual universes.
        "compact-map-ends": data_input(F_DEFAULT | REPEAT_COORDINATES | REPEAT_NAMES, ex_xy[:60],
                                       ex_nm[:40], small, b"", extreme_keys + across_map),
        "compact-crowded": data_input(F_DEFAULT | REPEAT_COORDINATES | REPEAT_NAMES, xy[:66], b"Crowded \x1a",
                                      small, b"", every_screen),
        "table-cut-short": data_input(NONE, xy, nm, small[:-3], b"", route),
        "table-empty": data_input(NONE, xy, nm, b"", b"", route),
        "coordinates-short": data_input(NONE, xy[:-1], nm, small, b"", route),
        "names-short": data_input(NONE, xy, nm[:-1], small, b"", route),
        "files-missing": data_input(F_DEFAULT | NO_COORDINATES, xy, nm, small),
        "all-missing-syntax": data_input(SYNTAX | NO_COORDINATES | NO_NAMES | NO_TABLE, b"", b"", b""),
        "report-folder-missing": data_input(F_NO_FOLDER, xy, nm, small, b"", route),
        "report-disk-full": data_input(F_DEV_FULL, xy, nm, small, b"", route + b" " + F(5)),
        "odd-sizes": data_input(NONE, xy + b"\x01" * 7, nm + b"\xff" * 3, small + b"\0" * 6, b"", route),
        # End-of-text marks in the names that F5 and F6 report, and an old
        # report with two marks close together: only the last may go.
        "names-with-marks-two-mark-report": data_input(F_ROUTE, xy, marked_names(nm), small, two_marks,
                                                       one_jump + F(5) + b" " + F(6) + ESC + route),
        "report-of-marks-only": data_input(F_DEFAULT, xy, nm, small, b"\x1a" * 300, route),
        # The reasons for a missing data file, then the fatal line of a
        # report that cannot be made.
        "file-missing-report-folder-missing": data_input(F_NO_FOLDER | NO_COORDINATES, xy, nm, small),
    }
    for name, content in data_seeds.items():
        write(data_dir, name, content)
    print("wrote %d key seeds to %s and %d data-file seeds to %s"
          % (len(KEY_SEEDS), keys_dir, len(data_seeds), data_dir))


if __name__ == "__main__":
    main()
