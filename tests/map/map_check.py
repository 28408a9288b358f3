#!/usr/bin/env python3
"""catsclaw-map on a game folder made here: the SVG parses, every planet has
a mark with its id and name as <title>, the reported routes are drawn at
their coordinates, and rendered to PNG the planets' pixels are marked.

    map_check.py BUILD_DIR

Exits with 77 (skipped) when rsvg-convert (librsvg2-bin) is missing.
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zlib

SVG = "{http://www.w3.org/2000/svg}"
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def write_universe(folder, planets):
    with open(os.path.join(folder, "xyplan.dat"), "wb") as f:
        for x, y, _ in planets:
            f.write(struct.pack("<hhh", x, y, 0))
    with open(os.path.join(folder, "planet.nm"), "wb") as f:
        for _, _, name in planets:
            f.write(name.ljust(20, b" ")[:20])


def png_pixels(path):
    """Width, height and rows of (r, g, b, a) of an 8-bit RGBA or RGB PNG."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    at, chunks, header = 8, [], None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    assert depth == 8 and colour in (2, 6) and interlace == 0, header
    bpp = 4 if colour == 6 else 3
    raw = zlib.decompress(b"".join(chunks))
    stride = width * bpp
    rows, previous = [], bytearray(stride)
    for r in range(height):
        kind = raw[r * (stride + 1)]
        line = bytearray(raw[r * (stride + 1) + 1:(r + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = previous[i]
            c = previous[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[i:i + bpp]) for i in range(0, stride, bpp)])
        previous = line
    return width, height, rows


def main():
    build = sys.argv[1]
    if shutil.which("rsvg-convert") is None:
        print("rsvg-convert is not installed (librsvg2-bin): skipped")
        return 77
    work = tempfile.mkdtemp()
    try:
        return run(build, work)
    finally:
        shutil.rmtree(work)


def program(build, name):
    """The built program, or on a cross build its launcher through the emulator."""
    launcher = os.path.join(build, "emulated", name)
    return launcher if os.path.exists(launcher) else os.path.join(build, name)


def run(build, work):
    # 500 planets on a lattice away from the routes, planet 1 at the start of
    # the route, names with bytes XML must escape and code page 437 glyphs.
    planets = []
    for k in range(1, 501):
        planets.append((1000 + 80 * ((k - 1) % 25), 1000 + 80 * ((k - 1) // 25),
                        b"Lattice %d" % k))
    planets[0] = (1001, 1001, b"Start <&> \"Q\" 'A'")
    planets[1] = (1013, 1351, b"Reach \x01\x82 end")    # one exact jump from planet 1
    planets[2] = (1040, 1040, b"\x00\x00Nul")           # occupied by none
    write_universe(work, planets)
    subprocess.run([program(build, "catsclaw-table"), os.path.join(work, "catsclaw.dat")],
                   check=True)
    # The main route (1000,1000) -> (1900,1700), then F5 from planet 1 to
    # planet 2 (its course is a main route too).
    keys = b"1000100019001700" + b"1001100110131351\0? "
    subprocess.run([program(build, "catsclaw"), "-f"], cwd=work, input=keys,
                   stdout=subprocess.DEVNULL, check=True)
    with open(os.path.join(work, "Catsclaw.txt"), "ab") as f:
        f.write(b"a line the map does not know\r\n*Position: (1;2) broken\r\n")
    run = subprocess.run([program(build, "catsclaw-map")], cwd=work, capture_output=True)
    check(run.returncode == 0, "catsclaw-map status %d: %s" % (run.returncode, run.stderr))
    check(b"2 lines not understood" in run.stderr, "stderr: %r" % run.stderr)
    svg_path = os.path.join(work, "catsclaw-map.svg")
    root = ET.parse(svg_path).getroot()
    check(root.tag == SVG + "svg", "root is %s" % root.tag)
    text = open(svg_path, encoding="utf-8").read()
    check("href" not in text and "<image" not in text, "the SVG refers to something outside")

    # A mark with a title per planet, in id order.
    marks = [c for c in root.iter(SVG + "circle") if c.get("class") == "planet"]
    check(len(marks) == 500, "%d planet marks" % len(marks))
    titles = [m.find(SVG + "title").text for m in marks]
    check(titles[0] == "1 Start <&> \"Q\" 'A'", "title 1: %r" % titles[0])
    check(titles[1] == "2 Reach \u263a\u00e9 end", "title 2: %r" % titles[1])
    check(titles[2] == "3   Nul", "title 3: %r" % titles[2])
    check(titles[499] == "500 Lattice 500", "title 500: %r" % titles[499])

    # Game coordinates to pixels, from the labelled grid lines alone.
    gx = {int(l.get("data-x")): float(l.get("x1")) for l in root.iter(SVG + "line")
          if l.get("class") == "grid-x"}
    gy = {int(l.get("data-y")): float(l.get("y1")) for l in root.iter(SVG + "line")
          if l.get("class") == "grid-y"}
    (x0, x1), (y0, y1) = (min(gx), max(gx)), (min(gy), max(gy))

    def pixel(x, y):
        return (gx[x0] + (x - x0) * (gx[x1] - gx[x0]) / (x1 - x0),
                gy[y0] + (y - y0) * (gy[y1] - gy[y0]) / (y1 - y0))

    check(gy[y1] < gy[y0], "Y does not grow upwards")
    for m, (x, y, _) in zip(marks, planets):
        px, py = pixel(x, y)
        if abs(float(m.get("cx")) - px) > 0.2 or abs(float(m.get("cy")) - py) > 0.2:
            check(False, "planet %s at (%s, %s), expected (%.1f, %.1f)" %
                  (m.get("data-id"), m.get("cx"), m.get("cy"), px, py))
            break

    def lines(cls, within=root):
        return [l for l in within.iter(SVG + "line") if l.get("class") == cls]

    entries = [g for g in root.iter(SVG + "g") if g.get("class") == "entry main-route"]
    check(len(entries) == 2, "%d main routes" % len(entries))
    first = entries[0]

    def drawn(line, a, b):
        (ax, ay), (bx, by) = pixel(*a), pixel(*b)
        return all(abs(float(line.get(k)) - v) < 0.2
                   for k, v in (("x1", ax), ("y1", ay), ("x2", bx), ("y2", by)))

    # The main route's three jumps and its approach to jump point 1.
    route = [(1076, 1059), (1350, 1272), (1625, 1486), (1900, 1700)]
    jumps = lines("main-jump", first)
    check(len(jumps) == 3, "%d main jumps" % len(jumps))
    for i, line in enumerate(jumps[:3]):
        check(drawn(line, route[i], route[i + 1]), "jump %d drawn at %s" % (i + 1, line.attrib))
    approach = lines("main-approach", first)
    check(len(approach) == 1 and drawn(approach[0], (1000, 1000), route[0]), "approach line")
    waypoints = [p.get("data-at") for p in first.iter(SVG + "path") if p.get("class") == "main-waypoint"]
    check(waypoints == ["1094,1073", "1427,1332", "1702,1546"], "waypoints %s" % waypoints)
    # F5: the destination entry and planet 2 reached from planet 1.
    exact = lines("exact-jump-line")
    check(len(exact) == 1 and drawn(exact[0], (1001, 1001), (1013, 1351)), "exact jump")
    reach = lines("reachable-line")
    check(len(reach) == 1 and drawn(reach[0], (1001, 1001), (1013, 1351)), "reachable line")
    crosses = [p.get("data-at") for p in root.iter(SVG + "path") if p.get("class") == "exact-waypoint"]
    check(crosses == ["1002,1029"], "exact jump waypoint %s" % crosses)

    # Rendered, the planets are marked and an empty spot is not.
    png = os.path.join(work, "map.png")
    subprocess.run(["rsvg-convert", "-o", png, svg_path], check=True)
    width, height, rows = png_pixels(png)
    check(root.get("width") is None and root.get("height") is None,
          "the SVG has a fixed size: it would not scale to its window")
    check(abs(width - float(root.get("viewBox").split()[2])) < 1, "PNG width %d" % width)
    background = rows[3][3][:3]

    def marked(x, y):
        px, py = pixel(x, y)
        return rows[int(round(py))][int(round(px))][:3] != background

    for k in (1, 2, 3, 250, 500):
        x, y, _ = planets[k - 1]
        check(marked(x, y), "planet %d at (%d, %d) is not marked in the PNG" % (k, x, y))
    check(not marked(1020, 1520), "an empty spot is marked in the PNG")

    for f in failures:
        print("FAILED:", f)
    if not failures:
        print("catsclaw-map: %d planet titles, routes and PNG pixels as expected" % len(marks))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
