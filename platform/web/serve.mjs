// Serves the web build on localhost, gzip-compressed as a web host would send
// it: node platform/web/serve.mjs DIR [PORT]. Prints the address once it
// listens ("serving http://127.0.0.1:PORT/"). Only files under DIR are served.
import http from "node:http";
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";

const root = path.resolve(process.argv[2] || ".");
const port = Number(process.argv[3] || 8080);
const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".mjs": "text/javascript",
  ".wasm": "application/wasm", ".data": "application/octet-stream", ".json": "application/json",
  ".webmanifest": "application/manifest+json", ".svg": "image/svg+xml", ".png": "image/png",
};
const compressed = new Map();  // path -> {mtime, body}

function gzipped(file, stat) {
  const hit = compressed.get(file);
  if (hit && hit.mtime === stat.mtimeMs) return hit.body;
  const body = zlib.gzipSync(fs.readFileSync(file), {level: 9});
  compressed.set(file, {mtime: stat.mtimeMs, body});
  return body;
}

const server = http.createServer((req, res) => {
  let rel;
  try {
    rel = decodeURIComponent(new URL(req.url, "http://x").pathname);
  } catch {
    res.writeHead(400).end("bad request");
    return;
  }
  if (rel.endsWith("/")) rel += "index.html";
  const file = path.resolve(root, "." + rel);
  if (file !== root && !file.startsWith(root + path.sep)) {
    res.writeHead(403).end("forbidden");
    return;
  }
  fs.stat(file, (err, stat) => {
    if (err || !stat.isFile()) {
      res.writeHead(404, {"Content-Type": "text/plain"}).end("not found");
      return;
    }
    const headers = {"Content-Type": types[path.extname(file)] || "application/octet-stream",
                     "Cache-Control": "no-cache"};
    if (/\bgzip\b/.test(req.headers["accept-encoding"] || "")) {
      const body = gzipped(file, stat);
      res.writeHead(200, {...headers, "Content-Encoding": "gzip", "Content-Length": body.length});
      res.end(req.method === "HEAD" ? undefined : body);
    } else {
      res.writeHead(200, {...headers, "Content-Length": stat.size});
      if (req.method === "HEAD") res.end(); else fs.createReadStream(file).pipe(res);
    }
  });
});
server.listen(port, "127.0.0.1", () => {
  console.log(`serving http://127.0.0.1:${server.address().port}/`);
});
