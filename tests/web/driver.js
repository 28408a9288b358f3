// The browsers the page's tests run in, behind one small interface, so that
// a test is written once and runs in every engine:
//   chromium  Debian's chromium, headless, by puppeteer-core (DevTools protocol)
//   firefox   Debian's firefox-esr, headless, by puppeteer-core (WebDriver BiDi)
//   webkit    Debian's WebKitWebDriver and its MiniBrowser (WebKitGTK) under
//             an Xvfb of its own, by classic WebDriver over HTTP (below)
//
//   const browser = await launch("firefox");   // throws Unavailable to skip
//   const browser = await launch("webkit", { scripts: false });   // the page's scripts off
//   const browser = await launch("firefox", { touch: true });     // a touch screen's browser
//   const page = await browser.newPage({ width, height, touch });
//   await page.goto(url); await page.keyboard.press("F5"); ...
//
// A page offers what the tests use, named as puppeteer names it:
//   goto(url) reload() url() close() bringToFront()
//   evaluate(fn, ...args)            fn runs in the page; args and result JSON
//   waitForFunction(fn, {timeout, polling}, ...args)
//   $eval(selector, fn, ...args)     fn(element, ...args)
//   $$eval(selector, fn, ...args)    fn([elements], ...args)
//   focus(selector) click(selector) tap(selector)
//   clickAt(x, y) tapAt(x, y)        at a point of the window (CSS px)
//   keyboard.press(key) .down(key) .up(key) .type(text)   (key names as in
//                                    KeyboardEvent.key: "F5", "Enter", "ArrowUp")
//   upload(selector, [paths])        the files chosen in an <input type=file>
//   download(selector, waitMs)       clicks it; the downloaded file's bytes or null
//   scriptErrors()                   the script errors the page has thrown
//   screenshot()                     the viewport as PNG bytes
//   pdf()                            the page printed (as to paper), PDF bytes
//   pinch(x, y, apart)               two fingers at (x, y), moved apart through
//                                    the distances in `apart` (a touch screen's)
//   installability()                 what keeps the page from being installed
//                                    (the browser's own list; [] when none)
//   requests()                       the URLs the page has fetched
// and browser.limitation(feature) says why an engine or its driver cannot
// give a feature a test needs ("" where it can):
//   touch                 a touch screen: touch events, navigator.maxTouchPoints
//   pinch                 two fingers at once
//   storage-after-reload  storage events from other tabs in a reloaded file:// page
//   print                 printing the page (pdf())
//   installability        the browser's report of what keeps a page from being installed
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const http = require("http");
const { spawn } = require("child_process");

const Engines = ["chromium", "firefox", "webkit"];
const Binaries = {
  chromium: process.env.CATSCLAW_CHROMIUM || "/usr/bin/chromium",
  firefox: process.env.CATSCLAW_FIREFOX || "/usr/bin/firefox-esr",
  webkitDriver: process.env.CATSCLAW_WEBKIT_DRIVER || "/usr/bin/WebKitWebDriver",
  miniBrowser: process.env.CATSCLAW_MINIBROWSER ||
               "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser",
  xvfb: process.env.CATSCLAW_XVFB || "/usr/bin/Xvfb",
};

// What the machine lacks for an engine: the test is then a reported skip.
class Unavailable extends Error {}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function need(file, what) {
  if (!fs.existsSync(file)) throw new Unavailable(`no ${what} at ${file}`);
}

function loadPuppeteer() {
  try {
    return require("puppeteer-core");
  } catch (e) {
    throw new Unavailable("puppeteer-core is not installed (npm ci --prefix tests/web)");
  }
}

// Waits for a downloaded file in `folder` to be complete; its bytes or null.
async function downloadedFile(folder, waitMs) {
  for (let waited = 0; waited <= waitMs; waited += 50) {
    const names = fs.readdirSync(folder);
    const partial = names.some((n) => /\.(crdownload|part)$/.test(n));
    const done = names.filter((n) => !/\.(crdownload|part)$/.test(n) && fs.statSync(path.join(folder, n)).size >= 0);
    if (!partial && done.length) {
      // Firefox writes an empty file first, then the .part beside it.
      await sleep(100);
      if (fs.readdirSync(folder).some((n) => /\.(crdownload|part)$/.test(n))) continue;
      const bytes = fs.readFileSync(path.join(folder, done[0]));
      return Object.assign(bytes, { fileName: done[0] });
    }
    await sleep(50);
  }
  return null;
}
function emptyFolder(folder) {
  for (const name of fs.readdirSync(folder)) fs.rmSync(path.join(folder, name), { recursive: true, force: true });
}

