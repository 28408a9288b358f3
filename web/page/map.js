// The route map beside the screen: catsclaw-map's drawing of the universe
// and the report; a click on a planet while a coordinate is being typed
// enters it as F1 does.
"use strict";
const state = require("./state");
const screen = require("./screen");
const runs = require("./runs");

const MapReportPath = "/page/report.txt";

function draw(run) {
  const module = run.module;
  if (!module || run.dropped) return;
  const view = screen.$("map");
  module.FS.writeFile(MapReportPath, state.report);
  const svg = module.UTF8ToString(module._catsclaw_route_map());
  if (svg.startsWith("error: ")) {
    view.textContent = "No map: " + svg.slice(7);
    return;
  }
  view.innerHTML = svg;
}

// The keys F1 takes for planet `id`: F1, the planet's number, Enter.
function pickCodes(id) {
  const codes = [0, 59];
  for (const digit of String(id)) codes.push(digit.charCodeAt(0));
  codes.push(13);
  return codes;
}

function wire() {
  const view = screen.$("map"), hint = screen.$("map-hint");
  const hintText = hint.textContent;
  view.addEventListener("mouseover", (event) => {
    const planet = event.target.closest && event.target.closest("circle.planet");
    hint.textContent = planet ? planet.textContent : hintText;
  });
  view.addEventListener("click", (event) => {
    const planet = event.target.closest && event.target.closest("circle.planet");
    if (!planet) return;
    const run = state.run;
    if (!run || run.finished || state.loading || !run.inField) {
      screen.say(`Planet ${planet.textContent.trim()}: a click enters a planet while a coordinate is ` +
                 "being typed (the cursor on a coordinate field).");
      return;
    }
    runs.send(pickCodes(Number(planet.dataset.id)));
    screen.focus();
  });
}

Object.assign(exports, { draw, wire });
