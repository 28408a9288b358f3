// The page around the program: it draws the screen the program shows, hands
// it the keys, keeps the player's files and the report in the browser's
// storage and draws the route map after every result that reaches the
// report. Each concern is a module of this folder; every one of them keeps
// what changes in the one state object (state.js).
"use strict";
const state = require("./state");
const screen = require("./screen");
const runs = require("./runs");
const report = require("./report");
const files = require("./files");
const keys = require("./keys");
const map = require("./map");

files.load();
report.load();
keys.wire();
map.wire();
files.wire();
report.wire();
window.addEventListener("resize", screen.fit);

files.showUniverseName();
screen.fit();
runs.start(state.ownUniverse);
screen.focus();

// For the page's tests: what the page holds.
window.catsclawPage = {
  get run() { return state.run; },
  get report() { return state.report; },
  get loading() { return state.loading; },
  get ended() { return !!state.run && state.run.finished; },
  get times() { return state.times; },
  // A new run on the universe in use, as after the program's end.
  restart() { if (!state.loading) runs.start(state.ownUniverse); },
  // The program waits for a key and has taken every key sent (and the
  // map of the run is drawn).
  get idle() {
    const run = state.run;
    return !!run && !state.loading && !state.mapPending && !run.finished && !!run.waiter &&
           run.keys.length === 0;
  },
};
