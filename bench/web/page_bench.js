// The page's figures beside the native program's, measured in one run:
//   - from opening catsclaw.html (file://) to its first screen, in headless
//     chromium (performance.now() at the first screen drawn; fresh page each
//     time);
//   - the whole F6 search on the dense universe (500 planets on 700 x 700 LY
//     from (1600,1600), course (1700,1700) to (2200,2150)) inside the page:
//     F6 and Esc on every page, until the program's end; and against the
//     native program: 200 searches (F6, Esc) in one run, per search, in the
//     page and in a native stream run (less a run without them);
//   - a key press to the screen with 1,000 entries in the kept report
//     ("Keep a report" on), against none: a digit, and the key that ends a
//     route (its result appended to the stored report and to the map);
//   - a 2 MB report: the page opened with it stored (to the first screen,
//     and the module's reading and drawing of its map), and catsclaw-map
//     (native) on it;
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

    // Reports of the demo universe made by the native program: `count`
    // routes, one entry each; and one of about 2 MB, of every kind.
    const demo = path.join(path.dirname(path.resolve(pagePath)), "demo");
    const madeReport = (keys) => {
      const folder = fs.mkdtempSync(path.join(work, "report-"));
      for (const name of ["xyplan.dat", "planet.nm", "catsclaw.dat"])
        fs.copyFileSync(path.join(demo, name), path.join(folder, name));
      const r = spawnSync(program, ["-f"], { cwd: folder, input: keys });
      if (r.status !== 0) throw new Error("the native program ended with " + r.status);
      return fs.readFileSync(path.join(folder, "Catsclaw.txt"));
    };
    const routeKeys = (n) => {
      let keys = "";
      for (let i = 0; i < n; ++i)
        keys += `1000100${i % 10}${1200 + (i * 7) % 700}${1100 + (i * 13) % 800}`;
      return keys;
    };
    // Exactly 1,000 entries: a few routes more, cut after the 1,000th.
    const routes = madeReport(routeKeys(1010)).toString("latin1");
    let cut = -1;
    for (let n = 0; n <= 1000; ++n) cut = routes.indexOf("*Position", cut + 1);
    const thousand = Buffer.from(routes.slice(0, cut), "latin1");
    const mixed = madeReport("1000100019001700\0=2000200020302040\x1b1474242717742607\0?\x1b\x1b" +
                             "1461144820611448\0@\x1b\x1b");
    const twoMegabytes = Buffer.concat(Array(Math.ceil(2 * 1024 * 1024 / mixed.length)).fill(mixed));

    // A key press to the screen: each key straight to the screen's handler,
    // timed to the screen drawn after it, the page idle in between.
    const keyPress = async (stored) => {
      const tab = await browser.newPage();
      await tab.goto(url);
      await idle(tab);
      await tab.evaluate((text) => {
        localStorage.clear();
        localStorage.setItem("catsclaw.reporting", "1");
        localStorage.setItem("catsclaw.welcomed", "1");
        if (text) localStorage.setItem("catsclaw.report", text);
      }, stored.toString("base64"));
      await tab.reload();
      await idle(tab);
      await new Promise((r) => setTimeout(r, 500));  // the map drawn after the first screen
      const digits = [], results = [], settled = [];
      for (let i = 0; i < runs; ++i) {
        const keys = `1000100${i % 10}${1300 + i}${1200 + i}`;
        for (let k = 0; k < keys.length; ++k) {
          const t0 = await tab.evaluate((key) => {
            const start = performance.now();
            document.getElementById("screen").dispatchEvent(new KeyboardEvent("keydown", { key, bubbles: true }));
            return start;
          }, keys[k]);
          await idle(tab);
          const times = await tab.evaluate(() => window.catsclawPage.times);
          (k === keys.length - 1 ? results : digits).push(times.shownAt - t0);
          if (k === keys.length - 1) settled.push(Math.max(times.restAt, times.mapAddedAt) - t0);
        }
      }
      const entries = await tab.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith("catsclaw.report")).length);
      await tab.close();
      return { digit: median(digits), result: median(results), settled: median(settled), keys: entries };
    };
    const withNone = await keyPress(Buffer.alloc(0));
    const withThousand = await keyPress(thousand);
    const thousandEntries = (thousand.toString("latin1").match(/^\*Position/gm) || []).length;

    // The 2 MB report stored: the page opened with it.
    const big = [];
    for (let i = 0; i < 5; ++i) {
      const tab = await browser.newPage();
      await tab.goto(url);
      await idle(tab);
      await tab.evaluate((text) => {
        localStorage.clear();
        localStorage.setItem("catsclaw.reporting", "1");
        localStorage.setItem("catsclaw.report", text);
      }, twoMegabytes.toString("base64"));
      await tab.reload();
      await idle(tab);
      await tab.waitForFunction(() => window.catsclawPage.times.mapShown !== null, { timeout: 60000 });
      big.push(await tab.evaluate(() => window.catsclawPage.times));
      await tab.close();
    }
    const bigFile = path.join(work, "big-report.txt");
    fs.writeFileSync(bigFile, twoMegabytes);
    const mapTool = path.join(path.dirname(program), "catsclaw-map");
    const mapRuns = [];
    for (let i = 0; i < 7; ++i) {
      const t0 = process.hrtime.bigint();
      const r = spawnSync(mapTool, ["--report", bigFile, "--out", path.join(work, "big.svg")], { cwd: demo });
      mapRuns.push(Number(process.hrtime.bigint() - t0) / 1e6);
      if (r.status !== 0) throw new Error("catsclaw-map: " + r.stderr);
    }

    // Native: a stream run with the searches less one without, per search.
    const nativeRuns = (keys) => {
      const times = [];
      for (let i = 0; i < 7; ++i) {
        const t0 = process.hrtime.bigint();
        // With a report, as the page runs it (it keeps every result).
        const r = spawnSync(program, ["-f", path.join(work, "native-report.txt")], { cwd: dense, input: keys });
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
    console.log(`| a digit to the screen, report kept, no entries | ${withNone.digit.toFixed(2)} ms | |`);
    console.log(`| a digit to the screen, report kept, ${thousandEntries} entries | ${withThousand.digit.toFixed(2)} ms | 5 ms |`);
    console.log(`| the route's last key to the screen, no entries (the result shown) | ${withNone.result.toFixed(2)} ms | |`);
    console.log(`| the route's last key to the screen, ${thousandEntries} entries | ${withThousand.result.toFixed(2)} ms | 5 ms |`);
    console.log(`| the same to all done (the result stored and on the map), no entries | ${withNone.settled.toFixed(2)} ms | |`);
    console.log(`| the same to all done, ${thousandEntries} entries | ${withThousand.settled.toFixed(2)} ms | 5 ms |`);
    const mb = (twoMegabytes.length / 1048576).toFixed(1);
    console.log(`| opening the page with a ${mb} MB report stored, to the first screen | ${median(big.map((t) => t.firstShownAt)).toFixed(1)} ms | |`);
    console.log(`| its map: the module reading the report and drawing it | ${median(big.map((t) => t.mapDrawn)).toFixed(1)} ms | 1000 ms |`);
    console.log(`| its map: the browser taking in the picture | ${median(big.map((t) => t.mapShown)).toFixed(1)} ms | |`);
    console.log(`| catsclaw-map on the ${mb} MB report (native, whole run) | ${median(mapRuns).toFixed(1)} ms | 1000 ms |`);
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
