// Makes docs/page.png, the README's and the guide's picture of the page: build-web's
// catsclaw.html in headless chromium, opened from disk, with "Keep a
// report" on and a few routes typed, so that the map beside the screen
// shows them. Needs puppeteer-core (npm ci --prefix tests/web).
//
//   node docs/make-page-picture.js PAGE.html OUT.png
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const puppeteer = require("puppeteer-core");

const [pagePath, out] = process.argv.slice(2);
if (!out) {
  console.error("usage: node make-page-picture.js PAGE.html OUT.png");
  process.exit(2);
}

(async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "catsclaw-chromium-"));
  const flags = ["--headless=new", "--disable-gpu", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", `--user-data-dir=${profile}`, "--hide-scrollbars"];
  if (process.getuid && process.getuid() === 0) flags.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: "/usr/bin/chromium", args: flags,
                                           headless: true, ignoreDefaultArgs: ["--headless"] });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1360, height: 860 });
    await page.goto("file://" + path.resolve(pagePath));
    const idle = () => page.waitForFunction(() => window.catsclawPage && window.catsclawPage.idle,
                                            { timeout: 20000, polling: 20 });
    await idle();
    // A player's second visit: the first-visit panel seen.
    await page.evaluate(() => localStorage.setItem("catsclaw.welcomed", "1"));
    await page.reload();
    await idle();
    await page.click("#keep-report");
    await idle();
    await page.focus("#screen");
    // F3 from (2000, 2000), F4 towards (1800, 1100), then a route of three jumps.
    await page.keyboard.press("F3");
    await page.keyboard.type("2000200020302040");
    await page.keyboard.press("Escape");
    await page.keyboard.press("F4");
    await page.keyboard.type("1200130018001100");
    await page.keyboard.press("Escape");
    await page.keyboard.type("1000100019001700");
    await idle();
    // The pointer on planet 193, whose name the map shows below it.
    const planet = await page.$('#map circle.planet[data-id="193"]');
    if (planet) await planet.hover();
    await page.evaluate(() => window.scrollTo(0, 0));
    await page.screenshot({ path: out });
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
