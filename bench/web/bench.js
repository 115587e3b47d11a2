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
// - the cost of a drawn frame: the running scene (32 bottles, effects on,
//   1024 x 768) against the floor page (the same canvas, a clear and one
//   full-screen textured quad) and the limit page (the very frame the game
//   page draws, recorded natively as bench_frame.kdf, drawn the fastest way
//   WebGL allows). Frames are not held to a display rate, and a browser then
//   leaves frames undrawn as it likes, so only drawn frames count: a script
//   put into every page before the page's own waits at the end of each
//   animation frame that drew anything (a one-pixel readPixels returns once
//   the frame's drawing is done) and counts it; frames that drew nothing are
//   counted apart. The measure is the processor time of Chromium's GPU
//   process (SwiftShader draws there; other programs' load disturbs it less
//   than the clock) per drawn frame, less that of the empty page (one draw of
//   no pixels a frame: the frame's and the wait's own cost). The pages take
//   turns, round after round, and each ratio is the median of the rounds'
//   ratios. Goals: the scene at most 1.5 times the floor and 1.2 times the
//   limit. floor.html?skip draws every other frame only: it must cost what
//   the floor costs. The wall-clock time per drawn frame is printed beside
//   (it charges undrawn frames' time to the drawn ones). The two pages'
//   pictures are compared first, so the limit is the game's own frame.
// - the game page with its pictures and sounds made in the page
//   (made_assets.js): the bytes before the first frame, the first frame on
//   Fast 3G and Slow 3G, the time to make the files and a second visit's
//   first frame, each the median of five runs (--assets: those alone).
'use strict';
const fs = require('fs');
const path = require('path');
const {serve, launch, waitFor, stats, kFast3G} = require('../../tests/web/harness');
const {firstLoad, printWeight, median} = require('./first_load');
const {wireBytes, slow3gFirstFrame} = require('./first_visit');
const {readPng, compareFrames} = require('../../tests/web/frames');
const {read: readFrame} = require('./frame_file');
const {fallFigures} = require('./falls_bench');
const {madeAssetFigures} = require('./made_assets');

const kWarmUpMs = 1500;
const kMeasureMs = 4000;
const kRounds = 3;
const kFrameRounds = 5;
// The game page draws the fall the limit's frame comes from (bench/render/
// bench_fall.h: the seed 7, 180 frames of 1/60 s) up to that frame, then that
// frame again and again: its clock stands still, the world is stepped and
// the scene drawn as ever.
const kBenchFall = {seedSeconds: 7, frameSeconds: 1 / 60, runFrames: 181, stayAfterEnd: true};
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

// Put into every measured page before its own scripts: each animation frame
// that drew on a WebGL context is waited for (a one-pixel read returns once
// the frame's drawing is done) and counted; frames that drew nothing are
// counted apart.
function waitForDrawnFrames() {
  const contexts = [], pixel = new Uint8Array(4);
  let drew = false;
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function(...args) {
    const context = getContext.apply(this, args);
    if (context && context.readPixels && !contexts.includes(context)) contexts.push(context);
    return context;
  };
  for (const type of [WebGLRenderingContext, WebGL2RenderingContext]) {
    for (const name of ['clear', 'drawArrays', 'drawElements', 'drawArraysInstanced', 'drawElementsInstanced']) {
      const draw = type.prototype[name];
      if (draw) type.prototype[name] = function(...args) { drew = true; return draw.apply(this, args); };
    }
  }
  window.kdDrawn = {frames: 0, undrawn: 0};
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => request((time) => {
    drew = false;
    callback(time);
    if (!drew) { kdDrawn.undrawn++; return; }
    for (const gl of contexts) gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
    kdDrawn.frames++;
  });
}

// Per drawn frame of the page at url: the GPU process's processor
// milliseconds and the wall-clock milliseconds; test: the test site's
// KelvadroTest for the game page.
async function measureFrames(browser, url, test) {
  const page = await browser.newPage();
  await page.setViewport({width: 1024, height: 768});
  await page.evaluateOnNewDocument(waitForDrawnFrames);
  if (test) await page.evaluateOnNewDocument((t) => { window.KelvadroTest = t; }, test);
  await page.goto(url);
  await waitFor(page, (start) => window.kdDrawn && kdDrawn.frames > start, 120000, `frames of ${url}`,
                test ? test.runFrames : 0);
  await sleep(kWarmUpMs);
  const count = () => page.evaluate(() => ({...kdDrawn, ms: performance.now()}));
  const first = await count(), cpu0 = processorTime(browser.process().pid);
  await sleep(kMeasureMs);
  const last = await count(), cpu1 = processorTime(browser.process().pid);
  await page.close();
  const frames = Math.max(1, last.frames - first.frames);
  return {gpu: ((cpu1['gpu-process'] || 0) - (cpu0['gpu-process'] || 0)) / frames,
          wall: (last.ms - first.ms) / frames, frames, undrawn: last.undrawn - first.undrawn};
}

