// The page's opening figures and Lighthouse's scores, beside today's page
// (the one file of an older tree, built for the comparison), measured in one
// run, written into bench/RESULTS.md between its bench-web marks:
//   - from opening to the first screen (performance.now() when the screen is
//     first drawn: from the start of the navigation), in headless chromium,
//     median of RUNS, at full speed and with the CPU slowed 6x (DevTools'
//     CPU throttling): today's catsclaw.html and this one from disk; this
//     site from a local static server (gzip), a first visit (a fresh browser
//     profile each time: no cache, no service worker) and a visit after one
//     (the service worker's copy);
//   - Lighthouse (tests/web's lockfile) with its default mobile settings on
//     the site and on today's page, both from the same local static server:
//     the four scores and its timings, median of 3 runs by performance.
//
//   node bench/web/site_bench.js TODAY.html PAGE.html SITE_DIR RESULTS.md [RUNS]
// puppeteer-core and lighthouse from tests/web (NODE_PATH).
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const { spawn } = require("child_process");
const puppeteer = require("puppeteer-core");
const { serve } = require("../../tests/web/static_server");

const [todayPage, page, site, results, runsText] = process.argv.slice(2);
if (!results) {
  console.error("usage: node site_bench.js TODAY.html PAGE.html SITE_DIR RESULTS.md [RUNS]");
  process.exit(2);
}
const runs = Number(runsText || 20);
const Chromium = "/usr/bin/chromium";
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const lighthouseCli = path.join(__dirname, "..", "..", "tests", "web", "node_modules", ".bin", "lighthouse");

function chromiumFlags(profile) {
  const flags = ["--headless=new", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", `--user-data-dir=${profile}`];
  if (process.getuid && process.getuid() === 0) flags.push("--no-sandbox");
  return flags;
}

async function withBrowser(use) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "catsclaw-bench-"));
  const browser = await puppeteer.launch({ executablePath: Chromium, args: chromiumFlags(profile),
                                           headless: true, ignoreDefaultArgs: ["--headless"] });
  try {
    return await use(browser);
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

// One opening: a new tab (in `context`), slowed `slowdown` times, to the
// first screen.
async function openOnce(context, url, slowdown) {
  const tab = await context.newPage();
  if (slowdown > 1) await tab.emulateCPUThrottling(slowdown);
  await tab.goto(url);
  await tab.waitForFunction(() => window.catsclawPage && window.catsclawPage.times.firstShownAt !== null,
                            { timeout: 60000, polling: 10 });
  const shown = await tab.evaluate(() => window.catsclawPage.times.firstShownAt);
  await tab.close();
  return shown;
}

// Each run in a fresh profile of its own (incognito: nothing cached) or,
// with `returning`, in one profile visited once before.
async function opening(url, slowdown, { fresh = false, returning = false } = {}) {
  return withBrowser(async (browser) => {
    const times = [];
    let context = browser.defaultBrowserContext();
    if (returning) {
      await openOnce(context, url, 1);
      // Until the service worker has the site.
      const tab = await context.newPage();
      await tab.goto(url);
      await tab.evaluate(() => navigator.serviceWorker.ready.then(() => true));
      await tab.close();
    }
    for (let i = 0; i < runs; ++i) {
      if (fresh) context = await browser.createBrowserContext();
      times.push(await openOnce(context, url, slowdown));
      if (fresh) await context.close();
    }
    return median(times);
  });
}

// Lighthouse in a process of its own, while this one serves the pages.
function run(command, args, env) {
  return new Promise((resolve) => {
    const child = spawn(command, args, { env, stdio: ["ignore", "ignore", "pipe"] });
    let stderr = "";
    child.stderr.on("data", (c) => { stderr += c; });
    child.on("close", (status) => resolve({ status, stderr }));
  });
}

async function lighthouse(url) {
  const reports = [];
  for (let i = 0; i < 3; ++i) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "catsclaw-lighthouse-"));
    const out = path.join(profile, "report.json");
    const flags = chromiumFlags(path.join(profile, "user")).join(" ");
    const done = await run(lighthouseCli, [url, `--chrome-flags=${flags}`, "--output=json",
                                           `--output-path=${out}`, "--quiet"],
                           { ...process.env, CHROME_PATH: Chromium });
    if (done.status !== 0 || !fs.existsSync(out)) throw new Error("lighthouse: " + done.stderr);
    reports.push(JSON.parse(fs.readFileSync(out, "utf8")));
    fs.rmSync(profile, { recursive: true, force: true });
  }
  const score = (r, c) => Math.round(r.categories[c].score * 100);
  reports.sort((a, b) => score(a, "performance") - score(b, "performance"));
  const r = reports[1];
  const shown = (id) => r.audits[id].displayValue.replace(/\u00a0/g, " ");
  return {
    version: r.lighthouseVersion,
    performance: score(r, "performance"), accessibility: score(r, "accessibility"),
    bestPractices: score(r, "best-practices"), seo: score(r, "seo"),
    fcp: shown("first-contentful-paint"), lcp: shown("largest-contentful-paint"),
    tbt: shown("total-blocking-time"), cls: shown("cumulative-layout-shift"), si: shown("speed-index"),
    all: reports.map((x) => score(x, "performance")),
  };
}

