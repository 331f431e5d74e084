// End-to-end test of the browser build in Debian's chromium, headless: the
// page loads without console errors; the loading screen, the main menu, level
// selection and level 1 appear and are drawn like the desktop build's; level 1
// of difficulty 0 is reached and solved by touch and the win panel shows; the
// progress survives a reload (the stored keys, and level selection showing
// level 1 solved and level 2 open); the mouse plays as well as a finger; sound
// starts with the first touch; Escape and the browser's back step are the
// back key, one screen back each: game, level selection, main menu, exit
// dialog; a mouse over a button lights it and shows a hand cursor, and a
// touch leaves nothing lit; the main menu's store buttons open the
// deployment's web addresses in a new tab; the level editor's solver answers without a worker thread; and a
// Saturday's daily puzzle, made in slices of the page's frames, is the very
// level the desktop build makes for that date.
// Run by tools/web/test.sh, which serves nothing itself: this file starts the
// server (serve.mjs) and writes its figures to build-web/e2e-report.json.
import { chromium } from 'playwright-core';
import { readFile, writeFile, mkdir } from 'node:fs/promises';
import { existsSync } from 'node:fs';
import { availableParallelism } from 'node:os';
import { execFileSync } from 'node:child_process';
import { resolve } from 'node:path';
import { serve, siteRoot } from './serve.mjs';

// --- what the test knows of the game's screens ------------------------------
// The page opens on the loading screen, which opens the main menu; Play slides
// to level selection, "Easy" shows its grid, level 1 slides the game screen in
// with a tutorial over the board on level 1. Positions are design-canvas
// pixels (720 x 1280, origin top-left), read from the desktop build
// (tools/web/desktop-shots.script and resources/scenes/*.json); the test also
// asks the running game where each of these objects is, so a moved button
// fails here by name instead of as a missed tap.
const game = {
  canvas: { width: 720, height: 1280 },
  phone: { width: 390, height: 844, scale: 3 },
  // Adverts off, so no full-screen advert covers a screen the test looks at.
  query: '?adverts=never',
  places: {
    btnStart: { x: 360, y: 590 }, // main menu: Play
    btnDaily: { x: 360, y: 440 }, // main menu: the daily puzzle
    btneasy: { x: 360, y: 340 }, // level selection: difficulty 0
    level1: { x: 112, y: 210 }, // level selection grid, first row
    level2: { x: 236, y: 210 },
    btnGotIt: { x: 360, y: 370 }, // the tutorial over level 1
    btnRetry: { x: 430, y: 1110 }, // game screen, under the board
    btnStay: { x: 220, y: 810 }, // the exit dialog's "Stay"
    blocks1: { x: 112, y: 1136 }, // the level editor's palette: the red block
    blocks2: { x: 248, y: 1136 }, // and the two-cell wooden block
  },
  // The level editor (?scene=LevelEditor) on its 5 x 5 board: the wooden
  // block dropped on the middle row's centre, the red block below it, to the
  // left: the red block then leaves in one move, which the solver, working
  // on the page's only thread, answers at once.
  editor: {
    query: '?scene=LevelEditor&adverts=never',
    loadedLog: 'scene "LevelEditor" loaded',
    drops: [['blocks2', { x: 360, y: 602 }], ['blocks1', { x: 300, y: 722 }]],
    solvedLog: 'solver line: solvable, minimum 1 ',
  },
  // The daily puzzle of a Saturday (the hardest band, the longest to make):
  // the browser makes it in slices of its frames and must find the record the
  // desktop build's `slidora-levels daily` prints for that date.
  daily: {
    date: '2027-01-02',
    query: '?adverts=never&today=2027-01-02',
  },
  placeTolerance: 3,
  // Level 1 of difficulty 0: the red block lies at cells 3-4 of row 3 and
  // leaves through the exit once it is pushed one cell right.
  redBlock: { x: 426, y: 631 },
  cellPixels: 96,
  solvedKeys: { level: 'slidora_0_0', passed: 'levelPassed0' },
  wonLog: 'level won: difficulty 0 level 1',
  loadingLog: 'scene "Loading" loaded',
  menuLog: 'scene "MainMenu" loaded',
  // Level selection after level 1 was solved: a solved level's button is
  // drawn green, the next open one orange (src/menus/LevelMenu.cpp).
  solvedButton: { x: 112, y: 184, colour: [0x5a, 0xa5, 0x52] },
  openButton: { x: 236, y: 184, colour: [0xe8, 0x89, 0x2f] },
  buttonTolerance: 40,
  // Desktop headless screenshots of the same screens (tools/web/desktop-shots.script),
  // each with places whose colour must be the desktop's (within pixelTolerance
  // per channel): flat areas of backgrounds, buttons, the board.
  screens: {
    loading: { file: 'web-compare-loading.png', pixels: [
      { name: 'background', x: 60, y: 1200 }, { name: "logo's frame", x: 212, y: 520 },
      { name: "logo's red block", x: 500, y: 540 }] },
    menu: { file: 'web-compare-menu.png', pixels: [
      { name: 'background', x: 40, y: 470 }, { name: 'Play button', x: 200, y: 600 },
      { name: 'hints button', x: 190, y: 740 }, { name: 'rating button', x: 190, y: 880 }] },
    levels: { file: 'web-compare-levels.png', pixels: [
      { name: 'background', x: 680, y: 150 }, { name: 'level 1 button', x: 80, y: 230 },
      { name: 'level 6 button', x: 80, y: 320 }] },
    tutorial: { file: 'web-compare-tutorial.png', pixels: [
      { name: "tutorial's card", x: 100, y: 300 }, { name: 'Got it button', x: 260, y: 350 }] },
    level: { file: 'web-compare-level.png', pixels: [
      { name: 'background', x: 680, y: 320 }, { name: 'board frame', x: 26, y: 700 },
      { name: 'empty cell', x: 90, y: 440 }, { name: 'red block', x: 370, y: 650 }] },
    // The win panel 15 frames + 2.2 s + 3 s after the release, as the desktop script.
    won: { file: 'web-compare-won.png', pixels: [], afterRelease: 5450 },
  },
  pixelTolerance: 16,
  // Pictures are compared in blocks of this many canvas pixels, averaged, so
  // the browser's scaling does not count as a difference.
  block: 80,
  blockTolerance: 24,
};

const chromiumPath = process.env.CHROMIUM ?? '/usr/bin/chromium';
const desktopShotDir = process.env.SLIDORA_DESKTOP_SHOTS ?? resolve(siteRoot, '../build/screenshots');
// The desktop build's level tool, for the daily puzzle's record.
const desktopLevels = process.env.SLIDORA_DESKTOP_LEVELS ?? resolve(siteRoot, '../build/bin/slidora-levels');
const shotDir = resolve(siteRoot, 'screenshots');

