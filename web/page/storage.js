// The browser's storage: bytes kept as base64 text under the page's keys.
"use strict";

const Keys = {
  // The player's universe: one key for the three files, so that they are
  // kept all or not at all ({name: base64} as JSON).
  universe: "catsclaw.universe",
  // Earlier pages kept one key a file: catsclaw.universe.NAME.
  universeFile: "catsclaw.universe.",
  // The report: its first piece, and the pieces appended after it, one a
  // result, named so that their keys sort in the order they were made.
  report: "catsclaw.report",
  reportPiece: "catsclaw.report+",
  // A stored report that could not be read, kept aside (+ a number after
  // the first).
  unreadable: "catsclaw.unreadable-report",
  reporting: "catsclaw.reporting",
  welcomed: "catsclaw.welcomed",
  palette: "catsclaw.palette",
};

function toBase64(bytes) {
  let text = "";
  for (let i = 0; i < bytes.length; i += 0x8000)
    text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
  return btoa(text);
}

// Throws on text that is not base64.
function fromBase64(text) {
  const raw = atob(text);
  const bytes = new Uint8Array(raw.length);
  for (let i = 0; i < raw.length; ++i) bytes[i] = raw.charCodeAt(i);
  return bytes;
}

// The text under `key`, or null when there is none (or no storage).
function readText(key) {
  try {
    return localStorage.getItem(key);
  } catch (e) {
    return null;
  }
}

// Throws when the storage cannot take it (full, or not allowed).
function writeText(key, text) { localStorage.setItem(key, text); }
function write(key, bytes) { writeText(key, toBase64(bytes)); }

function remove(key) {
  try { localStorage.removeItem(key); } catch (e) { /* nothing stored then */ }
}

// Every key that starts with `prefix`, sorted.
function keysWith(prefix) {
  const keys = [];
  try {
    for (let i = 0; i < localStorage.length; ++i) {
      const key = localStorage.key(i);
      if (key !== null && key.startsWith(prefix)) keys.push(key);
    }
  } catch (e) { /* none */ }
  return keys.sort();
}

function readFlag(key) { return readText(key) === "1"; }
function writeFlag(key, on) {
  try { writeText(key, on ? "1" : "0"); } catch (e) { /* this visit only */ }
}

function joinBytes(parts) {
  let length = 0;
  for (const part of parts) length += part.length;
  const all = new Uint8Array(length);
  let at = 0;
  for (const part of parts) {
    all.set(part, at);
    at += part.length;
  }
  return all;
}

Object.assign(exports, { Keys, toBase64, fromBase64, readText, writeText, write, remove, keysWith,
                         readFlag, writeFlag, joinBytes });
