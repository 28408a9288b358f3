// The player's own files: tried by the program's own start-up checks, and
// kept in the browser's storage once taken; back to the demo universe.
"use strict";
const state = require("./state");
const storage = require("./storage");
const screen = require("./screen");
const runs = require("./runs");

function showUniverseName() {
  screen.$("universe-name").textContent = state.ownUniverse ? "Your universe" : "The demo universe";
}

function load() {
  const files = {};
  for (const name of runs.GameFiles) files[name] = storage.read(storage.Keys.universe + name);
  if (runs.GameFiles.every((name) => files[name])) state.ownUniverse = files;
}

async function open(list) {
  if (state.loading || list.length === 0) return;
  const chosen = {}, strangers = [];
  for (const file of list) {
    const name = runs.GameFiles.find((n) => n === file.name.toLowerCase());
    if (name) chosen[name] = file;
    else strangers.push(file.name);
  }
  if (strangers.length) {
    screen.say(`${strangers.join(", ")}: not a planet or table file of the game ` +
               "(xyplan.dat, planet.nm, catsclaw.dat). Nothing was changed.", true);
    return;
  }
  state.loading = true;
  screen.say("Loading " + Object.keys(chosen).join(", ") + "…");
  const candidate = Object.assign({}, state.ownUniverse || state.demoUniverse);
  try {
    for (const name of Object.keys(chosen))
      candidate[name] = new Uint8Array(await chosen[name].arrayBuffer());
  } catch (e) {
    state.loading = false;
    screen.say("The files could not be read: " + e + ". Nothing was changed.", true);
    return;
  }
  // The program's own start-up checks decide.
  const before = state.ownUniverse;
  const refuse = (lines) => {
    state.loading = false;
    screen.say("Your files were not taken:\n" + lines.join("\n") +
               "\nThe universe in use stays as it was.", true);
    runs.start(before);
  };
  runs.start(candidate, {
    started: (run) => {
      const tableProblem = run.module.UTF8ToString(run.module._catsclaw_table_size_problem());
      if (tableProblem) {
        refuse([`catsclaw.dat is not a jump-vector table of the right size: ${tableProblem}.`]);
        return;
      }
      state.loading = false;
      state.ownUniverse = candidate;
      showUniverseName();
      try {
        for (const name of runs.GameFiles) storage.write(storage.Keys.universe + name, candidate[name]);
        screen.say("Your universe is in use and kept in this browser.");
      } catch (e) {
        screen.say("Your universe is in use, but the browser's storage cannot keep it: " +
                   "open the files again after a reload.", true);
      }
      screen.focus();
    },
    failed: (run, status) => {
      refuse(run.errors.length ? run.errors : [`the program ended with status ${status}`]);
    },
  });
}

function useDemo() {
  state.ownUniverse = null;
  for (const name of runs.GameFiles) storage.remove(storage.Keys.universe + name);
  showUniverseName();
  screen.say("The demo universe is in use.");
  runs.start(null);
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
    if (state.loading) return;
    useDemo();
    screen.focus();
  });
}

Object.assign(exports, { load, showUniverseName, wire });