(async () => {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "catsclaw-bench-site-"));
  const todaySite = path.join(work, "today");
  fs.mkdirSync(todaySite);
  fs.copyFileSync(todayPage, path.join(todaySite, "index.html"));
  const host = await serve(site), todayHost = await serve(todaySite);
  try {
    const file = (p) => "file://" + path.resolve(p);
    const rows = [];
    for (const [what, url, how] of [
      ["today's catsclaw.html, from disk", file(todayPage), {}],
      ["this catsclaw.html, from disk", file(page), {}],
      ["this site from a local server, first visit", host.url, { fresh: true }],
      ["this site, a visit after one (its service worker's copy)", host.url, { returning: true }],
    ]) {
      const full = await opening(url, 1, how), slow = await opening(url, 6, how);
      rows.push(`| ${what} | ${full.toFixed(1)} ms | ${slow.toFixed(1)} ms |`);
      console.log(rows[rows.length - 1]);
    }
    const lighthouseRows = [];
    let version = "";
    for (const [what, url] of [["today's catsclaw.html", todayHost.url], ["this site", host.url]]) {
      const l = await lighthouse(url);
      version = l.version;
      lighthouseRows.push(`| ${what} | ${l.performance} (${l.all.join(", ")}) | ${l.accessibility} | ` +
                          `${l.bestPractices} | ${l.seo} | ${l.fcp} | ${l.lcp} | ${l.tbt} | ${l.cls} | ${l.si} |`);
      console.log(lighthouseRows[lighthouseRows.length - 1]);
    }
    const sizes = fs.readdirSync(site).map((n) => [n, fs.statSync(path.join(site, n)).size]);
    const section = [
      "<!-- bench-web: begin (written by make bench-web: bench/web/site_bench.js) -->",
      `Opening to the first screen (headless chromium, median of ${runs} runs each; today's page`,
      "is the one file of main at caa56a4, built for the comparison):",
      "",
      "| page | full speed | CPU slowed 6x |",
      "|---|---:|---:|",
      ...rows,
      "",
      `Lighthouse ${version}, default (mobile) settings, on Debian's chromium, each page from the same`,
      "local static server (gzip); the median of 3 runs by performance (the three in brackets):",
      "",
      "| page | performance | accessibility | best practices | SEO | first contentful paint | " +
        "largest contentful paint | total blocking time | layout shift | speed index |",
      "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|",
      ...lighthouseRows,
      "",
      "The site's files: " + sizes.map(([n, s]) => `${n.replace(/-[0-9a-f]{12}\./, "-HASH.")} ` +
                                                   `${(s / 1024).toFixed(1)} KB`).join(", ") + ".",
      "<!-- bench-web: end -->",
    ].join("\n");
    const text = fs.readFileSync(results, "utf8");
    const marked = /<!-- bench-web: begin[^]*?<!-- bench-web: end -->/;
    fs.writeFileSync(results, marked.test(text) ? text.replace(marked, section) : text.trimEnd() + "\n\n" + section + "\n");
    console.log(`written into ${results}`);
  } finally {
    await host.stop();
    await todayHost.stop();
    fs.rmSync(work, { recursive: true, force: true });
  }
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
