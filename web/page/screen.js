// The screen: the program's 80x25 cells drawn as text in their colours,
// sized to the window, what changed told to a screen reader in words, and
// the page's message line under it.
"use strict";
const state = require("./state");

const Columns = 80, Rows = 25;
const $ = (id) => document.getElementById(id);
// The largest font the screen is drawn in (CSS px).
const LargestFont = 26;

function say(text, isError = false, action = null) {
  const view = $("message");
  view.textContent = text;
  view.classList.toggle("error", isError);
  if (action) {
    const button = document.createElement("button");
    button.type = "button";
    button.textContent = action.label;
    button.addEventListener("click", (event) => {
      button.remove();
      action.run(event);
    });
    view.append(" ", button);
  }
}

function escapeHtml(c) {
  return c === "&" ? "&amp;" : c === "<" ? "&lt;" : c === ">" ? "&gt;" : c;
}

// The frame's lines and blocks, which a screen reader should not read out.
function isFrameGlyph(c) {
  const code = c.codePointAt(0);
  return code >= 0x2500 && code <= 0x259f;
}

function isBlank(cells, at) {
  const b = cells[at];
  return (b === 32 || b === 0 || b === 255) && (cells[at + 1] & 0x70) === 0;
}

// The part of the grid that holds the picture: every cell drawn on this
// visit, so that it never shrinks under the player's eyes.
function growShownPart(cells) {
  const s = state.screen;
  let columns = s.columns, rows = s.rows;
  for (let r = 0; r < Rows; ++r)
    for (let c = columns; c < Columns; ++c)
      if (!isBlank(cells, (r * Columns + c) * 2)) {
        columns = c + 1;
        if (r + 1 > rows) rows = r + 1;
      }
  for (let r = rows; r < Rows; ++r)
    for (let c = 0; c < columns; ++c)
      if (!isBlank(cells, (r * Columns + c) * 2)) rows = r + 1;
  const grew = columns !== s.columns || rows !== s.rows;
  s.columns = columns;
  s.rows = rows;
  return grew;
}

// The rows' text as a screen reader should hear it: no frame, no runs of
// blanks; blanks that part two items become a comma.
function rowWords(text) {
  return [...text].map((c) => (isFrameGlyph(c) ? " " : c)).join("")
    .replace(/([:=]) /g, " ").replace(/[:=]$/, "")
    .trim().split(/ {3,}/).map((part) => part.replace(/ +/g, " ")).join(", ");
}

function rowTexts(cells) {
  const rows = [];
  for (let r = 0; r < Rows; ++r) {
    let text = "";
    for (let c = 0; c < Columns; ++c) text += state.glyphs[cells[(r * Columns + c) * 2]];
    rows.push(text);
  }
  return rows;
}

// cells: 4000 bytes, a code page 437 byte and a colour attribute per cell.
function draw(cells, column, row) {
  const glyphs = state.glyphs;
  const s = state.screen;
  if (growShownPart(cells) || !s.fitted) fit();
  const all = s.columns === Columns || !s.cropped;
  const columns = all ? Columns : s.columns, rows = all ? Rows : s.rows;
  let html = "";
  for (let r = 0; r < rows; ++r) {
    let open = -1, hidden = false;
    for (let c = 0; c < columns; ++c) {
      const at = (r * Columns + c) * 2;
      const attr = cells[at + 1];
      const isCursor = r === row && c === column;
      const glyph = glyphs[cells[at]];
      const frame = isFrameGlyph(glyph);
      if (attr !== open || isCursor || frame !== hidden) {
        if (hidden) html += "</span>";
        if (open !== -1) html += "</span>";
        html += `<span class="f${attr & 15} b${(attr >> 4) & 7}${isCursor ? " cursor" : ""}">`;
        open = isCursor ? -2 : attr;  // the cursor's cell stands alone
        if (frame) html += '<span aria-hidden="true">';
        hidden = frame;
      }
      html += escapeHtml(glyph);
    }
    if (hidden) html += "</span>";
    html += "</span>";
    if (r < rows - 1) html += "\n";
  }
  $("screen").innerHTML = html;
  noteChanges(cells, row);
}

// Which rows changed since the last frame, less the ones the cursor was
// or is on (a digit typed into a field is no news).
function noteChanges(cells, cursorRow) {
  const s = state.screen;
  const now = rowTexts(cells);
  if (s.shown) {
    for (let r = 0; r < Rows; ++r)
      if (now[r] !== s.shown[r] && r !== cursorRow && r !== s.cursorRow) s.changed.add(r);
  }
  s.shown = now;
  s.cursorRow = cursorRow;
}

