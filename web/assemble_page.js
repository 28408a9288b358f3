// Puts the page together: page.html with its style, the module's script,
// its wasm (gzip-compressed, as base64: the page inflates it) and the page's
// own script inlined, so that the one file needs nothing else.
//   node assemble_page.js TEMPLATE STYLE SCRIPT MODULE_JS MODULE_WASM VERSION OUT
"use strict";
const fs = require("fs");
const zlib = require("zlib");

const [template, style, script, moduleJs, moduleWasm, version, out] = process.argv.slice(2);
if (!out) {
  console.error("usage: node assemble_page.js TEMPLATE STYLE SCRIPT MODULE_JS MODULE_WASM VERSION OUT");
  process.exit(2);
}
const read = (path) => fs.readFileSync(path, "utf8");
// Inside a <script> element nothing may close it early.
const inScript = (text) => text.replace(/<\/script/gi, "<\\/script");
const wasm = zlib.gzipSync(fs.readFileSync(moduleWasm), { level: 9 }).toString("base64");
const parts = {
  "@STYLE@": read(style),
  "@VERSION@": version,
  "@MODULE@": inScript(read(moduleJs)),
  "@WASM@": wasm,
  "@SCRIPT@": inScript(read(script)),
};
const page = read(template).replace(/@(STYLE|VERSION|MODULE|WASM|SCRIPT)@/g, (m) => parts[m]);
fs.writeFileSync(out, page);
