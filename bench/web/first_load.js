// The game page's first load, for make bench-web: in a fresh browser context
// (nothing cached), the bytes the browser fetched until the first frame (each
// request with its encoding, as tests/web/harness's serve() sent it) and the
// time from the start of navigation to the first swap, either on the
// loopback as it is or on Chromium's "Fast 3G" profile (DevTools' own
// figures: 562.5 ms of latency, 1.6 Mbit/s down and 750 kbit/s up, each
// times 0.9). Goal: the first frame after at most 500 KB and, on Fast 3G,
// within 5 s.
//   node first_load.js <site with the test site's game> [runs]
// prints the page weight and the median of the runs on Fast 3G by itself.
'use strict';
const {serve, launch, waitFor, stats, kFast3G} = require('../../tests/web/harness');
const kGoalBytes = 500 * 1000;
const kGoalFast3gMs = 5000;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// One load of game.html<query>; network: null (the loopback) or a profile
// for Network.emulateNetworkConditions.
async function firstLoad(browser, site, query, network = null) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  if (network) {
    const session = await page.createCDPSession();
    await session.send('Network.enable');
    await session.send('Network.emulateNetworkConditions', network);
  }
  site.log.length = 0;
  await page.goto(site.url + 'game.html' + query, {timeout: 120000});
  await waitFor(page, () => window.KelvadroStats && KelvadroStats.frames > 0, 120000, 'the first frame');
  const s = await stats(page);
  const requests = site.log.map((r) => ({...r}));
  await context.close();
  return {firstFrameMs: s.firstFrameMs, bytes: requests.reduce((sum, r) => sum + r.bytes, 0), requests};
}

function printWeight(load) {
  console.log(`page weight: ${(load.bytes / 1000).toFixed(0)} KB in ${load.requests.length} requests ` +
              `(goal: at most ${kGoalBytes / 1000} KB)`);
  for (const r of load.requests) console.log(`  ${r.path} ${r.bytes}${r.encoding ? ' ' + r.encoding : ''}`);
}

async function fast3gFirstFrame(browser, site, query, runs) {
  const times = [];
  for (let i = 0; i < runs; i++) times.push((await firstLoad(browser, site, query, kFast3G)).firstFrameMs);
  console.log(`time to first frame on Fast 3G: ${median(times).toFixed(0)} ms (median of ` +
              `${times.map((t) => t.toFixed(0)).join(', ')}; goal: at most ${kGoalFast3gMs} ms)`);
  return times;
}

module.exports = {firstLoad, printWeight, fast3gFirstFrame, median};

if (require.main === module) {
  (async () => {
    const site = await serve(process.argv[2]);
    const browser = await launch();
    try {
      await firstLoad(browser, site, '?2_AFA');  // the browser's own start-up
      printWeight(await firstLoad(browser, site, '?2_AFA'));
      await fast3gFirstFrame(browser, site, '?2_AFA', Number(process.argv[3] || 3));
    } finally {
      await browser.close();
      await site.close();
    }
  })().catch((error) => { console.error(error); process.exit(1); });
}
