// Puts the page together: page.html with its style, the module's script,
// its wasm (gzip-compressed, as base64: the page inflates it) and the page's
// own script inlined, so that the one file needs nothing else.
//   node assemble_page.js TEMPLATE STYLE SCRIPT_DIR MODULE_JS MODULE_WASM VERSION OUT [SITE]
// The page's script is the modules of SCRIPT_DIR (one file each, CommonJS:
// require("./name") and exports), joined into one script that runs main.js.
// With SITE, also the site for a static web host in that folder: the page
// as index.html, its script and the wasm as files of their own (named by
// their contents), the web app manifest with its icons (site/icons.js) and
// the service worker that keeps the site for use offline.
// Both carry a Content Security Policy: nothing from elsewhere, no eval, the
// page's own inline script and style by their hashes.
"use strict";
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");

const crypto = require("crypto");
const { drawIcon } = require("./site/icons");

const [template, style, scriptDir, moduleJs, moduleWasm, version, out, siteDir] = process.argv.slice(2);
if (!out) {
  console.error("usage: node assemble_page.js TEMPLATE STYLE SCRIPT_DIR MODULE_JS MODULE_WASM VERSION OUT [SITE]");
  process.exit(2);
}
const read = (file) => fs.readFileSync(file, "utf8");

// The modules in one script: each a function of (module, exports, require),
// made once, at its first require.
function joinModules(dir) {
  const names = fs.readdirSync(dir).filter((n) => n.endsWith(".js")).sort();
  if (!names.includes("main.js")) throw new Error(`${dir}: no main.js`);
  let text = '"use strict";\n(() => {\n  const sources = {};\n';
  for (const name of names) {
    text += `  sources["./${name.slice(0, -3)}"] = function (module, exports, require) {\n` +
            read(path.join(dir, name)) + "\n  };\n";
  }
  text += `  const made = {};
  function require(name) {
    if (!made[name]) {
      if (!sources[name]) throw new Error("the page has no module " + name);
      made[name] = { exports: {} };
      sources[name](made[name], made[name].exports, require);
    }
    return made[name].exports;
  }
  require("./main");
})();
`;
  return text;
}

// Inside a <script> element nothing may close it early.
const inScript = (text) => text.replace(/<\/script/gi, "<\\/script");
const hash = (text) => `'sha256-${crypto.createHash("sha256").update(text, "utf8").digest("base64")}'`;
const named = (stem, bytes, suffix) =>
  `${stem}-${crypto.createHash("sha256").update(bytes).digest("hex").slice(0, 12)}${suffix}`;