// ---- Chromium and Firefox: puppeteer-core

class PuppeteerPage {
  constructor(browser, page) {
    this.browser = browser;
    this.page = page;
    this.errors = [];
    this.fetched = [];
    page.on("pageerror", (e) => this.errors.push(e.message || String(e)));
    page.on("request", (r) => this.fetched.push(r.url()));
    this.keyboard = page.keyboard;
  }
  goto(url) { return this.page.goto(url); }
  reload() { return this.page.reload(); }
  url() { return this.page.url(); }
  close() { return this.page.close(); }
  bringToFront() { return this.page.bringToFront(); }
  evaluate(fn, ...args) { return this.page.evaluate(fn, ...args); }
  waitForFunction(fn, options = {}, ...args) {
    return this.page.waitForFunction(fn, { timeout: 20000, polling: 20, ...options }, ...args);
  }
  $eval(selector, fn, ...args) { return this.page.$eval(selector, fn, ...args); }
  $$eval(selector, fn, ...args) { return this.page.$$eval(selector, fn, ...args); }
  focus(selector) { return this.page.focus(selector); }
  click(selector) { return this.page.click(selector); }
  tap(selector) { return this.page.tap(selector); }
  clickAt(x, y) { return this.page.mouse.click(x, y); }
  tapAt(x, y) { return this.page.touchscreen.tap(x, y); }
  async upload(selector, files) {
    const input = await this.page.$(selector);
    await input.uploadFile(...files);
  }
  async download(selector, waitMs = 5000) {
    emptyFolder(this.browser.downloads);
    if (this.browser.engine === "chromium") {
      const session = await this.page.createCDPSession();
      await session.send("Browser.setDownloadBehavior",
                         { behavior: "allow", downloadPath: this.browser.downloads });
    }
    await this.page.click(selector);
    return downloadedFile(this.browser.downloads, waitMs);
  }
  async requests() { return [...this.fetched]; }
  async scriptErrors() { return [...this.errors]; }
  async screenshot() { return Buffer.from(await this.page.screenshot({ type: "png" })); }
  async pdf() { return Buffer.from(await this.page.pdf({ format: "A4", printBackground: true })); }
  async pinch(x, y, apart) {
    const fingers = [await this.page.touchscreen.touchStart(x - apart[0], y),
                     await this.page.touchscreen.touchStart(x + apart[0], y)];
    for (const d of apart.slice(1)) {
      await fingers[0].move(x - d, y);
      await fingers[1].move(x + d, y);
    }
    for (const finger of fingers) await finger.end();
  }
  async installability() {
    const session = await this.page.createCDPSession();
    const { installabilityErrors } = await session.send("Page.getInstallabilityErrors");
    const { errors } = await session.send("Page.getAppManifest");
    await session.detach();
    return [...installabilityErrors.map((e) => e.errorId + " " + JSON.stringify(e.errorArguments)),
            ...errors.map((e) => "manifest: " + e.message)];
  }
}