// --- a small runner: every check is counted; the run goes on after a failure
let passed = 0;
let failed = 0;
let skipped = 0;
function check(name, ok, detail = '') {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ` (${detail})` : ''}`);
  return ok;
}
// A check of a speed or size goal. SLIDORA_WEB_GOALS=report prints one
// that is missed as "short" and counts it as skipped instead of failed (for
// a run that must stay green while a goal is still being worked on); by
// default a missed goal fails like any check. A goal the build meets is
// held: `held` makes it fail past its mark under "report" too.
let short = 0;
// The time goals were set on this project's build machine, with the browser
// alone on several cores. On a smaller machine (CI may have two) a time
// measures the machine more than the page, so there they are reported, not
// held; sizes and counts are held everywhere.
const timeGoalsHeld = availableParallelism() >= 4;
if (!timeGoalsHeld) console.log(`time goals reported, not held: ${availableParallelism()} cores here, goals set on 4 or more`);
function goal(name, ok, detail = '', { held = false } = {}) {
  if (ok || held || process.env.SLIDORA_WEB_GOALS !== 'report') return check(`goal: ${name}`, ok, detail);
  short++;
  skipped++;
  console.log(`short goal: ${name} (${detail})`);
  return false;
}
// A check that could not be made here: counted apart, never as passed.
// In CI every check must be made, so there it fails instead.
function skip(name, reason) {
  if (process.env.CI) return check(name, false, `not made in CI: ${reason}`);
  skipped++;
  console.log(`skip ${name} (${reason})`);
  return false;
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
    await this.page.goto(url, { waitUntil: 'load' }).catch(async (error) => {
      // Chromium reports a navigation answered by a service worker that was
      // being replaced as aborted, and then shows the page all the same.
      if (!String(error.message).includes('ERR_ABORTED')) throw error;
      console.log(`note: navigation to ${url} reported as aborted; waiting for the page`);
      await this.page.waitForURL(url, { waitUntil: 'load' });
    });
    await this.page.waitForFunction(() => window.slidoraFrameStats && window.slidoraFrameStats.frames > 0,
      null, { timeout: 30000 }).catch(async (error) => {
      const state = await this.page.evaluate(() => JSON.stringify({
        status: document.getElementById('statusText')?.textContent,
        url: location.href,
        elsewhere: document.getElementById('elsewhere') && getComputedStyle(document.getElementById('elsewhere')).display,
        frames: window.slidoraFrameStats?.frames, ready: document.readyState,
      })).catch((e) => `unreadable: ${e.message}`);
      console.log(`note: no frame at ${url}: ${state}; last lines: ${this.lines.slice(-5).join(' | ')}`);
      throw error;
    });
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

  // What the game says of an object: { active, x, y, drawn } (src/app/WebHooks.cpp).
  object(name) {
    return this.page.evaluate((n) => JSON.parse(Module.ccall('slidora_object', 'string', ['string'], [n])), name);
  }

  onCanvas(o) {
    return o.active && o.x >= 0 && o.y >= 0 && o.x < game.canvas.width && o.y < game.canvas.height;
  }

  // Polls until test(object) holds; answers the last state seen and whether it held.
  async waitForObject(name, test, timeout = 10000) {
    const end = Date.now() + timeout;
    let o = { active: false };
    while (Date.now() < end) {
      o = await this.object(name);
      if (test(o)) return { ok: true, o };
      await sleep(50);
    }
    return { ok: false, o };
  }

  // The screens as the back key finds them (src/app/WebHooks.cpp):
  // { shown: 'main menu' | 'level selection' | 'game screen' | ..., changing, accepts }.
  screens() {
    return this.page.evaluate(() => JSON.parse(Module.ccall('slidora_screens', 'string', [], [])));
  }

  // Waits until the screen is shown, no change between screens runs and,
  // away from the main menu, presses are taken (the input lock is free):
  // what the back key needs to act on that screen. The frames' pace under
  // load decides how long that takes, so the test waits for it instead of
  // a fixed time.
  async screenReady(shown, timeout = 15000) {
    const end = Date.now() + timeout;
    let s = {};
    while (Date.now() < end) {
      s = await this.screens();
      if (s.shown === shown && !s.changing && (s.accepts || shown === 'main menu')) return true;
      await sleep(50);
    }
    console.log(`note: the ${shown} never became ready for the back key: ${JSON.stringify(s)}`);
    return false;
  }

  // Waits until the object is active and has stopped moving (a dialog's
  // opening tween is over), and answers where it is then.
  async still(name, timeout = 10000) {
    const end = Date.now() + timeout;
    let before = null;
    while (Date.now() < end) {
      const o = await this.object(name);
      if (o.active && before && Math.abs(o.x - before.x) < 0.5 && Math.abs(o.y - before.y) < 0.5) return o;
      before = o.active ? o : null;
      await sleep(150);
    }
    return { active: false };
  }

  // Waits until the object has come to rest at its place in the table (a
  // screen that slides in has arrived) and checks that it did.
  async arrived(name) {
    const place = game.places[name];
    const near = (o) => o.active && Math.abs(o.x - place.x) <= game.placeTolerance &&
      Math.abs(o.y - place.y) <= game.placeTolerance;
    const { ok, o } = await this.waitForObject(name, near);
    check(`"${name}" is at its place (${place.x}, ${place.y})`, ok,
      o.active ? `the game has it at (${Math.round(o.x)}, ${Math.round(o.y)})` : 'not active');
    // A screen sliding in passes its place while it bounces, and presses
    // are refused until the slide is over.
    const end = Date.now() + 10000;
    while (Date.now() < end && (await this.screens()).changing) await sleep(50);
    await sleep(300); // the last of its fade or bounce
    return ok;
  }

  async waitForStorage() {
    await this.page.waitForFunction(() => {
      const s = Module.slidoraStorage();
      return s.saves > 0 && !s.pending;
    }, null, { timeout: 10000 });
  }

  // A tap at a canvas point, by finger or by mouse.
  async tap(point, how) {
    const p = this.toPage(point);
    if (how === 'finger') {
      const cdp = await this.page.context().newCDPSession(this.page);
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ ...p, id: 1 }] });
      await sleep(60);
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      await cdp.detach();
    } else {
      await this.page.mouse.click(p.x, p.y, { delay: 60 });
    }
  }

  async tapPlace(name, how) {
    await this.tap(game.places[name], how);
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

  // The loading screen has given way to the main menu, whose fade from
  // black (one second, taking no taps meanwhile) is over, with Play in its
  // place. (The main menu's scene is loaded once behind the loading screen
  // and again when it opens, so its log line alone says too little.)
  async menuShown() {
    if (!(await this.waitForLine(game.menuLog, 0, 15000))) return false;
    const gone = await this.waitForObject('LoadingRoot', (o) => !o.active, 15000);
    check('the loading screen gives way', gone.ok);
    await sleep(300);
    const faded = await this.waitForObject('Canvas_Main/mask', (o) => !o.active);
    check('the main menu has faded in', faded.ok);
    return (await this.arrived('btnStart')) && gone.ok && faded.ok;
  }

  // From the main menu to the grid of difficulty 0: Play, then "Easy" (Play
  // always opens level selection on its difficulty buttons).
  async toGrid(how) {
    await this.tapPlace('btnStart', how);
    const shown = await this.waitForObject('all_level', (o) => this.onCanvas(o) && Math.abs(o.x - 360) < 2);
    if (!check('Play slides level selection in', shown.ok)) await this.screenshot('failed-play.png');
    await this.arrived('btneasy');
    await this.tapPlace('btneasy', how);
    return this.arrived('level1');
  }

  // From the grid into level 1, past its tutorial.
  async toLevel1(how) {
    // The grid takes presses once its own slide has freed the input lock.
    await this.screenReady('level selection');
    const mark = this.lines.length;
    await this.tapPlace('level1', how);
    const shown = await this.waitForObject('all_game', (o) => this.onCanvas(o) && Math.abs(o.x - 360) < 2);
    check('level 1 slides the game screen in', shown.ok && (await this.waitForLine('board built', mark)));
    return shown.ok;
  }

  // From the main menu into level 1 and out through the exit with the
  // mouse; answers whether the win was logged.
  async winLevel1FromMenu() {
    await this.toGrid('mouse');
    await this.toLevel1('mouse');
    await this.pastTutorial('mouse');
    const mark = this.lines.length;
    const red = game.redBlock;
    await this.drag(red, { x: red.x + game.cellPixels * 1.5, y: red.y }, 'mouse');
    return this.waitForLine(game.wonLog, mark);
  }

  async pastTutorial(how) {
    // Level 1 chosen from level selection shows it a second of game time
    // after the board is laid out, which under load is longer on the clock.
    if (!(await this.waitForObject('tutorial', (o) => o.active, 6000)).ok) return;
    await this.arrived('btnGotIt');
    await this.tapPlace('btnGotIt', how);
    const gone = await this.waitForObject('tutorial', (o) => !o.active);
    check('"Got it" closes the tutorial', gone.ok);
    await sleep(500);
  }
}

// Averages of game.block-sized squares of the game's picture: the browser's
// page screenshot cut to the letterboxed canvas, or a desktop screenshot; and
// the colours at the given points. Worked out in a blank page of the same
// browser, which decodes PNG.
async function pictureOf(browser, pngPath, crop, points) {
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
  }, { data, crop, canvas: game.canvas, block: game.block, points }).catch((e) => ({ error: String(e) }));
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

const hex = (c) => '#' + c.map((v) => v.toString(16).padStart(2, '0')).join('');
const distance = (a, b) => Math.max(...a.map((v, k) => Math.abs(v - b[k])));

async function compareWithDesktop(browser, name, browserShot, screen) {
  const desktopShot = resolve(desktopShotDir, screen.file);
  if (!existsSync(desktopShot)) {
    skip(`${name}: the picture matches the desktop's`, `no desktop screenshot ${desktopShot}; build the desktop game first`);
    return;
  }
  const web = await pictureOf(browser, browserShot, canvasCrop(), screen.pixels);
  const desk = await pictureOf(browser, desktopShot, null, screen.pixels);
  if (!check(`${name}: both pictures decode`, !web.error && !desk.error, web.error ?? desk.error)) return;
  check(`${name}: desktop screenshot is the canvas size`,
    desk.size[0] === game.canvas.width && desk.size[1] === game.canvas.height, desk.size.join(' × '));
  check(`${name}: browser screenshot is the phone's size`,
    web.size[0] === game.phone.width * game.phone.scale && web.size[1] === game.phone.height * game.phone.scale,
    web.size.join(' × '));
  screen.pixels.forEach((p, i) => {
    check(`${name}: the ${p.name} at (${p.x}, ${p.y}) has the desktop's colour`,
      distance(web.samples[i], desk.samples[i]) <= game.pixelTolerance,
      `browser ${hex(web.samples[i])}, desktop ${hex(desk.samples[i])}`);
  });
  let worst = 0;
  let worstAt = -1;
  const differing = [];
  web.blocks.forEach((colour, i) => {
    const d = distance(colour, desk.blocks[i]);
    if (d > worst) [worst, worstAt] = [d, i];
    if (d > game.blockTolerance) differing.push(i);
  });
  const columns = game.canvas.width / game.block;
  const where = (i) => `(${(i % columns) * game.block}, ${Math.floor(i / columns) * game.block})`;
  check(`${name}: the picture matches the desktop's block by block`, differing.length === 0,
    `${differing.length} of ${web.blocks.length} blocks differ by more than ${game.blockTolerance}; ` +
    (worstAt < 0 ? 'none differs' : `worst ${worst} at ${where(worstAt)}: browser ${hex(web.blocks[worstAt])}, desktop ${hex(desk.blocks[worstAt])}`));
}

