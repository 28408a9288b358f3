// The route map beside the screen: catsclaw-map's drawing of the universe
// and of every result seen, with an HTML legend that stays readable. A tap
// or click within 12 CSS px of a planet, while a coordinate is being typed,
// enters the nearest one as F1 does; the wheel and two fingers zoom, a drag
// pans; from the keyboard the arrow keys go from planet to planet.
"use strict";
const state = require("./state");
const storage = require("./storage");
const screen = require("./screen");
const tools = require("./tools");
const runs = require("./runs");

const Separator = "\x1e";
const PickRadius = 12;      // CSS px: a 24 px target
const LabelSize = 12;       // CSS px, the smallest text of the map
const DragSlop = 6;         // CSS px a tap may move
const Closest = 1 / 8;      // the narrowest view, of the whole map

const $ = screen.$;
const svg = () => $("map").querySelector("svg");

// The whole map anew: the universe in use and every text seen.
function redraw() {
  if (!state.tools) return;
  state.map.waiting = [];
  const fs = state.tools.FS;
  tools.writeUniverse("/map", state.ownUniverse || state.demoUniverse);
  fs.writeFile("/map/report.txt", storage.joinBytes(state.map.texts));
  // Timed for the benchmarks: the module's reading and drawing, then the
  // browser's taking in of the picture.
  const start = performance.now();
  const out = tools.call("catsclaw_route_map", "/map", "/map/report.txt");
  const drawn = performance.now();
  show(out);
  state.times.mapDrawn = drawn - start;
  state.times.mapShown = performance.now() - drawn;
}

// A result added: its marks over the map drawn, unless it lies outside.
// Results that come together are drawn together, once the page is idle:
// never between a key and the screen it shows.
function add(text) {
  if (!state.tools || !state.map.drawn) return;
  state.map.waiting.push(text);
  if (state.map.waiting.length === 1) setTimeout(addWaiting, 0);
}
function addWaiting() {
  const text = storage.joinBytes(state.map.waiting);
  state.map.waiting = [];
  if (!state.tools || !state.map.drawn || !text.length) return;
  state.tools.FS.writeFile("/map/new.txt", text);
  const out = tools.call("catsclaw_route_map_add", "/map/new.txt");
  if (out.startsWith("W")) {
    show(out.slice(1));
    return;
  }
  if (!out.startsWith("A")) return;
  const [marks, legend] = out.slice(1).split(Separator);
  svg().querySelector("#report").insertAdjacentHTML("beforeend", marks);
  showLegend(legend);
  state.times.mapAddedAt = performance.now();
}

function show(out) {
  const view = $("map");
  if (out.startsWith("error: ")) {
    state.map.drawn = false;
    view.textContent = "No map: " + out.slice(7);
    $("map-legend").textContent = "";
    return;
  }
  const [numbers, picture] = out.split(Separator);
  const [minX, minY, maxX, maxY, scale, margin, gridStep] = numbers.split(" ").map(Number);
  const frame = { minX, minY, maxX, maxY, scale, margin, gridStep,
                  width: 2 * margin + (maxX - minX) * scale, height: 2 * margin + (maxY - minY) * scale };
  const sameFrame = state.map.frame && ["minX", "minY", "maxX", "maxY", "scale"]
    .every((k) => state.map.frame[k] === frame[k]);
  state.map.frame = frame;
  if (!sameFrame || !state.map.view) state.map.view = { x: 0, y: 0, w: frame.width, h: frame.height };
  view.innerHTML = picture.replace(/^<\?xml[^>]*>\s*/, "");
  const picture_ = svg();
  picture_.setAttribute("aria-hidden", "true");
  picture_.setAttribute("focusable", "false");
  const legend = picture_.querySelector("#legend");
  showLegend(legend.outerHTML);
  legend.remove();
  state.map.planets = [...picture_.querySelectorAll("circle.planet")].map((c) => ({
    id: Number(c.dataset.id), x: Number(c.getAttribute("cx")), y: Number(c.getAttribute("cy")),
    name: c.textContent.trim(), element: c }));
  state.map.drawn = true;
  applyView();
}

