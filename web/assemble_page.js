// Puts the page together: page.html with its style, the module's script,
// its wasm (gzip-compressed, as base64: the page inflates it) and the page's
// own script inlined, so that the one file needs nothing else.
//   node assemble_page.js TEMPLATE STYLE SCRIPT_DIR MODULE_JS MODULE_WASM VERSION OUT
// The page's script is the modules of SCRIPT_DIR (one file each, CommonJS:
// require("./name") and exports), joined into one script that runs main.js.
"use strict";
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");

const [template, style, scriptDir, moduleJs, moduleWasm, version, out] = process.argv.slice(2);
if (!out) {
  console.error("usage: node assemble_page.js TEMPLATE STYLE SCRIPT_DIR MODULE_JS MODULE_WASM VERSION OUT");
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
const wasm = zlib.gzipSync(fs.readFileSync(moduleWasm), { level: 9 }).toString("base64");
const parts = {
  "@STYLE@": read(style),
  "@VERSION@": version,
  "@MODULE@": inScript(read(moduleJs)),
  "@WASM@": wasm,
  "@SCRIPT@": inScript(joinModules(scriptDir)),
};
const page = read(template).replace(/@(STYLE|VERSION|MODULE|WASM|SCRIPT)@/g, (m) => parts[m]);
fs.writeFileSync(out, page);
