// First drawn game frame after navigation in Debian's chromium, for the
// browser build in build-web/ (or the folder given): RUNS fresh profiles,
// each visited twice (an empty cache, then again after it has had time to
// keep the compiled code), on loopback and with the network throttled to
// DevTools' "Fast 4G" profile. A third visit per profile comes from the
// service worker's cache. Prints each time and the medians.
//   node bench/web/first-frame.mjs [SITE_DIR] [RUNS]
// Run it pinned and at a quiet moment: taskset -c 2-14 node bench/web/first-frame.mjs
import { resolve } from 'node:path';
import { chromium } from '../../tools/web/node_modules/playwright-core/index.mjs';
import { serve, siteRoot } from '../../tools/web/serve.mjs';


const site = process.argv[2] ? resolve(process.argv[2]) : siteRoot;
const runs = Number(process.argv[3] ?? 3);
// DevTools' Fast 4G: 9 Mbit/s down, 1.5 Mbit/s up, 165 ms round trip.
const fast4g = { offline: false, latency: 165, downloadThroughput: (9e6 / 8) * 0.9, uploadThroughput: (1.5e6 / 8) * 0.9 };
// Long enough on the page for the browser to keep the code it compiled.
const stayMs = Number(process.env.SLIDORA_BENCH_STAY_MS ?? 5000);

const { server, url } = await serve(0, site);
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
  headless: false,
  args: ['--headless=new', '--no-sandbox', '--disable-gpu', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
});

async function firstFrame(page, address) {
  await page.goto(address);
  await page.waitForFunction(() => window.slidoraFrameStats && window.slidoraFrameStats.frames > 0, null,
    { timeout: 60000 });
  return page.evaluate(() => Math.round(window.slidoraFrameStats.firstFrameAt));
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor((values.length - 1) / 2)];
const results = {};
for (const network of ['loopback', 'fast 4G']) {
  const times = { cold: [], warm: [], worker: [] };
  for (let run = 0; run < runs; run++) {
    for (const worker of [false, true]) {
      const context = await browser.newContext({
        viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
        serviceWorkers: worker ? 'allow' : 'block',
      });
      const page = await context.newPage();
      if (network !== 'loopback') {
        const cdp = await context.newCDPSession(page);
        await cdp.send('Network.enable');
        await cdp.send('Network.emulateNetworkConditions', fast4g);
      }
      const address = `${url}?adverts=never`;
      if (!worker) {
        times.cold.push(await firstFrame(page, address));
        await page.waitForTimeout(stayMs);
        times.warm.push(await firstFrame(page, address));
      } else {
        // The first visit installs the worker; the next one is answered by it.
        await firstFrame(page, address);
        await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller, null,
          { timeout: 30000 }).catch(() => {});
        await page.waitForTimeout(stayMs);
        await firstFrame(page, address);
        await page.waitForTimeout(stayMs);
        times.worker.push(await firstFrame(page, address));
      }
      await context.close();
    }
  }
  results[network] = times;
  for (const [kind, values] of Object.entries(times))
    console.log(`${network.padEnd(8)} ${kind.padEnd(6)} ${values.join(' / ')} ms (median ${median(values)} ms)`);
}
console.log(`load average ${(await import('node:fs')).readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ')}`);
console.log(JSON.stringify(results));
await browser.close();
server.close();

