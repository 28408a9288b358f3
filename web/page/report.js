// The report: "Keep a report" runs the program with -f, the report's bytes
// are kept in the browser's storage after every result, shared with the
// page's other tabs, offered for download and cleared on request.
"use strict";
const state = require("./state");
const storage = require("./storage");
const screen = require("./screen");
const runs = require("./runs");
const map = require("./map");

// After each result: a report that grew is kept and drawn.
function takeResults(run) {
  if (!run.reporting || !run.module) return;
  const now = runs.readReportFile(run);
  if (!now || storage.sameBytes(now, state.report)) return;
  state.report = now;
  keep();
  map.draw(run);
}

function keep() {
  const bytes = state.report;
  try {
    if (bytes.length) storage.write(storage.Keys.report, bytes);
    else storage.remove(storage.Keys.report);
    state.storageTrouble = "";
  } catch (e) {
    state.storageTrouble = `The report (${bytes.length} bytes) no longer fits the browser's storage. ` +
                           "It stays complete while this page is open: download it to keep it.";
    screen.say(state.storageTrouble, true);
  }
}

// Another tab of this page kept a report: both go on with that one, so
// that neither writes over the other's entries.
function takeOtherTabs(event) {
  if (event.key !== storage.Keys.report) return;
  const theirs = event.newValue === null ? new Uint8Array(0) : storage.fromBase64(event.newValue);
  if (storage.sameBytes(theirs, state.report)) return;
  state.report = theirs;
  runs.writeReportFile(state.run, state.report);
  if (state.run) map.draw(state.run);
  screen.say("The report was changed in another tab of this page: this tab goes on with it.");
}

function download() {
  if (!state.report.length) {
    screen.say("The report is empty.");
    return;
  }
  const link = document.createElement("a");
  link.href = URL.createObjectURL(new Blob([state.report], { type: "text/plain" }));
  link.download = runs.ReportName;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}

function clear() {
  state.report = new Uint8Array(0);
  storage.remove(storage.Keys.report);
  runs.writeReportFile(state.run, state.report);
  if (state.run) map.draw(state.run);
  screen.say("The report is cleared.");
}

function setReporting(on) {
  state.reporting = on;
  storage.writeFlag(storage.Keys.reporting, on);
  screen.say(on ? "Every result goes into the report (Cat's-Claw started again with -f)."
                : "Results no longer go into the report (Cat's-Claw started again).");
  runs.start(state.ownUniverse);
}

function load() {
  state.report = storage.read(storage.Keys.report) || new Uint8Array(0);
  state.reporting = storage.readFlag(storage.Keys.reporting);
}

function wire() {
  const $ = screen.$;
  window.addEventListener("storage", takeOtherTabs);
  const keepSwitch = $("keep-report");
  keepSwitch.checked = state.reporting;
  keepSwitch.addEventListener("change", () => {
    if (state.loading) {
      keepSwitch.checked = state.reporting;
      return;
    }
    setReporting(keepSwitch.checked);
    screen.focus();
  });
  $("download-report").addEventListener("click", () => {
    download();
    screen.focus();
  });
  $("clear-report").addEventListener("click", () => {
    clear();
    screen.focus();
  });
}

Object.assign(exports, { takeResults, load, wire });