// --- a mouse over buttons ----------------------------------------------------
// The canvas's CSS cursor (SDL sets it from the game's cursor), once it is `want`.
async function cursorBecomes(page, want, timeout = 3000) {
  const end = Date.now() + timeout;
  let cursor = '';
  while (Date.now() < end) {
    cursor = await page.evaluate(() => canvas.style.cursor || getComputedStyle(canvas).cursor);
    if (cursor === want) return { ok: true, cursor };
    await sleep(50);
  }
  return { ok: false, cursor };
}

// On the main menu: a mouse over Play lights it and shows a hand; off it, the
// arrow and Play as it was; a finger's touch afterwards leaves nothing lit.
async function checkHover(browser, gamePage) {
  const { page } = gamePage;
  const play = game.places.btnStart;
  const background = game.screens.menu.pixels.find((p) => p.name === 'background');
  const playFace = game.screens.menu.pixels.find((p) => p.name === 'Play button');
  const lit = async () => (await gamePage.object('btnStart')).hovered === true;
  const moveTo = async (point) => {
    const p = gamePage.toPage(point);
    await page.mouse.move(p.x, p.y, { steps: 3 });
  };
  await moveTo(background);
  const plain = await cursorBecomes(page, 'default');
  const plainShot = await gamePage.screenshot('phone-390x844-menu-unlit.png');
  await moveTo(play);
  const hand = await cursorBecomes(page, 'pointer');
  check('the cursor is a hand over a button', hand.ok, hand.cursor);
  check('the button under the mouse is lit', await lit());
  await sleep(300); // the lit frame reaches the screen
  const litShot = await gamePage.screenshot('phone-390x844-menu-hover.png');
  const before = await pictureOf(browser, plainShot, canvasCrop(), [playFace]);
  const after = await pictureOf(browser, litShot, canvasCrop(), [playFace]);
  if (check('the hover pictures decode', !before.error && !after.error, before.error ?? after.error)) {
    const lighter = after.samples[0].every((v, k) => v >= before.samples[0][k]) &&
      after.samples[0].some((v, k) => v - before.samples[0][k] >= 8);
    check('a lit button is drawn lighter', lighter, `${hex(before.samples[0])} → ${hex(after.samples[0])}`);
  }
  await moveTo(background);
  const back = await cursorBecomes(page, 'default');
  check('off the button the cursor is the arrow again', plain.ok && back.ok, `${plain.cursor}, ${back.cursor}`);
  check('and the button is no longer lit', !(await lit()));
  // A finger after the mouse: once it lifts, nothing stays lit.
  await moveTo(play);
  await cursorBecomes(page, 'pointer');
  await gamePage.tap(background, 'finger');
  const afterTouch = await cursorBecomes(page, 'default');
  await sleep(300);
  check('a touch leaves no hand cursor and nothing lit behind', afterTouch.ok && !(await lit()), afterTouch.cursor);
}

