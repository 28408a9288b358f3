// The page around the program: it draws the screen the program shows, hands
// it the keys, keeps the player's files and the report in the browser's
// storage and draws the route map of the results. Each concern is a module
// of this folder; every one of them keeps what changes in the one state
// object (state.js).
"use strict";
const state = require("./state");
const storage = require("./storage");
const screen = require("./screen");
const tools = require("./tools");
const runs = require("./runs");
const report = require("./report");
const files = require("./files");
const keys = require("./keys");
const map = require("./map");
const help = require("./help");

report.load();
keys.wire();
map.wire();
files.wire();
report.wire();
help.wire();
window.addEventListener("resize", () => {
  state.screen.fitted = false;
  screen.fit();
});

// The style sheet sizes the screen until its first picture is drawn (and
// fitted): a fit for all 80 columns now would move the page twice.
screen.focus();
// The screen first; the map, which may hold a long report, after it.
tools.make().then(() => {
  files.showUniverseName();
  files.startKept();
  report.tellUnreadable();
  setTimeout(map.redraw, 0);
}).catch((e) => screen.say("Cat's-Claw could not start: " + e, true));

// For the page's tests: what the page holds.
window.catsclawPage = {
  get run() { return state.run; },
  get report() { return report.bytes(); },
  get loading() { return state.loading; },
  get ended() { return !!state.run && state.run.finished; },
  get times() { return state.times; },
  // A new run on the universe in use, as after the program's end.
  restart() { if (!state.loading && state.facts) runs.start(state.ownUniverse); },
  // The program waits for a key and has taken every key sent; its results
  // are on the map.
  get idle() {
    const run = state.run;
    return !!run && !state.loading && !run.finished && !!run.waiter && run.keys.length === 0 &&
           state.waitingKeys.length === 0 && state.map.waiting.length === 0;
  },
  storage,
};
