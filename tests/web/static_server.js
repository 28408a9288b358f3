// A static web host on this machine's loopback, as any plain host serves a
// folder: each file with its type, gzip where the browser takes it, "/" as
// index.html, 404 for anything else. For the page's tests and benchmarks.
//   const host = await serve(folder);   // host.url, host.folder = other, host.stop()
"use strict";
const fs = require("fs");
const path = require("path");
const http = require("http");
const zlib = require("zlib");

const Types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8", ".wasm": "application/wasm", ".png": "image/png",
  ".svg": "image/svg+xml", ".webmanifest": "application/manifest+json", ".json": "application/json",
  ".txt": "text/plain; charset=utf-8", ".ico": "image/x-icon",
};
const Compressed = new Set([".html", ".js", ".css", ".wasm", ".svg", ".webmanifest", ".json", ".txt"]);

async function serve(folder, { port = 0 } = {}) {
  const host = { folder, requests: [] };
  const sockets = new Set();
  const gzipped = new Map();
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, "http://host");
    host.requests.push(url.pathname);
    let name = decodeURIComponent(url.pathname);
    if (name.endsWith("/")) name += "index.html";
    const root = path.resolve(host.folder);
    const file = path.join(root, path.normalize(name).replace(/^(\.\.[/\\])+/, ""));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404, { "Content-Type": "text/plain" });
      response.end("not found");
      return;
    }
    const ext = path.extname(file);
    let body = fs.readFileSync(file);
    const stamp = `${file} ${fs.statSync(file).mtimeMs} ${body.length}`;
    // Files named by their contents never change; the others are asked for anew.
    const named = /-[0-9a-f]{12}\.[a-z]+$/.test(file);
    const headers = { "Content-Type": Types[ext] || "application/octet-stream",
                      "Cache-Control": named ? "public, max-age=31536000, immutable" : "no-cache" };
    if (Compressed.has(ext) && /\bgzip\b/.test(request.headers["accept-encoding"] || "")) {
      // Compressed once, as a host keeps its compressed files.
      if (!gzipped.has(stamp)) gzipped.set(stamp, zlib.gzipSync(body, { level: 9 }));
      body = gzipped.get(stamp);
      headers["Content-Encoding"] = "gzip";
    }
    headers["Content-Length"] = body.length;
    response.writeHead(200, headers);
    response.end(request.method === "HEAD" ? undefined : body);
  });
  server.on("connection", (socket) => {
    sockets.add(socket);
    socket.on("close", () => sockets.delete(socket));
  });
  await new Promise((resolve) => server.listen(port, "127.0.0.1", resolve));
  host.port = server.address().port;
  host.url = `http://127.0.0.1:${host.port}/`;
  // The host gone: the network off, for the page.
  host.stop = () => new Promise((resolve) => {
    for (const socket of sockets) socket.destroy();
    server.close(() => resolve());
  });
  return host;
}

module.exports = { serve };

if (require.main === module) {
  const [folder, port] = process.argv.slice(2);
  if (!folder) {
    console.error("usage: node static_server.js FOLDER [PORT]");
    process.exit(2);
  }
  serve(folder, { port: Number(port) || 8080 }).then((host) => console.log(`serving ${folder} at ${host.url}`));
}
