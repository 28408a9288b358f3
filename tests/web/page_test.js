// The page in a real browser, opened from disk (file://), in one of the
// engines of driver.js: chromium, firefox or webkit.
//
//   node page_test.js --engine ENGINE --group NAME --page catsclaw.html
//                     --program CATSCLAW --source SOURCE_DIR
//                     --universe-tool CATSCLAW_UNIVERSE
//
// CATSCLAW is the stream program (the screens and reports the page must
// give); the Linux program of SOURCE_DIR/build is taken instead where it
// has been built. Groups:
//   screens  the guide's pictures' key scripts and a table of F1-F6 cases:
//            the page's 80x25 text is the stream program's final screen
//   keys     F5 and F10 (and F1, Tab, Backspace) stay with the program; the
//            on-screen buttons send their keys
//   touch    a phone: the digit buttons shown, a route typed by touch alone
//            (where the engine's driver has a touch screen: chromium)
//   report   "Keep a report": the download is the Linux program's report
//            for the same keys, kept across a reload, then cleared
//   tabs     two tabs of the page, one of them reloaded, append to one report
//   files    the player's own files: a broken xyplan.dat or a stranger gets
//            the message and the universe stays; good files are taken and
//            kept across a reload; back to the demo universe
//   map      the route map: drawn after each result; a click on a planet
//            while a coordinate is typed enters it as F1 does
//   noscript with the page's scripts off: it says why nothing runs
//   print    printed: one sheet, the screen and the map dark on white,
//            no buttons (where the engine's driver prints: not webkit)
//   site     build-web/site/ from a static host: the wasm as its own file,
//            a service worker; after one visit it opens and computes a route
//            with the host gone; a new version is taken at the next visit
//   install  the site is installable (the browser's own report: chromium)
// Exits 0 when every check holds, 1 otherwise, 77 (skipped) where the engine
// or its driver is not installed (npm ci in tests/web; Debian's chromium,
// firefox-esr, webkit2gtk-driver and xvfb) or cannot drive the group.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const { spawnSync } = require("child_process");
const driver = require("./driver");
const { readPng } = require("./png");
const { serve } = require("./static_server");

function parseArgs(argv) {
  const args = {};
  for (let i = 0; i < argv.length; i += 2) {
    if (!argv[i].startsWith("--") || i + 1 >= argv.length) usage();
    args[argv[i].slice(2)] = argv[i + 1];
  }
  for (const need of ["engine", "group", "page", "program", "source", "universe-tool"]) if (!args[need]) usage();
  return args;
}
function usage() {
  console.error("usage: node page_test.js --engine ENGINE --group NAME --page HTML " +
                "--program CATSCLAW --source DIR --universe-tool CATSCLAW_UNIVERSE");
  process.exit(2);
}
const args = parseArgs(process.argv.slice(2));

// ---- Checks

let failures = 0;
function check(condition, what, detail = "") {
  if (condition) {
    console.log("  ok    " + what);
  } else {
    ++failures;
    console.log("  FAIL  " + what + (detail ? "\n" + detail : ""));
  }
}
function lines(text) {
  // 25 rows, trailing blanks cut, as the stream program writes them.
  return text.split("\n").map((line) => line.replace(/ +$/, ""));
}
function sameScreen(page, expected, what) {
  const got = lines(page), want = lines(expected);
  while (got.length && got[got.length - 1] === "") got.pop();
  while (want.length && want[want.length - 1] === "") want.pop();
  const same = got.length === want.length && got.every((line, i) => line === want[i]);
  check(same, what, same ? "" : "--- the page shows:\n" + got.join("\n") +
        "\n--- the stream program shows:\n" + want.join("\n"));
}

// ---- The reference program

const linuxProgram = path.join(args.source, "build", "catsclaw");
const reference = fs.existsSync(linuxProgram) ? linuxProgram : args.program;
const demo = path.join(path.dirname(args.page), "demo");

function bytesOfScript(script) {
  // The key scripts are printf formats, as in docs/make-pictures.sh.
  const out = spawnSync("bash", ["-c", 'printf -- "$1"', "_", script]);
  return out.stdout;
}

// Runs the reference program on `keys` in a copy of `universe` (a folder);
// its final screen and, with `report`, the report's bytes.
function runReference(keys, { universe = demo, report = false } = {}) {
  const game = fs.mkdtempSync(path.join(os.tmpdir(), "catsclaw-game-"));
  for (const name of ["xyplan.dat", "planet.nm", "catsclaw.dat"])
    fs.copyFileSync(path.join(universe, name), path.join(game, name));
  const result = spawnSync(reference, report ? ["-f"] : [], { cwd: game, input: keys });
  const reportPath = path.join(game, "Catsclaw.txt");
  const reported = fs.existsSync(reportPath) ? fs.readFileSync(reportPath) : null;
  fs.rmSync(game, { recursive: true, force: true });
  return { screen: result.stdout.toString("utf8"), status: result.status, report: reported };
}

