// The browser's storage: bytes kept as base64 text under the page's keys.
"use strict";

const Keys = {
  universe: "catsclaw.universe.",  // + a game file's name
  report: "catsclaw.report",
  reporting: "catsclaw.reporting",
};

function toBase64(bytes) {
  let text = "";
  for (let i = 0; i < bytes.length; i += 0x8000)
    text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
  return btoa(text);
}

function fromBase64(text) {
  const raw = atob(text);
  const bytes = new Uint8Array(raw.length);
  for (let i = 0; i < raw.length; ++i) bytes[i] = raw.charCodeAt(i);
  return bytes;
}

// The bytes under `key`, or null when there are none (or no storage).
function read(key) {
  try {
    const text = localStorage.getItem(key);
    return text === null ? null : fromBase64(text);
  } catch (e) {
    return null;
  }
}

// Throws when the storage cannot take it (full, or not allowed).
function write(key, bytes) { localStorage.setItem(key, toBase64(bytes)); }

function remove(key) {
  try { localStorage.removeItem(key); } catch (e) { /* nothing stored then */ }
}

function readFlag(key) {
  try { return localStorage.getItem(key) === "1"; } catch (e) { return false; }
}

function writeFlag(key, on) {
  try { localStorage.setItem(key, on ? "1" : "0"); } catch (e) { /* this visit only */ }
}

function sameBytes(a, b) {
  if (a.length !== b.length) return false;
  for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
  return true;
}

Object.assign(exports, { Keys, toBase64, fromBase64, read, write, remove, readFlag, writeFlag,
                         sameBytes });
