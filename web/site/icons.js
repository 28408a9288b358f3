// The page's icons, drawn here: the main screen's double frame in yellow on
// its blue, round the three jumps of a route between four planets. Written
// as PNG (8-bit RGBA), at any size; "maskable" keeps the drawing inside the
// middle 80% that a launcher may crop to a circle.
"use strict";
const zlib = require("zlib");

const Blue = [0x00, 0x00, 0xaa], Yellow = [0xff, 0xff, 0x55], White = [0xff, 0xff, 0xff];
const Page = [0x10, 0x14, 0x1f];

const CrcTable = (() => {
  const table = new Uint32Array(256);
  for (let n = 0; n < 256; ++n) {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    table[n] = c >>> 0;
  }
  return table;
})();
function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = CrcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, body) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(body.length, 0);
  head.write(type, 4, "latin1");
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), body])), 0);
  return Buffer.concat([head, body, crc]);
}
function encodePng(width, height, rgba) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8;   // bits a channel
  header[9] = 6;   // RGBA
  const raw = Buffer.alloc(height * (width * 4 + 1));
  for (let y = 0; y < height; ++y)
    rgba.copy(raw, y * (width * 4 + 1) + 1, y * width * 4, (y + 1) * width * 4);
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
                        chunk("IHDR", header), chunk("IDAT", zlib.deflateSync(raw, { level: 9 })),
                        chunk("IEND", Buffer.alloc(0))]);
}

// The drawing in a unit square: what colour each point is, or null (the
// background).
function shapes(maskable) {
  // Within the middle 80% for a maskable icon, the whole square otherwise.
  const k = maskable ? 0.8 : 1, o = (1 - k) / 2;
  const at = (x, y) => [o + k * x, o + k * y];
  const frame = [];
  // The double frame: two rings of lines, as the screen's ╔═╗ ║ ╚═╝.
  for (const inset of [0.08, 0.13]) frame.push({ inset: o + k * inset, width: k * 0.024 });
  const planets = [at(0.30, 0.70), at(0.44, 0.42), at(0.62, 0.58), at(0.72, 0.30)];
  return { frame, planets, line: k * 0.03, dot: k * 0.055 };
}

function distanceToSegment(px, py, [ax, ay], [bx, by]) {
  const dx = bx - ax, dy = by - ay;
  const t = Math.max(0, Math.min(1, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)));
  return Math.hypot(px - ax - t * dx, py - ay - t * dy);
}

function colourAt(x, y, drawing) {
  for (let i = 0; i < drawing.planets.length; ++i) {
    const [cx, cy] = drawing.planets[i];
    if (Math.hypot(x - cx, y - cy) <= drawing.dot) return i === drawing.planets.length - 1 ? White : Yellow;
  }
  for (let i = 1; i < drawing.planets.length; ++i)
    if (distanceToSegment(x, y, drawing.planets[i - 1], drawing.planets[i]) <= drawing.line / 2) return Yellow;
  for (const { inset, width } of drawing.frame) {
    const inside = x >= inset && x <= 1 - inset && y >= inset && y <= 1 - inset;
    const onEdge = Math.min(x - inset, 1 - inset - x, y - inset, 1 - inset - y) <= width;
    if (inside && onEdge) return Yellow;
  }
  return null;
}

// An icon of size x size pixels, each the mean of 4x4 samples.
function drawIcon(size, { maskable = false } = {}) {
  const drawing = shapes(maskable);
  const rgba = Buffer.alloc(size * size * 4);
  const n = 4;
  for (let py = 0; py < size; ++py) {
    for (let px = 0; px < size; ++px) {
      const sum = [0, 0, 0];
      for (let sy = 0; sy < n; ++sy) {
        for (let sx = 0; sx < n; ++sx) {
          const c = colourAt((px + (sx + 0.5) / n) / size, (py + (sy + 0.5) / n) / size, drawing) || Blue;
          for (let i = 0; i < 3; ++i) sum[i] += c[i];
        }
      }
      const at = (py * size + px) * 4;
      for (let i = 0; i < 3; ++i) rgba[at + i] = Math.round(sum[i] / (n * n));
      rgba[at + 3] = 255;
    }
  }
  return encodePng(size, size, rgba);
}

module.exports = { drawIcon, encodePng, Page };

if (require.main === module) {
  const [size, out] = process.argv.slice(2);
  if (!out) {
    console.error("usage: node icons.js SIZE OUT.png");
    process.exit(2);
  }
  require("fs").writeFileSync(out, drawIcon(Number(size)));
}
