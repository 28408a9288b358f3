// Keys: the browser's key events and the on-screen buttons turned into the
// program's key codes.
"use strict";
const state = require("./state");
const screen = require("./screen");
const runs = require("./runs");

const Named = {
  Enter: [13], Tab: [9], Backspace: [8], Escape: [27],
  ArrowUp: [0, 72], ArrowDown: [0, 80], ArrowLeft: [0, 75], ArrowRight: [0, 77],
  PageUp: [0, 73], PageDown: [0, 81], Home: [0, 71], End: [0, 79],
  Insert: [0, 82], Delete: [0, 83],
};
for (let n = 1; n <= 10; ++n) Named["F" + n] = [0, 58 + n];
const WithCtrl = { ArrowUp: [0, 141], End: [0, 117] };

// The codes of a key event, or null for a key that stays the browser's.
function codesOf(event) {
  if (event.ctrlKey && !event.altKey && !event.metaKey && WithCtrl[event.key])
    return WithCtrl[event.key];
  // Other keys with Ctrl, Alt or Meta stay the browser's (copy, paste, tabs).
  if (event.ctrlKey || event.altKey || event.metaKey) return null;
  if (Named[event.key]) return Named[event.key];
  if ([...event.key].length !== 1) return null;  // Shift, CapsLock, F11, ...
  const code = event.key.codePointAt(0);
  if (code < 128) return [code];
  return [state.toCp437 && state.toCp437.has(event.key) ? state.toCp437.get(event.key) : 63];  // "?"
}

function wire() {
  const view = screen.$("screen");
  view.addEventListener("keydown", (event) => {
    const codes = codesOf(event);
    if (!codes) return;
    // F1 help, F5 reload, F10 menu, Tab focus, Backspace back: ours here.
    event.preventDefault();
    runs.send(codes);
  });
  view.addEventListener("click", () => {
    const run = state.run;
    if (run && run.finished && !state.loading && window.getSelection().isCollapsed) runs.send([]);
  });

  // The digit buttons where the screen can be touched (from the first touch).
  if (navigator.maxTouchPoints > 0) document.body.classList.add("touch");
  window.addEventListener("touchstart", () => document.body.classList.add("touch"),
                          { once: true, passive: true });

  for (const button of document.querySelectorAll("#keys button, #touch-keys button")) {
    // The screen keeps the focus, so the next typed key goes on.
    button.addEventListener("mousedown", (event) => event.preventDefault());
    button.addEventListener("click", () => {
      const key = button.dataset.key;
      runs.send(Named[key] || [key.charCodeAt(0)]);
      screen.focus();
    });
  }
}

Object.assign(exports, { codesOf, wire });
