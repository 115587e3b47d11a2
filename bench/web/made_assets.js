// The game page's first frame with its pictures and sounds made in the page
// (site/asset_making.js), for make bench-web; each figure the median of
// `runs` loads in fresh browser contexts (nothing cached):
// - the bytes before the first frame: what the server sent for the requests
//   the page made before its first frame (the page and what its resource
//   timing lists as started by then; the service worker's script, asked for
//   once the page is ready, is not among them), as served (Brotli where the
//   file has a copy). Goal: at most 120 KB.
// - the first frame on "Fast 3G" (goal: at most 3 s) and on "Slow 3G" (2 s
//   for each round trip, 400 kbit/s; goal: at most 7 s), from the start of
//   navigation;
// - the time to make the files: from the generator's bytes at hand to the
//   last file made, on the loopback (goal: at most 500 ms);
// - a second visit's first frame, in the same context once the service
//   worker keeps the site: on the loopback and on Slow 3G.
//   node made_assets.js <site with the test site's game> <the same with sw.js> [runs]
'use strict';
const {serve, launch, waitFor, stats, kFast3G} = require('../../tests/web/harness');
const {keptFiles, waitForAllKept} = require('../../tests/web/worker_site');

const kSlow3G = {offline: false, latency: 2000, downloadThroughput: 400e3 / 8 * 0.9,
                 uploadThroughput: 400e3 / 8 * 0.9};
const kGoals = {bytes: 120 * 1000, fast3g: 3000, slow3g: 7000, making: 500};

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function emulate(page, network) {
  const session = await page.createCDPSession();
  await session.send('Network.enable');
  await session.send('Network.emulateNetworkConditions', network || {offline: false, latency: 0,
    downloadThroughput: -1, uploadThroughput: -1});
}

// One load of the game page in `page`: its first frame, the bytes before it
// and how its files came.
async function load(page, site, network) {
  await emulate(page, network);
  site.log.length = 0;
  await page.goto(site.url + 'game.html?2_AFA', {timeout: 120000});
  await waitFor(page, () => window.KelvadroStats && KelvadroStats.frames > 0, 120000, 'the first frame');
  const s = await stats(page);
  const seen = await page.evaluate((frame) => [location.pathname, ...performance.getEntriesByType('resource')
    .filter((e) => e.startTime < frame).map((e) => new URL(e.name).pathname)], s.firstFrameMs);
  const log = site.log.map((r) => ({...r}));
  const before = log.filter((r) => seen.includes(r.path));
  const assets = await page.evaluate(() => Module.kelvadroAssets.figures);
  return {firstFrameMs: s.firstFrameMs, bytes: before.reduce((sum, r) => sum + r.bytes, 0), before, assets};
}

async function fresh(browser, site, network) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  try { return await load(page, site, network); } finally { await context.close(); }
}

// A first visit, the service worker's cache filled, then a second visit.
async function secondVisit(browser, site, root, network) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  try {
    await load(page, site, null);
    await waitForAllKept(page, keptFiles(root), 120000);
    await page.goto(site.url + 'manifest.webmanifest');
    return await load(page, site, network);
  } finally {
    await context.close();
  }
}

const ms = (values) => `${median(values).toFixed(0)} ms (median of ${values.map((v) => v.toFixed(0)).join(', ')})`;

async function madeAssetFigures(browser, site, workerSite, workerRoot, runs) {
  await fresh(browser, site, null);  // (the browser's own start-up)
  const loads = [];
  for (let i = 0; i < runs; i++) loads.push(await fresh(browser, site, null));
  const bytes = loads.map((l) => l.bytes);
  console.log(`bytes before the first frame: ${(median(bytes) / 1000).toFixed(1)} KB (median of ` +
              `${bytes.map((b) => (b / 1000).toFixed(1)).join(', ')}; goal: at most ${kGoals.bytes / 1000} KB)`);
  for (const r of loads[0].before) console.log(`  ${r.path} ${r.bytes}${r.encoding ? ' ' + r.encoding : ''}`);
  if (loads.some((l) => l.assets.from != 'made')) throw new Error(`files not made: ${JSON.stringify(loads.map((l) => l.assets))}`);
  console.log(`time to make the files: ${ms(loads.map((l) => l.assets.makingMs))}; goal: at most ${kGoals.making} ms`);
  console.log(`first frame on the loopback: ${ms(loads.map((l) => l.firstFrameMs))}`);
  const fast = [], slow = [];
  for (let i = 0; i < runs; i++) fast.push((await fresh(browser, site, kFast3G)).firstFrameMs);
  console.log(`first frame on Fast 3G: ${ms(fast)}; goal: at most ${kGoals.fast3g} ms`);
  for (let i = 0; i < runs; i++) slow.push((await fresh(browser, site, kSlow3G)).firstFrameMs);
  console.log(`first frame on Slow 3G: ${ms(slow)}; goal: at most ${kGoals.slow3g} ms`);
  const again = [], againSlow = [];
  for (let i = 0; i < runs; i++) {
    const loopback = await secondVisit(browser, workerSite, workerRoot, null);
    if (loopback.assets.from != 'cache') throw new Error(`second visit: ${JSON.stringify(loopback.assets)}`);
    again.push(loopback.firstFrameMs);
    againSlow.push((await secondVisit(browser, workerSite, workerRoot, kSlow3G)).firstFrameMs);
  }
  console.log(`second visit's first frame (the service worker's site, nothing made): on the loopback ${ms(again)}, ` +
              `on Slow 3G ${ms(againSlow)}`);
}

module.exports = {madeAssetFigures};

if (require.main === module) {
  (async () => {
    const site = await serve(process.argv[2]);
    const workerSite = await serve(process.argv[3]);
    const browser = await launch();
    try {
      await madeAssetFigures(browser, site, workerSite, process.argv[3], Number(process.argv[4] || 5));
    } finally {
      await browser.close();
      await site.close();
      await workerSite.close();
    }
  })().catch((error) => { console.error(error); process.exit(1); });
}
