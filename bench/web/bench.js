// make bench-web: the game page in Debian's Chromium (headless, WebGL on
// SwiftShader, frames not held to the display's rate), served from 127.0.0.1
// as a static host would (precompressed Brotli or gzip, see tests/web/harness):
// - page weight: the bytes the browser fetched until the first frame, with
//   the encoding of each request (first_load.js; goal: at most 500 KB);
// - time to first frame: from the start of navigation to the first swap, in
//   a fresh browser context each time (nothing cached), after a warm-up page
//   so the browser's own start is not counted; the median of three, on the
//   loopback and on Chromium's "Fast 3G" profile (goal there: at most 5 s);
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
const {serve, launch, waitFor, stats} = require('../../tests/web/harness');
const {firstLoad, printWeight, fast3gFirstFrame} = require('./first_load');

const kWarmUpMs = 1500;
const kMeasureMs = 4000;
const kRounds = 3;
const kTicksPerSecond = 100;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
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
    await fast3gFirstFrame(browser, site, '?2_AFA', kRounds);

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