// ---- The browser

async function openPage(browser, options = {}) {
  const page = await browser.newPage(options);
  await page.goto("file://" + path.resolve(args.page));
  await idle(page);
  await page.focus("#screen");
  return page;
}

// Until the program waits for a key and has taken every key sent.
async function idle(page) {
  await page.waitForFunction(() => window.catsclawPage && window.catsclawPage.idle,
                             { timeout: 20000, polling: 20 });
}
// Until the program waits for a key or has ended.
async function settled(page) {
  await page.waitForFunction(
      () => window.catsclawPage && (window.catsclawPage.idle || window.catsclawPage.ended),
      { timeout: 20000, polling: 20 });
}

const ScanKeys = { 59: "F1", 60: "F2", 61: "F3", 62: "F4", 63: "F5", 64: "F6", 65: "F7",
                   66: "F8", 67: "F9", 68: "F10", 71: "Home", 72: "ArrowUp", 73: "PageUp",
                   75: "ArrowLeft", 77: "ArrowRight", 79: "End", 80: "ArrowDown",
                   81: "PageDown" };
const CodeKeys = { 13: "Enter", 9: "Tab", 8: "Backspace", 27: "Escape" };

// Presses the keys a player presses for these key codes.
async function pressCodes(page, codes) {
  for (let i = 0; i < codes.length; ++i) {
    const code = codes[i];
    if (code === 0) {
      const scan = codes[++i];
      if (scan === 141) {
        await page.keyboard.down("Control");
        await page.keyboard.press("ArrowUp");
        await page.keyboard.up("Control");
      } else {
        await page.keyboard.press(ScanKeys[scan]);
      }
    } else if (CodeKeys[code]) {
      await page.keyboard.press(CodeKeys[code]);
    } else {
      await page.keyboard.type(String.fromCharCode(code));
    }
  }
}

async function screenText(page) { return page.$eval("#screen", (e) => e.textContent); }
async function noScriptError(page) {
  const errors = await page.scriptErrors();
  check(errors.length === 0, "no script error in the page", errors.join("\n"));
}
async function message(page) { return page.$eval("#message", (e) => e.textContent); }

// ---- The guide's pictures' key scripts (docs/make-pictures.sh)

function readmePictures() {
  const script = fs.readFileSync(path.join(args.source, "docs", "make-pictures.sh"), "utf8");
  const block = script.match(/^pictures=\(\n([\s\S]*?)\n\)/m)[1];
  const pictures = [];
  for (const line of block.split("\n")) {
    const m = line.match(/^\s*(\w+)\s+'([^']*)'/);
    if (m) pictures.push({ name: "guide picture " + m[1], keys: m[2] });
  }
  return pictures;
}

// More F1-F6 cases: the keys inside each tool as a player uses them.
const ToolCases = [
  { name: "F1: Home, PgDn, Up and Enter pick a planet", keys: "\\0;\\0G\\0Q\\0H\\r" },
  { name: "F1: End, then Esc goes back", keys: "\\0;\\0O\\033" },
  { name: "F1 on the destination after Tab", keys: "1000\\t\\0;42\\r" },
  { name: "F2 with a planet picked by F1 in its form", keys: "\\0<\\0;17\\r1500\\t1500" },
  { name: "F3 out of range", keys: "\\0=1000100030003000" },
  { name: "F4 with Backspace in a field", keys: "\\0>12\\b1200130018001100" },
  { name: "F5 then Esc", keys: "1474242717742607\\0?\\033" },
  { name: "F6 results, PgDn and PgUp", keys: "1461144820611448\\0@\\0Q\\0I" },
  { name: "a letter in a field shows the error line", keys: "10x" },
  { name: "Ctrl+Up", keys: "1000\\0\\215" },
  { name: "F7, F8 and F9 in a field, then digits", keys: "10\\0A\\0B\\0C00" },
];

// ---- Groups