const attribute = (text) => text.replace(/&/g, "&amp;").replace(/"/g, "&quot;");

const styleText = read(style);
// Without JavaScript only the page's words show, not a screen that never starts.
const noscriptStyle = "main { display: none; }";
const pageScript = inScript(joinModules(scriptDir));
const moduleScript = inScript(read(moduleJs));
const wasmBytes = fs.readFileSync(moduleWasm);

// The page from the template; its policy allows the inline scripts and
// styles it holds by their hashes, as the browser reads them.
function fill(parts, directives) {
  const all = { "@STYLE@": styleText, "@NOSCRIPT_STYLE@": noscriptStyle, "@VERSION@": version,
                ...parts, "@HEAD@": "@POLICY@\n" + parts["@HEAD@"] };
  const page = read(template).replace(/@(HEAD|STYLE|NOSCRIPT_STYLE|VERSION|SCRIPTS)@/g, (m) => all[m]);
  const inline = (tag) => [...page.matchAll(new RegExp(`<${tag}>([\\s\\S]*?)</${tag}>`, "g"))]
    .map((m) => hash(m[1]));
  const scripts = inline("script");
  const policy = ["default-src 'none'",
                  `script-src ${[...directives.scripts, ...scripts].join(" ")} 'wasm-unsafe-eval'`,
                  `style-src ${inline("style").join(" ")}`,
                  ...directives.more,
                  "base-uri 'none'", "form-action 'none'", "object-src 'none'"];
  return page.replace("@POLICY@",
    `<meta http-equiv="Content-Security-Policy" content="${attribute(policy.join("; "))}">`);
}

// The one file: everything inline.
{
  const wasm = `// The module's wasm, gzip-compressed: inflated and compiled while the
// page's other scripts load.
const CatsClawWasmGzip = "${zlib.gzipSync(wasmBytes, { level: 9 }).toString("base64")}";
var CatsClawWasmCompiling = (() => {
  const raw = atob(CatsClawWasmGzip), gzip = new Uint8Array(raw.length);
  for (let i = 0; i < raw.length; ++i) gzip[i] = raw.charCodeAt(i);
  const inflated = new Blob([gzip]).stream().pipeThrough(new DecompressionStream("gzip"));
  return new Response(inflated).arrayBuffer().then((bytes) => WebAssembly.compile(bytes));
})();`;
  const scripts = [wasm, moduleScript, pageScript];
  const icon = "data:image/png;base64," + drawIcon(32).toString("base64");
  const head = `<link rel="icon" type="image/png" sizes="32x32" href="${icon}">`;
  fs.writeFileSync(out, fill({
    "@HEAD@": head,
    "@SCRIPTS@": scripts.map((text) => `<script>\n${text}\n</script>`).join("\n"),
  }, { scripts: [], more: ["img-src data:"] }));
}

// The site.
if (siteDir) {
  fs.rmSync(siteDir, { recursive: true, force: true });
  fs.mkdirSync(siteDir, { recursive: true });
  const write = (name, bytes) => fs.writeFileSync(path.join(siteDir, name), bytes);
  const wasmName = named("catsclaw", wasmBytes, ".wasm");
  const script = `"use strict";\n` + read(moduleJs) + "\n" + joinModules(scriptDir) + "\n" +
                 read(path.join(__dirname, "site", "install.js"));
  const scriptName = named("catsclaw", script, ".js");
  write(wasmName, wasmBytes);
  write(scriptName, script);
  const icons = [
    { name: "icon-192.png", size: 192 },
    { name: "icon-512.png", size: 512 },
    { name: "icon-maskable-512.png", size: 512, maskable: true },
    { name: "icon-180.png", size: 180 },
    { name: "icon-32.png", size: 32 },
  ];
  for (const icon of icons) write(icon.name, drawIcon(icon.size, icon));
  const manifest = {
    name: "Cat's-Claw",
    short_name: "Cat's-Claw",
    description: "A hyperjump calculator: routes of up to three jumps between the planets of " +
                 "your universe, with a map of the routes; offline too.",
    id: "./",
    start_url: "./",
    scope: "./",
    display: "standalone",
    background_color: "#10141f",
    theme_color: "#10141f",
    icons: icons.filter((i) => i.size >= 192).map((i) => ({
      src: i.name, sizes: `${i.size}x${i.size}`, type: "image/png", purpose: i.maskable ? "maskable" : "any",
    })),
  };
  write("manifest.webmanifest", JSON.stringify(manifest, null, 2) + "\n");
  const head = [
    '<link rel="manifest" href="manifest.webmanifest">',
    '<link rel="icon" type="image/png" sizes="32x32" href="icon-32.png">',
    '<link rel="apple-touch-icon" href="icon-180.png">',
    // The wasm's compiling begins as it streams in, while the page's script
    // loads (a host that does not say application/wasm: once it is in).
    `<script>
var CatsClawWasmCompiling = WebAssembly.compileStreaming(fetch("${wasmName}")).catch(() =>
  fetch("${wasmName}").then((response) => {
    if (!response.ok) throw new Error("${wasmName}: " + response.status + " " + response.statusText);
    return response.arrayBuffer();
  }).then((bytes) => WebAssembly.compile(bytes)));
</script>`,
  ].join("\n");
  const index = fill({ "@HEAD@": head, "@SCRIPTS@": `<script src="${scriptName}"></script>` }, {
    scripts: ["'self'"],
    more: ["img-src 'self' data:", "connect-src 'self'", "manifest-src 'self'", "worker-src 'self'"],
  });
  write("index.html", index);
  write("robots.txt", "User-agent: *\nAllow: /\n");
  const files = ["./", scriptName, wasmName, "manifest.webmanifest", ...icons.map((i) => i.name)];
  const build = crypto.createHash("sha256").update(index).update(script).update(wasmBytes)
                      .digest("hex").slice(0, 12);
  write("service-worker.js", read(path.join(__dirname, "site", "service_worker.js"))
    .replace("@BUILD@", `${version}-${build}`)
    .replace("@FILES@", JSON.stringify(files)));
}
