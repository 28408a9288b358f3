// The results: every one the program gives goes onto the route map, and
// with "Keep a report" into the report kept in the browser's storage,
// offered for download. The stored report is pieces, one a result, each
// under a key of its own that sorts in the order it was made: a result is
// appended by writing its piece alone, and two tabs never write over each
// other's entries. The pieces are joined into the first key when the page
// is opened, under a lock where the browser has Web Locks.
"use strict";
const state = require("./state");
const storage = require("./storage");
const screen = require("./screen");
const map = require("./map");

const Keys = storage.Keys;

function bytes() {
  return storage.joinBytes([...state.report.pieces.map((p) => p.bytes), ...state.report.unsaved]);
}
function isEmpty() {
  return state.report.pieces.every((p) => !p.bytes.length) && !state.report.unsaved.length;
}

// A piece's key: the time, this tab, and its count, so that keys sort in
// the order the pieces were made (two tabs in one millisecond: by tab).
function pieceKey() {
  const stamp = Date.now().toString(36).padStart(9, "0");
  return `${Keys.reportPiece}${stamp}.${state.tab}.${(state.pieceCount++).toString(36).padStart(6, "0")}`;
}

function insertPiece(piece) {
  const pieces = state.report.pieces;
  let at = pieces.length;
  while (at > 0 && pieces[at - 1].key > piece.key) --at;
  if (at > 0 && pieces[at - 1].key === piece.key) return false;
  pieces.splice(at, 0, piece);
  return true;
}

// A stored text that is not base64: set aside under a key of its own,
// never written over, and offered for download.
function setAside(key, text) {
  let aside = Keys.unreadable;
  for (let n = 2; storage.readText(aside) !== null; ++n) aside = `${Keys.unreadable}.${n}`;
  try {
    storage.writeText(aside, text);
    storage.remove(key);
  } catch (e) {
    aside = key;  // it stays where it is, and is not read
  }
  state.unreadable.push({ key: aside, text });
}

// The stored report: the first key, then the pieces.
function readStored() {
  const pieces = [];
  for (const key of [Keys.report, ...storage.keysWith(Keys.reportPiece)]) {
    const text = storage.readText(key);
    if (text === null) continue;
    try {
      pieces.push({ key, bytes: storage.fromBase64(text) });
    } catch (e) {
      setAside(key, text);
    }
  }
  return pieces;
}

// The pieces joined into the first key (one tab at a time).
function joinPieces() {
  const pieces = readStored();
  if (pieces.length < 2) return;
  const whole = storage.joinBytes(pieces.map((p) => p.bytes));
  try {
    storage.write(Keys.report, whole);
  } catch (e) {
    return;  // the pieces stay as they are
  }
  for (const piece of pieces) if (piece.key !== Keys.report) storage.remove(piece.key);
  state.report.pieces = [{ key: Keys.report, bytes: whole }];
}

function load() {
  state.tab = Math.random().toString(36).slice(2, 10).padEnd(8, "0");
  state.reporting = storage.readFlag(Keys.reporting);
  for (const key of storage.keysWith(Keys.unreadable))
    state.unreadable.push({ key, text: storage.readText(key) });
  state.report.pieces = readStored();
  if (navigator.locks) {
    navigator.locks.request("catsclaw.report", { ifAvailable: true }, (lock) => {
      if (lock) joinPieces();
    }).catch(() => {});
  }
  state.map.texts = [bytes()];
}

// A result of this tab's run: onto the map, and into the stored report.
function add(result) {
  state.map.texts.push(result);
  map.add(result);
  if (!state.reporting) return;
  // Once the storage has refused a piece, later ones wait behind it, so
  // that the report keeps its order.
  if (!state.report.unsaved.length) {
    const piece = { key: pieceKey(), bytes: result };
    try {
      storage.write(piece.key, result);
      insertPiece(piece);
      state.storageTrouble = "";
      return;
    } catch (e) { /* kept below */ }
  }
  state.report.unsaved.push(result);
  const size = bytes().length;
  state.storageTrouble = `The report (${size.toLocaleString("en")} bytes) no longer fits the browser's ` +
                         "storage. It stays complete while this page is open: download it to keep it.";
  screen.say(state.storageTrouble, true, { label: "Download it now", run: download });
}

