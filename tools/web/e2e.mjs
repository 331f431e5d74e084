// End-to-end test of the browser build in Debian's chromium, headless: the
// page loads without console errors, draws the game screen like the desktop
// build, level 1 is solved by touch and the win panel shows, the progress
// survives a reload, the mouse plays as well as a finger, sound starts with
// the first touch, and Escape and the browser's back step are the back key.
// Run by tools/web/test.sh, which serves nothing itself: this file starts the
// server (serve.mjs) and writes its figures to build-web/e2e-report.json.
import { chromium } from 'playwright-core';
import { readFile, writeFile, mkdir } from 'node:fs/promises';
import { existsSync } from 'node:fs';
import { resolve } from 'node:path';
import { serve, siteRoot } from './serve.mjs';

// --- what the test knows of the game's screens ------------------------------
// Today the game opens on the game screen at level 1 of difficulty 0; when the
// menus arrive, the way to that screen and these places change here only.
// Positions are design-canvas pixels (720 × 1280, origin top-left).
const game = {
  canvas: { width: 720, height: 1280 },
  phone: { width: 390, height: 844, scale: 3 },
  // Level 1: the red block lies at cells 3-4 of row 3 and leaves through the
  // exit once it is pushed one cell right.
  redBlock: { x: 426, y: 631 },
  cellPixels: 96,
  retryButton: { x: 430, y: 1105 },
  solvedKey: 'levelPassed0',
  wonLog: 'level won: difficulty 0 level 1',
  firstSceneLog: 'scene "Game" loaded',
  // Back on the game screen asks for the level menu, which this build does
  // not have yet: the refusal is the sign that the back key arrived.
  backLog: 'scene "LevelMenu" is not in the scene list',
  // Desktop headless screenshots of the same moments (tools/web/desktop-shots.script).
  // Taken at the desktop script's moments: the first screen a second after
  // the first frame, the win panel 15 frames + 2.2 s + 3 s after the release.
  desktopShots: { start: 'web-compare-start.png', won: 'web-compare-won.png', startAfter: 1000, wonAfterRelease: 5450 },
  // Places whose colour must be the desktop's (within pixelTolerance per
  // channel) on the first screen: flat areas of the background, the board's
  // frame, an empty cell and the red block.
  pixels: [
    { name: 'background', x: 360, y: 320 },
    { name: 'board frame', x: 26, y: 700 },
    { name: 'empty cell', x: 90, y: 440 },
    { name: 'red block', x: 370, y: 650 },
  ],
  pixelTolerance: 16,
  // Pictures are compared in blocks of this many canvas pixels, averaged, so
  // the browser's scaling does not count as a difference.
  block: 80,
  blockTolerance: 24,
};

const chromiumPath = process.env.CHROMIUM ?? '/usr/bin/chromium';
const desktopShotDir = resolve(siteRoot, '../build/screenshots');
const shotDir = resolve(siteRoot, 'screenshots');

