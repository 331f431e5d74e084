// Turns the linked program in build-web/ into the page's files, run by the
// build after each link (tools/web/CMakeLists.txt):
//   node tools/web/package.mjs OUT_DIR ICON_DIR LANG_DIR
// - index.html from tools/web/index.html, told the sizes of the files it
//   downloads (for its progress bar) and the game's own "loading" text in
//   each of its languages (from LANG_DIR's language files);
// - manifest.webmanifest and the icons it names (from ICON_DIR);
// - sw.js, the service worker, from tools/web/sw.js, with the list of the
//   page's files and a cache name made from their contents: any change to
//   any file gives a new name, so the browser installs the new worker on the
//   next visit and it replaces the old cache;
// - a .gz and a .br copy of every file that compresses, for the server;
// - page-files.json, the list of the page's files: the only ones the server
//   (serve.mjs) hands out and the ones the service worker keeps offline.
// Everything written is a function of its inputs: a rerun writes the same bytes.
import { spawnSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { mkdir, readFile, readdir, writeFile } from 'node:fs/promises';
import { existsSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';
import { fileVersion } from './serve.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const [outArg, iconArg, langArg] = process.argv.slice(2);
if (!outArg || !iconArg || !langArg) {
  console.error('usage: node package.mjs OUT_DIR ICON_DIR LANG_DIR');
  process.exit(2);
}
const out = resolve(outArg);
const iconDir = resolve(iconArg);
const langDir = resolve(langArg);
const program = ['slidora.js', 'slidora.wasm', 'slidora.data'];
const compressible = /\.(html|js|wasm|data|webmanifest|json)$/;

// Writes only when the bytes differ, so an unchanged file keeps its time
// stamp (and the server's validators stay the same).
async function put(name, bytes) {
  const path = join(out, name);
  const data = Buffer.isBuffer(bytes) ? bytes : Buffer.from(bytes);
  if (existsSync(path) && (await readFile(path)).equals(data)) return false;
  await writeFile(path, data);
  return true;
}

// gzip -9 by the gzip program, whose output is a little smaller than
// zlib's level 9; -n leaves out the name and time, so the bytes repeat.
function gzip(data) {
  const run = spawnSync('gzip', ['-9', '-n', '-c'], { input: data, maxBuffer: 1 << 30 });
  return run.status === 0 ? run.stdout : gzipSync(data, { level: 9 });
}

async function compressCopies(name) {
  const data = await readFile(join(out, name));
  const gz = join(out, name + '.gz');
  const br = join(out, name + '.br');
  // Made again only when the source changed since the copies were made.
  const stamp = createHash('sha256').update(data).digest('hex');
  const stampFile = join(out, 'compressed', name.replace(/\//g, '_') + '.sha256');
  if (existsSync(gz) && existsSync(br) && existsSync(stampFile) && (await readFile(stampFile, 'utf8')) === stamp) return;
  await put(name + '.gz', gzip(data));
  await put(name + '.br', brotliCompressSync(data, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: data.length },
  }));
  await mkdir(join(out, 'compressed'), { recursive: true });
  await writeFile(stampFile, stamp);
}

for (const name of program) {
  if (!existsSync(join(out, name))) {
    console.error(`package.mjs: ${name} is missing in ${out}`);
    process.exit(1);
  }
}

// Icons and the manifest.
await mkdir(join(out, 'icons'), { recursive: true });
// The icons the page and the manifest name, as the asset generator drew them.
const icons = ['slidora-48.png', 'slidora-192.png', 'slidora-512.png', 'slidora-maskable-512.png'].filter((icon) => {
  if (existsSync(join(iconDir, icon))) return true;
  console.warn(`package.mjs: no icon ${icon} in ${iconDir}`);
  return false;
});
for (const icon of icons) await put(`icons/${icon}`, await readFile(join(iconDir, icon)));
await put('manifest.webmanifest', await readFile(join(here, 'manifest.webmanifest')));

// The page, told how many bytes each download has before it starts, and
// each one's version: the page asks for "slidora.wasm?v=VERSION", which the
// server lets the browser keep without asking again (serve.mjs), since a
// new build asks for new addresses.
const bytes = {};
const versions = {};
for (const name of program) {
  const data = await readFile(join(out, name));
  bytes[name] = data.length;
  versions[name] = fileVersion(data);
}
// Each language's "loading" line, by the language file's name ("de",
// "pt_BR"), read by the game's rules: "key = text", blanks trimmed.
const loadingTexts = {};
for (const file of (await readdir(langDir)).filter((n) => n.endsWith('.txt')).sort()) {
  const line = (await readFile(join(langDir, file), 'utf8')).split(/\r?\n/).find((l) => /^\s*loading\s*=/.test(l));
  if (line) loadingTexts[file.slice(0, -4)] = line.slice(line.indexOf('=') + 1).trim();
  else console.warn(`package.mjs: ${file} has no "loading" text; the page shows another language's there`);
}
// Inside a script element: no "</script>" may come out of a text.
const inScript = (value) => JSON.stringify(value).replace(/</g, '\\u003c');
const page = (await readFile(join(here, 'index.html'), 'utf8'))
  .replace('/*FILE_BYTES*/{}', () => inScript(bytes))
  .replace('/*FILE_VERSIONS*/{}', () => inScript(versions))
  .replace('/*LOADING_TEXTS*/{}', () => inScript(loadingTexts))
  .replace(/\b(href|src)="(slidora\.(?:wasm|data|js))"/g, (_, attribute, name) => `${attribute}="${name}?v=${versions[name]}"`);
await put('index.html', page);

// The service worker, named after everything it keeps.
const kept = ['index.html', 'manifest.webmanifest', ...program, ...icons.map((n) => `icons/${n}`)];
const hash = createHash('sha256');
for (const name of kept) hash.update(name).update('\0').update(await readFile(join(out, name))).update('\0');
const sw = (await readFile(join(here, 'sw.js'), 'utf8'))
  .replace("'%CACHE%'", JSON.stringify(`slidora-${hash.digest('hex').slice(0, 16)}`))
  // The code, data and script under the addresses the page asks for.
  .replace("['%FILES%']", JSON.stringify(kept.map((name) => (versions[name] ? `${name}?v=${versions[name]}` : name))));
await put('sw.js', sw);

const served = [...kept, 'sw.js'];
for (const name of served) if (compressible.test(name)) await compressCopies(name);
await put('page-files.json', JSON.stringify(served, null, 1) + '\n');

let total = 0;
for (const name of program) total += (await readFile(join(out, name + '.gz'))).length;
console.log(`packaged ${served.length} page files; cache ${sw.match(/slidora-[0-9a-f]{16}/)[0]}; ` +
  `code, data and script ${total} B gzip`);