class PuppeteerBrowser {
  static async launch(engine, { scripts = true, touch = false } = {}) {
    const puppeteer = loadPuppeteer();
    const binary = Binaries[engine];
    need(binary, engine === "chromium" ? "chromium (Debian: chromium)" : "firefox (Debian: firefox-esr)");
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), `catsclaw-${engine}-`));
    const downloads = path.join(profile, "downloads");
    fs.mkdirSync(downloads);
    let browser;
    if (engine === "chromium") {
      const flags = ["--headless=new", "--disable-gpu", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", `--user-data-dir=${path.join(profile, "user")}`];
      if (!scripts) flags.push("--blink-settings=scriptEnabled=false");
      // Chromium's sandbox refuses to start as root.
      if (process.getuid && process.getuid() === 0) flags.push("--no-sandbox");
      browser = await puppeteer.launch({ executablePath: binary, headless: true, args: flags,
                                         ignoreDefaultArgs: ["--headless"] });
    } else {
      browser = await puppeteer.launch({
        browser: "firefox", executablePath: binary, headless: true,
        userDataDir: path.join(profile, "user"),
        extraPrefsFirefox: {
          "browser.download.folderList": 2,
          "browser.download.dir": downloads,
          "browser.download.useDownloadDir": true,
          "browser.download.always_ask_before_handling_new_types": false,
          "browser.download.start_downloads_in_tmp_dir": false,
          "browser.helperApps.neverAsk.saveToDisk": "text/plain,application/octet-stream",
          "browser.download.manager.showWhenStarting": false,
          "browser.download.alwaysOpenPanel": false,
          ...(scripts ? {} : { "javascript.enabled": false }),
          // A touch screen's: touch events, and navigator.maxTouchPoints.
          ...(touch ? { "dom.w3c_touch_events.enabled": 1, "dom.maxtouchpoints.testing.value": 5 } : {}),
        },
      });
    }
    return new PuppeteerBrowser(engine, browser, profile, downloads, touch);
  }
  constructor(engine, browser, profile, downloads, touch) {
    Object.assign(this, { engine, browser, profile, downloads, touch });
  }
  limitation(feature) {
    // Firefox is a touch screen's only when launched as one ({ touch: true }).
    if (feature === "touch" && this.engine === "firefox" && !this.touch)
      return "firefox was launched without touch events";
    if (feature === "installability" && this.engine === "firefox")
      return "firefox installs no web apps and reports no installability";
    return "";
  }
  async newPage({ width = 1400, height = 900, touch = false } = {}) {
    const page = await this.browser.newPage();
    await page.setViewport({ width, height, isMobile: touch, hasTouch: touch });
    return new PuppeteerPage(this, page);
  }
  async close() {
    try { await this.browser.close(); } finally { fs.rmSync(this.profile, { recursive: true, force: true }); }
  }
}

// ---- WebKit: classic WebDriver (W3C) over HTTP to WebKitWebDriver

// The WebDriver code points of the keys the tests press.
const WebDriverKeys = {
  Backspace: "\uE003", Tab: "\uE004", Enter: "\uE007", Shift: "\uE008", Control: "\uE009",
  Alt: "\uE00A", Escape: "\uE00C", " ": " ", PageUp: "\uE00E", PageDown: "\uE00F",
  End: "\uE010", Home: "\uE011", ArrowLeft: "\uE012", ArrowUp: "\uE013", ArrowRight: "\uE014",
  ArrowDown: "\uE015", Insert: "\uE016", Delete: "\uE017", Meta: "\uE03D",
};
for (let n = 1; n <= 12; ++n) WebDriverKeys["F" + n] = String.fromCharCode(0xE030 + n);
const ElementKey = "element-6066-11e4-a52e-4f735466cecf";

function freePort() {
  return new Promise((resolve, reject) => {
    const server = require("net").createServer();
    server.listen(0, "127.0.0.1", () => {
      const port = server.address().port;
      server.close(() => resolve(port));
    });
    server.on("error", reject);
  });
}

function httpJson(port, method, url, body) {
  return new Promise((resolve, reject) => {
    const data = body === undefined ? null : JSON.stringify(body);
    const request = http.request({
      host: "127.0.0.1", port, method, path: url,
      headers: data ? { "Content-Type": "application/json; charset=utf-8",
                        "Content-Length": Buffer.byteLength(data) } : {},
    }, (response) => {
      const chunks = [];
      response.on("data", (c) => chunks.push(c));
      response.on("end", () => {
        let parsed;
        try {
          parsed = JSON.parse(Buffer.concat(chunks).toString("utf8"));
        } catch (e) {
          reject(new Error(`WebDriver ${method} ${url}: not JSON`));
          return;
        }
        const value = parsed && parsed.value;
        if (response.statusCode >= 400 || (value && value.error)) {
          reject(new Error(`WebDriver ${method} ${url}: ${value && value.error}: ${value && value.message}`));
        } else {
          resolve(value);
        }
      });
    });
    request.on("error", reject);
    if (data) request.write(data);
    request.end();
  });
}

