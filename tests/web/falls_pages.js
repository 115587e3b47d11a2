// What the falls' browser tests do on their pages (falls_test.js,
// today_test.js): open a page with the test site's probe steered, play a
// fall by keys to its end screen, read the falls kept in the page's
// IndexedDB or put made-up ones there, and open the game page at an
// address with a fall. `fallPages(() => site)` binds them to the test
// file's server.
'use strict';
const {waitFor} = require('./harness');

const kSeed = 2024;

const base64url = (bytes) => Buffer.from(bytes).toString('base64url');

// The falls in the page's IndexedDB: {name: {header, file}}.
const keptFalls = (page) => page.evaluate(() => new Promise((resolve, reject) => {
  const open = indexedDB.open('kelvadro', 1);
  open.onupgradeneeded = () => open.result.createObjectStore('falls');
  open.onerror = () => reject(open.error);
  open.onsuccess = () => {
    const all = open.result.transaction('falls').objectStore('falls').getAll();
    all.onsuccess = () => {
      open.result.close();
      resolve(Object.fromEntries(all.result.map((f) => [f.name, {header: f.header, file: Array.from(f.file)}])));
    };
  };
}));

// Puts falls ({name, header, file}) into the page's IndexedDB, as the game
// keeps them; resolves once they are stored.
const putFalls = (page, falls) => page.evaluate((falls) => new Promise((resolve) => {
  const open = indexedDB.open('kelvadro', 1);
  open.onupgradeneeded = () => open.result.createObjectStore('falls');
  open.onsuccess = () => {
    const t = open.result.transaction('falls', 'readwrite');
    for (const f of falls) t.objectStore('falls').put({name: f.name, header: f.header, file: new Uint8Array(f.file)}, f.name);
    t.oncomplete = () => { open.result.close(); resolve(); };
  };
}), falls);

// The page's clock (Date.now, and so the game's wall clock and the setup
// page's) set to `ms` when the tab's first page starts, going on from
// there through the pages it loads after.
function clockAt(ms) {
  const real = Date.now.bind(Date);
  let start = real();
  try {
    start = Number(sessionStorage.getItem('kd-clock-start')) || start;
    sessionStorage.setItem('kd-clock-start', String(start));
  } catch (error) {}
  Date.now = () => ms + (real() - start);
}

// Fills the page's store once a visit (the page may load again), before
// the game keeps its fall.
function fillOnce(falls) {
  if (sessionStorage.getItem('kd-filled')) return;
  sessionStorage.setItem('kd-filled', '1');
  const open = indexedDB.open('kelvadro', 1);
  open.onupgradeneeded = () => open.result.createObjectStore('falls');
  open.onsuccess = () => {
    const t = open.result.transaction('falls', 'readwrite');
    for (const f of falls) t.objectStore('falls').put({name: f.name, header: f.header, file: new Uint8Array(f.file)}, f.name);
    t.oncomplete = () => open.result.close();
  };
}

function fallPages(site) {
  async function newPage(context, test, clockMs) {
    const page = await context.newPage();
    page.on('pageerror', (error) => console.log(`page error: ${error.message}`));
    if (test) await page.evaluateOnNewDocument((t) => { window.KelvadroTest = t; }, test);
    if (clockMs !== undefined) await page.evaluateOnNewDocument(clockAt, clockMs);
    return page;
  }

  // A fall played on the game page: `hold` held for `frames` frames of 1/60 s
  // (the fake clock), then Escape; resolves once the fall is kept (or
  // refused), the page still on its end screen. With `clockMs` the page's
  // clock is set in place of the probe's seed (`seed` null). `before` is a
  // script, or a list of them, run in the page before its own, each given
  // `beforeArgs`.
  async function playFall(context, {seed = kSeed, hold = 'ArrowLeft', frames = 120, query = '?2_AFN', hash = '',
                                    clockMs, before, beforeArgs = []} = {}) {
    const test = {frameSeconds: 1 / 60, stayAfterEnd: true};
    if (seed !== null) test.seedSeconds = seed;
    const page = await newPage(context, test, clockMs);
    for (const script of [].concat(before || [])) await page.evaluateOnNewDocument(script, ...beforeArgs);
    await page.goto(site().url + 'game.html' + query + hash);
    await waitFor(page, () => window.KelvadroStats && KelvadroStats.frames > 1, 30000, 'the game\'s frames');
    if (hold) await page.keyboard.down(hold);
    const start = await page.evaluate(() => KelvadroStats.paints);
    await waitFor(page, (n) => KelvadroStats.paints > n, 60000, 'the held frames', start + frames);
    if (hold) await page.keyboard.up(hold);
    await page.keyboard.press('Escape');
    await waitFor(page, () => KelvadroStats.fallKept !== undefined, 20000, 'the fall kept');
    return page;
  }

  // The game page at `hash`, held by the fake clock after `runFrames` frames.
  async function openGame(context, hash, {query = '', runFrames, clockMs} = {}) {
    const test = {frameSeconds: 1 / 60, stayAfterEnd: true};
    if (runFrames !== undefined) test.runFrames = runFrames;
    const page = await newPage(context, test, clockMs);
    await page.goto(site().url + 'game.html' + query + hash);
    return page;
  }

  return {newPage, playFall, openGame};
}

module.exports = {kSeed, base64url, keptFalls, putFalls, fillOnce, fallPages};
