// The module's library side: one instance of CatsClawModule that never runs
// the program. The page learns from it what the program holds (the key
// codes, the game files' names, the glyphs, the demo universe) and asks it
// to check a universe and to draw the route map.
"use strict";
const state = require("./state");
const storage = require("./storage");

// The module's code, compiled once for every instance: begun by the page's
// first script (CatsClawWasmCompiling, assemble_page.js: as it streams in
// on the site) while the rest loads, else inflated from the page here.
function compiledWasm() {
  if (!state.compiling && typeof CatsClawWasmCompiling === "object" && CatsClawWasmCompiling)
    state.compiling = CatsClawWasmCompiling;
  if (!state.compiling) {
    const gzip = storage.fromBase64(CatsClawWasmGzip);
    const inflated = new Blob([gzip]).stream().pipeThrough(new DecompressionStream("gzip"));
    state.compiling = new Response(inflated).arrayBuffer().then((bytes) => WebAssembly.compile(bytes));
  }
  return state.compiling;
}

// A new instance made with `options` (emscripten's); its promise.
function instance(options, failed) {
  options.instantiateWasm = (imports, receive) => {
    compiledWasm()
      .then((compiled) => WebAssembly.instantiate(compiled, imports))
      .then((made) => receive(made))
      .catch(failed);
    return {};
  };
  return CatsClawModule(options);
}

// Makes the tools instance and learns from it; resolves once it is ready.
function make() {
  return new Promise((resolve, reject) => {
    const options = { noInitialRun: true, print: () => {}, printErr: () => {} };
    options.onRuntimeInitialized = () => {
      const module = options;
      state.tools = module;
      state.facts = JSON.parse(module.UTF8ToString(module._catsclaw_page_facts()));
      state.glyphs = [];
      state.toCp437 = new Map();
      for (let b = 0; b < 256; ++b) {
        const c = String.fromCodePoint(module._catsclaw_cp437_code_point(b));
        state.glyphs.push(c);
        if (b >= 128 && !state.toCp437.has(c)) state.toCp437.set(c, b);
      }
      state.demoUniverse = {};
      for (const name of state.facts.gameFiles)
        state.demoUniverse[name] = module.FS.readFile("/demo/" + name);
      for (const folder of ["/check", "/map"]) module.FS.mkdir(folder);
      resolve(module);
    };
    instance(options, reject).catch(reject);
  });
}

// A C function of the tools instance that takes strings and gives one.
function call(name, ...args) {
  const module = state.tools;
  const pointers = args.map((text) => {
    const size = module.lengthBytesUTF8(text) + 1;
    const at = module._malloc(size);
    module.stringToUTF8(text, at, size);
    return at;
  });
  try {
    return module.UTF8ToString(module["_" + name](...pointers));
  } finally {
    for (const at of pointers) module._free(at);
  }
}

function writeUniverse(folder, universe) {
  for (const name of state.facts.gameFiles) state.tools.FS.writeFile(`${folder}/${name}`, universe[name]);
}

// Why `universe` is none the program can use, in the player's words (a
// list; empty when its files' sizes are sound).
function universeProblems(universe) {
  writeUniverse("/check", universe);
  return call("catsclaw_universe_problems", "/check").split("\n").filter((line) => line);
}

Object.assign(exports, { make, instance, call, writeUniverse, universeProblems });