// A function of the tests' own, with its arguments, as a script for the page.
// Every result comes back as {value} or {thrown} so that a page's exception
// reads as the page's.
function asyncScript(fnSource) {
  return `const done = arguments[arguments.length - 1];
const args = Array.prototype.slice.call(arguments, 0, -1);
try {
  Promise.resolve((${fnSource}).apply(null, args))
    .then((value) => done({ value: value === undefined ? null : value }),
          (e) => done({ thrown: String(e && e.stack || e) }));
} catch (e) { done({ thrown: String(e && e.stack || e) }); }`;
}

// Collects the page's script errors from inside it (classic WebDriver has no
// event for them): set after each load, so an error while the page's own
// scripts first run shows as the page failing to start instead.
const ErrorCatcher = `if (!window.__catsclawErrors) {
  window.__catsclawErrors = [];
  window.addEventListener("error", (e) => window.__catsclawErrors.push(e.message));
  window.addEventListener("unhandledrejection", (e) => window.__catsclawErrors.push(String(e.reason)));
}`;

class WebDriverPage {
  constructor(browser, handle) {
    this.browser = browser;
    this.handle = handle;
    this.errorsSeen = [];
    const self = this;
    this.keyboard = {
      press: (key) => self.keys([["keyDown", key], ["keyUp", key]]),
      down: (key) => self.keys([["keyDown", key]]),
      up: (key) => self.keys([["keyUp", key]]),
      type: (text) => self.keys([...text].flatMap((c) => [["keyDown", c], ["keyUp", c]])),
    };
  }
  async scriptErrors() {
    await this.collectErrors();
    return [...this.errorsSeen];
  }
  async session(method, url, body) {
    await this.browser.switchTo(this.handle);
    return this.browser.command(method, url, body);
  }
  async afterLoad() {
    await this.session("POST", "/execute/sync", { script: ErrorCatcher, args: [] });
  }
  async goto(url) {
    await this.session("POST", "/url", { url });
    await this.afterLoad();
  }
  async reload() {
    await this.collectErrors();
    await this.session("POST", "/refresh", {});
    await this.afterLoad();
  }
  async url() { return this.session("GET", "/url"); }
  async close() {
    // The driver's next command needs a window of its own: one that is left.
    const left = await this.session("DELETE", "/window");
    this.browser.current = null;
    if (Array.isArray(left) && left.length) await this.browser.switchTo(left[0]);
  }
  async bringToFront() { await this.browser.switchTo(this.handle); }
  async collectErrors() {
    try {
      const more = await this.session("POST", "/execute/sync", {
        script: "const e = window.__catsclawErrors || []; window.__catsclawErrors = []; return e;", args: [] });
      if (more) this.errorsSeen.push(...more);
    } catch (e) { /* a page in the middle of loading */ }
  }
  async evaluate(fn, ...args) {
    // A function, or a function's source.
    const source = typeof fn === "function" ? fn.toString() : fn;
    let result;
    for (let tries = 1; ; ++tries) {
      try {
        result = await this.session("POST", "/execute/async", { script: asyncScript(source), args });
        break;
      } catch (e) {
        // WebKitWebDriver now and then loses a result on a busy machine: asked again.
        if (tries === 3 || !/Could not parse script result/.test(e.message)) throw e;
        await sleep(50);
      }
    }
    if (result && result.thrown !== undefined) throw new Error("in the page: " + result.thrown);
    return result ? result.value : null;
  }
  async waitForFunction(fn, { timeout = 20000, polling = 20 } = {}, ...args) {
    const end = Date.now() + timeout;
    for (;;) {
      if (await this.evaluate(fn, ...args)) return;
      if (Date.now() > end) throw new Error(`waitForFunction timed out after ${timeout} ms: ${fn}`);
      await sleep(polling);
    }
  }
  $eval(selector, fn, ...args) {
    return this.evaluate(`(selector, args) => {
      const element = document.querySelector(selector);
      if (!element) throw new Error("no element " + selector);
      return (${fn}).apply(null, [element].concat(args));
    }`, selector, args);
  }
  $$eval(selector, fn, ...args) {
    return this.evaluate(`(selector, args) =>
      (${fn}).apply(null, [Array.from(document.querySelectorAll(selector))].concat(args))`, selector, args);
  }
  async element(selector) {
    const found = await this.session("POST", "/element", { using: "css selector", value: selector });
    return found[ElementKey];
  }
  async focus(selector) {
    await this.evaluate((s) => document.querySelector(s).focus(), selector);
  }
  async click(selector) {
    await this.session("POST", `/element/${await this.element(selector)}/click`, {});
  }
  async clickAt(x, y) {
    const actions = [{ type: "pointerMove", duration: 0, origin: "viewport", x: Math.round(x), y: Math.round(y) },
                     { type: "pointerDown", button: 0 }, { type: "pointerUp", button: 0 }];
    await this.session("POST", "/actions",
                       { actions: [{ type: "pointer", id: "mouse", parameters: { pointerType: "mouse" }, actions }] });
  }
  async tapAt() {
    throw new Error("WebKitWebDriver has no touch screen (browser.limitation(\"touch\"))");
  }
  async pdf() { throw new Error(this.browser.limitation("print")); }
  async pinch() { throw new Error(this.browser.limitation("pinch")); }
  async installability() { throw new Error(this.browser.limitation("installability")); }
  async tap() {
    throw new Error("WebKitWebDriver has no touch screen (browser.limitation(\"touch\"))");
  }
  async keys(steps) {
    const actions = steps.map(([type, key]) => ({ type, value: WebDriverKeys[key] || key }));
    // The keys held stay held until released (Control for Ctrl+C).
    await this.session("POST", "/actions", { actions: [{ type: "key", id: "keyboard", actions }] });
  }
  async upload(selector, files) {
    // WebDriver adds to a multiple input's files: these alone are chosen.
    await this.evaluate((s) => { document.querySelector(s).value = ""; }, selector);
    // The chosen files, as WebDriver sends them: paths a line each.
    await this.session("POST", `/element/${await this.element(selector)}/value`,
                       { text: files.map((f) => path.resolve(f)).join("\n") });
  }
  async download(selector, waitMs = 5000) {
    emptyFolder(this.browser.downloads);
    await this.click(selector);
    return downloadedFile(this.browser.downloads, waitMs);
  }
  async screenshot() {
    return Buffer.from(await this.session("GET", "/screenshot"), "base64");
  }
  async requests() {
    return this.evaluate(() => [location.href].concat(
        performance.getEntriesByType("resource").map((e) => e.name)));
  }
}

