// make bench-web: the game page in Debian's Chromium (headless, WebGL on
// SwiftShader, frames not held to the display's rate), served from 127.0.0.1
// as a static host would (precompressed Brotli or gzip, see tests/web/harness):
// - page weight: the bytes the browser fetched until the first frame, with
//   the encoding of each request (first_load.js; goal: at most 500 KB);
// - time to first frame: from the start of navigation to the first swap, in
//   a fresh browser context each time (nothing cached), after a warm-up page
//   so the browser's own start is not counted; the median of three;
// - on Chromium's "Fast 3G" profile (its DevTools' figures, set through
//   the DevTools protocol): the time to the first paint (the loading bar)
//   and to the first frame of the game page, and to the first paint and the
//   controls of the setup page; the median of three, fresh contexts;
// - frame rate of the running scene (32 bottles, effects on, 1024 x 768)
//   against the floor page (the same canvas, a clear and one full-screen
//   textured quad), in the same browser in the same run, the two pages taking
//   turns three times each and the median of each reported: on a shared
//   machine the load changes from second to second. Goal: the scene costs at
//   most 1.5 times what a floor frame costs. Beside the rates, the processor
//   time each frame took in Chromium's GPU process (SwiftShader draws there)
//   and in the page's renderer (the game's code and the WebGL calls), which
//   other programs' load disturbs less than the rates.
'use strict';
const fs = require('fs');
const {serve, launch, waitFor, stats, kFast3G} = require('../../tests/web/harness');
const {firstLoad, printWeight, median} = require('./first_load');

const kWarmUpMs = 1500;
const kMeasureMs = 4000;
const kRounds = 3;
const kTicksPerSecond = 100;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Processor milliseconds used so far by Chromium's processes, by type.
function processorTime(browserPid) {
  const parents = {}, used = {};
  for (const pid of fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parents[pid] = {parent: fields[1], ms: (Number(fields[11]) + Number(fields[12])) * 1000 / kTicksPerSecond};
    } catch (error) { /* gone meanwhile */ }
  }
  const ours = (pid) => {
    for (let p = pid, depth = 0; p && depth < 8; p = parents[p] && parents[p].parent, depth++)
      if (p == browserPid) return true;
    return false;
  };
  for (const pid of Object.keys(parents).filter(ours)) {
    let type = 'browser';
    try {
      const match = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').match(/--type=([a-z-]+)/);
      if (match) type = match[1];
    } catch (error) { /* gone meanwhile */ }
    used[type] = (used[type] || 0) + parents[pid].ms;
  }
  return used;
}

async function measureFrames(browser, url) {
  const page = await browser.newPage();
  await page.setViewport({width: 1024, height: 768});
  await page.goto(url);
  await waitFor(page, () => window.KelvadroStats && KelvadroStats.frames > 0, 60000, `frames of ${url}`);
  await sleep(kWarmUpMs);
  const first = await stats(page), cpu0 = processorTime(browser.process().pid), t0 = Date.now();
  await sleep(kMeasureMs);
  const last = await stats(page), cpu1 = processorTime(browser.process().pid);
  const seconds = (Date.now() - t0) / 1000, frames = last.frames - first.frames;
  await page.close();
  const perFrame = (type) => ((cpu1[type] || 0) - (cpu0[type] || 0)) / Math.max(1, frames);
  return {fps: frames / seconds, gpu: perFrame('gpu-process'), renderer: perFrame('renderer')};
}

async function slowLoad(browser, site, url, ready, readyTime) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', kFast3G);
  // (the setup page says its controls are there by KelvadroSetupReady)
  await page.evaluateOnNewDocument(() => {
    Object.defineProperty(window, 'KelvadroSetupReady', {configurable: true,
      set(value) { window.kdReadyMs = performance.now(); }, get() { return window.kdReadyMs !== undefined; }});
  });
  await page.goto(site.url + url, {waitUntil: 'domcontentloaded'});
  await waitFor(page, ready, 120000, `${url} ready on Fast 3G`);
  const times = {paint: await page.evaluate(() => performance.getEntriesByName('first-contentful-paint')[0].startTime),
                 ready: await page.evaluate(readyTime)};
  await context.close();
  return times;
}

(async () => {
  const site = await serve(process.argv[2]);
  const browser = await launch(['--disable-frame-rate-limit', '--disable-gpu-vsync']);
  try {
    await firstLoad(browser, site, '?2_AFA');  // the browser's own start-up
    const loads = [];
    for (let i = 0; i < kRounds; i++) loads.push(await firstLoad(browser, site, '?2_AFA'));
    printWeight(loads[0]);
    console.log(`time to first frame: ${median(loads.map((l) => l.firstFrameMs)).toFixed(0)} ms ` +
                `(median of ${loads.map((l) => l.firstFrameMs.toFixed(0)).join(', ')})`);

    const game = [], setup = [];
    for (let i = 0; i < kRounds; i++) {
      game.push(await slowLoad(browser, site, 'game.html?2_AFA',
                               () => window.KelvadroStats && KelvadroStats.frames > 0, () => KelvadroStats.firstFrameMs));
      setup.push(await slowLoad(browser, site, 'index.html', () => window.kdReadyMs !== undefined, () => kdReadyMs));
    }
    const times = (runs, key) => `${median(runs.map((r) => r[key])).toFixed(0)} ms ` +
                                 `(${runs.map((r) => r[key].toFixed(0)).join(', ')})`;
    console.log(`Fast 3G, game page: first paint ${times(game, 'paint')}, first frame ${times(game, 'ready')} ` +
                `(goal: at most 5000 ms)`);
    console.log(`Fast 3G, setup page: first paint ${times(setup, 'paint')}, controls ${times(setup, 'ready')}`);

    const scene = [], floor = [];
    for (let i = 0; i < kRounds; i++) {
      scene.push(await measureFrames(browser, site.url + 'game.html?3_AaN'));
      floor.push(await measureFrames(browser, site.url + 'floor.html'));
    }
    const report = (name, runs) => {
      console.log(`${name} ${median(runs.map((r) => r.fps)).toFixed(1)} fps ` +
                  `(${runs.map((r) => r.fps.toFixed(0)).join(', ')}); per frame: GPU process ` +
                  `${median(runs.map((r) => r.gpu)).toFixed(2)} ms, renderer ${median(runs.map((r) => r.renderer)).toFixed(2)} ms`);
    };
    report('scene (32 bottles, effects, 1024x768):', scene);
    report('floor (clear + one textured quad):     ', floor);
    const ratio = median(floor.map((r) => r.fps)) / median(scene.map((r) => r.fps));
    const cpu = (runs) => median(runs.map((r) => r.gpu + r.renderer));
    console.log(`scene frame costs ${ratio.toFixed(2)} x a floor frame by frame rate, ` +
                `${(cpu(scene) / cpu(floor)).toFixed(2)} x by processor time (goal: at most 1.5)`);
  } finally {
    await browser.close();
    await site.close();
  }
})().catch((error) => { console.error(error); process.exit(1); });