const Groups = {
  async screens(browser) {
    const cases = [...readmePictures(), ...ToolCases];
    check(cases.length > 12, "the guide's key scripts were found");
    const page = await openPage(browser);
    const url = await page.url();
    check(url.startsWith("file://"), "the page is opened from disk");
    const others = (await page.requests()).filter((u) => u !== url && !/^(data|blob):/.test(u));
    check(others.length === 0, "and needs no other file", others.join("\n"));
    // Its Content Security Policy: nothing from elsewhere, no eval, no script
    // but its own (tried in a page of its own: the browser may count what
    // it refuses as the page's errors).
    const probe = await openPage(browser);
    const policy = await probe.evaluate(() => {
      const meta = document.querySelector('meta[http-equiv="Content-Security-Policy"]');
      return meta ? meta.content : "";
    });
    check(/default-src 'none'/.test(policy) && !/'unsafe-inline'|'unsafe-eval'|\*|https?:/.test(policy),
          "the page has a Content Security Policy of its own things only", policy);
    const refused = await probe.evaluate(() => new Promise((resolve) => {
      const ran = [];
      window.cspProbe = (what) => ran.push(what);
      const script = document.createElement("script");
      script.textContent = "window.cspProbe('an inline script added')";
      document.body.appendChild(script);
      try { setTimeout("window.cspProbe('a string for setTimeout (eval)')", 0); } catch (e) { /* refused */ }
      setTimeout(() => resolve(ran), 200);
    }));
    await probe.close();
    check(refused.length === 0, "scripts not its own do not run", refused.join(", "));
    sameScreen(await screenText(page), runReference(Buffer.alloc(0)).screen,
               "opened, it shows the main screen");
    const cursor = await page.$$eval("#screen .cursor", (cells) => cells.map((c) => c.textContent));
    check(cursor.length === 1 && cursor[0].length === 1, "the cursor marks one cell",
          JSON.stringify(cursor).slice(0, 200));
    // Nothing of the screen's drawing (the blinking cursor) strays into the
    // page's margin beside it: the margin is the page's colour, top to bottom.
    await page.evaluate(() => document.querySelectorAll("#screen .cursor").forEach((e) => {
      e.style.animation = "none";
    }));
    const box = await page.$eval("#screen", (e) => {
      const r = e.getBoundingClientRect();
      return { left: r.left, top: r.top, bottom: r.bottom,
               page: getComputedStyle(document.body).backgroundColor };
    });
    const shot = readPng(await page.screenshot());
    const pageColour = box.page.match(/\d+/g).slice(0, 3).map(Number);
    const strays = [];
    for (let y = Math.ceil(box.top); y < Math.min(box.bottom, shot.height); ++y)
      for (let x = 0; x < Math.floor(box.left) - 3; ++x) {
        const p = shot.pixel(x, y);
        if (p.some((v, i) => Math.abs(v - pageColour[i]) > 2) && strays.length < 5)
          strays.push(`(${x}, ${y}) is rgb(${p.join(", ")})`);
      }
    check(strays.length === 0, "the margin beside the screen is the page's colour", strays.join("\n"));
    // The same file from a static web server (node's http, this folder).
    const http = require("http");
    const server = http.createServer((req, res) => {
      if (req.url !== "/catsclaw.html") {
        res.writeHead(404);
        res.end();
        return;
      }
      res.writeHead(200, { "Content-Type": "text/html; charset=utf-8" });
      res.end(fs.readFileSync(args.page));
    });
    await new Promise((r) => server.listen(0, "127.0.0.1", r));
    const served = await browser.newPage();
    await served.goto(`http://127.0.0.1:${server.address().port}/catsclaw.html`);
    await idle(served);
    sameScreen(await screenText(served), runReference(Buffer.alloc(0)).screen,
               "served by a static web server, it shows the main screen");
    await served.close();
    server.close();

    for (const c of cases) {
      // A fresh run for each: Esc out of what is open, then a new start.
      await page.evaluate(() => window.catsclawPage.restart());
      await idle(page);
      const keys = bytesOfScript(c.keys);
      await pressCodes(page, [...keys]);
      await idle(page);
      sameScreen(await screenText(page), runReference(keys).screen, c.name);
    }
    await noScriptError(page);
  },

  async keys(browser) {
    const page = await openPage(browser);
    await page.evaluate(() => {
      window.stillThisPage = true;
      // After the page's own handler: whether the browser's action was cancelled.
      window.addEventListener("keydown", (e) => { window.keptFromBrowser = e.defaultPrevented; });
    });
    const url = await page.url();
    for (const key of ["F5", "F10", "F1", "F2", "F3", "F4", "F6", "F7", "F8", "F9", "Tab", "Backspace"]) {
      await page.evaluate(() => { window.keptFromBrowser = null; });
      await page.keyboard.press(key);
      await new Promise((r) => setTimeout(r, 200));
      const same = await page.evaluate(() => window.stillThisPage === true);
      check(same && (await page.url()) === url, `${key} leaves the page where it is`);
      check(await page.evaluate(() => window.keptFromBrowser === true),
            `${key} is kept from the browser (reload, menu, help, focus, back)`);
      const focused = await page.evaluate(() => document.activeElement.id);
      check(focused === "screen", `the screen keeps the focus after ${key}`);
      await page.keyboard.press("Escape");
      await page.evaluate(() => window.catsclawPage.restart());
      await idle(page);
    }
    // The screen is text to select and copy: Ctrl+C stays the browser's.
    const selected = await page.evaluate(() => {
      const range = document.createRange();
      range.selectNodeContents(document.getElementById("screen"));
      window.getSelection().removeAllRanges();
      window.getSelection().addRange(range);
      return window.getSelection().toString();
    });
    sameScreen(selected, runReference(Buffer.alloc(0)).screen, "the screen selected is its text");
    await page.evaluate(() => { window.keptFromBrowser = null; });
    await page.keyboard.down("Control");
    await page.keyboard.press("c");
    await page.keyboard.up("Control");
    check(await page.evaluate(() => window.keptFromBrowser === false),
          "Ctrl+C stays the browser's (copy)");
    await page.evaluate(() => window.getSelection().removeAllRanges());

    // F10 shows the help screen as in stream mode.
    await page.keyboard.press("F10");
    await idle(page);
    sameScreen(await screenText(page), runReference(Buffer.from([0, 68])).screen,
               "F10 shows the help screen");
    // The on-screen buttons by mouse: F3, Tab and Enter.
    await page.evaluate(() => window.catsclawPage.restart());
    await idle(page);
    await page.click('#keys button[data-key="F3"]');
    await idle(page);
    await page.keyboard.type("2000");
    await page.click('#keys button[data-key="Tab"]');
    await page.keyboard.type("2000");
    await page.click('#keys button[data-key="Enter"]');
    await idle(page);
    sameScreen(await screenText(page), runReference(bytesOfScript("\\0=2000\\t2000\\r")).screen,
               "the buttons F3, Tab and Enter send their keys");
    await noScriptError(page);
  },

  async touch(browser) {
    // A phone: the digits and movement keys as buttons, by touch alone.
    const phone = await openPage(browser, { width: 412, height: 900, touch: true });
    check(await phone.$eval("#touch-keys", (e) => getComputedStyle(e).display !== "none"),
          "a touch screen shows the digit buttons");
    for (const key of ["F3", "2", "0", "0", "0", "Tab", "1", "9", "0", "0", "Enter"])
      await phone.tap(`#keys button[data-key="${key}"], #touch-keys button[data-key="${key}"]`);
    await idle(phone);
    sameScreen(await screenText(phone), runReference(bytesOfScript("\\0=2000\\t1900\\r")).screen,
               "F3 with its coordinates typed by touch alone");
    await noScriptError(phone);
  },

  async report(browser) {
    const page = await openPage(browser);
    await page.click("#keep-report");
    await idle(page);
    const script = "1000100019001700\\0=2000200020302040\\033";
    const keys = bytesOfScript(script);
    await pressCodes(page, [...keys]);
    await settled(page);
    const want = runReference(keys, { report: true }).report;
    check(want && want.length > 0, "the reference program wrote a report");
    const downloaded = await download(page);
    check(downloaded && want && downloaded.equals(want),
          "the downloaded Catsclaw.txt has the Linux program's bytes",
          `page: ${downloaded && downloaded.length} bytes, program: ${want && want.length}`);
    // Kept across a reload; the switch too.
    await page.reload();
    await idle(page);
    check(await page.$eval("#keep-report", (e) => e.checked), "the switch stays on after a reload");
    const again = await download(page);
    check(again && want && again.equals(want), "the report is kept across a reload");
    // A second run appends, as -f does to an existing report.
    const more = bytesOfScript("1000100016001000\\033");
    await page.focus("#screen");
    await pressCodes(page, [...more]);
    await settled(page);
    const both = await download(page);
    const wantBoth = Buffer.concat([want || Buffer.alloc(0), runReference(more, { report: true }).report]);
    check(both && both.equals(wantBoth), "a further route is appended to the kept report");
    // A report the storage cannot take: said so, and kept whole in the page.
    await page.evaluate(() => {
      const setItem = Storage.prototype.setItem;
      Storage.prototype.setItem = function (key, value) {
        if (key === "catsclaw.report") throw new DOMException("full", "QuotaExceededError");
        return setItem.call(this, key, value);
      };
    });
    await page.evaluate(() => window.catsclawPage.restart());
    await idle(page);
    const third = bytesOfScript("1200130018001100\\033");
    await pressCodes(page, [...third]);
    await settled(page);
    check(/no longer fits the browser's storage/.test(await message(page)),
          "a report too big for the storage is said so", await message(page));
    const whole = await download(page);
    const wantAll = Buffer.concat([wantBoth, runReference(third, { report: true }).report]);
    check(whole && whole.equals(wantAll), "and it stays whole for the download");

    await page.click("#clear-report");
    check((await page.evaluate(() => window.catsclawPage.report.length)) === 0, "the report is cleared");
    check(/empty/.test(await download(page, false) || await message(page)),
          "an empty report is not downloaded");
    await noScriptError(page);
  },

  async tabs(browser) {
    // Two tabs of the page keep one report: each goes on with the other's,
    // also after a reload.
    const page = await openPage(browser);
    await page.click("#keep-report");
    await idle(page);
    const first = bytesOfScript("1461144820611448\\033");
    await pressCodes(page, [...first]);
    await settled(page);
    await page.reload();
    await idle(page);
    const other = await openPage(browser);
    await page.bringToFront();
    const before = await download(page);
    const inFirst = bytesOfScript("1000100019001700");
    await page.focus("#screen");
    await pressCodes(page, [...inFirst]);
    await idle(page);
    await other.waitForFunction((n) => window.catsclawPage.report.length > n, { timeout: 5000 },
                                before.length);
    const inSecond = bytesOfScript("1200130018001100");
    await other.bringToFront();
    await other.focus("#screen");
    await pressCodes(other, [...inSecond]);
    await idle(other);
    await page.waitForFunction(() => /another tab/.test(document.getElementById("message").textContent));
    await page.bringToFront();
    const shared = await download(page);
    const wantShared = Buffer.concat([before, runReference(inFirst, { report: true }).report,
                                      runReference(inSecond, { report: true }).report]);
    check(shared && shared.equals(wantShared), "two tabs append to one report, losing nothing",
          `got ${shared && shared.length} bytes, want ${wantShared.length}`);
    await other.close();
    await noScriptError(page);
  },

  async files(browser) {
    const page = await openPage(browser);
    const work = fs.mkdtempSync(path.join(os.tmpdir(), "catsclaw-files-"));
    const route = bytesOfScript("1000100019001700");
    const demoScreen = runReference(route).screen;

    // A cut xyplan.dat: the program's own message, the demo universe stays.
    const broken = path.join(work, "broken");
    fs.mkdirSync(broken);
    fs.writeFileSync(path.join(broken, "xyplan.dat"), fs.readFileSync(path.join(demo, "xyplan.dat")).subarray(0, 100));
    const brokenRun = runReference(Buffer.alloc(0), { universe: mixed(work, demo, broken) });
    await upload(page, [path.join(broken, "xyplan.dat")]);
    await page.waitForFunction(() => !window.catsclawPage.loading && window.catsclawPage.idle);
    const said = await message(page);
    check(/fatal I\/O error 100/.test(said) && /xyplan\.dat/.test(said),
          "a cut xyplan.dat gets the program's message", said);
    check(brokenRun.status === 100, "the program itself ends with error 100 on that file");
    check((await page.$eval("#universe-name", (e) => e.textContent)) === "The demo universe",
          "the demo universe stays in use");
    await page.focus("#screen");
    await pressCodes(page, [...route]);
    await idle(page);
    sameScreen(await screenText(page), demoScreen, "a route after the broken file is the demo's");

    // Keys pressed while the files load wait for nothing: said so, and
    // the run on the new files starts clean.
    await page.evaluate(() => {
      const read = File.prototype.arrayBuffer;
      File.prototype.arrayBuffer = function () {
        return new Promise((r) => setTimeout(r, 400)).then(() => read.call(this));
      };
    });
    const slow = path.join(work, "slow");
    fs.mkdirSync(slow);
    fs.copyFileSync(path.join(demo, "planet.nm"), path.join(slow, "planet.nm"));
    await page.upload("#file-input", [path.join(slow, "planet.nm")]);
    await page.focus("#screen");
    await page.keyboard.type("1000");
    check(/keys wait/.test(await message(page)), "keys pressed while files load are refused",
          await message(page));
    await page.waitForFunction(() => !window.catsclawPage.loading && window.catsclawPage.idle);
    sameScreen(await screenText(page), runReference(Buffer.alloc(0)).screen,
               "the run on the loaded files starts without them");
    await page.click("#demo-universe");
    await idle(page);

    // A table of the wrong size: refused before the program's first route
    // would end on it with error 100.
    const cut = path.join(work, "cut");
    fs.mkdirSync(cut);
    fs.writeFileSync(path.join(cut, "catsclaw.dat"), fs.readFileSync(path.join(demo, "catsclaw.dat")).subarray(0, 100));
    check(runReference(route, { universe: mixed(work, demo, cut) }).status === 100,
          "the program itself ends with error 100 at a route on a cut table");
    await upload(page, [path.join(cut, "catsclaw.dat")]);
    await page.waitForFunction(() => !window.catsclawPage.loading && window.catsclawPage.idle);
    check(/catsclaw\.dat .*right size.*100 bytes is not a multiple of 6/.test(await message(page)),
          "a cut catsclaw.dat is refused with why", await message(page));
    await page.focus("#screen");
    await pressCodes(page, [...route]);
    await idle(page);
    sameScreen(await screenText(page), demoScreen, "and the demo table still places the route");

    // A file that is none of the game's.
    const stranger = path.join(work, "notes.txt");
    fs.writeFileSync(stranger, "hello");
    await upload(page, [stranger]);
    check(/not a planet or table file/.test(await message(page)), "a stranger file is refused");

    // Good files of another universe: taken, used and kept across a reload.
    const other = path.join(work, "other");
    fs.mkdirSync(other);
    const made = spawnSync(args["universe-tool"], ["--out", other, "--seed", "7"]);
    check(made.status === 0, "catsclaw-universe made a second universe", String(made.stderr));
    await upload(page, [path.join(other, "xyplan.dat"), path.join(other, "planet.nm")]);
    await page.waitForFunction(() => !window.catsclawPage.loading && window.catsclawPage.idle);
    check((await page.$eval("#universe-name", (e) => e.textContent)) === "Your universe",
          "the player's files are taken", await message(page));
    const picked = bytesOfScript("\\0;123\\r");
    const otherScreen = runReference(picked, { universe: mixed(work, demo, other) }).screen;
    await page.focus("#screen");
    await pressCodes(page, [...picked]);
    await idle(page);
    sameScreen(await screenText(page), otherScreen, "planet 123 is the player's planet 123");
    await page.reload();
    await idle(page);
    await page.focus("#screen");
    await pressCodes(page, [...picked]);
    await idle(page);
    sameScreen(await screenText(page), otherScreen, "the player's universe is kept across a reload");
    await page.click("#demo-universe");
    await idle(page);
    await page.focus("#screen");
    await pressCodes(page, [...picked]);
    await idle(page);
    sameScreen(await screenText(page), runReference(picked).screen, "the demo universe is back");
    fs.rmSync(work, { recursive: true, force: true });
    await noScriptError(page);
  },

  async map(browser) {
    const page = await openPage(browser);
    const planets = await page.$$eval("#map circle.planet", (c) => c.length);
    check(planets === 500, "the map shows the 500 planets", String(planets));
    const title = await page.$eval('#map circle.planet[data-id="123"]', (c) => c.textContent);
    check(/^123 /.test(title), "a planet's name is its title, for hovering", title);

    // On the location's X field: a click is F1, 123, Enter.
    await page.click('#map circle.planet[data-id="123"]');
    await idle(page);
    sameScreen(await screenText(page), runReference(bytesOfScript("\\0;123\\r")).screen,
               "a click on planet 123 in the location's field enters it as F1 does");
    // In F3's form, on its second field.
    await page.evaluate(() => window.catsclawPage.restart());
    await idle(page);
    await page.keyboard.press("F3");
    await page.keyboard.type("2000");
    await idle(page);
    await page.click('#map circle.planet[data-id="42"]');
    await idle(page);
    sameScreen(await screenText(page), runReference(bytesOfScript("\\0=2000\\0;42\\r")).screen,
               "a click in F3's form enters the planet there");
    // Not in a coordinate field (the help screen): no keys, a hint.
    await page.evaluate(() => window.catsclawPage.restart());
    await idle(page);
    await page.keyboard.press("F10");
    await idle(page);
    const help = await screenText(page);
    await page.click('#map circle.planet[data-id="42"]');
    await new Promise((r) => setTimeout(r, 200));
    check((await screenText(page)) === help && /coordinate/.test(await message(page)),
          "a click outside a coordinate field sends no keys");

    // The map is drawn anew after a result that reaches the report.
    await page.evaluate(() => window.catsclawPage.restart());
    await idle(page);
    await page.click("#keep-report");
    await idle(page);
    await page.keyboard.type("1000100019001700");
    await idle(page);
    const routes = await page.$$eval("#map g.entry", (g) => g.length);
    check(routes === 1, "the route typed is on the map", String(routes));
    await page.keyboard.press("F3");
    await page.keyboard.type("2000200020302040");
    await idle(page);
    check((await page.$$eval("#map g.entry", (g) => g.length)) === 2, "and the direct jump after it");
    await noScriptError(page);
  },
};


