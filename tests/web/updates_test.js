// The service worker as a returning player meets it: a first visit (the
// setup page, then a game) leaves the whole site in its cache with no file
// crossing the wire twice; then a new build is deployed (a copy of the site
// whose pages differ, its worker written for it) while a setup page
// and a game stay open: the setup page, loaded again, says that a new
// version is ready and its button loads it, the fall in the other tab goes
// on, the next load of the game page is the new build's, only the changed
// files cross the wire and the older build's cache is gone.
//
// Environment: KD_OFFLINE_SITE (the test site with its service worker, see
// run.sh), KD_SHOTS (where the screenshots to look at go).
'use strict';
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {describe, it, before, after} = require('node:test');
const {serve, launch, waitFor} = require('./harness');
const {writeWorker, keptFiles, cacheName, kept, waitForAllKept} = require('./worker_site');

// The two builds, and the folder the server serves: a link to one of them.
// Build B's pages say so in their head (the pages set their own titles).
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'kd-builds-'));
const buildA = path.join(work, 'a'), buildB = path.join(work, 'b'), live = path.join(work, 'live');

function makeBuilds() {
  fs.cpSync(process.env.KD_OFFLINE_SITE, buildA, {recursive: true});
  fs.cpSync(process.env.KD_OFFLINE_SITE, buildB, {recursive: true});
  for (const page of ['index.html', 'game.html']) {
    const file = path.join(buildB, page);
    fs.writeFileSync(file, fs.readFileSync(file, 'utf8').replace('<meta charset="utf-8">',
                                                                 '<meta charset="utf-8"><meta name="kd-build" content="B">'));
    for (const copy of ['.br', '.gz']) fs.rmSync(file + copy, {force: true});
  }
  writeWorker(buildB);
  fs.symlinkSync(buildA, live);
}

function deploy(build) {
  fs.unlinkSync(live);
  fs.symlinkSync(build, live);
}

// The paths the server sent more than once (the worker's own script is
// asked for at every page load, to look for a new build; the browser asks
// for the pages' icons and manifest itself, beside the pages and their worker).
const browsers = (r) => /^\/(kelvadro(-\d+)?\.png|manifest\.webmanifest)$/.test(r.path);
function askedTwice(log) {
  const counts = {};
  for (const r of log) {
    if (r.path != '/sw.js' && !browsers(r)) counts[r.path] = (counts[r.path] || 0) + 1;
  }
  return Object.keys(counts).filter((p) => counts[p] > 1);
}

describe('the service worker over a first visit and a new build', () => {
  let site, browser, setup, game;
  const errors = [];
  before(async () => {
    makeBuilds();
    site = await serve(live);
    browser = await launch();
  });
  after(async () => {
    await browser.close();
    await site.close();
    fs.rmSync(work, {recursive: true, force: true});
  });

  const build = (page) => page.evaluate(() => {
    const meta = document.querySelector('meta[name="kd-build"]');
    return meta ? meta.content : 'A';
  });

  async function open(url, test) {
    const page = await browser.newPage();
    page.on('pageerror', (error) => errors.push(`${page.url()}: ${error.message}`));
    if (test) await page.evaluateOnNewDocument((t) => { window.KelvadroTest = t; }, test);
    // A swap of workers, as the page sees it: the frame it came at.
    await page.evaluateOnNewDocument(() => {
      if (!navigator.serviceWorker) return;
      navigator.serviceWorker.addEventListener('controllerchange', () => {
        window.kdSwapFrame = window.KelvadroStats ? KelvadroStats.frames : 0;
      });
    });
    await page.goto(site.url + url);
    return page;
  }

  it('keeps the whole site after a setup page and a game, no file asked twice', async () => {
    setup = await open('index.html');
    await waitFor(setup, () => window.KelvadroSetupReady, 60000, 'the setup page');
    await Promise.all([setup.waitForNavigation(), setup.click('#Button1')]);
    await waitFor(setup, () => window.KelvadroStats && KelvadroStats.frames > 0, 60000, 'the game\'s first frame');
    await waitForAllKept(setup, keptFiles(buildA));
    assert.deepEqual(askedTwice(site.log), [], 'files that crossed the wire twice');
    assert.deepEqual((await kept(setup)).caches, [cacheName(buildA)]);
    // (kept for the next test: the setup page opened again in this tab)
    await setup.goto(site.url + 'index.html');
    await waitFor(setup, () => window.KelvadroSetupReady && navigator.serviceWorker.controller, 60000,
                  'the setup page under the worker');
    assert.equal(await build(setup), 'A');
  });

  it('brings a new build to open tabs without breaking a fall', async () => {
    // A fall in slow motion in a tab of its own, going on across the update.
    game = await open('game.html?2_AFN', {frameSeconds: 1 / 600});
    await waitFor(game, () => window.KelvadroStats && KelvadroStats.frames > 10 &&
                  navigator.serviceWorker.controller, 60000, 'the fall under the worker');
    assert.equal(await build(game), 'A');

    deploy(buildB);
    site.log.length = 0;
    await setup.reload();
    // The page loaded from the build it was under, then told that a new one is ready.
    await waitFor(setup, () => !document.getElementById('kd-update').hidden, 60000, 'the new version\'s notice');
    assert.equal(await build(setup), 'A');
    const notice = await setup.evaluate(() => [document.getElementById('kd-update-text').textContent,
                                               document.getElementById('kd-update-take').textContent]);
    assert.deepEqual(notice, ['Je připravena nová verze hry.', 'Načíst novou verzi']);

    // The fall went on across the swap and goes on.
    await game.bringToFront();
    await waitFor(game, () => window.kdSwapFrame !== undefined, 30000, 'the game page under the new worker');
    const swap = await game.evaluate(() => window.kdSwapFrame);
    await waitFor(game, (n) => KelvadroStats.frames > n + 60, 30000, 'frames after the swap', swap);
    assert.deepEqual(await game.evaluate(() => [KelvadroStats.exitCode === undefined, KelvadroStats.boxes.length]), [true, 0],
                     'the game went on, with no message');
    assert.match(game.url(), /game\.html\?2_AFN$/);

    // The notice's button, and the next game, load the new build.
    await setup.bringToFront();
    await setup.screenshot({path: path.join(process.env.KD_SHOTS, 'web_update_notice.png')});
    await Promise.all([setup.waitForNavigation(), setup.click('#kd-update-take')]);
    await waitFor(setup, () => window.KelvadroSetupReady, 60000, 'the new setup page');
    assert.equal(await build(setup), 'B');
    assert.equal(await setup.evaluate(() => document.getElementById('kd-update').hidden), true);
    await game.goto(site.url + 'game.html?2_AFN');
    await waitFor(game, () => window.KelvadroStats && KelvadroStats.frames > 0, 60000, 'the new game');
    assert.equal(await build(game), 'B');

    // Only what changed crossed the wire, once; the older build's cache went.
    await waitForAllKept(setup, keptFiles(buildB));
    assert.deepEqual((await kept(setup)).caches, [cacheName(buildB)]);
    const paths = [...new Set(site.log.filter((r) => !browsers(r)).map((r) => r.path))].sort();
    assert.deepEqual(paths, ['/game.html', '/index.html', '/sw.js']);
    assert.deepEqual(askedTwice(site.log), []);
    assert.deepEqual(errors, []);
    await game.close();
    await setup.close();
  });
});
