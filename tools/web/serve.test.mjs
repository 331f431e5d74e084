// The file server of the browser build (serve.mjs) on a small site of its
// own in a temporary folder: only the listed page files are served, whatever
// the spelling of the request; precompressed copies go to browsers that
// accept them; validators answer a second visit with 304; an address with
// the file's version may be kept.
//   node --test tools/web/serve.test.mjs
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtemp, mkdir, writeFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gzipSync, gunzipSync } from 'node:zlib';
import { request } from 'node:http';
import { serve, acceptedEncodings, fileVersion } from './serve.mjs';

// A parent folder holding the site and, beside it, a folder whose name
// starts with the site's own ("site-sibling"), which a prefix test without
// a separator would let through.
async function fixture() {
  const top = await mkdtemp(join(tmpdir(), 'slidora-serve-'));
  const site = join(top, 'site');
  await mkdir(join(site, 'game'), { recursive: true });
  await mkdir(join(site, 'icons'), { recursive: true });
  await mkdir(join(top, 'site-sibling'), { recursive: true });
  await writeFile(join(top, 'site-sibling', 'x.txt'), 'outside');
  await writeFile(join(top, 'secret.txt'), 'outside');
  await writeFile(join(site, 'game', 'build.ninja'), 'build tree');
  await writeFile(join(site, 'index.html'), '<!doctype html><title>t</title>');
  await writeFile(join(site, 'slidora.js'), 'var x = 1;'.repeat(100));
  await writeFile(join(site, 'slidora.js.gz'), gzipSync('var x = 1;'.repeat(100)));
  await writeFile(join(site, 'icons', 'icon-192.png'), 'png');
  await writeFile(join(site, 'unlisted.txt'), 'not a page file');
  await writeFile(join(site, 'page-files.json'), JSON.stringify(['index.html', 'slidora.js', 'icons/icon-192.png']));
  return { top, site };
}

function get(base, path, headers = {}) {
  return new Promise((resolve, reject) => {
    const url = new URL(base);
    // The path goes out as written: no client-side normalisation of "..".
    const req = request({ host: url.hostname, port: url.port, path, headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    });
    req.on('error', reject);
    req.end();
  });
}

test('serves the page files and nothing outside them', async (t) => {
  const { top, site } = await fixture();
  const { server, url } = await serve(0, site);
  t.after(async () => {
    server.close();
    await rm(top, { recursive: true, force: true });
  });
  const cases = [
    ['/', 200],
    ['/index.html', 200],
    ['/slidora.js', 200],
    ['/icons/icon-192.png', 200],
    ['/icons%2ficon-192.png', 200], // the same name, escaped
    ['/%2e%2e%2fsite-sibling/x.txt', 404],
    ['/..%2fsite-sibling/x.txt', 404],
    ['/../secret.txt', 404],
    ['/%2e%2e/secret.txt', 404],
    ['/game/build.ninja', 404],
    ['/unlisted.txt', 404],
    ['/page-files.json', 404],
    ['/icons/', 404],
    ['/slidora.js.gz', 404],
    ['/%E0%A4%A', 404], // a broken escape
    ['/index.html%00', 404],
  ];
  for (const [path, status] of cases) {
    const answer = await get(url, path);
    assert.equal(answer.status, status, `${path} answered ${answer.status}`);
    if (status !== 200) assert.ok(!answer.body.toString().includes('outside') && !answer.body.toString().includes('build tree'));
  }
});

test('sends the precompressed copy only to a browser that accepts it', async (t) => {
  const { top, site } = await fixture();
  const { server, url } = await serve(0, site);
  t.after(async () => {
    server.close();
    await rm(top, { recursive: true, force: true });
  });
  const plain = 'var x = 1;'.repeat(100);
  const cases = [
    ['gzip, deflate, br', 'gzip'],
    ['br', null], // no .br copy was made
    ['identity', null],
    ['gzip;q=0', null],
    ['', null],
  ];
  for (const [accept, expected] of cases) {
    const answer = await get(url, '/slidora.js', accept ? { 'Accept-Encoding': accept } : {});
    assert.equal(answer.status, 200);
    assert.equal(answer.headers['content-encoding'] ?? null, expected, `Accept-Encoding: ${accept}`);
    assert.equal((expected ? gunzipSync(answer.body) : answer.body).toString(), plain);
    assert.match(answer.headers['content-type'], /^text\/javascript/);
    assert.equal(answer.headers.vary, 'Accept-Encoding');
  }
  // A file without a compressed copy goes out as it is.
  const page = await get(url, '/', { 'Accept-Encoding': 'gzip' });
  assert.equal(page.headers['content-encoding'], undefined);
});