// kFrameRounds rounds of measureFrames, the pages taking turns in each:
// pages maps a name to [address in the site, the game's KelvadroTest or
// nothing]; a round maps the names to their figures.
async function measureRounds(browser, site, pages) {
  const rounds = [];
  for (let i = 0; i < kFrameRounds; i++) {
    const round = {};
    for (const [name, [url, test]] of Object.entries(pages)) round[name] = await measureFrames(browser, site.url + url, test);
    rounds.push(round);
  }
  return rounds;
}

// The game page's frame and the limit page's, as screenshots kept beside the
// site (bench-game.png, bench-limit.png), and how far apart they are
// (tests/web/frames.js: the web tests' own comparison).
async function comparePictures(browser, site) {
  const shots = [];
  for (const [name, url, test] of [['game', 'game.html?3_AaN', kBenchFall], ['limit', 'limit.html']]) {
    const page = await browser.newPage();
    await page.setViewport({width: 1024, height: 768});
    if (test) await page.evaluateOnNewDocument((t) => { window.KelvadroTest = t; }, test);
    await page.goto(site.url + url);
    await waitFor(page, (start) => window.KelvadroStats && KelvadroStats.frames > start, 120000,
                  `frames of ${url}`, test ? test.runFrames + 1 : 1);
    const file = path.join(process.argv[2], `bench-${name}.png`);
    await page.screenshot({path: file});
    shots.push(readPng(file));
    await page.close();
  }
  return compareFrames(shots[0], shots[1]);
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

// The page weight and the times to the first paint and frame.
async function loadTimes(browser, site) {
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
}

// The cost of a drawn frame of each page.
async function frameCosts(browser, site) {
  const same = await comparePictures(browser, site);
  console.log(`the limit page draws the game page's frame: ${(same.differingBlocks * 100).toFixed(2)} % of ` +
              `blocks differ, mean difference ${same.meanDifference.toFixed(2)} (the web tests allow 1 %)`);
  if (!same.match) throw new Error('the limit page does not draw the game\'s frame: its figures would mean nothing');
  const pages = {empty: ['empty.html'], game: ['game.html?3_AaN', kBenchFall], limit: ['limit.html'],
                 floor: ['floor.html'], skipping: ['floor.html?skip']};
  const rounds = await measureRounds(browser, site, pages);
  const net = (round, name, key) => round[name][key] - round.empty[key];
  const mid = (f) => median(rounds.map(f));
  const list = (f) => rounds.map((r) => f(r).toFixed(1)).join(', ');
  console.log(`per drawn frame, each waited for, less the empty page's frame; median of ${kFrameRounds} ` +
              `rounds, the pages taking turns:`);
  console.log(`  empty page (a frame and the wait): GPU process ${mid((r) => r.empty.gpu).toFixed(2)} ms ` +
              `(${list((r) => r.empty.gpu)}), wall clock ${mid((r) => r.empty.wall).toFixed(2)} ms`);
  const rows = [['scene (32 bottles, effects, 1024x768)', 'game'], ['limit (the same frame, fewest draws)', 'limit'],
                ['floor (clear + one textured quad)', 'floor'], ['floor drawing every other frame', 'skipping']];
  for (const [label, name] of rows) {
    console.log(`  ${label.padEnd(38)} GPU process ${mid((r) => net(r, name, 'gpu')).toFixed(2)} ms ` +
                `(${list((r) => net(r, name, 'gpu'))}), wall clock ${mid((r) => net(r, name, 'wall')).toFixed(2)} ms; ` +
                `${mid((r) => r[name].frames / (kMeasureMs / 1000)).toFixed(0)} drawn and ` +
                `${mid((r) => r[name].undrawn / (kMeasureMs / 1000)).toFixed(0)} undrawn frames a second`);
  }
  const ratio = (a, b, key) => mid((r) => net(r, a, key) / net(r, b, key));
  const line = (a, b, goal) => `${ratio(a, b, 'gpu').toFixed(2)}${goal ? ` (goal: at most ${goal})` : ''}, ` +
                               `by wall clock ${ratio(a, b, 'wall').toFixed(2)}`;
  console.log(`scene / floor ${line('game', 'floor', 1.5)}`);
  console.log(`scene / limit ${line('game', 'limit', 1.2)}`);
  console.log(`limit / floor ${line('limit', 'floor')}`);
  console.log(`floor drawing every other frame / floor ${line('skipping', 'floor')} ` +
              `(the wall clock charges the undrawn frames' time to the drawn ones)`);
}

// The frame file's batches, numbered as limit.html?batches= takes them: the
// texture's size, blending and triangles of each.
function frameBatches(file) {
  const bytes = fs.readFileSync(file);
  const frame = readFrame(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.length));
  const sizes = Object.fromEntries(frame.textures.map((t) => [t.name, `${t.width}x${t.height}`]));
  return frame.batches.map((b, i) => `${i}: ${b.texture < 0 ? 'untextured' : `texture ${sizes[b.texture]}`}, ` +
                                     `${b.blend ? 'blended' : 'opaque'}${b.depth ? '' : ', no depth test'}, ` +
                                     `${b.count / 3} triangles`);
}