// --- a small runner: every check is counted; the run goes on after a failure
let passed = 0;
let failed = 0;
function check(name, ok, detail = '') {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ` (${detail})` : ''}`);
  return ok;
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// --- the page -----------------------------------------------------------------
class GamePage {
  constructor(page) {
    this.page = page;
    this.lines = [];
    this.errors = [];
    page.on('console', (message) => {
      const text = message.text();
      this.lines.push(text);
      if (message.type() === 'error') this.errors.push(text);
    });
    page.on('pageerror', (error) => this.errors.push(`page error: ${error.message}`));
  }

  async open(url) {
    this.lines = [];
    await this.page.goto(url, { waitUntil: 'load' });
    await this.page.waitForFunction(() => window.slidoraFrameStats && window.slidoraFrameStats.frames > 0,
      null, { timeout: 30000 });
    return this.page.evaluate(() => window.slidoraFrameStats.firstFrameAt);
  }

  // Waits for a console line containing text, printed after index `from`.
  async waitForLine(text, from = 0, timeout = 10000) {
    const end = Date.now() + timeout;
    while (Date.now() < end) {
      if (this.lines.slice(from).some((line) => line.includes(text))) return true;
      await sleep(50);
    }
    return false;
  }

  // Canvas pixels to page (CSS) pixels: the game's letterbox in the viewport.
  toPage({ x, y }) {
    const { width, height } = this.page.viewportSize();
    const scale = Math.min(width / game.canvas.width, height / game.canvas.height);
    const left = (width - game.canvas.width * scale) / 2;
    const top = (height - game.canvas.height * scale) / 2;
    return { x: left + x * scale, y: top + y * scale };
  }

  prefInt(key) {
    return this.page.evaluate((k) => Module.ccall('slidora_pref_int', 'number', ['string', 'number'], [k, -1]), key);
  }

  async waitForStorage() {
    await this.page.waitForFunction(() => {
      const s = Module.slidoraStorage();
      return s.saves > 0 && !s.pending;
    }, null, { timeout: 10000 });
  }

  // A drag in steps spread over several frames, by finger or by mouse. A
  // second finger, when given, touches down after the first and lifts with it.
  async drag(from, to, how, second = null) {
    const a = this.toPage(from);
    const b = this.toPage(to);
    const steps = 12;
    const at = (i) => ({ x: a.x + ((b.x - a.x) * i) / steps, y: a.y + ((b.y - a.y) * i) / steps });
    if (how === 'finger') {
      const cdp = await this.page.context().newCDPSession(this.page);
      const other = second ? [{ ...this.toPage(second), id: 2 }] : [];
      const touch = (type, p, more = other) =>
        cdp.send('Input.dispatchTouchEvent', { type, touchPoints: p ? [{ ...p, id: 1 }, ...more] : [] });
      await touch('touchStart', at(0), []);
      if (second) {
        await sleep(25);
        await touch('touchStart', at(0));
      }
      for (let i = 1; i <= steps; i++) {
        await sleep(25);
        await touch('touchMove', at(i));
      }
      await sleep(25);
      await touch('touchEnd');
      await cdp.detach();
    } else {
      const mouse = this.page.mouse;
      await mouse.move(a.x, a.y);
      await mouse.down();
      for (let i = 1; i <= steps; i++) {
        await sleep(25);
        await mouse.move(at(i).x, at(i).y);
      }
      await sleep(25);
      await mouse.up();
    }
  }

  async screenshot(name) {
    await mkdir(shotDir, { recursive: true });
    const path = resolve(shotDir, name);
    await this.page.screenshot({ path });
    return path;
  }

  audioState() {
    return this.page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
  }
}

// Averages of game.block-sized squares of the game's picture: the browser's
// page screenshot cut to the letterboxed canvas, or a desktop screenshot.
// Worked out in a blank page of the same browser, which decodes PNG.
async function blockAverages(browser, pngPath, crop) {
  const page = await browser.newPage();
  const data = (await readFile(pngPath)).toString('base64');
  const result = await page.evaluate(async ({ data, crop, canvas, block, points }) => {
    const image = new Image();
    image.src = `data:image/png;base64,${data}`;
    await image.decode();
    const c = document.createElement('canvas');
    c.width = canvas.width;
    c.height = canvas.height;
    const g = c.getContext('2d', { willReadFrequently: true });
    g.imageSmoothingQuality = 'high';
    const r = crop ?? { x: 0, y: 0, w: image.width, h: image.height };
    g.drawImage(image, r.x, r.y, r.w, r.h, 0, 0, canvas.width, canvas.height);
    const pixels = g.getImageData(0, 0, canvas.width, canvas.height).data;
    const blocks = [];
    for (let by = 0; by < canvas.height; by += block) {
      for (let bx = 0; bx < canvas.width; bx += block) {
        const sum = [0, 0, 0];
        for (let y = by; y < by + block; y++)
          for (let x = bx; x < bx + block; x++)
            for (let k = 0; k < 3; k++) sum[k] += pixels[(y * canvas.width + x) * 4 + k];
        blocks.push(sum.map((s) => Math.round(s / (block * block))));
      }
    }
    const samples = points.map(({ x, y }) => Array.from(pixels.slice((y * canvas.width + x) * 4, (y * canvas.width + x) * 4 + 3)));
    return { size: [image.width, image.height], blocks, samples };
  }, { data, crop, canvas: game.canvas, block: game.block, points: game.pixels }).catch((e) => ({ error: String(e) }));
  await page.close();
  return result;
}

// The letterboxed canvas inside a page screenshot taken at the phone's scale.
function canvasCrop() {
  const { width, height, scale } = game.phone;
  const w = width * scale;
  const h = height * scale;
  const s = Math.min(w / game.canvas.width, h / game.canvas.height);
  const cw = game.canvas.width * s;
  const ch = game.canvas.height * s;
  return { x: Math.floor((w - cw) / 2), y: Math.floor((h - ch) / 2), w: cw, h: ch };
}

async function compareWithDesktop(browser, name, browserShot, desktopShot, withPixels = false) {
  if (!existsSync(desktopShot)) {
    console.log(`skip ${name}: no desktop screenshot ${desktopShot} (build the desktop game first)`);
    return;
  }
  const web = await blockAverages(browser, browserShot, canvasCrop());
  const desk = await blockAverages(browser, desktopShot, null);
  if (!check(`${name}: both pictures decode`, !web.error && !desk.error, web.error ?? desk.error)) return;
  check(`${name}: desktop screenshot is the canvas size`,
    desk.size[0] === game.canvas.width && desk.size[1] === game.canvas.height, desk.size.join(' × '));
  check(`${name}: browser screenshot is the phone's size`,
    web.size[0] === game.phone.width * game.phone.scale && web.size[1] === game.phone.height * game.phone.scale,
    web.size.join(' × '));
  const hex = (c) => '#' + c.map((v) => v.toString(16).padStart(2, '0')).join('');
  if (withPixels) {
    game.pixels.forEach((p, i) => {
      const d = Math.max(...web.samples[i].map((v, k) => Math.abs(v - desk.samples[i][k])));
      check(`${name}: the ${p.name} at (${p.x}, ${p.y}) has the desktop's colour`, d <= game.pixelTolerance,
        `browser ${hex(web.samples[i])}, desktop ${hex(desk.samples[i])}`);
    });
  }
  let worst = 0;
  let worstAt = -1;
  const differing = [];
  web.blocks.forEach((colour, i) => {
    const d = Math.max(...colour.map((v, k) => Math.abs(v - desk.blocks[i][k])));
    if (d > worst) [worst, worstAt] = [d, i];
    if (d > game.blockTolerance) differing.push(i);
  });
  const columns = game.canvas.width / game.block;
  const where = (i) => `(${(i % columns) * game.block}, ${Math.floor(i / columns) * game.block})`;
  check(`${name}: the picture matches the desktop's block by block`, differing.length === 0,
    `${differing.length} of ${web.blocks.length} blocks differ by more than ${game.blockTolerance}; ` +
    `worst ${worst} at ${where(worstAt)}: browser ${hex(web.blocks[worstAt])}, desktop ${hex(desk.blocks[worstAt])}`);
}

