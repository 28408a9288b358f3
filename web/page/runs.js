// Runs of the program: each is one instance of its module (CatsClawModule)
// on the web backend, in a folder /game of the instance's own file system
// that holds the universe and the report. The page hands it the keys and
// draws what it shows.
"use strict";
const state = require("./state");
const storage = require("./storage");
const screen = require("./screen");
const report = require("./report");
const map = require("./map");

const GameFiles = ["xyplan.dat", "planet.nm", "catsclaw.dat"];
const ReportName = "Catsclaw.txt";

// Starts the program on `universe` (null: the demo universe). `started`
// is called at its first key wait, `failed` when it ends before one: its
// start-up checks (files, report) did not pass.
function start(universe, { started = () => {}, failed = null } = {}) {
  if (state.run) state.run.dropped = true;
  const run = {
    keys: [], waiter: null, inField: false, started: false, finished: false, dropped: false,
    reporting: state.reporting, errors: [], module: null,
    show(cells, column, row, inField) {
      if (this.dropped) return;
      state.times.shownAt = performance.now();
      if (state.times.firstShownAt === null) state.times.firstShownAt = state.times.shownAt;
      this.inField = inField;
      if (!state.glyphs) screen.learnGlyphs(this.module);
      screen.draw(cells, column, row);
    },
    nextCode() {
      if (!this.dropped && !this.started) {
        this.started = true;
        started(this);
      }
      // A run the page has left waits for good.
      if (this.dropped) return new Promise(() => {});
      report.takeResults(this);
      if (this.keys.length) return Promise.resolve(this.keys.shift());
      return new Promise((resolve) => { this.waiter = resolve; });
    },
    ended(status) {
      this.finished = true;
      state.times.endedAt = performance.now();
      if (this.dropped) return;
      report.takeResults(this);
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
  state.run = run;
  screen.setEnded(false);
  const options = {
    catsclawPage: run,
    arguments: state.reporting ? ["-f"] : [],
    print: () => {},
    printErr: (line) => run.errors.push(line),
    // After the module's own files (the demo universe in /demo), before main.
    onRuntimeInitialized() {
      const fs = options.FS;
      run.module = options;
      if (!state.demoUniverse) {
        state.demoUniverse = {};
        for (const name of GameFiles) state.demoUniverse[name] = fs.readFile("/demo/" + name);
      }
      const files = universe || state.demoUniverse;
      fs.mkdir("/game");
      fs.mkdir("/page");
      for (const name of GameFiles) fs.writeFile("/game/" + name, files[name]);
      if (state.reporting) fs.writeFile("/game/" + ReportName, state.report);
      fs.chdir("/game");
      map.draw(run);
    },
  };
  const cannotStart = (e) => screen.say("Cat's-Claw could not start: " + e, true);
  options.instantiateWasm = (imports, receive) => {
    compiledWasm()
      .then((compiled) => WebAssembly.instantiate(compiled, imports))
      .then((instance) => receive(instance))
      .catch(cannotStart);
    return {};
  };
  CatsClawModule(options).catch(cannotStart);
  return run;
}

// The module's code, compiled once for every run: as it streams in where
// it is a file of the site's, else inflated from the page.
function compiledWasm() {
  if (!state.compiling && typeof CatsClawWasmUrl === "string") {
    state.compiling = WebAssembly.compileStreaming(fetch(CatsClawWasmUrl)).catch(() =>
      // A host that does not say application/wasm: compiled once it is in.
      fetch(CatsClawWasmUrl).then((response) => {
        if (!response.ok) throw new Error(`${CatsClawWasmUrl}: ${response.status} ${response.statusText}`);
        return response.arrayBuffer();
      }).then((bytes) => WebAssembly.compile(bytes)));
  }
  if (!state.compiling) {
    const gzip = storage.fromBase64(CatsClawWasmGzip);
    const inflated = new Blob([gzip]).stream().pipeThrough(new DecompressionStream("gzip"));
    state.compiling = new Response(inflated).arrayBuffer().then((bytes) => WebAssembly.compile(bytes));
  }
  return state.compiling;
}

// Hands codes to the program; a key after the end starts a new run.
function send(codes) {
  if (state.loading) {
    screen.say("Your files are being loaded; keys wait until then.");
    return;
  }
  const run = state.run;
  if (!run || run.finished) {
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

// The report's file in the run's folder, when the run writes one.
function writeReportFile(run, bytes) {
  if (run && run.module && run.reporting && !run.finished)
    run.module.FS.writeFile("/game/" + ReportName, bytes);
}
function readReportFile(run) {
  try {
    return run.module.FS.readFile("/game/" + ReportName);
  } catch (e) {
    return null;
  }
}

Object.assign(exports, { GameFiles, ReportName, start, send, writeReportFile, readReportFile });