// The main menu's store buttons open the deployment's addresses (web pages,
// from resources/settings.json, packed with the game) in a new tab, and the
// game stays where it was. The stores themselves are not asked: the test
// answers for them.
async function checkStoreLinks(context, gamePage) {
  const settings = JSON.parse(await readFile(resolve(siteRoot, '../resources/settings.json'), 'utf8'));
  // The review page needs the app's id in the store; without one (0) the
  // button opens the game's store page, never a review page for id 0.
  const review = settings.appid > 0 && settings.reviewPagePrefix ? settings.reviewPagePrefix + settings.appid
    : settings.storePage;
  const wanted = [['btnMore', settings.developerAppsPage], ['btnReview', review]];
  await context.route(/^https:\/\/[^/]+\//, (route) =>
    route.fulfill({ contentType: 'text/html', body: '<!doctype html><title>store</title>' }));
  const gameUrl = gamePage.page.url();
  for (const [name, address] of wanted) {
    const button = await gamePage.still(name);
    if (!check(`the main menu has "${name}"`, button.active)) continue;
    const popup = gamePage.page.waitForEvent('popup', { timeout: 5000 }).catch(() => null);
    await gamePage.tap(button, 'mouse');
    const opened = await popup;
    if (opened) await opened.waitForURL(/^https:/, { timeout: 5000 }).catch(() => {});
    const where = opened ? opened.url() : 'no new tab';
    check(`"${name}" opens a web page of the store in a new tab`, /^https:\/\//.test(address) && where === address,
      `${where}; the settings say ${address}`);
    if (opened) await opened.close();
  }
  await context.unroute(/^https:\/\/[^/]+\//);
  check('the game stays on its page after the store buttons', gamePage.page.url() === gameUrl, gamePage.page.url());
  check('and still shows the main menu', await gamePage.screenReady('main menu'));
}

// The page's own loading text, shown before the game has loaded, speaks the
// player's language: the one the game last told the page, and on a first
// visit the first of the browser's languages the game has. The texts are the
// game's own "loading" texts (resources/lang).
async function checkLoadingLanguage(browser) {
  const loading = {};
  for (const name of ['en', 'de', 'fr', 'es', 'pt_BR']) {
    const line = (await readFile(resolve(siteRoot, `../resources/lang/${name}.txt`), 'utf8'))
      .split('\n').find((l) => /^loading\s*=/.test(l));
    loading[name] = line.slice(line.indexOf('=') + 1).trim();
  }
  // The page alone, the game's script held back: what it says first.
  const cases = [
    { languages: ['de-DE', 'en'], kept: null, want: 'de', why: 'a German browser' },
    { languages: ['pt-BR'], kept: null, want: 'pt_BR', why: 'language and region' },
    { languages: ['pt-PT', 'en'], kept: null, want: 'pt_BR', why: 'the language without its region' },
    { languages: ['ja-JP', 'fr-CA'], kept: null, want: 'fr', why: "the first the game speaks" },
    { languages: ['ja-JP'], kept: null, want: 'en', why: "none the game speaks: the game's own" },
    { languages: ['de-DE'], kept: 'es', want: 'es', why: 'the game told the page before' },
    { languages: ['de-DE'], kept: 'xx', want: 'de', why: 'a kept language the game no longer has' },
  ];
  const shell = await browser.newContext({ serviceWorkers: 'block' });
  await shell.route(/slidora\.js$/, (route) => route.abort());
  for (const c of cases) {
    const page = await shell.newPage();
    await page.addInitScript(({ languages, kept }) => {
      Object.defineProperty(Navigator.prototype, 'languages', { get: () => languages });
      Object.defineProperty(Navigator.prototype, 'language', { get: () => languages[0] });
      if (kept) localStorage.setItem('slidora-language', kept);
      else localStorage.removeItem('slidora-language');
    }, c);
    await page.goto(url, { waitUntil: 'domcontentloaded' });
    const seen = await page.evaluate(() => ({
      text: document.getElementById('statusText').textContent,
      label: document.getElementById('bar').getAttribute('aria-label'),
      lang: document.documentElement.lang,
    }));
    check(`the page's loading text for ${c.why} (${c.languages.join(', ')}${c.kept ? `; kept ${c.kept}` : ''}) is ` +
      `the game's "${loading[c.want]}"`, seen.text === loading[c.want] && seen.label === loading[c.want] &&
      seen.lang === c.want.replace('_', '-'), JSON.stringify(seen));
    if (c.want === 'de') await page.screenshot({ path: resolve(shotDir, 'phone-loading-de.png') });
    await page.close();
  }
  await shell.close();

  // The game tells the page: a German browser's first visit greets in German,
  // the game starts in its own language and says so; German chosen in the
  // game greets the next visit in German, English chosen again in English.
  const context = await browser.newContext({
    viewport: { width: game.phone.width, height: game.phone.height },
    deviceScaleFactor: game.phone.scale, isMobile: true, hasTouch: true, serviceWorkers: 'block', locale: 'de-DE',
  });
  const visit = new GamePage(await context.newPage());
  const greeting = () => visit.page.evaluate(() => document.getElementById('statusText').textContent);
  const kept = () => visit.page.evaluate(() => localStorage.getItem('slidora-language'));
  await visit.open(url);
  check("a German browser's first visit is greeted in German", (await greeting()) === loading.de, await greeting());
  check('the game starts in its own language and tells the page', await visit.menuShown() && (await kept()) === 'en',
    String(await kept()));
  for (const [name, button] of [['de', 'lang_de'], ['en', 'lang_en']]) {
    const open = await visit.still('btnLanguage');
    if (!check('the main menu has its language button', open.active)) break;
    await visit.tap(open, 'mouse');
    const choice = await visit.still(button);
    if (!check(`the language panel has "${button}"`, choice.active)) break;
    await visit.tap(choice, 'mouse');
    await visit.waitForObject('panelLanguage', (o) => !o.active);
    check(`choosing "${name}" in the game tells the page`, (await kept()) === name, String(await kept()));
    await visit.waitForStorage().catch(() => {});
    await visit.open(url);
    check(`the next visit is greeted in "${name}": "${loading[name]}"`, (await greeting()) === loading[name],
      await greeting());
    check(`and the game speaks "${name}" again`, await visit.menuShown() && (await kept()) === name, String(await kept()));
  }
  await context.close();
}

// --- the page as an installed, offline, light app -----------------------------
// Goals the test holds the build to (it fails past them).
const goals = {
  gzipBytes: 1.6e6, // code + data + script, each compressed with gzip -9
  firstFrameColdMs: 600,
  firstFrameWarmMs: 300,
  // Loads timed for each first-frame goal, which holds for their median: a
  // load that a busy machine delays once does not decide it.
  firstFrameLoads: 3,
  stillCpuShare: 0.02, // of one core, on a screen where nothing moves
  stillSeconds: 4,
};

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor((values.length - 1) / 2)];

// First frames of `goals.firstFrameLoads` fresh profiles, each loaded with
// an empty cache and then again once the browser has had time to keep the
// code it compiled (a warm cache), in ms after navigation.
async function firstFrames(browser, address) {
  const cold = [];
  const warm = [];
  for (let i = 0; i < goals.firstFrameLoads; i++) {
    const context = await browser.newContext({
      viewport: { width: game.phone.width, height: game.phone.height },
      deviceScaleFactor: game.phone.scale, isMobile: true, hasTouch: true, serviceWorkers: 'block',
    });
    const visit = new GamePage(await context.newPage());
    cold.push(Math.round(await visit.open(address)));
    await sleep(3000);
    warm.push(Math.round(await visit.open(address)));
    await context.close();
  }
  return { cold, warm };
}

// Counts WebGL draw calls and when they happen, for the still-screen check.
function countDrawCalls() {
  const counts = { calls: 0, times: [] };
  window.slidoraDrawCalls = counts;
  for (const type of [window.WebGLRenderingContext, window.WebGL2RenderingContext]) {
    if (!type) continue;
    for (const name of ['drawArrays', 'drawElements']) {
      const original = type.prototype[name];
      type.prototype[name] = function (...args) {
        counts.calls++;
        if (counts.times.length < 20000) counts.times.push(performance.now());
        return original.apply(this, args);
      };
    }
  }
}

// The page's manifest and its icons, as a browser installing it reads them.
async function checkInstallable(page) {
  const found = await page.evaluate(async () => {
    const link = document.querySelector('link[rel=manifest]');
    if (!link) return { error: 'no manifest link' };
    const manifest = await (await fetch(link.href)).json();
    const icons = [];
    for (const icon of manifest.icons ?? []) {
      const image = new Image();
      image.src = new URL(icon.src, link.href).href;
      const loaded = await image.decode().then(() => true, () => false);
      icons.push({ ...icon, loaded, width: image.naturalWidth, height: image.naturalHeight });
    }
    const favicon = document.querySelector('link[rel=icon]');
    const faviconImage = new Image();
    faviconImage.src = favicon ? favicon.href : '';
    const faviconLoads = favicon ? await faviconImage.decode().then(() => faviconImage.naturalWidth > 0, () => false) : false;
    return { manifest, icons, faviconLoads };
  });
  if (!check('the page links a manifest', !found.error, found.error)) return;
  const m = found.manifest;
  check('the manifest names the game, its start and how it shows',
    m.name === 'Slidora' && m.short_name && m.start_url && ['standalone', 'fullscreen'].includes(m.display) &&
    m.orientation === 'portrait' && /^#[0-9a-f]{6}$/i.test(m.theme_color) && /^#[0-9a-f]{6}$/i.test(m.background_color),
    JSON.stringify({ name: m.name, display: m.display, orientation: m.orientation, theme: m.theme_color }));
  const wanted = [['192x192', 'any'], ['512x512', 'any'], ['512x512', 'maskable']];
  for (const [sizes, purpose] of wanted) {
    const icon = found.icons.find((i) => i.sizes === sizes && (i.purpose ?? 'any').split(' ').includes(purpose));
    const [w, h] = sizes.split('x').map(Number);
    check(`the ${purpose} icon of ${sizes} loads at its size`, icon && icon.loaded && icon.width === w && icon.height === h,
      icon ? `${icon.src}: ${icon.width} × ${icon.height}` : 'not in the manifest');
  }
  check('the favicon is an image that loads', found.faviconLoads);
}

