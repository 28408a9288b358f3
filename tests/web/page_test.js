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
//            on-screen buttons send their keys; Ctrl+End and Ctrl+Up on the
//            F6 result pages are not End and Up
//   access   by keyboard alone: Shift+Tab out of the screen, Tab to every
//            control and back; clicks on nothing leave the keys with the
//            screen; the live region says a result in words; names; the
//            map one stop, its planets by the arrow keys
//   layout   the digit row only on touch screens; no row wrapped at
//            1280x800; a phone's screen text at least 12 CSS px, whole;
//            text that grows with zoom; the palettes' contrast; reduced
//            motion and prefers-contrast (where the driver emulates them)
//   touch    a phone: the digit buttons shown, a route typed by touch alone;
//            a tap 8 px off a planet enters it; two fingers zoom the map
//            (where the engine's driver has a touch screen: chromium)
//   report   "Keep a report": the download is the Linux program's report
//            for the same keys, kept across a reload, cleared and undone;
//            the switch keeps the screen and decides only what is kept
//   tabs     two tabs of the page, one of them reloaded, append to one
//            report; results at the same moment in both keep both
//   stored   what is stored is checked at every opening: a bad universe is
//            refused with why, an unreadable report set aside and offered;
//            a universe the storage cannot hold is not kept in part
//   files    the player's own files: a broken xyplan.dat or a stranger gets
//            the message in the player's words and the universe stays; keys
//            typed while files load reach the program; good files are taken
//            and kept across a reload; back to the demo universe
//   map      the route map: every result, without a report kept; a click on
//            a planet while a coordinate is typed enters it as F1 does; its
//            text at least 12 CSS px on a desktop and a phone, zoomed too
//   axe      axe-core finds nothing at 1280x800 and 390x844 in the
//            high-contrast palette, and in the DOS one only the contrast of
//            the program's own cells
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
const CtrlKeys = { 117: "End", 141: "ArrowUp" };
const CodeKeys = { 13: "Enter", 9: "Tab", 8: "Backspace", 27: "Escape" };

