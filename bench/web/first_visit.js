// A player's first visit, for make bench-web, in a fresh browser context
// each time (nothing cached) on a site with its service worker:
// - the bytes that cross the wire: the setup page, then "Nová hra" and the
//   game until its first frame, then everything the service worker fetches
//   until it keeps the whole site; against what the two pages need (the
//   same visit with no service worker). Goal: at most 1.1 times.
// - the game page's first frame on Chromium's "Slow 3G" profile (DevTools'
//   own figures: 2000 ms of latency, 400 kbit/s down and up, each times
//   0.9), from the start of navigation, fresh contexts, the median of three.
//   node first_visit.js <site with the test site's game and sw.js> [runs]
'use strict';
const {serve, launch, waitFor} = require('../../tests/web/harness');
const {keptFiles, waitForAllKept} = require('../../tests/web/worker_site');
const {firstLoad, median} = require('./first_load');

const kGoalRatio = 1.1;
const kSlow3G = {offline: false, latency: 2000, downloadThroughput: 400e3 / 8 * 0.9,
                 uploadThroughput: 400e3 / 8 * 0.9};

// The requests of one first visit: worker false keeps the pages from
// registering it.
async function firstVisit(browser, site, root, worker) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  if (!worker) {
    await page.evaluateOnNewDocument(() => {
      ServiceWorkerContainer.prototype.register = () => Promise.reject(new Error('no worker here'));
    });
  }
  site.log.length = 0;
  await page.goto(site.url + 'index.html', {timeout: 120000});
  await waitFor(page, () => window.KelvadroSetupReady, 120000, 'the setup page');
  await Promise.all([page.waitForNavigation({timeout: 120000}), page.click('#Button1')]);
  await waitFor(page, () => window.KelvadroStats && KelvadroStats.frames > 0, 120000, 'the first frame');
  if (worker) await waitForAllKept(page, keptFiles(root), 120000);
  const requests = site.log.map((r) => ({...r}));
  await context.close();
  return requests;
}

const sum = (requests) => requests.reduce((total, r) => total + r.bytes, 0);

async function wireBytes(browser, site, root) {
  const need = await firstVisit(browser, site, root, false);
  const wire = await firstVisit(browser, site, root, true);
  const needed = sum(need), crossed = sum(wire);
  console.log(`first visit (setup page, then a game, the service worker until it keeps the site): ` +
              `${(crossed / 1000).toFixed(0)} KB crossed the wire in ${wire.length} requests, the two pages ` +
              `need ${(needed / 1000).toFixed(0)} KB in ${need.length}: ${(crossed / needed).toFixed(2)} x ` +
              `(goal: at most ${kGoalRatio} x)`);
  const counts = {};
  for (const r of wire) counts[r.path] = (counts[r.path] || 0) + 1;
  const asked = new Set(need.map((r) => r.path));
  const beyond = wire.filter((r) => !asked.has(r.path));
  console.log(`  beyond the pages' own: ${beyond.map((r) => `${r.path} ${r.bytes}`).join(', ') || 'nothing'}`);
  const twice = Object.keys(counts).filter((p) => counts[p] > 1);
  console.log(`  asked more than once: ${twice.map((p) => `${p} ${counts[p]} times`).join(', ') || 'nothing'}`);
}

async function slow3gFirstFrame(browser, site, runs) {
  const times = [];
  for (let i = 0; i < runs; i++) times.push((await firstLoad(browser, site, '?2_AFA', kSlow3G)).firstFrameMs);
  console.log(`time to first frame on Slow 3G: ${median(times).toFixed(0)} ms (median of ` +
              `${times.map((t) => t.toFixed(0)).join(', ')})`);
}

module.exports = {wireBytes, slow3gFirstFrame, kSlow3G};

if (require.main === module) {
  (async () => {
    const root = process.argv[2];
    const site = await serve(root);
    const browser = await launch();
    try {
      await wireBytes(browser, site, root);
      await slow3gFirstFrame(browser, site, Number(process.argv[3] || 3));
    } finally {
      await browser.close();
      await site.close();
    }
  })().catch((error) => { console.error(error); process.exit(1); });
}