Object.assign(Groups, {
  async noscript(browser) {
    // The browser launched with scripts off (Launch below).
    const page = await browser.newPage();
    await page.goto("file://" + path.resolve(args.page));
    const seen = await page.evaluate(() => {
      const note = document.querySelector("noscript + p, p.noscript");
      return { note: note ? note.textContent : "", visible: note ? note.getBoundingClientRect().height > 0 : false,
               main: getComputedStyle(document.querySelector("main")).display,
               started: !!window.catsclawPage };
    });
    check(!seen.started, "the page's scripts are off");
    check(seen.visible && /JavaScript/.test(seen.note), "the page says it needs JavaScript", seen.note);
    check(seen.main === "none", "and shows no screen that never starts", seen.main);
  },

  async print(browser) {
    const page = await openPage(browser);
    await page.click("#keep-report");
    await idle(page);
    await pressCodes(page, [...bytesOfScript("1000100019001700")]);
    await idle(page);
    const work = fs.mkdtempSync(path.join(os.tmpdir(), "catsclaw-print-"));
    try {
      const pdf = path.join(work, "page.pdf");
      fs.writeFileSync(pdf, await page.pdf());
      const info = spawnSync("pdfinfo", [pdf], { encoding: "utf8" });
      if (info.error) throw new Error("no pdfinfo (Debian: poppler-utils)");
      const pages = Number((info.stdout.match(/^Pages:\s+(\d+)/m) || [])[1]);
      check(pages === 1, "the page prints on one sheet", `${pages} pages`);
      const text = spawnSync("pdftotext", ["-layout", pdf, "-"], { encoding: "utf8" }).stdout;
      check(/Current Location: X= 1000 Y= 1000/.test(text), "the screen is printed as its text");
      const buttons = ["Open your files", "Demo universe", "Download Catsclaw.txt", "Clear the report",
                       "Keep a report", "PgDn"].filter((b) => text.includes(b));
      check(buttons.length === 0, "no button is printed", buttons.join(", "));
      spawnSync("pdftoppm", ["-r", "40", "-png", "-f", "1", "-l", "1", pdf, path.join(work, "sheet")]);
      const png = fs.readdirSync(work).find((n) => n.endsWith(".png"));
      const sheet = readPng(fs.readFileSync(path.join(work, png)));
      let light = 0, dark = 0;
      for (let y = 0; y < sheet.height; ++y)
        for (let x = 0; x < sheet.width; ++x) {
          const [r, g, b] = sheet.pixel(x, y);
          const lightness = (r + g + b) / 3;
          if (lightness > 200) ++light;
          if (lightness < 100) ++dark;
        }
      const all = sheet.width * sheet.height;
      check(light / all > 0.85, "it is dark on white: the sheet is mostly white",
            `${(100 * light / all).toFixed(1)}% white`);
      check(dark / all > 0.003, "with dark text and lines on it", `${(100 * dark / all).toFixed(2)}% dark`);
    } finally {
      fs.rmSync(work, { recursive: true, force: true });
    }
    await noScriptError(page);
  },

  async site(browser) {
    const site = path.join(path.dirname(args.page), "site");
    const work = fs.mkdtempSync(path.join(os.tmpdir(), "catsclaw-site-"));
    const first = path.join(work, "first");
    fs.cpSync(site, first, { recursive: true });
    let host = await serve(first);
    try {
      const page = await browser.newPage();
      await page.goto(host.url);
      await idle(page);
      sameScreen(await screenText(page), runReference(Buffer.alloc(0)).screen, "the site shows the main screen");
      check(host.requests.some((r) => /\.wasm$/.test(r)), "the wasm comes as a file of its own",
            host.requests.join(" "));
      const fetched = (await page.requests()).filter((u) => !u.startsWith(host.url) && !/^(data|blob):/.test(u));
      check(fetched.length === 0, "nothing comes from elsewhere", fetched.join("\n"));
      const kept = await page.evaluate(() => navigator.serviceWorker.ready.then(() => new Promise((resolve) => {
        const done = () => resolve(!!navigator.serviceWorker.controller);
        if (navigator.serviceWorker.controller) done();
        else navigator.serviceWorker.addEventListener("controllerchange", done);
        setTimeout(done, 10000);
      })));
      check(kept, "a service worker keeps the site");

      // The host gone: the kept page opens and computes a route.
      await host.stop();
      const route = bytesOfScript("1000100019001700");
      await page.reload();
      await idle(page);
      await page.focus("#screen");
      await pressCodes(page, [...route]);
      await idle(page);
      sameScreen(await screenText(page), runReference(route).screen,
                 "with the host gone, the site opens again and computes a route");

      // A new version on the host is taken at the next visit, and kept in turn.
      const second = path.join(work, "second");
      fs.cpSync(first, second, { recursive: true });
      const index = path.join(second, "index.html");
      fs.writeFileSync(index, fs.readFileSync(index, "utf8").replace("<title>", '<meta name="catsclaw-test" content="second">\n<title>'));
      const worker = path.join(second, "service-worker.js");
      fs.writeFileSync(worker, fs.readFileSync(worker, "utf8").replace(/const Version = "([^"]*)"/, 'const Version = "$1-second"'));
      host = await serve(second, { port: host.port });
      const second_ = () => page.evaluate(() => !!document.querySelector('meta[name="catsclaw-test"]'));
      await page.reload();
      await idle(page);
      check(await second_(), "the next visit takes the new version from the host");
      const replaced = await page.evaluate(() => new Promise((resolve) => {
        const look = () => caches.keys().then((names) => {
          if (names.some((n) => /-second$/.test(n)) && names.length === 1) resolve(names);
          else setTimeout(look, 50);
        });
        look();
        setTimeout(() => caches.keys().then(resolve), 10000);
      }));
      check(replaced.length === 1 && /-second$/.test(replaced[0]), "and keeps it instead of the old one",
            replaced.join(", "));
      await host.stop();
      await page.reload();
      await idle(page);
      check(await second_(), "offline, the new version opens");
      await noScriptError(page);
    } finally {
      await host.stop();
      fs.rmSync(work, { recursive: true, force: true });
    }
  },

  async install(browser) {
    const host = await serve(path.join(path.dirname(args.page), "site"));
    try {
      const page = await browser.newPage();
      await page.goto(host.url);
      await idle(page);
      await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
      const errors = await page.installability();
      check(errors.length === 0, "the site is installable (the browser reports no installability error)",
            errors.join("\n"));
      const manifest = await page.evaluate(() => fetch("manifest.webmanifest").then((r) => r.json()));
      const icons = await page.evaluate((list) => Promise.all(list.map((icon) => new Promise((resolve) => {
        const image = new Image();
        image.onload = () => resolve(`${icon.src} ${image.naturalWidth}x${image.naturalHeight} ${icon.sizes}`);
        image.onerror = () => resolve(`${icon.src} not drawn`);
        image.src = icon.src;
      }))), manifest.icons);
      check(icons.length >= 2 && icons.every((i) => { const [, got, want] = i.split(" "); return got === want; }),
            "each of the manifest's icons is the size it says", icons.join("\n"));
    } finally {
      await host.stop();
    }
  },
});