// Where the limit's frame goes: the limit page's variants (see limit.html),
// each against the empty page, the pages taking turns; extra variants are
// the limit page's query strings given after --variants ("?batches=0,2").
async function limitVariants(browser, site, extra) {
  const pages = {empty: ['empty.html'], limit: ['limit.html'], opaque: ['limit.html?only=opaque'],
                 blended: ['limit.html?only=blended'], 'opaque without depth test': ['limit.html?nodepth=opaque'],
                 mipmaps: ['limit.html?mipmaps']};
  for (const query of extra) pages[query] = [`limit.html${query}`];
  const rounds = await measureRounds(browser, site, pages);
  console.log(`the frame's batches (limit.html?batches= takes these numbers):\n  ` +
              frameBatches(path.join(process.argv[2], 'bench_frame.kdf')).join('\n  '));
  console.log(`the limit page's variants, per drawn frame less the empty page's (median of ${kFrameRounds} rounds):`);
  for (const name of Object.keys(pages).slice(1)) {
    const net = (key) => median(rounds.map((r) => r[name][key] - r.empty[key]));
    const share = median(rounds.map((r) => (r[name].gpu - r.empty.gpu) / (r.limit.gpu - r.empty.gpu)));
    console.log(`  ${name.padEnd(26)} GPU process ${net('gpu').toFixed(2)} ms, ${share.toFixed(2)} x the limit; ` +
                `wall clock ${net('wall').toFixed(2)} ms`);
  }
}

// The runs of each figure of the page's made pictures and sounds (made_assets.js).
const kAssetRuns = 5;

async function main() {
  const site = await serve(process.argv[2]);
  if (process.argv[3] == '--falls') {
    try { return await fallFigures(site); } finally { await site.close(); }
  }
  const browser = await launch(['--disable-frame-rate-limit', '--disable-gpu-vsync']);
  try {
    if (process.argv[3] == '--variants') return await limitVariants(browser, site, process.argv.slice(4));
    if (process.argv[3] == '--assets') {
      const workerSite = await serve(process.env.KD_WORKER_SITE);
      try { return await madeAssetFigures(browser, site, workerSite, process.env.KD_WORKER_SITE, kAssetRuns); }
      finally { await workerSite.close(); }
    }
    if (process.argv[3] != '--frames') {
      await loadTimes(browser, site);
      const workerSite = await serve(process.env.KD_WORKER_SITE);
      try {
        await wireBytes(browser, workerSite, process.env.KD_WORKER_SITE);
        await slow3gFirstFrame(browser, workerSite, kRounds);
        await madeAssetFigures(browser, site, workerSite, process.env.KD_WORKER_SITE, kAssetRuns);
      } finally {
        await workerSite.close();
      }
    }
    await frameCosts(browser, site);
    if (process.argv[3] != '--frames') await fallFigures(site);
  } finally {
    await browser.close();
    await site.close();
  }
}

main().catch((error) => { console.error(error); process.exit(1); });