// The legend as HTML: its text at the page's size whatever the map's
// zoom, each mark's sample as a small picture of its own.
function showLegend(legendSvg) {
  const holder = document.createElementNS("http://www.w3.org/2000/svg", "svg");
  holder.innerHTML = legendSvg;
  const group = holder.querySelector("#legend");
  const list = document.createElement("ul");
  const notes = [];
  for (const child of group.children) {
    if (child.tagName === "text") {
      notes.push(child.textContent);
      continue;
    }
    const label = child.querySelector("text");
    const x = Number(label.getAttribute("x")) - 32, y = Number(label.getAttribute("y"));
    label.remove();
    const item = document.createElement("li");
    item.dataset.marks = child.dataset.marks || "";
    item.innerHTML = `<svg aria-hidden="true" focusable="false" width="30" height="15" ` +
                     `viewBox="${x - 3} ${y - 11.5} 30 15">${child.innerHTML}</svg>`;
    item.append(label.textContent.replace(/^ +/, ""));
    if (/^ /.test(label.textContent)) item.classList.add("sub");
    list.append(item);
  }
  const box = $("map-legend");
  box.textContent = "";
  const about = document.createElement("p");
  about.textContent = notes.slice(1).join(". ") + ".";
  box.append(about, list);
}

// The view (a part of the map, in its units) on the picture; the labels
// kept at LabelSize CSS px, fewer of them where they would crowd.
function applyView() {
  const picture = svg();
  if (!picture || !state.map.frame) return;
  const v = state.map.view, f = state.map.frame;
  picture.setAttribute("viewBox", `${v.x} ${v.y} ${v.w} ${v.h}`);
  const pixels = picture.getBoundingClientRect().width || 1;
  const unit = v.w / pixels;  // map units per CSS px
  // The grid's numbers along the view's left and bottom edges.
  const labels = picture.querySelector("#grid-labels");
  if (labels) {
    labels.setAttribute("font-size", (LabelSize * unit).toFixed(3));
    labels.setAttribute("stroke", "#0b1021");
    labels.setAttribute("stroke-width", (3 * unit).toFixed(3));
    labels.setAttribute("paint-order", "stroke");
    const spacing = f.gridStep * f.scale / unit;  // CSS px between grid lines
    const everyX = Math.max(1, Math.ceil(44 / spacing)), everyY = Math.max(1, Math.ceil(20 / spacing));
    let nx = 0, ny = 0;
    for (const text of labels.querySelectorAll("text")) {
      const vertical = text.getAttribute("text-anchor") !== "middle";
      if (!text.dataset.at) text.dataset.at = text.getAttribute(vertical ? "y" : "x");
      const at = Number(text.dataset.at);
      if (vertical) {
        text.setAttribute("text-anchor", "start");
        text.setAttribute("x", (v.x + 3 * unit).toFixed(2));
        text.setAttribute("y", at.toFixed(2));
      } else {
        text.setAttribute("y", (v.y + v.h - 4 * unit).toFixed(2));
      }
      const n = vertical ? ny++ : nx++;
      const edge = vertical ? at < v.y + LabelSize * unit || at > v.y + v.h - 2 * LabelSize * unit
                            : at < v.x + 4 * LabelSize * unit;
      text.style.display = n % (vertical ? everyY : everyX) === 0 && !edge ? "" : "none";
    }
  }
  // The planets keep a dot the eye can find at any zoom.
  picture.style.setProperty("--planet-r", Math.max(2.5, 2 * unit).toFixed(2) + "px");
  $("map-whole").disabled = v.w >= f.width && v.x === 0 && v.y === 0;
}

// Zooms by `factor` (> 1: closer) around the map point (cx, cy).
function zoom(factor, cx, cy) {
  const v = state.map.view, f = state.map.frame;
  if (!f) return;
  const w = Math.min(f.width, Math.max(f.width * Closest, v.w / factor));
  const h = w * f.height / f.width;
  const x = cx - (cx - v.x) * w / v.w, y = cy - (cy - v.y) * h / v.h;
  state.map.view = clampView({ x, y, w, h });
  applyView();
}
function clampView(v) {
  const f = state.map.frame;
  v.x = Math.min(Math.max(v.x, 0), f.width - v.w);
  v.y = Math.min(Math.max(v.y, 0), f.height - v.h);
  return v;
}
function wholeMap() {
  const f = state.map.frame;
  if (!f) return;
  state.map.view = { x: 0, y: 0, w: f.width, h: f.height };
  applyView();
}

