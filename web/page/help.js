// The page's own help: a short panel shown at the first visit and behind
// the "?" button, and the palette switch.
"use strict";
const storage = require("./storage");
const screen = require("./screen");

function showPanel(open) {
  const panel = screen.$("welcome"), button = screen.$("help-button");
  panel.hidden = !open;
  button.setAttribute("aria-expanded", String(open));
}

function wire() {
  const $ = screen.$;
  showPanel(!storage.readFlag(storage.Keys.welcomed));
  $("help-button").addEventListener("click", () => showPanel($("welcome").hidden));
  $("welcome-close").addEventListener("click", () => {
    showPanel(false);
    storage.writeFlag(storage.Keys.welcomed, true);
    screen.focus();
  });

  // The palette: the player's choice, else what the system asks for.
  const contrastSwitch = $("high-contrast");
  const asked = storage.readText(storage.Keys.palette);
  const more = window.matchMedia && window.matchMedia("(prefers-contrast: more)").matches;
  const palette = asked || (more ? "high-contrast" : "dos");
  contrastSwitch.checked = palette === "high-contrast";
  screen.setPalette(palette);
  contrastSwitch.addEventListener("change", () => {
    const chosen = contrastSwitch.checked ? "high-contrast" : "dos";
    try { storage.writeText(storage.Keys.palette, chosen); } catch (e) { /* this visit only */ }
    screen.setPalette(chosen);
  });
}

Object.assign(exports, { wire });