// Presses the keys a player presses for these key codes.
async function pressCodes(page, codes) {
  for (let i = 0; i < codes.length; ++i) {
    const code = codes[i];
    if (code === 0) {
      const scan = codes[++i];
      if (CtrlKeys[scan]) {
        await page.keyboard.down("Control");
        await page.keyboard.press(CtrlKeys[scan]);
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
    // The one file is no site: no manifest, no service worker (site/ has them).
    await new Promise((r) => setTimeout(r, 300));
    const siteParts = await served.evaluate(() =>
      (navigator.serviceWorker ? navigator.serviceWorker.getRegistrations() : Promise.resolve([]))
        .then((workers) => workers.length + (document.querySelector('link[rel="manifest"]') ? 1 : 0)));
    check(siteParts === 0, "and it registers no service worker and names no manifest");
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

    // On the F6 result pages Ctrl+End and Ctrl+Up go to page 1, End and Up
    // elsewhere: a page that sent the plain key would show another page.
    const search = "1461144820611448\\0@\\0Q";
    for (const [key, plain, ctrl] of [["End", "\\0O", "\\0u"], ["Up", "\\0H", "\\0\\215"]]) {
      await page.evaluate(() => window.catsclawPage.restart());
      await idle(page);
      await pressCodes(page, [...bytesOfScript(search + ctrl)]);
      await idle(page);
      const shown = await screenText(page);
      const want = runReference(bytesOfScript(search + ctrl)).screen;
      const other = runReference(bytesOfScript(search + plain)).screen;
      check(lines(want).join("\n") !== lines(other).join("\n"), `(Ctrl+${key} and ${key} show different pages)`);
      sameScreen(shown, want, `Ctrl+${key} on the F6 result pages is not ${key}`);
    }
    await noScriptError(page);
  },

  async touch(browser) {
    // A phone: the digits and movement keys as buttons, by touch alone.
    const phone = await openPage(browser, { width: 412, height: 900, touch: true });
    check(await phone.$eval("#touch-keys", (e) => getComputedStyle(e).display !== "none"),
          "a touch screen shows the digit buttons");
    const meanings = await phone.$$eval("#keys .meaning", (all) => all.map((e) => e.getClientRects().length > 0 &&
                                          e.getBoundingClientRect().width > 20));
    const overflow = await phone.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth);
    check(meanings.length >= 6 && meanings.every((shown) => shown) && overflow <= 0,
          "and the keys' buttons show their meaning, within the phone's width", `${overflow} px too wide`);
    for (const key of ["F3", "2", "0", "0", "0", "Tab", "1", "9", "0", "0", "Enter"])
      await phone.tap(`#keys button[data-key="${key}"], #touch-keys button[data-key="${key}"]`);
    await idle(phone);
    sameScreen(await screenText(phone), runReference(bytesOfScript("\\0=2000\\t1900\\r")).screen,
               "F3 with its coordinates typed by touch alone");
    await noScriptError(phone);

    // A 390x844 phone: a tap 8 px beside a planet, in the location's field,
    // enters that planet (the one with no other within 20 px of the tap).
    const small = await openPage(browser, { width: 390, height: 844, touch: true });
    await small.evaluate(() => window.scrollTo(0, document.getElementById("map").getBoundingClientRect().top + scrollY - 200));
    const spot = await small.evaluate(() => {
      const dots = [...document.querySelectorAll("#map circle.planet")].map((c) => {
        const r = c.getBoundingClientRect();
        return { id: c.dataset.id, x: r.x + r.width / 2, y: r.y + r.height / 2 };
      });
      const alone = dots.find((d) => d.y > 40 && d.y < innerHeight - 40 && d.x > 20 && d.x < innerWidth - 20 &&
                                     dots.every((o) => o === d || Math.hypot(o.x - d.x - 8, o.y - d.y) > 20));
      return alone && { id: alone.id, x: alone.x + 8, y: alone.y };
    });
    check(!!spot, "a planet to tap beside");
    await small.tapAt(spot.x, spot.y);
    await idle(small);
    sameScreen(await screenText(small), runReference(bytesOfScript(`\\0;${spot.id}\\r`)).screen,
               `a tap 8 px off planet ${spot.id} on a phone enters it`);

    // Two fingers apart zoom the map in (touch events by the DevTools
    // protocol, where the driver speaks it).
    if (!browser.limitation("pinch")) {
      const box = await small.$eval("#map", (m) => {
        const r = m.getBoundingClientRect();
        return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
      });
      const width = () => small.$eval("#map svg", (svg) => Number(svg.getAttribute("viewBox").split(" ")[2]));
      const before = await width();
      await small.pinch(box.x, box.y, [20, 30, 45, 60]);
      const after = await width();
      check(after < before * 0.6, "two fingers apart zoom the map in", `${before} then ${after}`);
    } else {
      console.log("  skip  a pinch: this driver cannot touch with two fingers");
    }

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
        if (key.startsWith("catsclaw.report")) throw new DOMException("full", "QuotaExceededError");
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

    // Cleared, then back with Undo, then cleared for good.
    await page.reload();
    await idle(page);
    const kept = await download(page);
    await page.click("#clear-report");
    check((await page.evaluate(() => window.catsclawPage.report.length)) === 0 &&
          (await page.$$eval("#map g.entry", (g) => g.length)) === 0,
          "the report is cleared, and the map with it");
    await page.click("#message button");
    const undone = await download(page);
    check(undone && kept && undone.equals(kept) && (await page.$$eval("#map g.entry", (g) => g.length)) > 0,
          "Undo brings the report and the map back", `${undone && undone.length} of ${kept && kept.length} bytes`);
    await page.reload();
    await idle(page);
    const afterReload = await download(page);
    check(afterReload && kept && afterReload.equals(kept), "and the report is kept again");
    await page.click("#clear-report");
    check(/empty/.test(await download(page, false) || await message(page)),
          "an empty report is not downloaded");

    // The switch decides what is kept, not what the screen shows: a route
    // half typed goes on, and what was done before it is not kept.
    await page.focus("#screen");
    await page.keyboard.type("10001000");
    await idle(page);
    const before = await screenText(page);
    await page.evaluate(() => { window.catsclawPage.run.marked = true; });
    await page.click("#keep-report");
    await new Promise((r) => setTimeout(r, 200));
    check((await screenText(page)) === before && (await page.evaluate(() => window.catsclawPage.run.marked)) &&
          !(await page.$eval("#keep-report", (e) => e.checked)),
          "switching the report off keeps what the screen shows");
    await page.keyboard.type("19001700");
    await idle(page);
    sameScreen(await screenText(page), runReference(bytesOfScript("1000100019001700")).screen,
               "and the route typed on is the program's");
    check((await page.$$eval("#map g.entry", (g) => g.length)) === 1 && (await download(page, false)) === null,
          "the map shows the route, the report does not keep it");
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
    await page.waitForFunction((n) => window.catsclawPage.report.length > n, { timeout: 5000 },
                                before.length + runReference(inFirst, { report: true }).report.length);
    await page.bringToFront();
    const shared = await download(page);
    const wantShared = Buffer.concat([before, runReference(inFirst, { report: true }).report,
                                      runReference(inSecond, { report: true }).report]);
    check(shared && shared.equals(wantShared), "two tabs append to one report, losing nothing",
          `got ${shared && shared.length} bytes, want ${wantShared.length}`);
    check((await page.$$eval("#map g.entry", (g) => g.length)) ===
          (await other.$$eval("#map g.entry", (g) => g.length)),
          "and each tab's map shows the other's results");

    // Results in both tabs at the same moment: the last digit of a route
    // pressed in each at once, several times over. Every entry is kept, in
    // both tabs and in the storage (read anew by a reload).
    const routes = ["1000100019001700", "1200130018001100", "1474242717742607", "2000200020302040"];
    let wantBoth = shared;
    for (let i = 0; i < routes.length; i += 2) {
      for (const [tab, keys] of [[page, routes[i]], [other, routes[i + 1]]]) {
        await tab.focus("#screen");
        await tab.keyboard.type(keys.slice(0, -1));
        await idle(tab);
      }
      await Promise.all([
        page.evaluate((k) => document.getElementById("screen")
                               .dispatchEvent(new KeyboardEvent("keydown", { key: k, bubbles: true })), routes[i].slice(-1)),
        other.evaluate((k) => document.getElementById("screen")
                                .dispatchEvent(new KeyboardEvent("keydown", { key: k, bubbles: true })), routes[i + 1].slice(-1)),
      ]);
      await idle(page);
      await idle(other);
      const entries = [routes[i], routes[i + 1]].map((r) => runReference(bytesOfScript(r), { report: true }).report);
      const length = wantBoth.length + entries[0].length + entries[1].length;
      for (const tab of [page, other])
        await tab.waitForFunction((n) => window.catsclawPage.report.length >= n, { timeout: 5000 }, length)
          .catch(() => {});
      const got = Buffer.from(await page.evaluate(() => [...window.catsclawPage.report]));
      const gotOther = Buffer.from(await other.evaluate(() => [...window.catsclawPage.report]));
      const holds = (bytes) => bytes.length === length && bytes.subarray(0, wantBoth.length).equals(wantBoth) &&
                               entries.every((e) => bytes.indexOf(e, wantBoth.length) >= 0);
      check(holds(got) && got.equals(gotOther), `results pressed at once in two tabs (${i / 2 + 1}): both kept`,
            `${got.length} and ${gotOther.length} bytes, want ${length}`);
      wantBoth = got;
      for (const tab of [page, other]) {
        await tab.evaluate(() => window.catsclawPage.restart());
        await idle(tab);
      }
    }
    await other.close();
    await page.reload();
    await idle(page);
    const stored = await download(page);
    check(stored && stored.equals(wantBoth), "and the storage holds every one of them");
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
    check(/^xyplan\.dat is too short \(100 bytes; a planet file holds 3,000\): your files were not taken/.test(said),
          "a cut xyplan.dat is refused in the player's words", said);
    check(brokenRun.status === 100, "the program itself ends with error 100 on that file");
    check((await page.$eval("#universe-name", (e) => e.textContent)) === "The demo universe",
          "the demo universe stays in use");
    await page.focus("#screen");
    await pressCodes(page, [...route]);
    await idle(page);
    sameScreen(await screenText(page), demoScreen, "a route after the broken file is the demo's");

    // Keys pressed while the files load wait, and then reach the program
    // on the new files.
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
    check(/goes to Cat's-Claw once they are in/.test(await message(page)),
          "keys pressed while files load are said to wait", await message(page));
    await page.waitForFunction(() => !window.catsclawPage.loading && window.catsclawPage.idle);
    sameScreen(await screenText(page), runReference(bytesOfScript("1000")).screen,
               "and reach the program once the files are in");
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
    check(/^catsclaw\.dat is 100 bytes long, not a whole number of 6-byte jump vectors/.test(await message(page)),
          "a cut catsclaw.dat is refused with why", await message(page));
    await page.focus("#screen");
    await pressCodes(page, [...route]);
    await idle(page);
    sameScreen(await screenText(page), demoScreen, "and the demo table still places the route");

    // A file that is none of the game's.
    const stranger = path.join(work, "notes.txt");
    fs.writeFileSync(stranger, "hello");
    await upload(page, [stranger]);
    check(/notes\.txt: not a file of a universe/.test(await message(page)), "a stranger file is refused");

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

    // Every result goes onto the map, with no report kept.
    await page.evaluate(() => window.catsclawPage.restart());
    await idle(page);
    check(!(await page.$eval("#keep-report", (e) => e.checked)), "no report is kept");
    await page.keyboard.type("1000100019001700");
    await idle(page);
    const routes = await page.$$eval("#map g.entry", (g) => g.length);
    check(routes === 1, "the route typed is on the map", String(routes));
    await page.keyboard.press("F3");
    await page.keyboard.type("2000200020302040");
    await idle(page);
    check((await page.$$eval("#map g.entry", (g) => g.length)) === 2, "and the direct jump after it");
    await noScriptError(page);

    // The legend and the grid's numbers: at least 12 CSS px, at a desktop's
    // and a phone's size, also zoomed in.
    const smallest = (p) => p.evaluate(() => {
      let least = Infinity, what = "";
      const texts = [...document.querySelectorAll("#map-legend li, #map-legend p, #map-hint")];
      for (const e of texts) {
        const size = parseFloat(getComputedStyle(e).fontSize);
        if (size < least) [least, what] = [size, e.textContent.slice(0, 40)];
      }
      for (const t of document.querySelectorAll("#map #grid-labels text")) {
        if (t.style.display === "none") continue;
        const size = t.getBoundingClientRect().height;
        if (size && size < least) [least, what] = [size, "grid label " + t.textContent];
      }
      return { least, what, items: texts.length };
    });
    // Zoom and pan: the wheel zooms where it points, a drag pans, "Whole
    // map" goes back.
    const viewBox = () => page.$eval("#map svg", (svg) => svg.getAttribute("viewBox").split(" ").map(Number));
    const full = await viewBox();
    const beforeDrag = await screenText(page);
    await page.evaluate(() => {
      const map = document.getElementById("map"), box = map.getBoundingClientRect();
      const at = { clientX: box.left + box.width / 2, clientY: box.top + box.height / 2, bubbles: true,
                   cancelable: true };
      map.querySelector("svg").dispatchEvent(new WheelEvent("wheel", { ...at, deltaY: -300 }));
      const drag = (type, dx) => map.querySelector("svg").dispatchEvent(new PointerEvent(type, {
        ...at, clientX: at.clientX + dx, pointerId: 7, pointerType: "mouse", isPrimary: true }));
      drag("pointerdown", 0);
      drag("pointermove", 40);
      drag("pointermove", 80);
      drag("pointerup", 80);
    });
    const zoomed = await viewBox();
    check(zoomed[2] < full[2] * 0.8 && zoomed[0] >= 0, "the wheel zooms the map in, a drag pans it",
          `${full} then ${zoomed}`);
    await idle(page);
    check(await screenText(page) === beforeDrag, "and sends no keys");
    await page.click("#map-whole");
    const back = await viewBox();
    check(back.join() === full.join(), "“Whole map” shows all of it again", String(back));

    for (const [size, options] of [["1280x800", { width: 1280, height: 800 }], ["390x844", { width: 390, height: 844 }]]) {
      const view = await openPage(browser, options);
      const whole = await smallest(view);
      await view.click("#map-zoom-in");
      await view.click("#map-zoom-in");
      const closer = await smallest(view);
      check(whole.items > 20 && whole.least >= 12 && closer.least >= 12,
            `at ${size} the map's text is at least 12 CSS px, zoomed in too`, JSON.stringify([whole, closer]));
    }
  },

  async access(browser) {
    const page = await openPage(browser, { width: 1280, height: 800 });
    // The first visit explains itself; "Got it" puts the panel away for
    // good, "?" brings it back.
    const panel = () => page.$eval("#welcome", (e) => !e.hidden && e.getClientRects().length > 0);
    check(await panel() && /F10/.test(await page.$eval("#welcome", (e) => e.textContent)),
          "a first visit shows how to use the page");
    await page.click("#welcome-close");
    await page.reload();
    await idle(page);
    check(!(await panel()), "once put away, it stays away");
    await page.click("#help-button");
    check(await panel() && (await page.$eval("#help-button", (e) => e.getAttribute("aria-expanded"))) === "true",
          "the “?” button shows it again");
    await page.focus("#screen");
    // Which element has the focus: its id, or what it is.
    const focused = () => page.evaluate(() => {
      const e = document.activeElement;
      if (!e || e === document.body || e === document.documentElement) return "(page)";
      if (e.closest("[role=toolbar]")) return "toolbar " + e.closest("[role=toolbar]").id;
      return e.id || `${e.tagName.toLowerCase()} ${e.textContent.trim()}`;
    });
    // Every control a player can reach: a toolbar counts once.
    const controls = await page.evaluate(() => {
      const seen = new Set();
      for (const e of document.querySelectorAll("button, input, [tabindex]")) {
        if (e.disabled || e.hidden || e.type === "file" || !e.getClientRects().length ||
            e.tabIndex < 0 && !e.closest("[role=toolbar]") || e.id === "screen") continue;
        const bar = e.closest("[role=toolbar]");
        seen.add(bar ? "toolbar " + bar.id : e.id || `${e.tagName.toLowerCase()} ${e.textContent.trim()}`);
      }
      return [...seen];
    });
    const shiftTab = async () => {
      await page.keyboard.down("Shift");
      await page.keyboard.press("Tab");
      await page.keyboard.up("Shift");
    };
    await shiftTab();
    check(await focused() === "toolbar keys", "Shift+Tab leads from the screen to the keys' buttons",
          await focused());
    const reached = new Set();
    let back = false;
    for (let i = 0; i < 3 * controls.length && !back; ++i) {
      reached.add(await focused());
      await page.keyboard.press("Tab");
      back = (await focused()) === "screen";
    }
    const missed = controls.filter((c) => !reached.has(c));
    check(missed.length === 0 && reached.has("open-files"), "Tab reaches every control of the page",
          "missed: " + missed.join(", "));
    check(back, "and comes back to the screen");
    // From the screen to "Open your files…" and back by Shift+Tab alone.
    await shiftTab();
    let steps = 0;
    while ((await focused()) !== "open-files" && steps++ < controls.length) await page.keyboard.press("Tab");
    check((await focused()) === "open-files", "the keyboard alone reaches \u201cOpen your files\u2026\u201d");
    steps = 0;
    while ((await focused()) !== "screen" && steps++ < controls.length) await shiftTab();
    check((await focused()) === "screen", "and Shift+Tab leads back to the screen");
    // The keys' buttons: one stop, the arrows along them, Enter presses one.
    await shiftTab();
    await page.keyboard.press("ArrowRight");
    await page.keyboard.press("ArrowRight");
    check(await page.evaluate(() => document.activeElement.dataset.key) === "F3",
          "the arrow keys go along the keys' buttons");
    const mainScreen = await screenText(page);
    await page.keyboard.press("Enter");
    await page.waitForFunction((before) => document.getElementById("screen").textContent !== before,
                               { timeout: 3000 }, mainScreen).catch(() => {});
    await idle(page);
    sameScreen(await screenText(page), runReference(bytesOfScript("\\0=")).screen,
               "Enter on the F3 button opens F3, the focus stays on it");
    check(await page.evaluate(() => document.activeElement.dataset.key) === "F3", "(still on F3)");
    await page.keyboard.press("Escape");
    await page.focus("#screen");
    await page.evaluate(() => window.catsclawPage.restart());
    await idle(page);

    // Clicks on what takes no keys leave them with the screen: the map's
    // background, a planet clicked outside a field, empty space.
    const empty = await page.evaluate(() => {
      document.getElementById("map").scrollIntoView({ block: "center" });
      const box = document.getElementById("map").getBoundingClientRect();
      const dots = [...document.querySelectorAll("#map circle.planet")].map((c) => c.getBoundingClientRect());
      for (let y = box.top + 20; y < box.bottom - 20; y += 3)
        for (let x = box.left + 20; x < box.right - 20; x += 3)
          if (y > 0 && y < innerHeight &&
              dots.every((d) => Math.hypot(d.x + d.width / 2 - x, d.y + d.height / 2 - y) > 20)) return { x, y };
      return null;
    });
    await page.clickAt(empty.x, empty.y);
    check(await focused() === "screen", "a click on the map's background leaves the focus on the screen");
    await page.keyboard.type("1000");
    await idle(page);
    sameScreen(await screenText(page), runReference(bytesOfScript("1000")).screen, "and the keys reach the program");
    await page.evaluate(() => window.scrollTo(0, 0));
    const blank = await page.evaluate(() => {
      const box = document.querySelector("header .tagline").getBoundingClientRect();
      return { x: box.right + 40, y: box.top + box.height / 2 };
    });
    await page.clickAt(blank.x, blank.y);
    check(await focused() === "screen", "so does a click on the page's empty space");

    // The live region: a result in words after the key wait that shows it,
    // not every key.
    await page.evaluate(() => window.catsclawPage.restart());
    await idle(page);
    await new Promise((r) => setTimeout(r, 400));
    await page.evaluate(() => { document.getElementById("announce").textContent = ""; });
    await page.keyboard.type("100010001900");
    await idle(page);
    await new Promise((r) => setTimeout(r, 400));
    const early = await page.$eval("#announce", (e) => e.textContent);
    await page.keyboard.type("1700");
    await idle(page);
    await page.waitForFunction(() => /Distance/.test(document.getElementById("announce").textContent),
                               { timeout: 3000 }).catch(() => {});
    const said = await page.$eval("#announce", (e) => e.textContent);
    check(/^Distance 1140\.2 LY, Number of Jumps 3, Distance to 1st Jump Point 96\.2 LY, Jump Point 1, X 1076, Y 1059/.test(said) &&
          !/[\u2500-\u259f]/.test(said), "after a route, the live region says its distance in words", said);
    check(early === "", "digits typed into the fields are not announced", early);
    check(await page.$eval("#announce", (e) => e.getAttribute("aria-live") === "polite"), "(a polite live region)");
    check(await page.$eval("#screen", (screen) => [...screen.querySelectorAll("[aria-hidden=true]")]
                             .every((e) => /^[\u2500-\u259f]+$/.test(e.textContent)) &&
                           [...screen.textContent].filter((c) => /[\u2500-\u259f]/.test(c)).length ===
                           [...screen.querySelectorAll("[aria-hidden=true]")].reduce((n, e) => n + e.textContent.length, 0)),
          "the frame's glyphs, and only they, are hidden from a screen reader");

    // Names: each button by its meaning; no glyph alone.
    const names = await page.$$eval("button", (all) => all.map((b) => [b.dataset.key || b.id, b.textContent.replace(/\s+/g, " ").trim()]));
    const named = Object.fromEntries(names);
    check(/Select a planet/.test(named.F1) && /Leave/.test(named.Escape) && named["7"] === "7" &&
          /Backspace/.test(named.Backspace) && /Up/.test(named.ArrowUp),
          "buttons are named by their meaning", JSON.stringify(named));
    check(names.every(([, n]) => /[A-Za-z0-9]/.test(n)), "no button is named by a glyph alone");
    check(!names.some(([k]) => /^F[789]$/.test(k)), "no buttons for keys that do nothing (F7-F9)");
    check(await page.$eval("#map", (m) => m.getAttribute("role") === "group" && !!m.getAttribute("aria-label") &&
                             m.tabIndex === 0 && m.querySelectorAll("[tabindex], a").length === 0 &&
                             m.querySelector("svg").getAttribute("aria-hidden") === "true"),
          "the map is one labelled stop, its 500 planets out of the reading order");

    // The map from the keyboard: arrows go from planet to planet, Enter
    // enters the one pointed at while a coordinate is being typed.
    await page.evaluate(() => window.catsclawPage.restart());
    await idle(page);
    await page.focus("#map");
    await page.keyboard.press("ArrowRight");
    await page.keyboard.press("ArrowUp");
    const pointed = await page.$eval("#map-hint", (e) => (e.textContent.match(/^Planet (\d+) /) || [])[1]);
    check(!!pointed, "the arrow keys point at planets", await page.$eval("#map-hint", (e) => e.textContent));
    await page.keyboard.press("Enter");
    await idle(page);
    sameScreen(await screenText(page), runReference(bytesOfScript(`\\0;${pointed}\\r`)).screen,
               `Enter on the map enters planet ${pointed} as F1 does`);
    await noScriptError(page);
  },

  async layout(browser) {
    // A desktop: the digit row hidden, no row wrapped.
    const desk = await openPage(browser, { width: 1280, height: 800 });
    check(await desk.$eval("#touch-keys", (e) => getComputedStyle(e).display === "none"),
          "without a touch screen the digit row is hidden");
    const rows = await desk.evaluate(() => ["keys", "files", "report-controls"].map((id) => {
      const tops = [...document.getElementById(id).children].filter((e) => e.getClientRects().length)
        .map((e) => Math.round(e.getBoundingClientRect().top + e.getBoundingClientRect().height / 2));
      return [id, Math.max(...tops) - Math.min(...tops)];
    }));
    check(rows.every(([, spread]) => spread <= 2), "at 1280x800 no row of controls wraps", JSON.stringify(rows));
    const deskFont = await desk.$eval("#screen", (e) => parseFloat(getComputedStyle(e).fontSize));

    // A phone: the picture whole, its text at least 12 CSS px, nothing wider
    // than the window.
    const phone = await openPage(browser, { width: 390, height: 844 });
    await phone.keyboard.type("1000100019001700");
    await idle(phone);
    const fit = await phone.evaluate(() => {
      const screen = document.getElementById("screen");
      return { font: parseFloat(getComputedStyle(screen).fontSize),
               right: screen.getBoundingClientRect().right, width: document.documentElement.clientWidth,
               scroll: document.documentElement.scrollWidth };
    });
    check(fit.font >= 12, "on a 390x844 phone the screen's text is at least 12 CSS px", JSON.stringify(fit));
    check(fit.right <= fit.width && fit.scroll <= fit.width, "and the screen fits the phone's width", JSON.stringify(fit));
    sameScreen(await screenText(phone), runReference(bytesOfScript("1000100019001700")).screen,
               "with nothing of the picture cut");

    // Browser zoom at 200%: half the CSS pixels, each twice as big.
    const zoomed = await openPage(browser, { width: 640, height: 400 });
    const zoomFont = await zoomed.$eval("#screen", (e) => parseFloat(getComputedStyle(e).fontSize));
    check(zoomFont * 2 > deskFont * 1.2, "at 200% zoom the screen's text grows",
          `${zoomFont} CSS px x 2 against ${deskFont} at 100%`);

    // The palettes: DOS colours by default; the high-contrast one gives
    // every text cell at least 4.5:1, on the screens with the most colours.
    const page = await openPage(browser, { width: 1280, height: 800 });
    const lowest = () => page.$eval("#screen", (screen) => {
      const rgb = (c) => c.match(/\d+(\.\d+)?/g).slice(0, 3).map(Number);
      const lum = (c) => {
        const [r, g, b] = rgb(c).map((v) => v / 255).map((v) => (v <= 0.03928 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4)));
        return 0.2126 * r + 0.7152 * g + 0.0722 * b;
      };
      let worst = Infinity, where = "";
      for (const cell of screen.querySelectorAll("span[class]")) {
        if (!cell.textContent.trim()) continue;
        const style = getComputedStyle(cell);
        const [a, b] = [lum(style.color), lum(style.backgroundColor)].sort((x, y) => y - x);
        const ratio = (a + 0.05) / (b + 0.05);
        if (ratio < worst) [worst, where] = [ratio, `${cell.className} "${cell.textContent}"`];
      }
      return { worst, where };
    });
    const screens = ["1000100019001700", "\\0;12", "\\0;\\0G", "\\0D", "1461144820611448\\0@", "10x"];
    const worst = async () => {
      let low = { worst: Infinity };
      for (const keys of screens) {
        await page.evaluate(() => window.catsclawPage.restart());
        await idle(page);
        await pressCodes(page, [...bytesOfScript(keys)]);
        await idle(page);
        const here = await lowest();
        if (here.worst < low.worst) low = here;
      }
      return low;
    };
    const dos = await worst();
    check(dos.worst < 4.5, "the DOS palette has text below 4.5:1 (what the other palette is for)", JSON.stringify(dos));
    await page.click("#high-contrast");
    await page.focus("#screen");
    const high = await worst();
    check(high.worst >= 4.5, "in the high-contrast palette every text cell has at least 4.5:1", JSON.stringify(high));
    await page.reload();
    await idle(page);
    check(await page.$eval("#screen", (e) => e.classList.contains("high-contrast")), "the palette chosen is kept");
    await page.click("#high-contrast");

    // What the system asks for, where the driver can ask it (puppeteer
    // over the DevTools protocol).
    if (browser.engine === "chromium") {
      const cursorAnimation = () => page.$eval("#screen .cursor", (e) => getComputedStyle(e).animationName);
      check(await cursorAnimation() === "blink", "the cursor blinks");
      await page.page.emulateMediaFeatures([{ name: "prefers-reduced-motion", value: "reduce" }]);
      check(await cursorAnimation() === "none", "and does not under prefers-reduced-motion");
      await page.evaluate(() => localStorage.removeItem("catsclaw.palette"));
      const session = page.page.createCDPSession && await page.page.createCDPSession().catch(() => null);
      if (session) {
        await session.send("Emulation.setEmulatedMedia", { features: [{ name: "prefers-contrast", value: "more" }] });
        await page.reload();
        await idle(page);
        check(await page.$eval("#screen", (e) => e.classList.contains("high-contrast")),
              "prefers-contrast: more gives the high-contrast palette");
      } else {
        console.log("  skip  prefers-contrast: this driver cannot emulate it");
      }
    } else {
      console.log(`  skip  reduced motion and prefers-contrast: the ${browser.engine} driver cannot emulate media features`);
    }
    await noScriptError(page);
  },

  async stored(browser) {
    const page = await openPage(browser);
    const route = bytesOfScript("1000100019001700");
    const demoScreen = runReference(route).screen;
    const files = (changes) => {
      const kept = {};
      for (const name of ["xyplan.dat", "planet.nm", "catsclaw.dat"])
        kept[name] = (changes[name] || fs.readFileSync(path.join(demo, name))).toString("base64");
      return JSON.stringify(kept);
    };
    // A stored universe is checked again at every opening: a bad one is
    // refused with why, and the demo universe is in use.
    for (const [name, bytes, why] of [
      ["xyplan.dat", Buffer.alloc(10, 1), /xyplan\.dat is too short \(10 bytes; a planet file holds 3,000\)/],
      ["catsclaw.dat", Buffer.alloc(7, 1), /catsclaw\.dat is 7 bytes long, not a whole number of 6-byte/],
      ["planet.nm", null, /could not be read/],
    ]) {
      await page.evaluate((text) => localStorage.setItem("catsclaw.universe", text),
                          bytes ? files({ [name]: bytes }) : "{not json");
      await page.reload();
      await idle(page);
      const said = await message(page);
      check(/universe kept in this browser/.test(said) && why.test(said) &&
            (await page.$eval("#universe-name", (e) => e.textContent)) === "The demo universe",
            `a bad stored ${bytes ? name : "universe"} is refused at the reload, with why`, said);
      await page.focus("#screen");
      await pressCodes(page, [...route]);
      await idle(page);
      sameScreen(await screenText(page), demoScreen, "and the demo universe is in use");
      check(await page.evaluate(() => localStorage.getItem("catsclaw.universe") === null), "(and no longer stored)");
    }
    // A universe the storage cannot hold is kept not at all, never in part.
    await page.evaluate(() => {
      const setItem = Storage.prototype.setItem;
      Storage.prototype.setItem = function (key, value) {
        if (key.startsWith("catsclaw.universe") && value.length > 20000) throw new DOMException("full", "QuotaExceededError");
        return setItem.call(this, key, value);
      };
    });
    const work = fs.mkdtempSync(path.join(os.tmpdir(), "catsclaw-stored-"));
    const made = spawnSync(args["universe-tool"], ["--out", work, "--seed", "9"]);
    check(made.status === 0, "catsclaw-universe made a universe", String(made.stderr));
    await upload(page, [path.join(work, "xyplan.dat"), path.join(work, "planet.nm")]);
    await page.waitForFunction(() => !window.catsclawPage.loading && window.catsclawPage.idle);
    check(/storage cannot keep it/.test(await message(page)) &&
          await page.evaluate(() => Object.keys(localStorage).every((k) => !k.startsWith("catsclaw.universe"))),
          "a universe too big for the storage is used, said so, and not stored in part", await message(page));
    await page.reload();
    await idle(page);
    check((await page.$eval("#universe-name", (e) => e.textContent)) === "The demo universe",
          "after the reload: the demo universe, whole");
    fs.rmSync(work, { recursive: true, force: true });

    // A stored report that cannot be read is set aside, said so, offered
    // for download, and never written over.
    const garbage = "this is no report \u2603 !";
    await page.evaluate((g) => {
      localStorage.setItem("catsclaw.reporting", "1");
      localStorage.setItem("catsclaw.report", g);
    }, garbage);
    await page.reload();
    await idle(page);
    check(/report kept in this browser could not be read/.test(await message(page)),
          "an unreadable stored report is said so at the reload", await message(page));
    const offered = await page.download("#message button", 5000);
    check(offered && offered.toString("utf8") === garbage, "and offered for download as it was stored");
    await page.focus("#screen");
    await pressCodes(page, [...route]);
    await idle(page);
    const keptAside = await page.evaluate(() => Object.keys(localStorage).filter((k) => /unreadable/.test(k))
                                            .map((k) => localStorage.getItem(k)));
    check(keptAside.length === 1 && keptAside[0] === garbage, "a new result leaves it as it was, aside");
    const now = await download(page);
    check(now && now.equals(runReference(route, { report: true }).report), "and goes into a new report");
    await page.reload();
    await idle(page);
    check(/could not be read/.test(await message(page)), "and said again at the next opening");
    await noScriptError(page);
  },

  async axe(browser) {
    // axe-core: the page at a desktop's and a phone's size. In the
    // high-contrast palette, nothing; in the DOS palette, nothing but the
    // colour contrast of the program's own cells.
    let AxePuppeteer = null, axeSource = null;
    try {
      ({ AxePuppeteer } = require("@axe-core/puppeteer"));
      axeSource = fs.readFileSync(require.resolve("axe-core/axe.min.js"), "utf8");
    } catch (e) {
      console.log("web.axe: @axe-core/puppeteer is not installed (npm ci --prefix tests/web): skipped");
      process.exit(77);
    }
    // The violations on the page, or on all but the screen.
    const run = async (page, { withoutScreen = false } = {}) => {
      if (page.page) {
        const axe = new AxePuppeteer(page.page);
        if (withoutScreen) axe.exclude("#screen");
        return (await axe.analyze()).violations;
      }
      // As the driver's own script: the page's policy allows no eval.
      await page.evaluate(`() => {\n${axeSource}\n}`);
      return page.evaluate((without) => axe.run(without ? { exclude: [["#screen"]] } : document)
        .then((r) => JSON.parse(JSON.stringify(r.violations))), withoutScreen);
    };
    const describe = (violations) => violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).slice(0, 5).join("; ")}`).join("\n");
    for (const [size, options] of [["1280x800", { width: 1280, height: 800 }], ["390x844", { width: 390, height: 844 }]]) {
      // A route, then F1 with a number typed: its field is the program's
      // least contrasting text (yellow on light grey).
      const page = await openPage(browser, options);
      if (await page.$eval("#high-contrast", (e) => e.checked)) {
        await page.click("#high-contrast");
        await page.focus("#screen");
      }
      await page.keyboard.type("1000100019001700");
      await page.keyboard.press("F1");
      await page.keyboard.type("12");
      await idle(page);
      const dos = await run(page);
      check(dos.some((v) => v.id === "color-contrast"), `(at ${size} the DOS palette's field is below 4.5:1)`);
      const inside = dos.filter((v) => v.id !== "color-contrast");
      const outside = await run(page, { withoutScreen: true });
      check(inside.length === 0 && outside.length === 0,
            `axe at ${size}, DOS palette: nothing but contrast inside the screen`, describe([...inside, ...outside]));
      await page.click("#high-contrast");
      const high = await run(page);
      check(high.length === 0, `axe at ${size}, high-contrast palette: no violation`, describe(high));
    }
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
const Launch = { noscript: { scripts: false }, touch: { touch: true } };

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