// A point of the window in map units.
function mapPoint(clientX, clientY) {
  const picture = svg();
  const m = picture.getScreenCTM().inverse();
  return { x: m.a * clientX + m.c * clientY + m.e, y: m.b * clientX + m.d * clientY + m.f };
}

// The planet nearest to a point of the window, within PickRadius.
function planetNear(clientX, clientY) {
  const picture = svg();
  if (!picture) return null;
  const m = picture.getScreenCTM();
  let best = null, bestDistance = PickRadius;
  for (const p of state.map.planets) {
    const x = m.a * p.x + m.c * p.y + m.e, y = m.b * p.x + m.d * p.y + m.f;
    const d = Math.hypot(x - clientX, y - clientY);
    if (d <= bestDistance) {
      best = p;
      bestDistance = d;
    }
  }
  return best;
}

// The keys F1 takes for planet `id`: F1, the planet's number, Enter.
function pickCodes(id) {
  const f1 = state.facts.keys.F1, enter = state.facts.keys.Enter;
  return [...f1, ...[...String(id)].map((d) => d.charCodeAt(0)), ...enter];
}

function pick(planet, how) {
  const run = state.run;
  if (!run || run.finished || state.loading || !run.inField) {
    screen.say(`Planet ${planet.name}: ${how} enters a planet while a coordinate is being typed ` +
               "(the cursor on a coordinate field).");
    return;
  }
  runs.send(pickCodes(planet.id));
}

function point(planet) {
  const old = state.map.planets.find((p) => p.id === state.map.pointed);
  if (old) old.element.classList.remove("pointed");
  state.map.pointed = planet ? planet.id : 0;
  if (!planet) return;
  planet.element.classList.add("pointed");
  const [x, y] = [planet.x, planet.y];
  const f = state.map.frame;
  const gameX = Math.round(f.minX + (x - f.margin) / f.scale), gameY = Math.round(f.maxY - (y - f.margin) / f.scale);
  $("map-hint").textContent = `Planet ${planet.name}, X ${gameX} Y ${gameY}. Enter picks it ` +
                              "while a coordinate is being typed.";
  // Into the view, when the zoom hides it.
  const v = state.map.view;
  if (x < v.x || x > v.x + v.w || y < v.y || y > v.y + v.h) {
    state.map.view = clampView({ x: x - v.w / 2, y: y - v.h / 2, w: v.w, h: v.h });
    applyView();
  }
}

// From the pointed planet to the nearest one in a direction (dx, dy in
// map units: y grows downwards).
function pointNext(dx, dy) {
  const planets = state.map.planets;
  if (!planets.length) return;
  const from = planets.find((p) => p.id === state.map.pointed);
  if (!from) {
    const v = state.map.view;
    const cx = v.x + v.w / 2, cy = v.y + v.h / 2;
    point(planets.reduce((a, b) => (Math.hypot(a.x - cx, a.y - cy) <= Math.hypot(b.x - cx, b.y - cy) ? a : b)));
    return;
  }
  let best = null, bestScore = Infinity;
  for (const p of planets) {
    if (p === from) continue;
    const along = (p.x - from.x) * dx + (p.y - from.y) * dy;
    if (along <= 0) continue;
    const across = Math.abs((p.x - from.x) * dy - (p.y - from.y) * dx);
    if (across > along * 1.5) continue;
    const score = along + 2 * across;
    if (score < bestScore) {
      best = p;
      bestScore = score;
    }
  }
  if (best) point(best);
}