// The sizes the browser downloaded for code, data and script on a visit
// with an empty cache, from its own resource timings, and each file's size
// raw and compressed with gzip -9 (the gzip program's own, the measure of
// the download's size; zlib's level 9 comes out a little larger).
async function downloadSizes(page) {
  const timings = await page.evaluate(() => performance.getEntriesByType('resource')
    .filter((e) => /slidora\.(wasm|data|js)$/.test(new URL(e.name).pathname))
    .map((e) => ({ name: new URL(e.name).pathname.slice(1), encoded: e.encodedBodySize, decoded: e.decodedBodySize })));
  const raw = {};
  const gzip = {};
  for (const file of ['slidora.wasm', 'slidora.data', 'slidora.js']) {
    const path = resolve(siteRoot, file);
    raw[file] = (await readFile(path)).length;
    gzip[file] = execFileSync('gzip', ['-9', '-n', '-c', path], { maxBuffer: 1 << 30 }).length;
  }
  return { timings, raw, gzip };
}

// On a screen where nothing moves: how many bursts of draw calls (frames
// that drew) come in `seconds`, and how much of a core the page's main
// thread takes meanwhile. The share is the thread's CPU time (ThreadTime),
// which a busy machine does not stretch as it stretches the tasks' wall
// time (TaskDuration, reported beside it).
async function stillScreen(page, seconds) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const metrics = async () => Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
  const startCalls = await page.evaluate(() => window.slidoraDrawCalls.times.length);
  const startFrames = await page.evaluate(() => window.slidoraFrameStats.frames);
  const startSound = await webAudioState(page);
  const start = await metrics();
  const startAt = Date.now();
  await sleep(seconds * 1000);
  const end = await metrics();
  const frames = (await page.evaluate(() => window.slidoraFrameStats.frames)) - startFrames;
  const sound = await webAudioState(page);
  const busySeconds = end.ThreadTime - start.ThreadTime;
  const taskSeconds = end.TaskDuration - start.TaskDuration;
  const wall = (Date.now() - startAt) / 1000;
  const times = await page.evaluate((from) => window.slidoraDrawCalls.times.slice(from), startCalls);
  await cdp.detach();
  let bursts = 0;
  let last = -Infinity;
  for (const t of times) {
    if (t - last > 50) bursts++;
    last = t;
  }
  return {
    calls: times.length, bursts, frames, cpuShare: busySeconds / wall, taskShare: taskSeconds / wall, seconds: wall,
    sound, soundCallbacks: sound && startSound ? sound.callbacks - startSound.callbacks : null,
  };
}

// The page's own sound graph (src/platform/audio/WebAudio.cpp): the loops it
// plays, how many sound, whether the mixer's node sleeps, its callbacks so
// far; null when the game plays everything through SDL's mixer.
function webAudioState(page) {
  return page.evaluate(() => (Module.slidoraWebAudio ? Module.slidoraWebAudio.state() : null));
}

function summarise(times) {
  const sorted = [...times].sort((a, b) => a - b);
  const pick = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  return { median: +pick(0.5).toFixed(2), p95: +pick(0.95).toFixed(2), max: +sorted[sorted.length - 1].toFixed(2) };
}

