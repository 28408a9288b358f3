// What the page holds that changes, in one object: every module reads and
// writes the page's state here and keeps none of its own.
"use strict";

module.exports = {
  // The player's own universe ({name: bytes} of the three game files), or
  // null for the demo universe built into the module; the demo's files,
  // read from the first instance.
  ownUniverse: null,
  demoUniverse: null,
  // What the module says of itself, learnt from the first instance: the
  // glyph of each code page 437 byte and back, the key codes, the game
  // files' names.
  glyphs: null,
  toCp437: null,
  // The report as it is kept, and whether results go into it.
  report: new Uint8Array(0),
  reporting: false,
  // Said again at the program's end while it holds.
  storageTrouble: "",
  // The run in progress (or ended, until the next starts).
  run: null,
  // The player's files are being tried.
  loading: false,
  // The map of a new run is still to be drawn.
  mapPending: false,
  // The module's code, compiled once for every run (a promise).
  compiling: null,
  // The screen font's glyph width, of its size.
  glyphWidth: 0.6,
  // When the screen was first shown and last shown, and a run last ended
  // (performance.now(): ms since the page was opened), for the benchmarks.
  times: { firstShownAt: null, shownAt: null, endedAt: null },
};