function wire() {
  const view = $("map");
  const hint = $("map-hint"), hintText = hint.textContent;
  // Pointers: one that moves pans, two pinch, one that stays is a tap.
  const pointers = new Map();
  let gesture = null;
  // The map takes no focus from a click: the keys stay with the screen.
  view.addEventListener("mousedown", (event) => event.preventDefault());
  view.addEventListener("pointerdown", (event) => {
    if (!svg() || event.button > 0) return;
    pointers.set(event.pointerId, { x: event.clientX, y: event.clientY });
    try { view.setPointerCapture(event.pointerId); } catch (e) { /* a synthetic pointer */ }
    if (pointers.size === 1) {
      gesture = { kind: "tap", startX: event.clientX, startY: event.clientY, lastX: event.clientX,
                  lastY: event.clientY };
    } else if (pointers.size === 2) {
      const [a, b] = [...pointers.values()];
      gesture = { kind: "pinch", distance: Math.hypot(a.x - b.x, a.y - b.y) || 1 };
    }
  });
  view.addEventListener("pointermove", (event) => {
    const planet = event.pointerType === "mouse" && planetNear(event.clientX, event.clientY);
    if (!pointers.has(event.pointerId)) {
      hint.textContent = planet ? `Planet ${planet.name}` : hintText;
      return;
    }
    pointers.set(event.pointerId, { x: event.clientX, y: event.clientY });
    if (!gesture) return;
    if (gesture.kind === "pinch" && pointers.size === 2) {
      const [a, b] = [...pointers.values()];
      const distance = Math.hypot(a.x - b.x, a.y - b.y) || 1;
      const centre = mapPoint((a.x + b.x) / 2, (a.y + b.y) / 2);
      zoom(distance / gesture.distance, centre.x, centre.y);
      gesture.distance = distance;
      return;
    }
    if (gesture.kind === "tap" &&
        Math.hypot(event.clientX - gesture.startX, event.clientY - gesture.startY) > DragSlop)
      gesture.kind = "pan";
    if (gesture.kind === "pan") {
      const v = state.map.view;
      const unit = v.w / (svg().getBoundingClientRect().width || 1);
      v.x -= (event.clientX - gesture.lastX) * unit;
      v.y -= (event.clientY - gesture.lastY) * unit;
      clampView(v);
      applyView();
    }
    gesture.lastX = event.clientX;
    gesture.lastY = event.clientY;
  });
  const release = (event) => {
    if (!pointers.delete(event.pointerId)) return;
    if (event.type === "pointerup" && gesture && gesture.kind === "tap" && pointers.size === 0) {
      const planet = planetNear(event.clientX, event.clientY);
      if (planet) pick(planet, event.pointerType === "touch" ? "a tap" : "a click");
    }
    if (pointers.size === 0) gesture = null;
  };
  view.addEventListener("pointerup", release);
  view.addEventListener("pointercancel", release);
  view.addEventListener("wheel", (event) => {
    if (!svg()) return;
    event.preventDefault();
    const at = mapPoint(event.clientX, event.clientY);
    zoom(Math.pow(1.0015, -event.deltaY * (event.deltaMode === 1 ? 33 : 1)), at.x, at.y);
  }, { passive: false });

  // From the keyboard: the map is one stop; its planets are reached with
  // the arrow keys.
  view.addEventListener("keydown", (event) => {
    if (event.ctrlKey || event.altKey || event.metaKey || !svg()) return;
    const v = state.map.view;
    const steps = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };
    const pointed = state.map.planets.find((p) => p.id === state.map.pointed);
    const centre = pointed || { x: v.x + v.w / 2, y: v.y + v.h / 2 };
    if (steps[event.key]) pointNext(...steps[event.key]);
    else if (event.key === "Enter" || event.key === " ") {
      if (pointed) pick(pointed, "Enter");
      else pointNext(0, 0);
    } else if (event.key === "+" || event.key === "=") zoom(1.5, centre.x, centre.y);
    else if (event.key === "-") zoom(1 / 1.5, centre.x, centre.y);
    else if (event.key === "0") wholeMap();
    else if (event.key === "Escape") screen.focus();
    else return;
    event.preventDefault();
  });
  view.addEventListener("focus", () => {
    if (!state.map.pointed) pointNext(0, 0);
  });
  view.addEventListener("blur", () => {
    point(null);
    hint.textContent = hintText;
  });
  $("map-zoom-in").addEventListener("click", () => {
    const v = state.map.view;
    if (v) zoom(1.5, v.x + v.w / 2, v.y + v.h / 2);
  });
  $("map-zoom-out").addEventListener("click", () => {
    const v = state.map.view;
    if (v) zoom(1 / 1.5, v.x + v.w / 2, v.y + v.h / 2);
  });
  $("map-whole").addEventListener("click", wholeMap);
  window.addEventListener("resize", applyView);
}

Object.assign(exports, { redraw, add, wire, planetNear });
