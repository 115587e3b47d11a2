// make bench-web, kept falls: falls played on the game page of the test
// site in Chromium at the display's rate (60 frames a second where the
// machine keeps up; the rate drawn is printed), on the real clock, the
// arrows changed every two seconds as a player's would, kept by
// the page in IndexedDB; then
// - the length of each fall's link (the end screen's: the game page's
//   address, "#fall=" and the file's base64url), goal at most 2,000
//   characters, the length of a chat message;
// - the time to seek to the end of the one-minute fall while it is watched
//   from its link: from the End key's event to the frame that shows the
//   fall's end (the seek, the frame drawn, and the wait for the browser's
//   next frame, at most one of 1/60 s), the median of five; goal at most
//   100 ms.
//   node falls_bench.js <site folder>   (or through bench.js)
'use strict';
const {serve, launch, waitFor} = require('../../tests/web/harness');

const kFalls = [{seconds: 20, seed: 11}, {seconds: 60, seed: 12}];
const kLinkGoal = 2000;
const kSeekGoalMs = 100;
const kArrowSets = [['ArrowLeft'], ['ArrowDown'], ['ArrowRight', 'ArrowUp'], [], ['ArrowLeft', 'ArrowUp'], ['ArrowRight']];

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// One fall at the display's rate for `seconds` (or to its landing), its
// file's bytes and its link as the end screen makes it.
async function playFall(browser, site, {seconds, seed}) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.evaluateOnNewDocument((s) => { window.KelvadroTest = {seedSeconds: s, stayAfterEnd: true}; }, seed);
  await page.goto(site.url + 'game.html?2_AFN');
  await waitFor(page, () => window.KelvadroStats && KelvadroStats.frames > 1, 60000, 'the game');
  const start = Date.now();
  let held = [];
  for (let turn = 0; Date.now() - start < seconds * 1000; turn++) {
    const next = kArrowSets[turn % kArrowSets.length];
    for (const key of held) if (!next.includes(key)) await page.keyboard.up(key);
    for (const key of next) if (!held.includes(key)) await page.keyboard.down(key);
    held = next;
    if (await page.evaluate(() => KelvadroStats.fallKept !== undefined)) break;  // landed
    await sleep(Math.min(2000, seconds * 1000 - (Date.now() - start)));
  }
  for (const key of held) await page.keyboard.up(key);
  const frames = await page.evaluate(() => KelvadroStats.frames);
  await page.keyboard.press('Escape');
  await waitFor(page, () => KelvadroStats.fallKept, 20000, 'the fall kept');
  const fall = await page.evaluate(() => new Promise((resolve) => {
    const open = indexedDB.open('kelvadro', 1);
    open.onsuccess = () => {
      const get = open.result.transaction('falls').objectStore('falls').get(KelvadroStats.fallKept);
      get.onsuccess = () => resolve({header: get.result.header, file: Array.from(get.result.file)});
    };
  }));
  await context.close();
  const link = site.url + 'game.html#fall=' + Buffer.from(fall.file).toString('base64url');
  return {seconds: (Date.now() - start) / 1000, frames, header: fall.header, file: fall.file, link};
}

// From the End key to the frame at the fall's end, watching `fall`.
async function seekTimes(browser, site, fall, tries = 5) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.evaluateOnNewDocument(() => { window.KelvadroTest = {stayAfterEnd: true}; });
  await page.goto(site.url + 'game.html?2_AFN' + fall.link.slice(fall.link.indexOf('#')));
  await waitFor(page, () => window.KelvadroStats && KelvadroStats.watch && KelvadroStats.frames > 10, 60000, 'the watch');
  const times = [];
  for (let i = 0; i < tries; i++) {
    await page.keyboard.press('Home');
    await waitFor(page, () => KelvadroStats.watch.time < 1, 10000, 'the start');
    await sleep(300);
    times.push(await page.evaluate(() => new Promise((resolve) => {
      const t0 = performance.now();
      window.dispatchEvent(new KeyboardEvent('keydown', {code: 'End', key: 'End', bubbles: true}));
      window.dispatchEvent(new KeyboardEvent('keyup', {code: 'End', key: 'End', bubbles: true}));
      (function check() {
        const w = KelvadroStats.watch;
        if (w && w.time == w.length) resolve(performance.now() - t0);
        else requestAnimationFrame(check);
      })();
    })));
  }
  const outcome = await page.evaluate(() => KelvadroStats.watch.outcome);
  await context.close();
  return {times, outcome};
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function fallFigures(site) {
  // (the display's rate: no flags that lift the frame limit)
  const browser = await launch();
  try {
    const falls = [];
    for (const f of kFalls) falls.push(await playFall(browser, site, f));
    console.log('falls played in the browser at the display\'s rate (60 frames a second where the machine keeps up), their links:');
    for (const f of falls) {
      const ok = f.link.length <= kLinkGoal ? 'within' : 'OVER';
      console.log(`  ${f.seconds.toFixed(1)} s, ${f.header.steps} steps (${(f.header.steps / f.seconds).toFixed(0)} ` +
                  `frames a second as this machine drew them), ` +
                  `${f.header.tanksCollected} tanks: file ${f.file.length} bytes, link ${f.link.length} characters ` +
                  `(${ok} the goal of ${kLinkGoal})`);
    }
    const minute = falls[falls.length - 1];
    const seek = await seekTimes(browser, site, minute);
    const ms = median(seek.times);
    console.log(`seek to the end of the ${minute.seconds.toFixed(0)} s fall while watching it: ${ms.toFixed(1)} ms ` +
                `from the key to the frame at the end (median of ${seek.times.length}: ` +
                `${seek.times.map((t) => t.toFixed(1)).join(', ')}; goal: at most ${kSeekGoalMs} ms); ` +
                `the replay ${seek.outcome == 1 ? 'ended as recorded' : 'ENDED OTHERWISE'}`);
  } finally {
    await browser.close();
  }
}

module.exports = {fallFigures};

if (require.main === module) {
  (async () => {
    const site = await serve(process.argv[2]);
    try { await fallFigures(site); } finally { await site.close(); }
  })().catch((error) => { console.error(error); process.exit(1); });
}