test('a second visit downloads nothing unchanged', async (t) => {
  const { top, site } = await fixture();
  const { server, url } = await serve(0, site);
  t.after(async () => {
    server.close();
    await rm(top, { recursive: true, force: true });
  });
  const first = await get(url, '/slidora.js', { 'Accept-Encoding': 'gzip' });
  assert.ok(first.headers.etag && first.headers['last-modified']);
  const cases = [
    [{ 'If-None-Match': first.headers.etag, 'Accept-Encoding': 'gzip' }, 304],
    [{ 'If-None-Match': `W/${first.headers.etag}`, 'Accept-Encoding': 'gzip' }, 304],
    [{ 'If-None-Match': `"other", ${first.headers.etag}`, 'Accept-Encoding': 'gzip' }, 304],
    // The plain form has a tag of its own.
    [{ 'If-None-Match': first.headers.etag }, 200],
    [{ 'If-None-Match': '"other"', 'If-Modified-Since': first.headers['last-modified'] }, 200],
    [{ 'If-Modified-Since': first.headers['last-modified'] }, 304],
    [{ 'If-Modified-Since': 'Thu, 01 Jan 1970 00:00:00 GMT' }, 200],
    [{ 'If-Modified-Since': 'not a date' }, 200],
  ];
  for (const [headers, status] of cases) {
    const answer = await get(url, '/slidora.js', headers);
    assert.equal(answer.status, status, JSON.stringify(headers));
    if (status === 304) assert.equal(answer.body.length, 0);
  }
});

test("an address with the file's version may be kept without asking again", async (t) => {
  const { top, site } = await fixture();
  const { server, url } = await serve(0, site);
  t.after(async () => {
    server.close();
    await rm(top, { recursive: true, force: true });
  });
  const kept = 'public, max-age=31536000, immutable';
  const version = fileVersion(Buffer.from('var x = 1;'.repeat(100)));
  const cases = [
    [`/slidora.js?v=${version}`, {}, kept],
    // The version is the plain file's, whichever form is sent.
    [`/slidora.js?v=${version}`, { 'Accept-Encoding': 'gzip' }, kept],
    ['/slidora.js', {}, 'no-cache'],
    ['/slidora.js?v=', {}, 'no-cache'],
    ['/slidora.js?v=0123456789abcdef', {}, 'no-cache'],
    [`/slidora.js?x=${version}`, {}, 'no-cache'],
    [`/?v=${version}`, {}, 'no-cache'],
  ];
  for (const [path, headers, cacheControl] of cases) {
    const answer = await get(url, path, headers);
    assert.equal(answer.status, 200, path);
    assert.equal(answer.headers['cache-control'], cacheControl, `${path} ${JSON.stringify(headers)}`);
  }
  // A rebuild while the server runs: the old version is asked about again,
  // the new one kept.
  await writeFile(join(site, 'slidora.js'), 'var y = 2;'.repeat(200));
  await rm(join(site, 'slidora.js.gz'));
  const rebuilt = fileVersion(Buffer.from('var y = 2;'.repeat(200)));
  assert.equal((await get(url, `/slidora.js?v=${version}`)).headers['cache-control'], 'no-cache');
  const fresh = await get(url, `/slidora.js?v=${rebuilt}`);
  assert.equal(fresh.headers['cache-control'], kept);
  assert.equal(fresh.body.toString(), 'var y = 2;'.repeat(200));
});

test('reads Accept-Encoding as browsers send it', () => {
  const cases = [
    ['gzip, deflate, br, zstd', ['gzip', 'deflate', 'br', 'zstd']],
    ['br;q=1.0, gzip;q=0.8', ['br', 'gzip']],
    ['br;q=0, gzip', ['gzip']],
    ['GZIP', ['gzip']],
    ['', []],
    [undefined, []],
  ];
  for (const [header, expected] of cases) assert.deepEqual([...acceptedEncodings(header)].sort(), expected.sort(), header);
});
