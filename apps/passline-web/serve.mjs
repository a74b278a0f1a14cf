// Serves the built page (build-web/page) the way a web host would: the precompressed copies
// the build ships beside each file (.br, else .gz) to clients that take them, the types
// browsers need (WebAssembly streams only as application/wasm), and validators, so that a new
// build (and its service worker) is seen on the next visit.
//   node apps/passline-web/serve.mjs [--root DIR] [--host 127.0.0.1] [--port 8080] [--plain]
// --plain answers as a bare static host does: Last-Modified and no Cache-Control, which lets
// browsers keep files by their own reckoning (tests ship new builds to such a host).
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json', '.json': 'application/json',
};
// The encodings in the order they are preferred, with the suffix of the build's copies.
const ENCODINGS = [['br', '.br'], ['gzip', '.gz']];

const accepts = (req, coding) => new RegExp(`\\b${coding}\\b`).test(req.headers['accept-encoding'] || '');

// Starts serving `root`; resolves to { server, url, bytesSent(), requests } once it listens.
// `requests` lists every path asked for, in order, with the status it got.
export function startServer({ root, host = '127.0.0.1', port = 0, plain = false } = {}) {
  const base = resolve(root);
  const requests = [];
  let sent = 0;
  const server = createServer(async (req, res) => {
    try {
      const path = decodeURIComponent(new URL(req.url, 'http://page').pathname);
      let file = normalize(join(base, path));
      if (file !== base && !file.startsWith(base + sep)) { res.writeHead(403).end(); return; }
      let info = await stat(file).catch(() => null);
      if (info && info.isDirectory()) { file = join(file, 'index.html'); info = await stat(file).catch(() => null); }
      if (!info) {
        requests.push({ path, status: 404 });
        res.writeHead(404, { 'content-type': 'text/plain' }).end('not found');
        return;
      }
      const headers = { 'content-type': TYPES[extname(file)] || 'application/octet-stream' };
      let fresh;
      if (plain) {
        headers['last-modified'] = new Date(Math.floor(info.mtimeMs / 1000) * 1000).toUTCString();
        const since = Date.parse(req.headers['if-modified-since'] || '');
        fresh = Number.isFinite(since) && Math.floor(info.mtimeMs / 1000) * 1000 <= since;
      } else {
        // Revalidated on every use, answered with 304 while unchanged: the service worker's
        // copy of a file the page just loaded costs no second download.
        headers['cache-control'] = 'no-cache';
        headers.etag = `"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}"`;
        fresh = req.headers['if-none-match'] === headers.etag;
      }
      if (fresh) {
        requests.push({ path, status: 304 });
        res.writeHead(304, headers).end();
        return;
      }
      let body;
      for (const [coding, suffix] of ENCODINGS) {
        if (!accepts(req, coding)) continue;
        body = await readFile(file + suffix).catch(() => null);
        if (body) {
          headers['content-encoding'] = coding;
          headers.vary = 'accept-encoding';
          break;
        }
      }
      if (!body) body = await readFile(file);
      headers['content-length'] = body.length;
      sent += body.length;
      requests.push({ path, status: 200 });
      res.writeHead(200, headers);
      res.end(req.method === 'HEAD' ? undefined : body);
    } catch (e) {
      res.writeHead(500, { 'content-type': 'text/plain' }).end(String(e));
    }
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, host, () => {
      const { port: bound } = server.address();
      done({ server, url: `http://${host.includes(':') ? `[${host}]` : host}:${bound}/`, bytesSent: () => sent, requests });
    });
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const option = (name, def) => { const i = args.indexOf(name); return i >= 0 && args[i + 1] ? args[i + 1] : def; };
  const root = option('--root', join(fileURLToPath(new URL('../..', import.meta.url)), 'build-web', 'page'));
  const { url } = await startServer({ root, host: option('--host', '127.0.0.1'), port: Number(option('--port', '8080')),
                                      plain: args.includes('--plain') });
  console.log(`Passline is served at ${url} (Ctrl-C stops it)`);
}