// A universe folder: `chosen`'s files over `base`'s.
function mixed(work, base, chosen) {
  const folder = fs.mkdtempSync(path.join(work, "mixed-"));
  for (const name of ["xyplan.dat", "planet.nm", "catsclaw.dat"]) {
    const from = fs.existsSync(path.join(chosen, name)) ? chosen : base;
    fs.copyFileSync(path.join(from, name), path.join(folder, name));
  }
  return folder;
}

async function upload(page, files) {
  await page.upload("#file-input", files);
  await page.waitForFunction(() => !window.catsclawPage.loading, { timeout: 20000 });
}

// Clicks "Download Catsclaw.txt"; the file's bytes, or null when none came.
async function download(page, expected = true) {
  return page.download("#download-report", expected ? 5000 : 500);
}

// What an engine's driver cannot do, and the groups that need it.
const Needs = { touch: "touch", tabs: "storage-after-reload", print: "print", install: "installability" };
// How a group's browser is launched.
const Launch = { noscript: { scripts: false } };

(async () => {
  const group = Groups[args.group];
  if (!group) usage();
  const name = `web.${args.group}.${args.engine}`;
  console.log(`${name}: ${path.resolve(args.page)} against ${reference}`);
  let browser;
  try {
    browser = await driver.launch(args.engine, Launch[args.group] || {});
  } catch (e) {
    if (!(e instanceof driver.Unavailable)) throw e;
    console.log(`${name}: ${e.message}: skipped`);
    process.exit(77);
  }
  const limitation = Needs[args.group] ? browser.limitation(Needs[args.group]) : "";
  if (limitation) {
    await browser.close();
    console.log(`${name}: ${limitation}: skipped`);
    process.exit(77);
  }
  try {
    await group(browser);
  } catch (e) {
    ++failures;
    console.log("  FAIL  " + (e.stack || e));
  } finally {
    await browser.close();
  }
  console.log(failures ? `${failures} check(s) failed` : "every check holds");
  process.exit(failures ? 1 : 0);
})();
