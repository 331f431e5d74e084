// What a still screen costs the page in Debian's chromium, for the browser
// build in build-web/ (or the folder given): the main menu and the game
// screen (level 1, past its tutorial), each left alone for SECONDS after a
// tap has started the sound, as a player has it (music on). Per run: the
// renderer main thread's CPU time as a share of a core (CDP
// Performance.getMetrics ThreadTime), the game's loop frames a second and
// the sound callbacks a second (the ScriptProcessorNode's onaudioprocess,
// counted through the page's AudioContext). Prints each run and the medians.
//   node bench/web/still-screen.mjs [SITE_DIR] [RUNS] [SECONDS]
// Run it pinned and at a quiet moment: taskset -c 2-14 node bench/web/still-screen.mjs
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { chromium } from '../../tools/web/node_modules/playwright-core/index.mjs';
import { serve, siteRoot } from '../../tools/web/serve.mjs';

const site = process.argv[2] ? resolve(process.argv[2]) : siteRoot;
const runs = Number(process.argv[3] ?? 5);
const seconds = Number(process.argv[4] ?? 10);
const canvas = { width: 720, height: 1280 };
const phone = { width: 390, height: 844, scale: 3 };
// Design-canvas places (as tools/web/e2e.mjs knows them).
const places = { btnStart: { x: 360, y: 590 }, btneasy: { x: 360, y: 340 }, level1: { x: 112, y: 210 },
  btnGotIt: { x: 360, y: 370 } };

// Counts every sound callback of the page, whoever makes the node.
function countAudioCallbacks() {
  window.slidoraAudioCallbacks = 0;
  const create = AudioContext.prototype.createScriptProcessor;
  AudioContext.prototype.createScriptProcessor = function (...args) {
    const node = create.apply(this, args);
    let handler = null;
    Object.defineProperty(node, 'onaudioprocess', {
      get: () => handler,
      set: (h) => { handler = h; },
    });
    node.addEventListener('audioprocess', (e) => {
      window.slidoraAudioCallbacks++;
      if (handler) handler.call(node, e);
    });
    return node;
  };
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor((values.length - 1) / 2)];

const { server, url } = await serve(0, site);
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
  headless: false,
  args: ['--headless=new', '--no-sandbox', '--disable-gpu', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
});

function toPage({ x, y }) {
  const scale = Math.min(phone.width / canvas.width, phone.height / canvas.height);
  return { x: (phone.width - canvas.width * scale) / 2 + x * scale, y: (phone.height - canvas.height * scale) / 2 + y * scale };
}

// Waits until the loop has slept for two seconds in a row (at most 3 frames
// each): the main menu makes the daily puzzle in slices of its frames first.
async function settle(page) {
  const frames = () => page.evaluate(() => window.slidoraFrameStats.frames);
  const end = Date.now() + 60000;
  let quiet = 0;
  while (Date.now() < end && quiet < 2) {
    const before = await frames();
    await sleep(1000);
    quiet = (await frames()) - before <= 3 ? quiet + 1 : 0;
  }
}

async function measure(page) {
  await settle(page);
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const metrics = async () => Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
  const count = () => page.evaluate(() => ({ frames: window.slidoraFrameStats.frames, audio: window.slidoraAudioCallbacks }));
  const before = await count();
  const start = await metrics();
  const startAt = Date.now();
  await sleep(seconds * 1000);
  const end = await metrics();
  const after = await count();
  const wall = (Date.now() - startAt) / 1000;
  await cdp.detach();
  return {
    cpu: (100 * (end.ThreadTime - start.ThreadTime)) / wall,
    frames: (after.frames - before.frames) / wall,
    audio: (after.audio - before.audio) / wall,
  };
}

const results = { menu: [], game: [] };
for (let run = 0; run < runs; run++) {
  const context = await browser.newContext({
    viewport: { width: phone.width, height: phone.height }, deviceScaleFactor: phone.scale, isMobile: true,
    hasTouch: true, serviceWorkers: 'block',
  });
  await context.addInitScript(countAudioCallbacks);
  const page = await context.newPage();
  await page.goto(`${url}?adverts=never`);
  await page.waitForFunction(() => window.slidoraFrameStats && window.slidoraFrameStats.frames > 0, null, { timeout: 60000 });
  await sleep(4000); // the loading screen and the menu's fade
  // A tap beside the buttons: the sound starts, as with a player's first touch.
  await page.mouse.click(toPage({ x: 40, y: 1240 }).x, toPage({ x: 40, y: 1240 }).y, { delay: 60 });
  await sleep(1500);
  results.menu.push(await measure(page));
  for (const [name, wait] of [['btnStart', 2500], ['btneasy', 2500], ['level1', 3500], ['btnGotIt', 2000]]) {
    const p = toPage(places[name]);
    await page.mouse.click(p.x, p.y, { delay: 60 });
    await sleep(wait);
  }
  results.game.push(await measure(page));
  const state = await page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
  if (state !== 'running') console.log(`note: the sound was ${state} in run ${run + 1}`);
  await context.close();
  for (const screen of ['menu', 'game']) {
    const r = results[screen][run];
    console.log(`run ${run + 1} ${screen.padEnd(4)} ${r.cpu.toFixed(2)} % of a core, ${r.frames.toFixed(2)} frames/s, ` +
      `${r.audio.toFixed(1)} sound callbacks/s`);
  }
}
for (const screen of ['menu', 'game']) {
  const rs = results[screen];
  console.log(`median ${screen.padEnd(4)} ${median(rs.map((r) => r.cpu)).toFixed(2)} % of a core ` +
    `(${rs.map((r) => r.cpu.toFixed(2)).join(' / ')}), ${median(rs.map((r) => r.frames)).toFixed(2)} frames/s, ` +
    `${median(rs.map((r) => r.audio)).toFixed(1)} sound callbacks/s`);
}
console.log(`load average ${readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ')}`);
await browser.close();
server.close();
