// The site installed for offline play: after one visit (the setup page,
// then a game) its service worker keeps every file (the generator, not the
// pictures and sounds, which the game page made and keeps itself), and with
// the server gone and the browser offline both pages load, a fall plays and
// its sounds are their own files, not the default one; with the made files'
// cache gone the game makes them again from the kept generator. The web app manifest names the game and its icons.
//
// Environment: KD_OFFLINE_SITE (the test site with the site's sw.js, see
// run.sh), KD_PRODUCTION_SITE (the site, for its manifest).
'use strict';
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const {describe, it, before, after} = require('node:test');
const {serve, launch, waitFor, stats} = require('./harness');
const {keptFiles, waitForAllKept} = require('./worker_site');

const kSounds = ['tuk01.wav', 'tuk02.wav', 'tuk03.wav', 'tukm01.wav', 'tukm02.wav', 'tukm03.wav', 'zblunk.wav'];

describe('the site offline', () => {
  let site, browser;
  before(async () => {
    site = await serve(process.env.KD_OFFLINE_SITE);
    browser = await launch();
  });
  after(async () => {
    await browser.close();
    if (site) await site.close();
  });

  it('keeps every file after one visit, then plays with no network', async () => {
    const visit = await browser.newPage();
    await visit.evaluateOnNewDocument(() => {
      const register = ServiceWorkerContainer.prototype.register;
      ServiceWorkerContainer.prototype.register = function(file, ...rest) {
        window.kdWorkerAsked = [file, document.getElementById('kd-load').hidden];
        return register.call(this, file, ...rest);
      };
    });
    await visit.goto(site.url + 'index.html');
    await waitFor(visit, () => window.KelvadroSetupReady && window.kdWorkerAsked, 60000, 'the setup page');
    // The worker (and its download of what the pages did not fetch) waited
    // until the page was ready, its loading bar gone.
    assert.deepEqual(await visit.evaluate(() => window.kdWorkerAsked), ['sw.js', true]);
    // A game, then the worker keeps what the pages fetched and fetches the rest.
    await Promise.all([visit.waitForNavigation(), visit.click('#Button1')]);
    await waitFor(visit, () => window.KelvadroStats && KelvadroStats.frames > 0, 60000, 'the game');
    await waitForAllKept(visit, keptFiles(process.env.KD_OFFLINE_SITE));
    const kept = await visit.evaluate(async () => {
      const names = (await caches.keys()).filter((name) => name.startsWith('kelvadro-'));
      if (names.length != 1) return {names};
      const cache = await caches.open(names[0]);
      return {names, files: (await cache.keys()).map((r) => new URL(r.url).pathname.slice(1))};
    });
    assert.equal(kept.names.length, 1, `one cache of the build: ${kept.names}`);
    for (const file of ['', 'index.html', 'game.html', 'game.js', 'game.wasm', 'setup.js', 'setup.wasm',
                        'setup_fit.js', 'setup_controls.js', 'dejavu-sans-condensed.woff2',
                        'dejavu-sans-condensed-bold.woff2', 'dejavu-licence.txt',
                        'assetgen.wasm'])
      assert.ok(kept.files.includes(file), `${file || './'} is kept`);
    assert.deepEqual(kept.files.filter((file) => /\.(bmp|wav|webp)$/.test(file)), [], 'made files kept by the worker');
    const made = await visit.evaluate(async () => {
      const name = (await caches.keys()).find((n) => n.startsWith('kd-assets-'));
      return name ? (await (await caches.open(name)).keys()).map((r) => new URL(r.url).pathname.slice(1)) : [];
    });
    for (const file of ['air.bmp', 'font.bmp', 'vontgame.bmp', ...kSounds])
      assert.ok(made.includes(file), `${file} kept by the game page (${made.join(', ')})`);
    await visit.close();

    // No server and no network from here on.
    const url = site.url;
    site.server.closeAllConnections();
    await site.close();
    site = null;
    const page = await browser.newPage();
    await page.setOfflineMode(true);
    await page.goto(url + 'index.html');
    await waitFor(page, () => document.querySelectorAll('.kd-form-client *').length > 20, 30000,
                  'the setup page offline');
    // The dialog in its own font offline too.
    await waitFor(page, () => window.KelvadroSetupReady, 30000, 'the setup page ready offline');
    const faces = await page.evaluate(() => [...document.fonts]
      .map((f) => `${f.family.replace(/"/g, '')} ${f.weight} ${f.status}`).filter((f) => f.startsWith('Kelvadro Dialog')));
    assert.deepEqual(faces.sort(), ['Kelvadro Dialog 400 loaded', 'Kelvadro Dialog 700 loaded']);
    await page.evaluateOnNewDocument(() => { window.KelvadroTest = {stayAfterEnd: true}; });
    await page.goto(url + 'game.html?2_AhA');
    await waitFor(page, () => window.KelvadroStats && KelvadroStats.frames > 30, 60000, 'frames offline');
    await page.keyboard.press('Digit1');
    await waitFor(page, () => KelvadroStats.sounds.some((s) => s.played != 'none'), 60000, 'a sound offline');
    for (const sound of (await stats(page)).sounds.filter((s) => s.played != 'none')) {
      assert.ok(kSounds.includes(sound.file), sound.file);
      assert.equal(sound.played, 'file', `${sound.file} played from the kept file`);
    }
    assert.equal(await page.evaluate(() => Module.kelvadroAssets.figures.from), 'cache');
    // The made files' cache cleared: made again, offline.
    await page.evaluate(async () => {
      for (const name of await caches.keys()) if (name.startsWith('kd-assets-')) await caches.delete(name);
    });
    await page.goto(url + 'game.html?2_AhA');
    await waitFor(page, () => window.KelvadroStats && KelvadroStats.frames > 30, 60000, 'frames offline, made again');
    assert.equal(await page.evaluate(() => Module.kelvadroAssets.figures.from), 'made');
    assert.deepEqual((await stats(page)).boxes, []);
    await page.close();
  });
});

describe('the web app manifest', () => {
  it('names the game, its icons and full screen', () => {
    const root = process.env.KD_PRODUCTION_SITE;
    const manifest = JSON.parse(fs.readFileSync(path.join(root, 'manifest.webmanifest'), 'utf8'));
    assert.equal(manifest.name, 'Kelvadro');
    assert.equal(manifest.display, 'fullscreen');
    const sizes = manifest.icons.map((icon) => icon.sizes).sort();
    assert.deepEqual(sizes, ['192x192', '512x512']);
    for (const icon of manifest.icons) {
      const png = fs.readFileSync(path.join(root, icon.src));
      const side = Number(icon.sizes.split('x')[0]);
      assert.equal(png.readUInt32BE(16), side, `${icon.src} is ${icon.sizes}`);
      assert.equal(png.readUInt32BE(20), side);
    }
  });
});
