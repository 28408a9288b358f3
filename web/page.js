// The page around the program: each run of Cat's-Claw is one instance of
// its module (CatsClawModule) on the web backend, in a folder /game of the
// instance's own file system that holds the universe and the report. The
// page draws the screen the backend shows, hands it the keys, keeps the
// player's files and the report in the browser's storage and draws the
// route map after every result that reaches the report.
"use strict";
(() => {
  const Columns = 80, Rows = 25;
  const GameFiles = ["xyplan.dat", "planet.nm", "catsclaw.dat"];
  const ReportName = "Catsclaw.txt";
  const Stored = {
    universe: "catsclaw.universe.",  // + a game file's name
    report: "catsclaw.report",
    reporting: "catsclaw.reporting",
  };

  const $ = (id) => document.getElementById(id);
  const screenView = $("screen"), messageView = $("message"), mapView = $("map");
  const mapHint = $("map-hint"), mapHintText = mapHint.textContent;

  // ---- The browser's storage: bytes as base64 text.

  function toBase64(bytes) {
    let text = "";
    for (let i = 0; i < bytes.length; i += 0x8000)
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }
  function fromBase64(text) {
    const raw = atob(text);
    const bytes = new Uint8Array(raw.length);
    for (let i = 0; i < raw.length; ++i) bytes[i] = raw.charCodeAt(i);
    return bytes;
  }
  function readStored(key) {
    try {
      const text = localStorage.getItem(key);
      return text === null ? null : fromBase64(text);
    } catch (e) {
      return null;
    }
  }
  // Throws when the storage cannot take it (full, or not allowed).
  function writeStored(key, bytes) { localStorage.setItem(key, toBase64(bytes)); }
  function removeStored(key) {
    try { localStorage.removeItem(key); } catch (e) { /* nothing stored then */ }
  }
  function sameBytes(a, b) {
    if (a.length !== b.length) return false;
    for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
    return true;
  }

  // ---- What the page keeps

  // The player's own universe ({name: bytes} of the three files), or null
  // for the demo universe built into the module.
  let ownUniverse = null;
  {
    const files = {};
    for (const name of GameFiles) files[name] = readStored(Stored.universe + name);
    if (GameFiles.every((name) => files[name])) ownUniverse = files;
  }
  let demoUniverse = null;  // read from the first instance
  let report = readStored(Stored.report) || new Uint8Array(0);
  let reporting = false;
  try { reporting = localStorage.getItem(Stored.reporting) === "1"; } catch (e) { /* off */ }

  let run = null;        // the run in progress (or ended, until the next starts)
  // When the screen was first shown and last shown, and a run last ended
  // (performance.now(): ms since the page was opened), for the benchmarks.
  let firstShownAt = null, shownAt = null, endedAt = null;
  let loading = false;   // the player's files are being tried
  let glyphs = null;     // the character of each code page 437 byte
  let toCp437 = null;    // and back, for typed characters

  function say(text, isError = false) {
    messageView.textContent = text;
    messageView.classList.toggle("error", isError);
  }

  // ---- The screen

  function escapeHtml(c) {
    return c === "&" ? "&amp;" : c === "<" ? "&lt;" : c === ">" ? "&gt;" : c;
  }

  function learnGlyphs(module) {
    glyphs = [];
    toCp437 = new Map();
    for (let b = 0; b < 256; ++b) {
      const c = String.fromCodePoint(module._catsclaw_cp437_code_point(b));
      glyphs.push(c);
      if (b >= 128 && !toCp437.has(c)) toCp437.set(c, b);
    }
  }

  // cells: 4000 bytes, a code page 437 byte and a colour attribute per cell.
  function drawScreen(cells, column, row) {
    let html = "";
    for (let r = 0; r < Rows; ++r) {
      let open = -1;
      for (let c = 0; c < Columns; ++c) {
        const at = (r * Columns + c) * 2;
        const attr = cells[at + 1];
        const isCursor = r === row && c === column;
        if (attr !== open || isCursor) {
          if (open >= 0) html += "</span>";
          html += `<span class="f${attr & 15} b${(attr >> 4) & 7}${isCursor ? " cursor" : ""}">`;
          open = isCursor ? -2 : attr;  // the cursor's cell stands alone
        }
        html += escapeHtml(glyphs[cells[at]]);
      }
      html += "</span>";
      if (r < Rows - 1) html += "\n";
    }
    screenView.innerHTML = html;
  }

  // The screen's size: the largest font that fits the pane's width and the
  // window's height (never below what a phone can still read).
  let glyphWidth = 0.6;  // of the font size, measured once
  function fitScreen() {
    const probe = document.createElement("span");
    probe.style.cssText = "position:absolute;visibility:hidden;white-space:pre;font-size:100px";
    probe.style.fontFamily = getComputedStyle(screenView).fontFamily;
    probe.textContent = "═".repeat(10);
    document.body.appendChild(probe);
    if (probe.getBoundingClientRect().width > 0) glyphWidth = probe.getBoundingClientRect().width / 1000;
    probe.remove();
    const pane = $("console-pane");
    const byWidth = (pane.clientWidth - 4) / ((Columns + 1) * glyphWidth);
    const reserved = 11 * parseFloat(getComputedStyle(document.body).fontSize);
    const byHeight = (window.innerHeight - reserved) / ((Rows + 0.6) * 1.15);
    const size = Math.max(7, Math.min(byWidth, Math.max(byHeight, byWidth * 0.55)));
    screenView.style.fontSize = size.toFixed(2) + "px";
  }
  window.addEventListener("resize", fitScreen);

  // ---- Runs

  function currentUniverse() { return ownUniverse || demoUniverse; }

  // Starts the program on `universe` (null: the demo universe). `started`
  // is called at its first key wait, `failed` when it ends before one: its
  // start-up checks (files, report) did not pass.
  function startRun(universe, { started = () => {}, failed = null } = {}) {
    if (run) run.dropped = true;
    const page = {
      keys: [], waiter: null, inField: false, started: false, finished: false, dropped: false,
      reporting, errors: [], module: null,
      show(cells, column, row, inField) {
        if (this.dropped) return;
        shownAt = performance.now();
        if (firstShownAt === null) firstShownAt = shownAt;
        this.inField = inField;
        if (!glyphs) learnGlyphs(this.module);
        drawScreen(cells, column, row);
      },
      nextCode() {
        if (!this.dropped && !this.started) {
          this.started = true;
          started(this);
        }
        // A run the page has left waits for good.
        if (this.dropped) return new Promise(() => {});
        takeResults(this);
        if (this.keys.length) return Promise.resolve(this.keys.shift());
        return new Promise((resolve) => { this.waiter = resolve; });
      },
      ended(status) {
        this.finished = true;
        endedAt = performance.now();
        if (this.dropped) return;
        takeResults(this);
        if (!this.started && failed) {
          failed(this, status);
          return;
        }
        screenView.classList.add("ended");
        const why = [...this.errors, storageTrouble].filter((line) => line).join("\n");
        say((why ? why + "\n" : "") +
            "Cat's-Claw has ended. Press a key or click the screen to start it again.", why !== "");
      },
    };
    run = page;
    screenView.classList.remove("ended");
    const options = {
      catsclawPage: page,
      arguments: reporting ? ["-f"] : [],
      print: () => {},
      printErr: (line) => page.errors.push(line),
      // After the module's own files (the demo universe in /demo), before main.
      onRuntimeInitialized() {
        const fs = options.FS;
        page.module = options;
        if (!demoUniverse) {
          demoUniverse = {};
          for (const name of GameFiles) demoUniverse[name] = fs.readFile("/demo/" + name);
        }
        const files = universe || demoUniverse;
        fs.mkdir("/game");
        fs.mkdir("/page");
        for (const name of GameFiles) fs.writeFile("/game/" + name, files[name]);
        if (reporting) fs.writeFile("/game/" + ReportName, report);
        fs.chdir("/game");
        drawMap(page);
      },
    };
    options.instantiateWasm = (imports, receive) => {
      compiledWasm()
        .then((compiled) => WebAssembly.instantiate(compiled, imports))
        .then((instance) => receive(instance))
        .catch((e) => say("Cat's-Claw could not start: " + e, true));
      return {};
    };
    CatsClawModule(options).catch((e) => say("Cat's-Claw could not start: " + e, true));
    return page;
  }

  // The module's code, inflated and compiled once for every run.
  let compiling = null;
  function compiledWasm() {
    if (!compiling) {
      const gzip = fromBase64(CatsClawWasmGzip);
      const inflated = new Blob([gzip]).stream().pipeThrough(new DecompressionStream("gzip"));
      compiling = new Response(inflated).arrayBuffer().then((bytes) => WebAssembly.compile(bytes));
    }
    return compiling;
  }

  // Hands codes to the program; a key after the end starts a new run.
  function sendCodes(codes) {
    if (loading) {
      say("Your files are being loaded; keys wait until then.");
      return;
    }
    if (!run || run.finished) {
      say("");
      startRun(ownUniverse);
      return;
    }
    run.keys.push(...codes);
    if (run.waiter) {
      const waiter = run.waiter;
      run.waiter = null;
      waiter(run.keys.shift());
    }
  }

  // ---- The report and the map

  // After each result: a report that grew is kept and drawn.
  function takeResults(page) {
    if (!page.reporting || !page.module) return;
    let now;
    try {
      now = page.module.FS.readFile("/game/" + ReportName);
    } catch (e) {
      return;
    }
    if (sameBytes(now, report)) return;
    report = now;
    keepReport();
    drawMap(page);
  }

  // Said again at the program's end while it holds.
  let storageTrouble = "";
  function keepReport() {
    try {
      if (report.length) writeStored(Stored.report, report);
      else removeStored(Stored.report);
      storageTrouble = "";
    } catch (e) {
      storageTrouble = `The report (${report.length} bytes) no longer fits the browser's storage. ` +
                       "It stays complete while this page is open: download it to keep it.";
      say(storageTrouble, true);
    }
  }

  // Another tab of this page kept a report: both go on with that one, so
  // that neither writes over the other's entries.
  window.addEventListener("storage", (event) => {
    if (event.key !== Stored.report) return;
    const theirs = event.newValue === null ? new Uint8Array(0) : fromBase64(event.newValue);
    if (sameBytes(theirs, report)) return;
    report = theirs;
    if (run && run.module && run.reporting && !run.finished)
      run.module.FS.writeFile("/game/" + ReportName, report);
    if (run) drawMap(run);
    say("The report was changed in another tab of this page: this tab goes on with it.");
  });

  function drawMap(page) {
    const module = page.module;
    if (!module || page.dropped) return;
    module.FS.writeFile("/page/report.txt", report);
    const svg = module.UTF8ToString(module._catsclaw_route_map());
    if (svg.startsWith("error: ")) {
      mapView.textContent = "No map: " + svg.slice(7);
      return;
    }
    mapView.innerHTML = svg;
  }

  mapView.addEventListener("mouseover", (event) => {
    const planet = event.target.closest && event.target.closest("circle.planet");
    mapHint.textContent = planet ? planet.textContent : mapHintText;
  });
  mapView.addEventListener("click", (event) => {
    const planet = event.target.closest && event.target.closest("circle.planet");
    if (!planet) return;
    const id = Number(planet.dataset.id);
    if (!run || run.finished || loading || !run.inField) {
      say(`Planet ${planet.textContent.trim()}: a click enters a planet while a coordinate is ` +
          "being typed (the cursor on a coordinate field).");
      return;
    }
    // The keys F1 takes: F1, the planet's number, Enter.
    const codes = [0, 59];
    for (const digit of String(id)) codes.push(digit.charCodeAt(0));
    codes.push(13);
    sendCodes(codes);
    screenView.focus();
  });

  // ---- Keys

  const Named = {
    Enter: [13], Tab: [9], Backspace: [8], Escape: [27],
    ArrowUp: [0, 72], ArrowDown: [0, 80], ArrowLeft: [0, 75], ArrowRight: [0, 77],
    PageUp: [0, 73], PageDown: [0, 81], Home: [0, 71], End: [0, 79],
    Insert: [0, 82], Delete: [0, 83],
  };
  for (let n = 1; n <= 10; ++n) Named["F" + n] = [0, 58 + n];
  const WithCtrl = { ArrowUp: [0, 141], End: [0, 117] };

  function codesOf(event) {
    if (event.ctrlKey && !event.altKey && !event.metaKey && WithCtrl[event.key])
      return WithCtrl[event.key];
    // Other keys with Ctrl, Alt or Meta stay the browser's (copy, paste, tabs).
    if (event.ctrlKey || event.altKey || event.metaKey) return null;
    if (Named[event.key]) return Named[event.key];
    if ([...event.key].length !== 1) return null;  // Shift, CapsLock, F11, ...
    const code = event.key.codePointAt(0);
    if (code < 128) return [code];
    return [toCp437 && toCp437.has(event.key) ? toCp437.get(event.key) : 63];  // "?"
  }

  screenView.addEventListener("keydown", (event) => {
    const codes = codesOf(event);
    if (!codes) return;
    // F1 help, F5 reload, F10 menu, Tab focus, Backspace back: ours here.
    event.preventDefault();
    sendCodes(codes);
  });
  screenView.addEventListener("click", () => {
    if (run && run.finished && !loading && window.getSelection().isCollapsed) sendCodes([]);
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
      sendCodes(Named[key] || [key.charCodeAt(0)]);
      screenView.focus();
    });
  }

  // ---- The player's files

  function showUniverseName() {
    $("universe-name").textContent = ownUniverse ? "Your universe" : "The demo universe";
  }

  const fileInput = $("file-input");
  $("open-files").addEventListener("click", () => {
    if (loading) return;
    fileInput.value = "";
    fileInput.click();
  });
  fileInput.addEventListener("change", () => openFiles([...fileInput.files]));

  async function openFiles(list) {
    if (loading || list.length === 0) return;
    const chosen = {}, strangers = [];
    for (const file of list) {
      const name = GameFiles.find((n) => n === file.name.toLowerCase());
      if (name) chosen[name] = file;
      else strangers.push(file.name);
    }
    if (strangers.length) {
      say(`${strangers.join(", ")}: not a planet or table file of the game ` +
          "(xyplan.dat, planet.nm, catsclaw.dat). Nothing was changed.", true);
      return;
    }
    loading = true;
    say("Loading " + Object.keys(chosen).join(", ") + "…");
    const candidate = Object.assign({}, currentUniverse());
    try {
      for (const name of Object.keys(chosen))
        candidate[name] = new Uint8Array(await chosen[name].arrayBuffer());
    } catch (e) {
      loading = false;
      say("The files could not be read: " + e + ". Nothing was changed.", true);
      return;
    }
    // The program's own start-up checks decide.
    const before = ownUniverse;
    const refuse = (lines) => {
      loading = false;
      say("Your files were not taken:\n" + lines.join("\n") +
          "\nThe universe in use stays as it was.", true);
      startRun(before);
    };
    startRun(candidate, {
      started: (page) => {
        const tableProblem = page.module.UTF8ToString(page.module._catsclaw_table_size_problem());
        if (tableProblem) {
          refuse([`catsclaw.dat is not a jump-vector table of the right size: ${tableProblem}.`]);
          return;
        }
        loading = false;
        ownUniverse = candidate;
        showUniverseName();
        try {
          for (const name of GameFiles) writeStored(Stored.universe + name, candidate[name]);
          say("Your universe is in use and kept in this browser.");
        } catch (e) {
          say("Your universe is in use, but the browser's storage cannot keep it: " +
              "open the files again after a reload.", true);
        }
        screenView.focus();
      },
      failed: (page, status) => {
        refuse(page.errors.length ? page.errors : [`the program ended with status ${status}`]);
      },
    });
  }

  $("demo-universe").addEventListener("click", () => {
    if (loading) return;
    ownUniverse = null;
    for (const name of GameFiles) removeStored(Stored.universe + name);
    showUniverseName();
    say("The demo universe is in use.");
    startRun(null);
    screenView.focus();
  });

  // ---- The report switch and its file

  const keepSwitch = $("keep-report");
  keepSwitch.checked = reporting;
  keepSwitch.addEventListener("change", () => {
    if (loading) {
      keepSwitch.checked = reporting;
      return;
    }
    reporting = keepSwitch.checked;
    try { localStorage.setItem(Stored.reporting, reporting ? "1" : "0"); } catch (e) { /* this visit only */ }
    say(reporting ? "Every result goes into the report (Cat's-Claw started again with -f)."
                  : "Results no longer go into the report (Cat's-Claw started again).");
    startRun(ownUniverse);
    screenView.focus();
  });

  $("download-report").addEventListener("click", () => {
    if (!report.length) {
      say("The report is empty.");
      return;
    }
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([report], { type: "text/plain" }));
    link.download = ReportName;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    screenView.focus();
  });

  $("clear-report").addEventListener("click", () => {
    report = new Uint8Array(0);
    removeStored(Stored.report);
    if (run && run.module && run.reporting && !run.finished)
      run.module.FS.writeFile("/game/" + ReportName, report);
    if (run) drawMap(run);
    say("The report is cleared.");
    screenView.focus();
  });

  // ---- Start

  showUniverseName();
  fitScreen();
  startRun(ownUniverse);
  screenView.focus();
  // For the page's tests: what the page holds.
  window.catsclawPage = {
    get run() { return run; },
    get report() { return report; },
    get loading() { return loading; },
    get ended() { return !!run && run.finished; },
    get times() { return { firstShownAt, shownAt, endedAt }; },
    // A new run on the universe in use, as after the program's end.
    restart() { if (!loading) startRun(ownUniverse); },
    // The program waits for a key and has taken every key sent.
    get idle() { return !!run && !loading && !run.finished && !!run.waiter && run.keys.length === 0; },
  };
})();
