// A small static file server for build-web/ on 127.0.0.1, for the end-to-end
// test and for playing the browser build on this machine:
//   node tools/web/serve.mjs [PORT]     (default 8080; 0 picks a free port)
//
// It serves the page's files and nothing else: the names listed in
// page-files.json, which the build writes beside them (the same list the
// service worker keeps offline). A request is matched against that list by
// name, never turned into a path, so no spelling of "../" and no file of the
// build tree (game/build.ninja, the test's screenshots) can be reached.
// Precompressed copies (name.br, name.gz, made by the build) are sent when
// the browser accepts them; every answer carries an ETag and Last-Modified,
// so a second visit revalidates and downloads nothing unchanged. An address
// that names the file's version ("slidora.wasm?v=VERSION", as the page asks
// for its code, data and script) may be kept without asking again: those
// bytes never change under that address, and a new build's page asks for new
// ones. Any other address, the page's own included, is asked about on each
// visit.
import { createHash } from 'node:crypto';
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = fileURLToPath(new URL('.', import.meta.url));
export const siteRoot = resolve(here, '../../build-web');

// .wasm must be served as application/wasm for the browser to compile it
// while it downloads.
const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
};

// The request's path as one of the page's file names ("" is the page
// itself), or null when it names none of them.
export function pageFileOf(requestUrl, pageFiles) {
  let path;
  try {
    path = decodeURIComponent(new URL(requestUrl, 'http://localhost').pathname);
  } catch {
    return null; // a malformed escape
  }
  const name = path === '/' ? 'index.html' : path.slice(1);
  return pageFiles.has(name) ? name : null;
}

// The encodings a request accepts, from its Accept-Encoding header; a
// coding with q=0 is refused.
export function acceptedEncodings(header = '') {
  const accepted = new Set();
  for (const part of header.split(',')) {
    const [coding, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (coding && !(q && Number(q.slice(2)) === 0)) accepted.add(coding);
  }
  return accepted;
}

// A file's version: the start of its bytes' SHA-256, as the page's
// addresses carry it (package.mjs).
export function fileVersion(bytes) {
  return createHash('sha256').update(bytes).digest('hex').slice(0, 16);
}

// The version the request's address names ("?v=…"), or null.
export function versionAsked(requestUrl) {
  try {
    return new URL(requestUrl, 'http://localhost').searchParams.get('v');
  } catch {
    return null;
  }
}

// Versions of the files served, remembered while their size and time stamp
// stay the same.
const versions = new Map();
async function versionOf(path, info) {
  const known = versions.get(path);
  if (known && known.size === info.size && known.mtimeMs === info.mtimeMs) return known.version;
  const version = fileVersion(await readFile(path));
  versions.set(path, { size: info.size, mtimeMs: info.mtimeMs, version });
  return version;
}

async function fileInfo(path) {
  try {
    const info = await stat(path);
    return info.isFile() ? info : null;
  } catch {
    return null;
  }
}

async function readPageFiles(root) {
  try {
    const list = JSON.parse(await readFile(resolve(root, 'page-files.json'), 'utf8'));
    return new Set(list.filter((name) => typeof name === 'string'));
  } catch {
    return new Set();
  }
}

// Resolves with { server, url } once listening.
export async function serve(port = 0, root = siteRoot) {
  // Read again at each request: a rebuild while the server runs may add files.
  const server = createServer(async (request, response) => {
    const pageFiles = await readPageFiles(root);
    const name = pageFileOf(request.url, pageFiles);
    if (!name || !['GET', 'HEAD'].includes(request.method)) {
      response.writeHead(name ? 405 : 404, { 'Content-Type': 'text/plain' }).end(name ? 'method not allowed' : 'not found');
      return;
    }
    const plain = resolve(root, name);
    const accepted = acceptedEncodings(request.headers['accept-encoding']);
    let file = plain;
    let encoding = null;
    for (const [coding, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
      if (accepted.has(coding) && (await fileInfo(plain + suffix))) {
        file = plain + suffix;
        encoding = coding;
        break;
      }
    }
    const info = await fileInfo(file);
    if (!info) {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
      return;
    }
    // One tag per encoded form, so a cache never mixes the two.
    const etag = `"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}${encoding ? '-' + encoding : ''}"`;
    const lastModified = new Date(Math.floor(info.mtimeMs / 1000) * 1000).toUTCString();
    const asked = versionAsked(request.url);
    const plainInfo = asked ? await fileInfo(plain) : null;
    const lasting = Boolean(plainInfo) && asked === (await versionOf(plain, plainInfo));
    const headers = {
      'Content-Type': types[extname(name)] ?? 'application/octet-stream',
      // Kept for good under an address with the file's version; otherwise
      // stored, but asked about again on each visit: the validators make
      // that question cheap.
      'Cache-Control': lasting ? 'public, max-age=31536000, immutable' : 'no-cache',
      ETag: etag,
      'Last-Modified': lastModified,
      Vary: 'Accept-Encoding',
    };
    if (encoding) headers['Content-Encoding'] = encoding;
    const ifNoneMatch = request.headers['if-none-match'];
    const ifModifiedSince = Date.parse(request.headers['if-modified-since'] ?? '');
    const unchanged = ifNoneMatch
      ? ifNoneMatch.split(',').some((tag) => tag.trim().replace(/^W\//, '') === etag)
      : !Number.isNaN(ifModifiedSince) && Math.floor(info.mtimeMs / 1000) * 1000 <= ifModifiedSince;
    if (unchanged) {
      response.writeHead(304, headers).end();
      return;
    }
    try {
      const body = await readFile(file);
      headers['Content-Length'] = body.length;
      response.writeHead(200, headers);
      response.end(request.method === 'HEAD' ? undefined : body);
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
    }
  });
  return new Promise((resolveListening, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      resolveListening({ server, url: `http://127.0.0.1:${server.address().port}/` });
    });
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const { url } = await serve(Number(process.argv[2] ?? 8080));
  console.log(`serving ${siteRoot} at ${url}`);
}
