// The player's own files: checked (their sizes by the module's rules, then
// the program's own start-up checks), and kept in the browser's storage
// once taken, the three in one key; back to the demo universe. A universe
// kept from an earlier visit is checked again the same way.
"use strict";
const state = require("./state");
const storage = require("./storage");
const screen = require("./screen");
const tools = require("./tools");
const runs = require("./runs");
const map = require("./map");

const Keys = storage.Keys;

function showUniverseName() {
  screen.$("universe-name").textContent = state.ownUniverse ? "Your universe" : "The demo universe";
}

// The universe kept in this browser, or null; one kept by an earlier page
// (a key a file) is moved into the one key.
function readStored() {
  const names = state.facts.gameFiles;
  const text = storage.readText(Keys.universe);
  if (text !== null) {
    try {
      const kept = JSON.parse(text);
      const files = {};
      for (const name of names) files[name] = storage.fromBase64(kept[name]);
      return files;
    } catch (e) {
      return { unreadable: true };
    }
  }
  const files = {};
  for (const name of names) {
    const one = storage.readText(Keys.universeFile + name);
    if (one === null) return null;
    try {
      files[name] = storage.fromBase64(one);
    } catch (e) {
      return { unreadable: true };
    }
  }
  if (keep(files)) for (const name of names) storage.remove(Keys.universeFile + name);
  return files;
}

// Stores the three files in one write: all of them or none.
function keep(files) {
  const kept = {};
  for (const name of state.facts.gameFiles) kept[name] = storage.toBase64(files[name]);
  try {
    storage.writeText(Keys.universe, JSON.stringify(kept));
    return true;
  } catch (e) {
    return false;
  }
}
function forget() {
  storage.remove(Keys.universe);
  for (const name of state.facts.gameFiles) storage.remove(Keys.universeFile + name);
}

// Tries `candidate`: checks, then a run on it. Taken, it becomes the
// universe in use; refused, the one before stays, with why.
function tryUniverse(candidate, { stored = false } = {}) {
  state.loading = true;
  const before = state.ownUniverse;
  const refuse = (lines) => {
    state.loading = false;
    if (stored) {
      forget();
      screen.say(`The universe kept in this browser was not taken: ${lines.join("; ")}. ` +
                 "The demo universe is in use; open your files again to use yours.", true);
    } else {
      screen.say(`${lines.join("; ")}: your files were not taken. ` +
                 `${before ? "Your universe" : "The demo universe"} stays in use.`, true);
    }
    state.ownUniverse = stored ? null : before;
    showUniverseName();
    runs.start(state.ownUniverse);
  };
  const problems = tools.universeProblems(candidate);
  if (problems.length) {
    refuse(problems);
    return;
  }
  runs.start(candidate, {
    started: () => {
      state.loading = false;
      const changed = state.ownUniverse !== candidate;
      state.ownUniverse = candidate;
      showUniverseName();
      if (changed) map.redraw();
      if (stored) return;
      if (keep(candidate)) screen.say("Your universe is in use and kept in this browser.");
      else screen.say("Your universe is in use, but the browser's storage cannot keep it: " +
                      "open the files again after a reload.", true);
    },
    failed: (run, status) => {
      refuse(run.errors.length ? ["the program stopped at its start: " + run.errors.join(" ")]
                               : [`the program stopped at its start (status ${status})`]);
    },
  });
}

async function open(list) {
  if (state.loading || list.length === 0) return;
  const names = state.facts.gameFiles;
  const chosen = {}, strangers = [];
  for (const file of list) {
    const name = names.find((n) => n === file.name.toLowerCase());
    if (name) chosen[name] = file;
    else strangers.push(file.name);
  }
  if (strangers.length) {
    screen.say(`${strangers.join(", ")}: not a file of a universe (${names.join(", ")}). ` +
               "Nothing was changed.", true);
    return;
  }
  state.loading = true;
  screen.say(`Loading ${Object.keys(chosen).join(", ")}\u2026 What you type meanwhile goes to ` +
             "Cat's-Claw once they are in.");
  const candidate = Object.assign({}, state.ownUniverse || state.demoUniverse);
  try {
    for (const name of Object.keys(chosen))
      candidate[name] = new Uint8Array(await chosen[name].arrayBuffer());
  } catch (e) {
    state.loading = false;
    screen.say(`The files could not be read (${e.message || e}). Nothing was changed.`, true);
    runs.sendWaitingKeys();
    return;
  }
  tryUniverse(candidate);
}

// At the start: the kept universe, checked again, or the demo universe.
function startKept() {
  const kept = readStored();
  if (kept && kept.unreadable) {
    forget();
    screen.say("The universe kept in this browser could not be read. The demo universe is in use; " +
               "open your files again to use yours.", true);
  } else if (kept) {
    tryUniverse(kept, { stored: true });
    return;
  }
  runs.start(null);
}

function useDemo() {
  const changed = state.ownUniverse !== null;
  state.ownUniverse = null;
  forget();
  showUniverseName();
  screen.say("The demo universe is in use.");
  runs.start(null);
  if (changed) map.redraw();
}

function wire() {
  const $ = screen.$;
  const input = $("file-input");
  $("open-files").addEventListener("click", () => {
    if (state.loading) return;
    input.value = "";
    input.click();
  });
  input.addEventListener("change", () => open([...input.files]));
  $("demo-universe").addEventListener("click", () => {
    if (!state.loading) useDemo();
  });
}

Object.assign(exports, { showUniverseName, startKept, wire });
