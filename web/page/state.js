// What the page holds that changes, in one object: every module reads and
// writes the page's state here and keeps none of its own.
"use strict";

module.exports = {
  // The instance of the module that never runs the program: the page asks
  // it for the key codes, the glyphs, the checks of a universe and the
  // route map. Null until it is made.
  tools: null,
  // What the module says of itself (catsclaw_page_facts): the game files'
  // names, the report's name, the key codes.
  facts: null,
  // The glyph of each code page 437 byte, and the byte of each glyph above
  // 127 (for typed characters).
  glyphs: null,
  toCp437: null,

  // The player's own universe ({name: bytes} of the three game files), or
  // null for the demo universe built into the module; the demo's files.
  ownUniverse: null,
  demoUniverse: null,

  // The report as it is stored: its pieces in the order of their storage
  // keys ({key, bytes}), then what the storage could not take (bytes,
  // this tab's, kept while the page is open); whether it is to be read
  // again after another tab's changes.
  report: { pieces: [], unsaved: [], rereading: false },
  // Stored reports that could not be read, set aside ({key, text}).
  unreadable: [],
  // Whether results go into the stored report.
  reporting: false,
  // This tab's name in the report pieces' keys, and its pieces so far.
  tab: "",
  pieceCount: 0,
  // Said again at the program's end while it holds.
  storageTrouble: "",

  // The route map: the report text it draws (the stored report when the
  // page was opened, then every result seen since), the results not yet
  // drawn, its frame, planets and view, and the planet pointed at.
  map: { texts: [], waiting: [], frame: null, planets: [], view: null, pointed: 0, drawn: false },

  // The run in progress (or ended, until the next starts).
  run: null,
  // The player's files are being tried; keys typed meanwhile wait here.
  loading: false,
  waitingKeys: [],
  // The module's code, compiled once for every run (a promise).
  compiling: null,

  // The screen: the font's glyph width (of its size), the part of the grid
  // that holds the picture (every cell drawn this visit) and whether only
  // that part is shown, the rows' text last shown, the cursor's row and the
  // rows that changed since the last announcement, the palette (and
  // whether the high-contrast one's rules are in the style sheet).
  screen: { glyphWidth: 0.6, columns: 0, rows: 0, cropped: false, fitted: false, shown: null,
            changed: new Set(), cursorRow: -1, announceTimer: 0, palette: "dos",
            highContrastRules: false },

  // When the screen was first shown and last shown, the program last came
  // to rest at a key wait, results were last added to the map, and a run
  // last ended (performance.now(): ms since the page was opened), and how
  // long the last whole map took to make and to show (ms), for the
  // benchmarks.
  times: { firstShownAt: null, shownAt: null, restAt: null, mapAddedAt: null, endedAt: null,
           mapDrawn: null, mapShown: null },
};
