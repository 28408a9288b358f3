// Runs of the program: each is one instance of its module on the web
// backend, in a folder /game of the instance's own file system that holds
// the universe and the results (the program always runs with -f: the page
// decides what it keeps). The page hands it the keys and draws what it
// shows.
"use strict";
const state = require("./state");
const screen = require("./screen");
const tools = require("./tools");
const report = require("./report");

// Starts the program on `universe` (null: the demo universe). `started`
// is called at its first key wait, `failed` when it ends before one: its
// start-up checks did not pass.
function start(universe, { started = () => {}, failed = null } = {}) {
  if (state.run) state.run.dropped = true;
  const resultsFile = "/game/" + state.facts.reportName;
  const run = {
    keys: [], waiter: null, inField: false, started: false, finished: false, dropped: false,
    errors: [], module: null, resultsRead: 0,
    show(cells, column, row, inField) {
      if (this.dropped) return;
      state.times.shownAt = performance.now();
      if (state.times.firstShownAt === null) state.times.firstShownAt = state.times.shownAt;
      this.inField = inField;
      screen.draw(cells, column, row);
    },
    nextCode() {
      if (!this.dropped && !this.started) {
        this.started = true;
        screen.forgetChanges();
        started(this);
        if (!state.loading && state.run === this) sendWaitingKeys();
      }
      // A run the page has left waits for good.
      if (this.dropped) return new Promise(() => {});
      takeResults(this);
      if (this.keys.length) return Promise.resolve(this.keys.shift());
      state.times.restAt = performance.now();
      screen.announceSoon();
      return new Promise((resolve) => { this.waiter = resolve; });
    },
    ended(status) {
      this.finished = true;
      state.times.endedAt = performance.now();
      if (this.dropped) return;
      takeResults(this);
      if (!this.started && failed) {
        failed(this, status);
        return;
      }
      screen.setEnded(true);
      const why = [...this.errors, state.storageTrouble].filter((line) => line).join("\n");
      screen.say((why ? why + "\n" : "") +
                 "Cat's-Claw has ended. Press a key or click the screen to start it again.",
                 why !== "");
    },
  };
  // The results the program appended since the last look: only its file's
  // new end is read.
  function takeResults(from) {
    if (!from.module) return;
    const fs = from.module.FS;
    let size;
    try {
      size = fs.stat(resultsFile).size;
    } catch (e) {
      return;
    }
    if (size <= from.resultsRead) return;
    const added = new Uint8Array(size - from.resultsRead);
    const stream = fs.open(resultsFile, "r");
    try {
      fs.read(stream, added, 0, added.length, from.resultsRead);
    } finally {
      fs.close(stream);
    }
    from.resultsRead = size;
    report.add(added);
  }
  state.run = run;
  screen.setEnded(false);
  const options = {
    catsclawPage: run,
    arguments: ["-f"],
    print: () => {},
    printErr: (line) => run.errors.push(line),
    // After the module's own files (the demo universe in /demo), before main.
    onRuntimeInitialized() {
      const fs = options.FS;
      run.module = options;
      const files = universe || state.demoUniverse;
      fs.mkdir("/game");
      for (const name of state.facts.gameFiles) fs.writeFile("/game/" + name, files[name]);
      fs.chdir("/game");
    },
  };
  const cannotStart = (e) => screen.say("Cat's-Claw could not start: " + e, true);
  tools.instance(options, cannotStart).catch(cannotStart);
  return run;
}

// Hands codes to the program; a key after the end starts a new run. While
// the player's files load, they wait for the run on them.
function send(codes) {
  const run = state.run;
  if (state.loading || !run) {
    state.waitingKeys.push(...codes);
    return;
  }
  if (run.finished) {
    screen.say("");
    start(state.ownUniverse);
    return;
  }
  run.keys.push(...codes);
  if (run.waiter) {
    const waiter = run.waiter;
    run.waiter = null;
    waiter(run.keys.shift());
  }
}

// The keys that waited, to the run now in progress.
function sendWaitingKeys() {
  const codes = state.waitingKeys;
  state.waitingKeys = [];
  if (codes.length) send(codes);
}

Object.assign(exports, { start, send, sendWaitingKeys });
