// The screen: the program's 80x25 cells drawn as text in their colours,
// sized to the window, and the page's message line under it.
"use strict";
const state = require("./state");

const Columns = 80, Rows = 25;
const $ = (id) => document.getElementById(id);

function say(text, isError = false) {
  const view = $("message");
  view.textContent = text;
  view.classList.toggle("error", isError);
}

function escapeHtml(c) {
  return c === "&" ? "&amp;" : c === "<" ? "&lt;" : c === ">" ? "&gt;" : c;
}

// The glyph of each code page 437 byte, and the byte of each glyph above
// 127 (for typed characters), as the module draws them.
function learnGlyphs(module) {
  state.glyphs = [];
  state.toCp437 = new Map();
  for (let b = 0; b < 256; ++b) {
    const c = String.fromCodePoint(module._catsclaw_cp437_code_point(b));
    state.glyphs.push(c);
    if (b >= 128 && !state.toCp437.has(c)) state.toCp437.set(c, b);
  }
}

// cells: 4000 bytes, a code page 437 byte and a colour attribute per cell.
function draw(cells, column, row) {
  const glyphs = state.glyphs;
  let html = "";
  for (let r = 0; r < Rows; ++r) {
    let open = -1;
    for (let c = 0; c < Columns; ++c) {
      const at = (r * Columns + c) * 2;
      const attr = cells[at + 1];
      const isCursor = r === row && c === column;
      if (attr !== open || isCursor) {
        if (open !== -1) html += "</span>";  // the cursor's cell too
        html += `<span class="f${attr & 15} b${(attr >> 4) & 7}${isCursor ? " cursor" : ""}">`;
        open = isCursor ? -2 : attr;  // the cursor's cell stands alone
      }
      html += escapeHtml(glyphs[cells[at]]);
    }
    html += "</span>";
    if (r < Rows - 1) html += "\n";
  }
  $("screen").innerHTML = html;
}

// The screen's size: the largest font that fits the pane's width and the
// window's height (never below what a phone can still read).
function fit() {
  const screen = $("screen");
  const probe = document.createElement("span");
  probe.style.cssText = "position:absolute;visibility:hidden;white-space:pre;font-size:100px";
  probe.style.fontFamily = getComputedStyle(screen).fontFamily;
  probe.textContent = "═".repeat(10);
  document.body.appendChild(probe);
  if (probe.getBoundingClientRect().width > 0) state.glyphWidth = probe.getBoundingClientRect().width / 1000;
  probe.remove();
  const pane = $("console-pane");
  const byWidth = (pane.clientWidth - 4) / ((Columns + 1) * state.glyphWidth);
  const reserved = 11 * parseFloat(getComputedStyle(document.body).fontSize);
  const byHeight = (window.innerHeight - reserved) / ((Rows + 0.6) * 1.15);
  const size = Math.max(7, Math.min(byWidth, Math.max(byHeight, byWidth * 0.55)));
  screen.style.fontSize = size.toFixed(2) + "px";
}

function setEnded(ended) { $("screen").classList.toggle("ended", ended); }
function focus() { $("screen").focus(); }

Object.assign(exports, { Columns, Rows, $, say, learnGlyphs, draw, fit, setEnded, focus });
