// Keys: the browser's key events and the on-screen buttons turned into the
// program's key codes (the module's table, state.facts), and the focus:
// the screen keeps the keys, Shift+Tab (which no screen of the program
// reads) leads from it to the page's controls, and a click on nothing
// that takes keys leaves them with the screen.
"use strict";
const state = require("./state");
const screen = require("./screen");
const runs = require("./runs");

// The codes of a key event, or null for a key that stays the browser's.
function codesOf(event) {
  const { keys, ctrlKeys } = state.facts;
  if (event.ctrlKey && !event.altKey && !event.metaKey && !event.shiftKey && ctrlKeys[event.key])
    return ctrlKeys[event.key];
  // Other keys with Ctrl, Alt or Meta stay the browser's (copy, paste, tabs).
  if (event.ctrlKey || event.altKey || event.metaKey) return null;
  if (isShiftTab(event)) return null;  // out of the screen
  if (keys[event.key]) return keys[event.key];
  if ([...event.key].length !== 1) return null;  // Shift, CapsLock, F11, ...
  const code = event.key.codePointAt(0);
  if (code < 128) return [code];
  return [state.toCp437.has(event.key) ? state.toCp437.get(event.key) : "?".charCodeAt(0)];
}

// Shift+Tab (WebKitGTK names its key "Unidentified", its code Tab).
function isShiftTab(event) {
  return event.shiftKey && (event.key === "Tab" || event.code === "Tab") &&
         !event.ctrlKey && !event.altKey && !event.metaKey;
}

// The control Shift+Tab leads to: the key buttons' current one.
function firstControl() {
  return document.querySelector('#keys button[tabindex="0"]') || document.querySelector("#open-files");
}

// Whether a click on `target` should take the keys from the screen.
function takesKeys(target) {
  return !!(target.closest && target.closest("button, input, select, textarea, a[href], label, " +
                                              "summary, [contenteditable], #screen, #map"));
}

// A row of buttons is one stop of Tab; the arrow keys go along it.
function roveToolbar(toolbar) {
  const buttons = () => [...toolbar.querySelectorAll("button")].filter((b) => b.offsetParent !== null);
  const all = [...toolbar.querySelectorAll("button")];
  all.forEach((b, i) => b.setAttribute("tabindex", i === 0 ? "0" : "-1"));
  toolbar.addEventListener("keydown", (event) => {
    const list = buttons();
    const at = list.indexOf(document.activeElement);
    if (at < 0) return;
    // Enter and Space press the button here, where every browser sees
    // them (Firefox did not always make a click of Enter on them).
    if (event.key === "Enter" || event.key === " ") {
      event.preventDefault();
      list[at].click();
      return;
    }
    const to = { ArrowRight: at + 1, ArrowLeft: at - 1, Home: 0, End: list.length - 1 }[event.key];
    if (to === undefined) return;
    event.preventDefault();
    const next = list[(to + list.length) % list.length];
    for (const b of all) b.setAttribute("tabindex", b === next ? "0" : "-1");
    next.focus();
  });
}

function wire() {
  const view = screen.$("screen");
  view.addEventListener("keydown", (event) => {
    if (isShiftTab(event)) {
      event.preventDefault();
      firstControl().focus();
      return;
    }
    if (!state.facts) return;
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
  // Keys that reach no control (the focus on the page itself) are the
  // screen's too.
  window.addEventListener("keydown", (event) => {
    const at = document.activeElement;
    if (event.defaultPrevented || (at && at !== document.body && at !== document.documentElement)) return;
    if (!state.facts || !codesOf(event) || (event.key === "Tab")) return;
    screen.focus();
    view.dispatchEvent(new KeyboardEvent("keydown", event));
    event.preventDefault();
  });
  // A control used with a mouse or a finger leaves the keys with the
  // screen, so that typing goes on there.
  document.addEventListener("mousedown", (event) => {
    if (document.activeElement !== view || !event.target.closest) return;
    if (event.target.closest("button, label, input[type=checkbox]")) event.preventDefault();
  });
  document.addEventListener("click", (event) => {
    if (takesKeys(event.target) || !window.getSelection().isCollapsed) return;
    const at = document.activeElement;
    if (!at || at === document.body || at === document.documentElement || at === view) screen.focus();
  });

  // The digit buttons where the screen can be touched: at once where the
  // browser says so, else from the first touch, once the tap is over (the
  // buttons then move, and must not under a finger).
  if (navigator.maxTouchPoints > 0) document.body.classList.add("touch");
  window.addEventListener("touchstart", () => {
    if (!document.body.classList.contains("touch"))
      setTimeout(() => document.body.classList.add("touch"), 700);
  }, { once: true, passive: true });

  for (const toolbar of document.querySelectorAll("#keys, #touch-keys")) roveToolbar(toolbar);
  for (const button of document.querySelectorAll("#keys button, #touch-keys button")) {
    // A mouse or a finger leaves the focus where it is; the keyboard keeps
    // it on the button.
    button.addEventListener("mousedown", (event) => event.preventDefault());
    button.addEventListener("click", () => {
      const key = button.dataset.key;
      if (!state.facts) return;
      runs.send(state.facts.keys[key] || [key.charCodeAt(0)]);
    });
  }
}

Object.assign(exports, { codesOf, wire });