class WebDriverBrowser {
  static async launch({ scripts = true } = {}) {
    need(Binaries.webkitDriver, "WebKitWebDriver (Debian: webkit2gtk-driver)");
    need(Binaries.miniBrowser, "MiniBrowser (Debian: webkit2gtk-driver)");
    need(Binaries.xvfb, "Xvfb (Debian: xvfb)");
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "catsclaw-webkit-"));
    const downloads = path.join(profile, "Downloads");
    fs.mkdirSync(downloads);
    // MiniBrowser keeps its downloads in the XDG download folder of a home of its own.
    fs.mkdirSync(path.join(profile, ".config"));
    fs.writeFileSync(path.join(profile, ".config", "user-dirs.dirs"),
                     `XDG_DOWNLOAD_DIR="${downloads}"\n`);
    const self = new WebDriverBrowser(profile, downloads);
    self.scripts = scripts;
    try {
      await self.start();
    } catch (e) {
      await self.close();
      throw e;
    }
    return self;
  }
  constructor(profile, downloads) {
    this.engine = "webkit";
    Object.assign(this, { profile, downloads });
    this.processes = [];
    this.current = null;
  }
  async start() {
    // An X server of its own, on the first free display.
    const xvfb = spawn(Binaries.xvfb, ["-displayfd", "3", "-screen", "0", "1600x1000x24", "-nolisten", "tcp"],
                       { stdio: ["ignore", "ignore", "ignore", "pipe"] });
    this.processes.push(xvfb);
    const display = await new Promise((resolve, reject) => {
      let text = "";
      const timer = setTimeout(() => reject(new Error("Xvfb gave no display")), 10000);
      xvfb.stdio[3].on("data", (c) => {
        text += c;
        if (text.includes("\n")) { clearTimeout(timer); resolve(text.trim()); }
      });
      xvfb.on("exit", () => reject(new Error("Xvfb ended")));
    });
    this.port = await freePort();
    const env = { ...process.env, DISPLAY: ":" + display, HOME: this.profile,
                  XDG_CONFIG_HOME: path.join(this.profile, ".config"),
                  XDG_DATA_HOME: path.join(this.profile, ".local", "share"),
                  XDG_CACHE_HOME: path.join(this.profile, ".cache"),
                  GTK_A11Y: "none", NO_AT_BRIDGE: "1", MESA_SHADER_CACHE_DISABLE: "true" };
    const driver = spawn(Binaries.webkitDriver, [`--port=${this.port}`], { env, stdio: "ignore" });
    this.processes.push(driver);
    for (let i = 0; ; ++i) {
      try {
        await httpJson(this.port, "GET", "/status");
        break;
      } catch (e) {
        if (i > 100) throw new Error("WebKitWebDriver did not start");
        await sleep(50);
      }
    }
    const session = await httpJson(this.port, "POST", "/session", {
      capabilities: { alwaysMatch: { "webkitgtk:browserOptions": {
        binary: Binaries.miniBrowser,
        args: ["--automation", ...(this.scripts ? [] : ["--enable-javascript=false"])] } } } });
    this.sessionId = session.sessionId;
    const handle = await httpJson(this.port, "GET", `/session/${this.sessionId}/window`);
    this.firstHandle = handle;
  }
  command(method, url, body) {
    return httpJson(this.port, method, `/session/${this.sessionId}${url}`, body);
  }
  async switchTo(handle) {
    if (this.current === handle) return;
    await this.command("POST", "/window", { handle });
    this.current = handle;
  }
  limitation(feature) {
    if (feature === "touch")
      return "WebKitWebDriver takes touch pointer actions, but the page sees no touch events " +
             "and no touch screen";
    if (feature === "print") return "WebKitWebDriver has no Print Page command";
    if (feature === "pinch") return "WebKitWebDriver gives the page no touch events";
    if (feature === "installability") return "WebKitWebDriver reports no installability";
    if (feature === "storage-after-reload")
      return "WebKitGTK delivers no storage events to a file:// page once it was reloaded " +
             "(served over http it does)";
    return "";
  }
  async newPage({ width = 1400, height = 900 } = {}) {
    let handle = this.firstHandle;
    if (handle) {
      this.firstHandle = null;
    } else {
      // A window of its own: a tab behind another is hidden and takes no keys.
      handle = (await this.command("POST", "/window/new", { type: "window" })).handle;
    }
    const page = new WebDriverPage(this, handle);
    await this.switchTo(handle);
    await this.command("POST", "/window/rect", { width, height });
    return page;
  }
  async close() {
    if (this.sessionId) {
      try { await this.command("DELETE", ""); } catch (e) { /* ending anyway */ }
    }
    for (const p of this.processes.reverse()) {
      if (p.exitCode !== null || p.signalCode !== null) continue;
      const gone = new Promise((r) => p.once("exit", r));
      p.kill();
      await Promise.race([gone, sleep(5000)]);
    }
    // The browser's own processes may still be writing their caches.
    for (let i = 0; ; ++i) {
      try {
        fs.rmSync(this.profile, { recursive: true, force: true });
        break;
      } catch (e) {
        if (i === 20) throw e;
        await sleep(100);
      }
    }
  }
}

async function launch(engine, options = {}) {
  if (engine === "webkit") return WebDriverBrowser.launch(options);
  if (engine === "chromium" || engine === "firefox") return PuppeteerBrowser.launch(engine, options);
  throw new Error(`no engine ${engine} (${Engines.join(", ")})`);
}

module.exports = { launch, Engines, Unavailable, Binaries };
