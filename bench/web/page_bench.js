// The page's figures beside the native program's, measured in one run:
//   - from opening catsclaw.html (file://) to its first screen, in headless
//     chromium (performance.now() at the first screen drawn; fresh page each
//     time);
//   - the whole F6 search on the dense universe (500 planets on 700 x 700 LY
//     from (1600,1600), course (1700,1700) to (2200,2150)) inside the page:
//     F6 and Esc on every page, until the program's end; and against the
//     native program: 200 searches (F6, Esc) in one run, per search, in the
//     page and in a native stream run (less a run without them);
//   - the page's size.
//
//   node bench/web/page_bench.js PAGE.html CATSCLAW CATSCLAW_UNIVERSE CATSCLAW_TABLE [RUNS]
// CATSCLAW is the native program; puppeteer-core from tests/web (NODE_PATH).
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const { spawnSync } = require("child_process");
const puppeteer = require("puppeteer-core");

const [pagePath, programGiven, universeTool, tableTool, runsText] = process.argv.slice(2);
const program = programGiven && path.resolve(programGiven);
if (!tableTool) {
  console.error("usage: node page_bench.js PAGE.html CATSCLAW CATSCLAW_UNIVERSE CATSCLAW_TABLE [RUNS]");
  process.exit(2);
}
const runs = Number(runsText || 15);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

const work = fs.mkdtempSync(path.join(os.tmpdir(), "catsclaw-bench-"));
const dense = path.join(work, "dense");
fs.mkdirSync(dense);
for (const [tool, toolArgs] of [[universeTool, ["--size", "700", "--origin", "1600,1600", "--out", dense]],
                                [tableTool, [path.join(dense, "catsclaw.dat")]]]) {
  const made = spawnSync(tool, toolArgs);
  if (made.status !== 0) throw new Error(`${tool}: ${made.stderr}`);
}
const route = "1700170022002150";
const repeats = 200;

(async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "catsclaw-chromium-"));
  const flags = ["--headless=new", "--disable-gpu", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", `--user-data-dir=${profile}`];
  if (process.getuid && process.getuid() === 0) flags.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: "/usr/bin/chromium", args: flags,
                                           headless: true, ignoreDefaultArgs: ["--headless"] });
  const idle = (page) => page.waitForFunction(() => window.catsclawPage && window.catsclawPage.idle,
                                              { timeout: 30000, polling: 5 });
  const url = "file://" + path.resolve(pagePath);
  try {
    // Opening to the first screen, a fresh tab each time.
    const opening = [];
    for (let i = 0; i < runs; ++i) {
      const page = await browser.newPage();
      await page.goto(url);
      await idle(page);
      opening.push(await page.evaluate(() => window.catsclawPage.times.firstShownAt));
      await page.close();
    }

    // The dense universe in the page, then F6 with Esc on its pages.
    const page = await browser.newPage();
    await page.goto(url);
    await idle(page);
    await (await page.$("#file-input")).uploadFile(
        ...["xyplan.dat", "planet.nm", "catsclaw.dat"].map((n) => path.join(dense, n)));
    await page.waitForFunction(() => !window.catsclawPage.loading && window.catsclawPage.idle);
    // Keys straight to the screen's handler, timed from the first.
    await page.evaluate(() => {
      window.press = (keys) => {
        const screen = document.getElementById("screen");
        const start = performance.now();
        for (const key of keys)
          screen.dispatchEvent(new KeyboardEvent("keydown", { key, bubbles: true, cancelable: true }));
        return start;
      };
    });
    // One search: F6, then Esc on its pages until the program's end.
    const search = [];
    for (let i = 0; i < runs; ++i) {
      await page.evaluate(() => window.catsclawPage.restart());
      await idle(page);
      await page.focus("#screen");
      await page.keyboard.type(route);
      await idle(page);
      const t0 = await page.evaluate((keys) => press(keys), ["F6", ...Array(40).fill("Escape")]);
      await page.waitForFunction(() => window.catsclawPage.ended, { timeout: 30000, polling: 5 });
      search.push((await page.evaluate(() => window.catsclawPage.times.endedAt)) - t0);
    }
    // Many searches in one run, as the native side measures them: F6 and Esc
    // (back from the first page) `repeats` times.
    const repeated = [];
    for (let i = 0; i < 7; ++i) {
      await page.evaluate(() => window.catsclawPage.restart());
      await idle(page);
      await page.focus("#screen");
      await page.keyboard.type(route);
      await idle(page);
      const keys = [];
      for (let k = 0; k < repeats; ++k) keys.push("F6", "Escape");
      const t0 = await page.evaluate((k) => press(k), keys);
      await idle(page);
      repeated.push(((await page.evaluate(() => window.catsclawPage.times.shownAt)) - t0) / repeats);
    }
    await page.close();

    // Native: a stream run with the searches less one without, per search.
    const nativeRuns = (keys) => {
      const times = [];
      for (let i = 0; i < 7; ++i) {
        const t0 = process.hrtime.bigint();
        const r = spawnSync(program, [], { cwd: dense, input: keys });
        times.push(Number(process.hrtime.bigint() - t0) / 1e6);
        if (r.status !== 0) throw new Error("the native program ended with " + r.status);
      }
      return median(times);
    };
    const nativeWith = nativeRuns(route + "\0\x40\x1b".repeat(repeats));
    const nativeWithout = nativeRuns(route);
    const nativeSearch = (nativeWith - nativeWithout) / repeats;
    const pageRepeated = median(repeated);
    const size = fs.statSync(pagePath).size;
    console.log(`median of ${runs} runs each (${repeats} searches a run for the comparison)`);
    console.log(`| figure | measured | bound |`);
    console.log(`|---|---:|---:|`);
    console.log(`| opening catsclaw.html to the first screen (headless chromium) | ${median(opening).toFixed(1)} ms | 300 ms |`);
    console.log(`| whole F6 search in the page, dense universe (F6 to the program's end) | ${median(search).toFixed(2)} ms | 50 ms |`);
    console.log(`| one F6 search and Esc, in the page (${repeats} in a run) | ${pageRepeated.toFixed(3)} ms | |`);
    console.log(`| the same, native program (stream run ${nativeWith.toFixed(1)} ms less ${nativeWithout.toFixed(1)} ms without, / ${repeats}) | ${nativeSearch.toFixed(3)} ms | |`);
    console.log(`| page / native | ${(pageRepeated / nativeSearch).toFixed(1)}x | 5x |`);
    console.log(`| catsclaw.html | ${(size / 1024).toFixed(0)} KB (${size} bytes) | 600 KB |`);
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
    fs.rmSync(work, { recursive: true, force: true });
  }
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