function summarise(times) {
  const sorted = [...times].sort((a, b) => a - b);
  const pick = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  return { median: +pick(0.5).toFixed(2), p95: +pick(0.95).toFixed(2), max: +sorted[sorted.length - 1].toFixed(2) };
}

// --- the run ------------------------------------------------------------------
const { server, url } = await serve(0);
const browser = await chromium.launch({
  executablePath: chromiumPath,
  headless: false,
  args: [
    '--headless=new', '--no-sandbox', '--disable-gpu',
    // WebGL in software, so the page draws as on a phone's GPU path.
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  ],
});
const report = {};
try {
  const context = await browser.newContext({
    viewport: { width: game.phone.width, height: game.phone.height },
    deviceScaleFactor: game.phone.scale,
    isMobile: true,
    hasTouch: true,
  });
  const gamePage = new GamePage(await context.newPage());
  const { page } = gamePage;

  // First visit: a fresh profile, nothing stored yet.
  const firstFrame = await gamePage.open(url);
  report.firstFrameMs = Math.round(firstFrame);
  check('the first frame is drawn', firstFrame > 0, `${Math.round(firstFrame)} ms after navigation`);
  check('the game screen loaded', await gamePage.waitForLine(game.firstSceneLog));
  const canvasSize = await page.evaluate(() => [canvas.width, canvas.height]);
  check('the canvas fills the phone screen at its pixel density',
    canvasSize[0] === game.phone.width * game.phone.scale && canvasSize[1] === game.phone.height * game.phone.scale,
    canvasSize.join(' × '));
  const renderer = gamePage.lines.find((l) => l.includes('renderer'));
  report.renderer = renderer ? renderer.replace(/^.*\] /, '') : 'unknown';
  check('nothing stored on the first visit', (await gamePage.prefInt(game.solvedKey)) === -1);
  // Headless chromium does not hold sound back until a gesture, as a phone's
  // browser does; the test puts the sound where a phone would have it.
  const audio = await page.evaluate(async () => {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (!context) return 'none';
    await context.suspend();
    return context.state;
  });
  check('the sound device is open, waiting for a gesture', audio === 'suspended', audio);

  // The level's stars count the time to solve it, so the pictures are
  // compared after the run and the level is solved at once, as the desktop
  // script does.
  await sleep(Math.max(0, game.desktopShots.startAfter - (await page.evaluate(() =>
    performance.now() - window.slidoraFrameStats.firstFrameAt))));
  const startShot = await gamePage.screenshot('phone-390x844-start.png');

  // Level 1 by finger: the red block one cell and a half to the right (the
  // board's edge holds it at one). A second finger rests on Retry meanwhile:
  // only the first finger is the pointer, so Retry must not undo the move.
  let mark = gamePage.lines.length;
  const red = game.redBlock;
  await gamePage.drag(red, { x: red.x + game.cellPixels * 1.5, y: red.y }, 'finger', game.retryButton);
  const released = Date.now();
  await sleep(100);
  check('sound started with the first touch', (await gamePage.audioState()) === 'running', await gamePage.audioState());
  check('level 1 is won by touch', await gamePage.waitForLine(game.wonLog, mark));
  await sleep(released + game.desktopShots.wonAfterRelease - Date.now());
  const wonShot = await gamePage.screenshot('phone-390x844-won.png');
  check('the win is stored', (await gamePage.prefInt(game.solvedKey)) === 1);
  const files = await page.evaluate(() => Module.FS.readdir('/data').filter((n) => !n.startsWith('.')).sort());
  check('the store is a file in /data, with a rollback journal and no write-ahead log',
    files.includes('prefs.sqlite') && !files.some((n) => n.endsWith('-wal') || n.endsWith('-shm')), files.join(' '));
  await gamePage.waitForStorage().then(() => check('the store reached persistent storage', true),
    (e) => check('the store reached persistent storage', false, e.message));

  // Back key: Escape, and the browser's back step.
  mark = gamePage.lines.length;
  await page.keyboard.press('Escape');
  check('Escape is the back key', await gamePage.waitForLine(game.backLog, mark));
  mark = gamePage.lines.length;
  await page.evaluate(() => history.back());
  check("the browser's back step is the back key", await gamePage.waitForLine(game.backLog, mark));
  check('the page stayed', page.url() === url, page.url());

  // A reload: the progress is still there, and the mouse solves the level.
  const expectedErrors = gamePage.errors.filter((e) => e.includes(game.backLog));
  const unexpected = gamePage.errors.filter((e) => !e.includes(game.backLog));
  check('no console errors on the first visit', unexpected.length === 0, unexpected.slice(0, 3).join(' | '));
  check('the back key was refused as expected', expectedErrors.length === 2, `${expectedErrors.length} refusals`);
  gamePage.errors = [];
  const reloadFrame = await gamePage.open(url);
  report.reloadFirstFrameMs = Math.round(reloadFrame);
  check('after a reload level 1 is still solved', (await gamePage.prefInt(game.solvedKey)) === 1);
  mark = gamePage.lines.length;
  await sleep(500);
  await gamePage.drag(red, { x: red.x + game.cellPixels * 1.5, y: red.y }, 'mouse');
  check('level 1 is won by mouse', await gamePage.waitForLine(game.wonLog, mark));

  // Steady frames on the idle screen behind the win panel.
  await sleep(2000);
  const before = await page.evaluate(() => window.slidoraFrameStats.frames);
  await sleep(3000);
  const stats = await page.evaluate(() => window.slidoraFrameStats);
  report.framesPerSecond = +((stats.frames - before) / 3).toFixed(1);
  report.frameWorkMs = summarise(stats.workMs.slice(-(stats.frames - before)));
  check('frames keep coming', stats.frames > before, `${report.framesPerSecond} per second`);
  check('no console errors after the reload', gamePage.errors.length === 0, gamePage.errors.slice(0, 3).join(' | '));
  await context.close();

  await compareWithDesktop(browser, 'first screen', startShot, resolve(desktopShotDir, game.desktopShots.start), true);
  await compareWithDesktop(browser, 'win panel', wonShot, resolve(desktopShotDir, game.desktopShots.won));
} finally {
  await browser.close();
  server.close();
}

report.sizes = {};
for (const file of ['slidora.wasm', 'slidora.data', 'slidora.js']) {
  report.sizes[file] = (await readFile(resolve(siteRoot, file))).length;
}
await writeFile(resolve(siteRoot, 'e2e-report.json'), JSON.stringify(report, null, 2) + '\n');
console.log(`figures: ${JSON.stringify(report)}`);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