// Another tab of this page changed the stored report: its new piece is
// taken in (and drawn); anything else (a clear, the pieces joined) is read
// anew.
function takeOtherTabs(event) {
  if (event.storageArea !== localStorage || event.key === null) return;
  if (event.key.startsWith(Keys.reportPiece) && event.oldValue === null && event.newValue !== null) {
    let piece;
    try {
      piece = { key: event.key, bytes: storage.fromBase64(event.newValue) };
    } catch (e) {
      return;  // read, and set aside, at the next opening
    }
    if (insertPiece(piece)) {
      state.map.texts.push(piece.bytes);
      map.add(piece.bytes);
    }
    return;
  }
  // Read once for a run of changes (joining pieces removes each of them).
  if ((event.key === Keys.report || event.key.startsWith(Keys.reportPiece)) && !state.report.rereading) {
    state.report.rereading = true;
    setTimeout(() => {
      state.report.rereading = false;
      const before = bytes().length;
      state.report.pieces = readStored();
      if (!bytes().length && before) screen.say("The report was cleared in another tab of this page.");
    }, 50);
  }
}

function download() {
  if (isEmpty()) {
    screen.say("The report is empty: switch on \u201cKeep a report\u201d and every result goes into it.");
    return;
  }
  save(new Blob([bytes()], { type: "text/plain" }), state.facts.reportName);
}

function save(blob, name) {
  const link = document.createElement("a");
  link.href = URL.createObjectURL(blob);
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}

// Clearing can be undone: what was cleared comes back before whatever was
// added since.
function clear() {
  if (isEmpty() && !state.map.texts.some((t) => t.length)) {
    screen.say("The report is already empty.");
    return;
  }
  const cleared = { report: bytes(), map: state.map.texts };
  for (const key of [Keys.report, ...storage.keysWith(Keys.reportPiece)]) storage.remove(key);
  state.report.pieces = [];
  state.report.unsaved = [];
  state.storageTrouble = "";
  state.map.texts = [];
  map.redraw();
  screen.say("The report is cleared, and the map with it.", false, {
    label: "Undo",
    run: () => undo(cleared),
  });
}

function undo(cleared) {
  const whole = storage.joinBytes([cleared.report, bytes()]);
  const keys = storage.keysWith(Keys.reportPiece);
  state.report.pieces = [];
  state.report.unsaved = [];
  try {
    storage.write(Keys.report, whole);
    for (const key of keys) storage.remove(key);
    state.report.pieces = [{ key: Keys.report, bytes: whole }];
  } catch (e) {
    state.report.unsaved = [whole];
  }
  state.map.texts = [...cleared.map, ...state.map.texts];
  map.redraw();
  screen.say("The report is back.");
}

function setReporting(on) {
  state.reporting = on;
  storage.writeFlag(Keys.reporting, on);
  screen.say(on ? "From now on every result also goes into the report kept in this browser."
                : "Results are no longer kept; the map still shows this visit's.");
}

// The stored reports that could not be read: said, and offered.
function tellUnreadable() {
  if (!state.unreadable.length) return;
  const aside = state.unreadable[state.unreadable.length - 1];
  screen.say("A report kept in this browser could not be read. It is kept aside, unchanged, " +
             "and new results go into a new report.", true,
             { label: "Download the unreadable report",
               run: () => save(new Blob([aside.text], { type: "text/plain" }), "Catsclaw-unreadable.txt") });
}

function wire() {
  const $ = screen.$;
  window.addEventListener("storage", takeOtherTabs);
  const keepSwitch = $("keep-report");
  keepSwitch.checked = state.reporting;
  keepSwitch.addEventListener("change", () => setReporting(keepSwitch.checked));
  $("download-report").addEventListener("click", download);
  $("clear-report").addEventListener("click", clear);
}

Object.assign(exports, { load, add, bytes, wire, tellUnreadable });