// At a key wait with no key left: the rows that changed, in words, into
// the live region (once the program rests a moment).
function announceSoon() {
  const s = state.screen;
  clearTimeout(s.announceTimer);
  if (!s.changed.size) return;
  s.announceTimer = setTimeout(announce, 150);
}
function announce() {
  const s = state.screen;
  if (!s.shown || !s.changed.size) return;
  const words = [...s.changed].sort((a, b) => a - b).map((r) => rowWords(s.shown[r]))
    .filter((text) => text).join(", ");
  s.changed.clear();
  if (words) $("announce").textContent = words;
}
// A run's first screen is no news.
function forgetChanges() {
  const s = state.screen;
  s.shown = null;
  s.changed.clear();
  s.cursorRow = -1;
}

// The screen's size: the part of the grid that holds the picture (the
// rest is shown once something is drawn there), in the largest font that
// fits the pane's width, up to a size that still leaves room for the rest
// of the page. The width alone decides, so that the browser's zoom, which
// narrows the page, makes the text larger.
function fit() {
  const screen = $("screen");
  const s = state.screen;
  const probe = document.createElement("span");
  probe.style.cssText = "position:absolute;visibility:hidden;white-space:pre;font-size:100px";
  probe.style.fontFamily = getComputedStyle(screen).fontFamily;
  // The widest of a frame's glyph and a letter (a browser may take either
  // from another font).
  document.body.appendChild(probe);
  let widest = 0;
  for (const glyph of ["═", "M", "8"]) {
    probe.textContent = glyph.repeat(10);
    widest = Math.max(widest, probe.getBoundingClientRect().width / 1000);
  }
  if (widest > 0) s.glyphWidth = widest;
  probe.remove();
  const width = $("console-pane").clientWidth - 4;
  // Most of a cell's width for the screen's padding (half a cell on a
  // phone) and the browsers' rounding.
  const byWidth = (columns) => width / ((columns + 0.8) * s.glyphWidth);
  s.cropped = s.columns > 0;
  const columns = s.cropped ? s.columns : Columns;
  const size = Math.min(byWidth(columns), LargestFont);
  screen.style.fontSize = size.toFixed(2) + "px";
  s.fitted = true;
}

// The palette: the program's DOS colours, or one in which every text cell
// has a contrast of at least 4.5:1.
const Dos = ["#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa", "#aa5500", "#aaaaaa",
             "#555555", "#5555ff", "#55ff55", "#55ffff", "#ff5555", "#ff55ff", "#ffff55", "#ffffff"];

function luminance(hex) {
  const channel = (i) => {
    const v = parseInt(hex.slice(i, i + 2), 16) / 255;
    return v <= 0.03928 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(1) + 0.7152 * channel(3) + 0.0722 * channel(5);
}
function contrast(a, b) {
  const [x, y] = [luminance(a), luminance(b)].sort((p, q) => q - p);
  return (x + 0.05) / (y + 0.05);
}
function mix(hex, toward, amount) {
  let out = "#";
  for (let i = 1; i < 7; i += 2) {
    const from = parseInt(hex.slice(i, i + 2), 16), to = parseInt(toward.slice(i, i + 2), 16);
    out += Math.round(from + (to - from) * amount).toString(16).padStart(2, "0");
  }
  return out;
}
// Each text colour on each background: moved toward white or black (the
// one it contrasts with more) until it reads at 4.5:1, keeping its hue.
function highContrastRules() {
  const rules = [];
  for (let b = 0; b < 8; ++b) {
    const back = Dos[b];
    const toward = contrast("#ffffff", back) >= contrast("#000000", back) ? "#ffffff" : "#000000";
    for (let f = 0; f < 16; ++f) {
      let colour = Dos[f];
      for (let step = 1; contrast(colour, back) < 4.6 && step <= 20; ++step)
        colour = mix(Dos[f], toward, step / 20);
      rules.push(`#screen.high-contrast .f${f}.b${b} { color: ${colour}; }`);
    }
  }
  return rules;
}

function setPalette(palette) {
  state.screen.palette = palette;
  const screen = $("screen");
  // Into the page's own style sheet (the page's policy allows no new one).
  if (palette === "high-contrast" && !state.screen.highContrastRules) {
    const sheet = [...document.styleSheets].find((s) => !s.href) || document.styleSheets[0];
    for (const rule of highContrastRules()) sheet.insertRule(rule, sheet.cssRules.length);
    state.screen.highContrastRules = true;
  }
  screen.classList.toggle("high-contrast", palette === "high-contrast");
}

function setEnded(ended) { $("screen").classList.toggle("ended", ended); }
function focus() { $("screen").focus({ preventScroll: true }); }

Object.assign(exports, { Columns, Rows, $, say, draw, fit, announceSoon, forgetChanges, setPalette,
                         setEnded, focus, contrast });