// --- the run ------------------------------------------------------------------
const { server, url: siteUrl } = await serve(0);
const url = siteUrl + game.query;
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
const shots = [];
try {
  // The first frame's time: the median of a few fresh profiles, cold and warm.
  const loads = await firstFrames(browser, url);
  report.firstFrames = loads;
  goal(`the first frame comes within ${goals.firstFrameColdMs} ms with an empty cache`,
    median(loads.cold) <= goals.firstFrameColdMs, `median ${median(loads.cold)} ms of ${loads.cold.join(' / ')} ms`,
    { held: timeGoalsHeld });
  // Held too: a median of 209-232 ms on quiet runs against 300 ms, about
  // the cold goal's margin. The offline cache's (below) stays reported: its
  // loads vary more on a busy machine (medians of 243-738 ms).
  goal(`with a warm cache the first frame comes within ${goals.firstFrameWarmMs} ms`,
    median(loads.warm) <= goals.firstFrameWarmMs, `median ${median(loads.warm)} ms of ${loads.warm.join(' / ')} ms`,
    { held: timeGoalsHeld });

  const context = await browser.newContext({
    viewport: { width: game.phone.width, height: game.phone.height },
    deviceScaleFactor: game.phone.scale,
    isMobile: true,
    hasTouch: true,
    // The service worker has a context of its own below: here every visit
    // comes from the server, as a first visit does.
    serviceWorkers: 'block',
  });
  await context.addInitScript(countDrawCalls);
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: new URL(siteUrl).origin });
  const gamePage = new GamePage(await context.newPage());
  const { page } = gamePage;

  // First visit: a fresh profile, nothing stored yet.
  const firstFrame = await gamePage.open(url);
  report.firstFrameMs = Math.round(firstFrame);
  check('the first frame is drawn', firstFrame > 0, `${Math.round(firstFrame)} ms after navigation`);
  check('the loading screen is up', (await gamePage.object('LoadingRoot')).active &&
    (await gamePage.waitForLine(game.loadingLog)));
  shots.push(['loading screen', await gamePage.screenshot('phone-390x844-loading.png'), game.screens.loading]);
  const canvasSize = await page.evaluate(() => [canvas.width, canvas.height]);
  check('the canvas fills the phone screen at its pixel density',
    canvasSize[0] === game.phone.width * game.phone.scale && canvasSize[1] === game.phone.height * game.phone.scale,
    canvasSize.join(' × '));
  const renderer = gamePage.lines.find((l) => l.includes('renderer'));
  report.renderer = renderer ? renderer.replace(/^.*\] /, '') : 'unknown';
  check('nothing stored on the first visit', (await gamePage.prefInt(game.solvedKeys.level)) === -1 &&
    (await gamePage.prefInt(game.solvedKeys.passed)) === -1);
  // Headless chromium does not hold sound back until a gesture, as a phone's
  // browser does; the test puts the sound where a phone would have it.
  const audio = await page.evaluate(async () => {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (!context) return 'none';
    await context.suspend();
    return context.state;
  });
  check('the sound device is open, waiting for a gesture', audio === 'suspended', audio);

  // The main menu, once its fade-in is over.
  check('the loading screen opens the main menu', await gamePage.menuShown());
  report.menuShownMs = Math.round(await page.evaluate(() => performance.now()));
  const menuShot = await gamePage.screenshot('phone-390x844-menu.png');
  shots.push(['main menu', menuShot, game.screens.menu]);
  // Above the canvas (the bar of a tall screen) and just inside its top
  // edge, in the screenshot squeezed to 720 × 1280: the same colour.
  const { width: shotW, height: shotH } = { width: game.phone.width * game.phone.scale, height: game.phone.height * game.phone.scale };
  const bar = await pictureOf(browser, menuShot, { x: 0, y: 0, w: shotW, h: shotH }, [{ x: 40, y: 40 }, { x: 40, y: 125 }]);
  if (check('the menu picture decodes', !bar.error, bar.error)) {
    check("the pixel above the canvas is the background's colour, not black",
      distance(bar.samples[0], bar.samples[1]) <= 12 && distance(bar.samples[0], [0, 0, 0]) > 100,
      `above ${hex(bar.samples[0])}, inside ${hex(bar.samples[1])}`);
  }
  await checkInstallable(page);
  const sizes = await downloadSizes(page);
  report.gzipBytes = sizes.gzip;
  report.downloaded = sizes.timings;
  const downloaded = sizes.timings.reduce((sum, t) => sum + t.encoded, 0);
  const gzipTotal = Object.values(sizes.gzip).reduce((a, b) => a + b, 0);
  report.downloadedBytes = downloaded;
  report.gzipTotal = gzipTotal;
  for (const file of Object.keys(sizes.gzip)) {
    const sent = sizes.timings.find((t) => t.name === file)?.encoded;
    console.log(`size: ${file} ${sizes.raw[file]} B raw, ${sizes.gzip[file]} B gzip -9, ${sent ?? '?'} B as sent`);
  }
  console.log(`size: code, data and script ${gzipTotal} B gzip -9, ${downloaded} B as sent`);
  check('code, data and script were each downloaded once', sizes.timings.length === 3,
    sizes.timings.map((t) => t.name).join(' '));
  check('code, data and script are sent compressed, no larger than their gzip -9 copies',
    downloaded > 0 && downloaded <= gzipTotal, `${downloaded} B as sent, ${gzipTotal} B gzip -9`);
  // The size does not depend on the machine's load: a hard check, also when
  // the speed goals are only reported.
  check(`code, data and script are at most ${goals.gzipBytes / 1e6} MB gzip -9`, gzipTotal <= goals.gzipBytes,
    `${gzipTotal} B: ${Object.entries(sizes.gzip).map(([f, b]) => `${f} ${b}`).join(', ')}`);

  // By finger: Play (the first touch, which starts the sound), Easy, level 1.
  await gamePage.toGrid('finger');
  check('sound started with the first touch', (await gamePage.audioState()) === 'running', await gamePage.audioState());
  const lock2 = await gamePage.object('level2/lock');
  check('a new player has level 2 locked', lock2.active && lock2.drawn === true, JSON.stringify(lock2));
  shots.push(['level selection', await gamePage.screenshot('phone-390x844-levels.png'), game.screens.levels]);
  await gamePage.toLevel1('finger');
  check('level 1 opens with its tutorial', (await gamePage.waitForObject('tutorial', (o) => o.active)).ok);
  await gamePage.arrived('btnGotIt');
  shots.push(['tutorial', await gamePage.screenshot('phone-390x844-tutorial.png'), game.screens.tutorial]);
  await gamePage.pastTutorial('finger');
  shots.push(['level 1', await gamePage.screenshot('phone-390x844-level.png'), game.screens.level]);

  // Level 1 by finger: the red block one cell and a half to the right (the
  // board's edge holds it at one). A second finger rests on Retry meanwhile:
  // only the first finger is the pointer, so Retry must not undo the move.
  let mark = gamePage.lines.length;
  const red = game.redBlock;
  await gamePage.drag(red, { x: red.x + game.cellPixels * 1.5, y: red.y }, 'finger', game.places.btnRetry);
  const released = Date.now();
  check('level 1 is won by touch', await gamePage.waitForLine(game.wonLog, mark));
  await sleep(released + game.screens.won.afterRelease - Date.now());
  check('the win panel shows', (await gamePage.object('panelWin')).active);
  const wonShot = await gamePage.screenshot('phone-390x844-won.png');
  shots.push(['win panel', wonShot, game.screens.won]);
  // The win panel's dimming reaches the window's edges: the bars above and
  // below the canvas are dimmed as the canvas beside them is, not left light.
  const dimmed = await pictureOf(browser, wonShot, { x: 0, y: 0, w: shotW, h: shotH },
    [{ x: 40, y: 40 }, { x: 40, y: 125 }, { x: 40, y: 1240 }, { x: 40, y: 1150 }]);
  if (check('the win panel picture decodes', !dimmed.error, dimmed.error)) {
    const [above, top, below, bottom] = dimmed.samples;
    check('with the win panel up the bars are dimmed with the canvas',
      distance(above, top) <= 12 && distance(below, bottom) <= 12 && !!bar.samples && distance(above, bar.samples[0]) > 60,
      `above ${hex(above)}, inside ${hex(top)}; below ${hex(below)}, inside ${hex(bottom)}; ` +
      `undimmed above ${bar.samples ? hex(bar.samples[0]) : '?'}`);
  }
  check('the win is stored', (await gamePage.prefInt(game.solvedKeys.level)) === 1 &&
    (await gamePage.prefInt(game.solvedKeys.passed)) === 1);
  const files = await page.evaluate(() => Module.FS.readdir('/data').filter((n) => !n.startsWith('.')).sort());
  check('the store is a file in /data, and no database there has a write-ahead log',
    files.includes('prefs.sqlite') && !files.some((n) => n.endsWith('-wal') || n.endsWith('-shm')), files.join(' '));
  await gamePage.waitForStorage().then(() => check('the store reached persistent storage', true),
    (e) => check('the store reached persistent storage', false, e.message));
  check('no console errors on the first visit', gamePage.errors.length === 0, gamePage.errors.slice(0, 3).join(' | '));

  // A reload: the progress is still there, in the store and on level selection.
  gamePage.errors = [];
  const reloadFrame = await gamePage.open(url);
  report.reloadFirstFrameMs = Math.round(reloadFrame);
  check('after a reload level 1 is still solved', (await gamePage.prefInt(game.solvedKeys.level)) === 1 &&
    (await gamePage.prefInt(game.solvedKeys.passed)) === 1);
  check('after a reload the main menu comes', await gamePage.menuShown());
  await checkHover(browser, gamePage);
  await checkStoreLinks(context, gamePage);
  // From here by mouse.
  await gamePage.toGrid('mouse');
  const after = {
    lock2: await gamePage.object('level2/lock'), text2: await gamePage.object('level2/Text'),
    lock3: await gamePage.object('level3/lock'),
  };
  check('level selection shows level 2 open and level 3 locked',
    after.lock2.drawn === false && after.text2.drawn === true && after.lock3.drawn === true, JSON.stringify(after));
  const levelsAfter = await gamePage.screenshot('phone-390x844-levels-after-reload.png');
  const colours = await pictureOf(browser, levelsAfter, canvasCrop(), [game.solvedButton, game.openButton]);
  if (check('the level selection picture decodes', !colours.error, colours.error)) {
    check('level 1 is drawn solved', distance(colours.samples[0], game.solvedButton.colour) <= game.buttonTolerance,
      hex(colours.samples[0]));
    check('level 2 is drawn open and unsolved', distance(colours.samples[1], game.openButton.colour) <= game.buttonTolerance,
      hex(colours.samples[1]));
  }

  // The back key steps back one screen: from the game to level selection
  // (Escape), from there to the main menu (the browser's back step), and
  // there it opens the exit dialog (Escape).
  await gamePage.toLevel1('mouse');
  await gamePage.pastTutorial('mouse');
  check('the game screen takes the back key', await gamePage.screenReady('game screen'));
  await page.keyboard.press('Escape');
  check('Escape steps back from the game to level selection',
    (await gamePage.waitForObject('all_level', (o) => gamePage.onCanvas(o) && Math.abs(o.x - 360) < 2)).ok &&
    !gamePage.onCanvas(await gamePage.object('all_game')));
  check('level selection takes the back key', await gamePage.screenReady('level selection'));
  await page.evaluate(() => history.back());
  check("the browser's back step goes from level selection to the main menu",
    (await gamePage.waitForObject('all_mainMenu', (o) => gamePage.onCanvas(o) && Math.abs(o.x - 360) < 2)).ok &&
    !gamePage.onCanvas(await gamePage.object('all_level')));
  check('the page stayed', page.url() === url, page.url());
  check('no exit dialog yet', !(await gamePage.object('Exit')).active);
  check('the main menu takes the back key', await gamePage.screenReady('main menu'));
  await page.keyboard.press('Escape');
  check('Escape on the main menu opens the exit dialog', (await gamePage.waitForObject('Exit', (o) => o.active)).ok);
  await gamePage.arrived('btnStay');
  await gamePage.tapPlace('btnStay', 'mouse');
  check('"Stay" closes the exit dialog', (await gamePage.waitForObject('Exit', (o) => !o.active)).ok);

  // And the mouse solves the level as a finger does.
  await gamePage.toGrid('mouse');
  await gamePage.toLevel1('mouse');
  await gamePage.pastTutorial('mouse');
  // The game screen standing still (level 1 untouched): nothing is drawn
  // between the ticks of its clock, and the page costs next to nothing.
  // (Not on the first visit: its win panel, compared with the desktop's,
  // rates the time the level took.)
  // The music plays on from the page's own sound graph, and the mixer,
  // which then has nothing to mix, stops its callbacks once "Got it"'s click
  // has played out.
  await sleep(1500);
  const resting = await gamePage.page.waitForFunction(() => Module.slidoraWebAudio &&
    Module.slidoraWebAudio.state().mixing === 'asleep', null, { timeout: 10000 }).then(() => true, () => false);
  check("the mixer's sound callbacks stop once the effects have played", resting,
    JSON.stringify(await webAudioState(page)));
  const still = await stillScreen(page, goals.stillSeconds);
  report.stillScreen = {
    drawCalls: still.calls, drawnFrames: still.bursts, frames: still.frames,
    cpuShare: +still.cpuShare.toFixed(4), taskShare: +still.taskShare.toFixed(4), soundCallbacks: still.soundCallbacks,
  };
  check('the music plays on the still game screen', still.sound && still.sound.loops === 1 && still.sound.sounding === 1 &&
    (await gamePage.audioState()) === 'running', JSON.stringify(still.sound));
  check('with only the music playing, the mixer takes no sound callbacks', still.soundCallbacks === 0,
    `${still.soundCallbacks} callbacks in ${still.seconds.toFixed(1)} s`);
  goal(`a still game screen draws only at its clock's ticks (at most ${goals.stillSeconds + 1} frames in ${goals.stillSeconds} s)`,
    still.bursts <= goals.stillSeconds + 1, `${still.calls} draw calls in ${still.bursts} frames`, { held: true });
  // Held where the time goals are: 1.0-1.3 % on this machine under load.
  goal(`a still game screen costs at most ${goals.stillCpuShare * 100} % of a core`, still.cpuShare <= goals.stillCpuShare,
    `${(still.cpuShare * 100).toFixed(2)} % of the main thread's CPU time, ${still.frames} game frames in ` +
    `${still.seconds.toFixed(1)} s; its tasks' wall time ${(still.taskShare * 100).toFixed(2)} %`, { held: timeGoalsHeld });
  mark = gamePage.lines.length;
  await gamePage.drag(red, { x: red.x + game.cellPixels * 1.5, y: red.y }, 'mouse');
  check('level 1 is won by mouse', await gamePage.waitForLine(game.wonLog, mark));
  const woken = await gamePage.page.waitForFunction((before) => Module.slidoraWebAudio.state().callbacks > before,
    still.sound ? still.sound.callbacks : 0, { timeout: 5000 }).then(() => true, () => false);
  check("the move and the win's sounds wake the mixer", woken, JSON.stringify(await webAudioState(page)));

  // Steady frames on the idle screen behind the win panel.
  await sleep(2000);
  const before = await page.evaluate(() => window.slidoraFrameStats.frames);
  await sleep(3000);
  const stats = await page.evaluate(() => window.slidoraFrameStats);
  report.framesPerSecond = +((stats.frames - before) / 3).toFixed(1);
  report.frameWorkMs = summarise(stats.workMs.slice(-(stats.frames - before)));
  check('frames keep coming', stats.frames > before, `${report.framesPerSecond} per second`);
  check('no console errors after the reload', gamePage.errors.length === 0, gamePage.errors.slice(0, 3).join(' | '));


  // Addresses as shared links carry them: the game starts whatever the
  // query, leaving out what it cannot take with one console line each.
  const queries = [
    ['?utm_source=x', ['"--utm_source x" ignored']],
    ['?level=999', ['level 999 ignored']],
    ['?level=abc', ['level 0 ignored']],
    ['?difficulty=9&level=1', ['"--difficulty 9" ignored']],
    ['?scene=Nowhere', ['scene "Nowhere" ignored']],
    ['?scene=', ['"--scene" ignored']],
    ['?adverts=sometimes', ['"--adverts sometimes" ignored']],
    ['?headless&data-dir=/tmp', ['"--headless" ignored', '"--data-dir /tmp" ignored']],
    ['?fbclid=a&adverts=never&utm_campaign=b', ['"--fbclid a" ignored', '"--utm_campaign b" ignored']],
    ['?=x&&%E0%A4', ['"--\uFFFD" ignored: not an option of the page']], // a name that is no text
  ];
  for (const [query, ignored] of queries) {
    gamePage.errors = [];
    const frame = await gamePage.open(siteUrl + query).catch(() => 0);
    const started = frame > 0 && (await gamePage.waitForLine(game.loadingLog, 0, 8000));
    const missing = [];
    for (const line of ignored) if (!(await gamePage.waitForLine(line, 0, 2000))) missing.push(line);
    const notes = gamePage.lines.filter((l) => l.includes('ignored'));
    check(`the game starts with the query ${query}`, started && missing.length === 0 && notes.length === ignored.length,
      missing.length ? `no line "${missing.join('", "')}"` : notes.join(' | ') || 'no line');
  }

  // The level editor: blocks dragged from the palette by mouse, and the
  // solver's answer under the board.
  gamePage.errors = [];
  await gamePage.open(siteUrl + game.editor.query);
  check('the level editor opens', await gamePage.waitForLine(game.editor.loadedLog));
  mark = gamePage.lines.length;
  for (const [block, to] of game.editor.drops) {
    await gamePage.arrived(block);
    await gamePage.drag(game.places[block], to, 'mouse');
    await sleep(300);
  }
  check('the editor\'s solver answers on the page\'s thread', await gamePage.waitForLine(game.editor.solvedLog, mark),
    gamePage.lines.slice(mark).filter((l) => l.includes('solver line')).join(' | ') || 'no solver line');
  // Copy puts the export line on the browser's clipboard.
  await page.evaluate(() => navigator.clipboard.writeText('before'));
  const copyButton = await gamePage.object('btnCopy');
  if (check('the editor has its Copy button', copyButton.active)) {
    mark = gamePage.lines.length;
    await gamePage.tap(copyButton, 'mouse');
    await gamePage.waitForLine('copied to the clipboard', mark, 3000);
    await sleep(300);
    const pasted = await page.evaluate(() => navigator.clipboard.readText()).catch((e) => `error ${e}`);
    check("Copy puts the editor's line on the browser's clipboard", pasted !== 'before' && pasted.length > 5 &&
      !pasted.startsWith('error'), pasted.slice(0, 60));
  }
  check('no console errors in the editor', gamePage.errors.length === 0, gamePage.errors.slice(0, 3).join(' | '));

  // The daily puzzle: "btnDaily" opens the date's puzzle, made on the page's
  // one thread in slices of its frames, and its record is the desktop's.
  gamePage.errors = [];
  await gamePage.open(siteUrl + game.daily.query);
  const dailyStart = await page.evaluate(() => window.slidoraFrameStats.frames);
  // Presses count once the loading screen has gone and the menu has faded in.
  check('the main menu comes for the daily puzzle', await gamePage.menuShown());
  await gamePage.arrived('btnDaily');
  await gamePage.tapPlace('btnDaily', 'mouse');
  // The board waits for the puzzle while the page's frames make it.
  const tapped = Date.now();
  let browserRecord = '';
  while (!browserRecord && Date.now() - tapped < 120000) {
    browserRecord = await page.evaluate(() => Module.ccall('slidora_made_level', 'string', [], []));
    if (!browserRecord) await sleep(100);
  }
  report.dailyReadyAfterTapMs = Date.now() - tapped;
  check('the daily puzzle is made', browserRecord !== '', `${report.dailyReadyAfterTapMs} ms after the tap`);
  check('and laid out', (await gamePage.waitForObject('gridContainer/1', (o) => o.active)).ok);
  const dailyStats = await page.evaluate(() => window.slidoraFrameStats);
  const dailyFrames = dailyStats.frames - dailyStart;
  report.dailyFrames = dailyFrames;
  // Every frame since the page opened, while the puzzle was being made.
  report.dailyFrameWorkMs = summarise(dailyStats.workMs);
  check('frames kept coming while it was made (from the main menu on)', dailyFrames > 10, `${dailyFrames} frames`);
  if (existsSync(desktopLevels)) {
    const desktopRecord = execFileSync(desktopLevels, ['daily', game.daily.date]).toString().trim();
    check(`the browser's daily puzzle of ${game.daily.date} is the desktop's`, browserRecord === desktopRecord,
      `browser ${browserRecord} desktop ${desktopRecord}`);
  } else {
    skip(`the browser's daily puzzle of ${game.daily.date} is the desktop's`,
      `no ${desktopLevels}; build the desktop tools first`);
  }
  check('the par line shows its minimum', (await gamePage.object('lb_moves')).active);
  shots.push(['daily puzzle', await gamePage.screenshot('phone-390x844-daily.png'), null]);
  check('no console errors in the daily puzzle', gamePage.errors.length === 0, gamePage.errors.slice(0, 3).join(' | '));
  await page.close();

  // Quit in the exit dialog, in a tab with no page before the game: the page
  // stays alive and goes back to the game's first screen.
  const quitting = new GamePage(await context.newPage());
  await quitting.open(url);
  // A test's tab starts on a blank page, which counts as a page before;
  // the page is told there is none, as in a tab opened on the game.
  await quitting.page.evaluate(() => { window.pagesBefore = 0; });
  check('a new tab opens the main menu', await quitting.menuShown());
  check('the new tab takes the back key', await quitting.screenReady('main menu'));
  await quitting.page.keyboard.press('Escape');
  check('Escape opens the exit dialog', (await quitting.waitForObject('Exit', (o) => o.active)).ok);
  const quit = await quitting.still('btnQuit');
  mark = quitting.lines.length;
  if (check('the exit dialog has its Quit button', quit.active)) {
    await quitting.tap(quit, 'mouse');
    check('Quit goes back to the first screen', await quitting.waitForLine(game.loadingLog, mark, 5000));
    check('after Quit the main menu comes again and Play answers', (await quitting.menuShown()) &&
      (await quitting.toGrid('mouse')));
    check('after Quit the page is the same', quitting.page.url() === url, quitting.page.url());
  }
  await quitting.page.close();

  // The browser's back step on the main menu with no panel open leaves the
  // page, in a tab that came from another page; so does Quit.
  for (const how of ['back', 'quit']) {
    const leaving = new GamePage(await context.newPage());
    await leaving.page.goto(siteUrl + 'manifest.webmanifest');
    await leaving.open(url);
    check(`(${how}) the tab that came from another page opens the main menu`, await leaving.menuShown());
    await leaving.tapPlace('btnStart', 'mouse'); // a gesture, so the page has its back entry
    check(`(${how}) Play opens level selection`, await leaving.screenReady('level selection'));
    await leaving.page.keyboard.press('Escape'); // back to the main menu
    check(`(${how}) Escape steps back to the main menu`, await leaving.screenReady('main menu'));
    if (how === 'back') {
      await leaving.page.evaluate(() => history.back());
    } else {
      await leaving.page.keyboard.press('Escape');
      await leaving.waitForObject('Exit', (o) => o.active);
      const quitButton = await leaving.still('btnQuit');
      if (check('the exit dialog opens on the main menu', quitButton.active)) await leaving.tap(quitButton, 'mouse');
    }
    await leaving.page.waitForURL(/manifest\.webmanifest$/, { timeout: 5000 }).catch(() => {});
    check(how === 'back' ? "the back step on the main menu leaves the page" : 'Quit leaves the page for the one before',
      leaving.page.url().endsWith('manifest.webmanifest'), leaving.page.url());
    await leaving.page.close();
  }

  // Two tabs: the first has the game; the second says so and writes
  // nothing, and the first one's progress survives it.
  const first = new GamePage(await context.newPage());
  await first.open(url);
  check('the first tab opens the main menu', await first.menuShown());
  const second = new GamePage(await context.newPage());
  await second.page.goto(url, { waitUntil: 'load' });
  const notice = await second.page.waitForSelector('#elsewhere', { state: 'visible', timeout: 8000 }).then(() => true, () => false);
  check('a second tab shows that the game is open elsewhere', notice);
  await sleep(1500);
  check('the second tab does not start the game', (await second.page.evaluate(() => window.slidoraFrameStats.frames)) === 0);
  await second.page.close();
  check("the first tab's progress is intact after the second closed", (await first.prefInt(game.solvedKeys.level)) === 1);
  await first.open(url);
  check("after a reload the first tab's progress is still there", (await first.prefInt(game.solvedKeys.level)) === 1 &&
    (await first.prefInt(game.solvedKeys.passed)) === 1);
  // And a waiting tab starts once the first one closes.
  const waiting = new GamePage(await context.newPage());
  await waiting.page.goto(url, { waitUntil: 'load' });
  await waiting.page.waitForSelector('#elsewhere', { state: 'visible', timeout: 8000 }).catch(() => {});
  await first.page.close();
  const took = await waiting.page.waitForFunction(() => window.slidoraFrameStats.frames > 0, null, { timeout: 15000 })
    .then(() => true, () => false);
  check('a waiting tab starts once the other closes, with the progress', took &&
    (await waiting.prefInt(game.solvedKeys.level)) === 1);
  await context.close();

  await checkLoadingLanguage(browser);

  // Offline: the network off, a reload still draws the game from the
  // service worker's cache, with the progress, and level 1 plays.
  const installed = await browser.newContext({
    viewport: { width: game.phone.width, height: game.phone.height },
    deviceScaleFactor: game.phone.scale,
    isMobile: true,
    hasTouch: true,
  });
  const app = new GamePage(await installed.newPage());
  await app.open(url);
  const controlled = await app.page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    for (let i = 0; i < 50 && !navigator.serviceWorker.controller; i++) await new Promise((r) => setTimeout(r, 100));
    return !!navigator.serviceWorker.controller;
  });
  check('the service worker takes control of the page', controlled);
  check('the first visit in the installed app reaches the main menu', await app.menuShown());
  check('level 1 is won in the installed app', await app.winLevel1FromMenu());
  await app.waitForStorage().catch(() => {});
  const fromCache = [];
  for (let i = 0; i < goals.firstFrameLoads; i++) fromCache.push(Math.round(await app.open(url)));
  report.warmFirstFrameMs = fromCache;
  goal(`from the offline cache the first frame comes within ${goals.firstFrameWarmMs} ms`,
    median(fromCache) <= goals.firstFrameWarmMs, `median ${median(fromCache)} ms of ${fromCache.join(' / ')} ms`);
  report.caches = await app.page.evaluate(async () => (await caches.keys()).filter((k) => k.startsWith('slidora-')));
  check('one offline cache, named after the build', report.caches.length === 1, report.caches.join(' '));
  await installed.setOffline(true);
  app.errors = [];
  const offlineFrame = await app.open(url).catch((e) => (check('offline, the page loads', false, e.message), 0));
  report.offlineFirstFrameMs = Math.round(offlineFrame);
  check('offline, a reload draws the game', offlineFrame > 0, `${Math.round(offlineFrame)} ms`);
  if (offlineFrame > 0) {
    check('offline, the progress is there', (await app.prefInt(game.solvedKeys.level)) === 1);
    check('offline, the main menu comes', await app.menuShown());
    check('offline, level 1 plays and is won', await app.winLevel1FromMenu());
    check('no console errors offline', app.errors.length === 0, app.errors.slice(0, 3).join(' | '));
  }
  await installed.setOffline(false);
  await installed.close();

  for (const [name, shot, screen] of shots) if (screen) await compareWithDesktop(browser, name, shot, screen);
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
if (short) console.log(`${short} goals short of their mark (counted as skipped)`);
console.log(`${passed} passed, ${failed} failed, ${skipped} skipped`);
process.exit(failed ? 1 : 0);
