// The game's pictures and sounds made in the browser by the game's own
// generator (assetgen.wasm in the page's workers, site/asset_making.js):
// in each language the thirteen files the game reads there (its language's
// end picture alone) are the native build's files byte for byte, compared by
// their SHA-256 in one table of all fourteen; nothing of them crosses the
// wire; the game's first frame is the native renderer's; a second visit
// takes them from the browser's cache and makes nothing; and where making
// fails (no workers, a generator that does not run) the page takes the
// site's files instead, without a word.
//
// Environment: KD_SITE (the test site), KD_NATIVE_RUN (the native build's
// run folder, with its fourteen files), KD_REFERENCE (the screenshot tool's
// frames, see run.sh), KD_SHOTS.
'use strict';
const assert = require('node:assert/strict');
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const {describe, it} = require('node:test');
const {waitFor, stats, capture, openSiteAndBrowser} = require('./harness');
const {readPng, writePng, compareFrames} = require('./frames');

const kPictures = ['air.bmp', 'flaska.bmp', 'lahev2.bmp', 'oblaka.bmp', 'vontgame.bmp', 'vontgame_en.bmp', 'font.bmp'];
const kSounds = ['tuk01.wav', 'tuk02.wav', 'tuk03.wav', 'tukm01.wav', 'tukm02.wav', 'tukm03.wav', 'zblunk.wav'];
const kEndPicture = {cs: 'vontgame.bmp', en: 'vontgame_en.bmp'};

let site, browser;
openSiteAndBrowser((s, b) => { site = s; browser = b; });

const digest = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex');
const nativeFile = (name) => fs.readFileSync(path.join(process.env.KD_NATIVE_RUN, name));

// Opens the game page (sound on, so the sounds are made too) in `context`
// and reads what the game got: each picture from its file system, each
// sound as the page keeps it for Web Audio; with the server's requests and
// where the files came from. `before` runs in the page before its scripts;
// `answer(name)` may answer a request in the server's place ({body}).
async function gameFiles(context, hash, {before = null, answer = () => null} = {}) {
  const page = await context.newPage();
  page.on('pageerror', (error) => console.log(`page error: ${error.message}`));
  if (before) await page.evaluateOnNewDocument(before);
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    const reply = answer(path.basename(new URL(request.url()).pathname));
    if (reply) request.respond({status: 200, contentType: 'application/wasm', body: reply.body});
    else request.continue();
  });
  site.log.length = 0;
  await page.goto(site.url + 'game.html?2_AFA' + hash);
  await waitFor(page, () => window.KelvadroStats && KelvadroStats.frames > 0, 60000, 'the first frame');
  const read = await page.evaluate(() => {
    const base64 = (bytes) => btoa(Array.from(bytes, (b) => String.fromCharCode(b)).join(''));
    const files = {};
    for (const name of Module.kelvadroFiles) files[name] = base64(FS.readFile(name));
    for (const name of Module.kelvadroSounds) files[name] = base64(new Uint8Array(Module.kelvadroSoundBytes[name]));
    return {files, figures: Module.kelvadroAssets.figures, boxes: KelvadroStats.boxes};
  });
  read.requests = site.log.map((r) => r.path.slice(1));
  await page.close();
  for (const name of Object.keys(read.files)) read.files[name] = Buffer.from(read.files[name], 'base64');
  return read;
}

// The names of the caches of the site's origin in `context`.
async function cacheNames(context) {
  const page = await context.newPage();
  await page.goto(site.url + 'manifest.webmanifest');
  const names = await page.evaluate(() => caches.keys());
  await page.close();
  return names;
}

const assetRequests = (requests) => requests.filter((name) => /\.(bmp|wav|webp)$/.test(name));

describe('the pictures and sounds made in the browser', () => {
  it('are the native build\'s fourteen files byte for byte, each language its end picture', async () => {
    const made = {};
    for (const language of ['cs', 'en']) {
      const context = await browser.createBrowserContext();
      const read = await gameFiles(context, '#lang=' + language);
      await context.close();
      assert.equal(read.figures.from, 'made', `${language}: ${JSON.stringify(read.figures)}`);
      assert.deepEqual(read.boxes, []);
      assert.deepEqual(assetRequests(read.requests), [], `${language}: fetched`);
      assert.ok(read.requests.includes('assetgen.wasm'), read.requests.join(', '));
      const names = Object.keys(read.files).sort();
      const expected = [...kPictures, ...kSounds].filter((n) => n == kEndPicture[language] || !/^vontgame/.test(n));
      assert.deepEqual(names, expected.sort(), `${language}: the files made`);
      for (const name of names) made[name] = read.files[name];
    }
    // The table: every file, its native digest and the browser's.
    const rows = [...kPictures, ...kSounds].map((name) => ({
      name, native: digest(nativeFile(name)).slice(0, 16), browser: made[name] ? digest(made[name]).slice(0, 16) : '-',
    }));
    console.log(rows.map((r) => `  ${r.name.padEnd(16)} native ${r.native}  browser ${r.browser}`).join('\n'));
    const differing = rows.filter((r) => r.native != r.browser).map((r) => r.name);
    assert.deepEqual(differing, [], 'files made otherwise than natively');
  });

  it('draw the game\'s first frame as the native renderer does', async () => {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.evaluateOnNewDocument(() => { window.KelvadroTest = {seedSeconds: 2024, frameSeconds: 1 / 60, runFrames: 1}; });
    await page.goto(site.url + 'game.html?0_AIN');
    await waitFor(page, () => window.KelvadroStats && KelvadroStats.paints > 2, 60000, 'the first frames');
    const frame = await capture(page);
    assert.equal(await page.evaluate(() => Module.kelvadroAssets.figures.from), 'made');
    await context.close();
    writePng(path.join(process.env.KD_SHOTS, 'web_made_first_frame.png'), frame);
    const reference = readPng(path.join(process.env.KD_REFERENCE, 'first-frame', 'kelvadro_800x600_view1.png'));
    const result = compareFrames(frame, reference);
    assert.ok(result.match, `${(result.differingBlocks * 100).toFixed(2)} % of the blocks differ ` +
              `(mean difference ${result.meanDifference.toFixed(2)})`);
  });

  it('are kept for the next visit, which makes nothing and fetches neither them nor the generator', async () => {
    const context = await browser.createBrowserContext();
    const first = await gameFiles(context, '');
    const second = await gameFiles(context, '');
    const cached = await cacheNames(context);
    await context.close();
    assert.equal(first.figures.from, 'made');
    assert.equal(second.figures.from, 'cache', JSON.stringify(second.figures));
    assert.ok(!second.requests.includes('assetgen.wasm'), second.requests.join(', '));
    assert.deepEqual(assetRequests(second.requests), []);
    for (const name of Object.keys(first.files)) assert.ok(second.files[name].equals(first.files[name]), name);
    assert.equal(cached.filter((name) => name.startsWith('kd-assets-')).length, 1, cached.join(', '));
  });

  it('are made again when one kept file is damaged, and an older generator\'s cache goes', async () => {
    const context = await browser.createBrowserContext();
    await gameFiles(context, '');
    const page = await context.newPage();
    await page.goto(site.url + 'manifest.webmanifest');
    await page.evaluate(async () => {
      const name = (await caches.keys()).find((n) => n.startsWith('kd-assets-'));
      await (await caches.open(name)).put('font.bmp', new Response('BM cut short'));
      await (await caches.open('kd-assets-0000000000000000')).put('font.bmp', new Response('older'));
    });
    await page.close();
    const again = await gameFiles(context, '');
    const left = await cacheNames(context);
    await context.close();
    assert.equal(again.figures.from, 'made');
    assert.ok(again.files['font.bmp'].equals(nativeFile('font.bmp')), 'font.bmp made again');
    assert.deepEqual(left.filter((name) => name.startsWith('kd-assets-')).length, 1, left.join(', '));
  });

  // Where making fails the page takes the site's files: the two large
  // pictures as their WebP copies (pictures_test.js checks their loss), the
  // rest byte for byte.
  const failures = [
    {why: 'the browser has no workers', before: () => { delete window.Worker; window.Worker = undefined; }},
    // (as a worker without WebAssembly, or one out of memory, fails)
    {why: 'the generator does not run in the worker',
     answer: (name) => (name == 'assetgen.wasm' ? {body: Buffer.from('\0asm\x01\0\0\0 not a program')} : null)},
    {why: 'the worker is refused', before: () => { window.Worker = function() { throw new Error('refused'); }; }},
  ];
  for (const row of failures) {
    it(`come from the site when ${row.why}`, async () => {
      const context = await browser.createBrowserContext();
      const read = await gameFiles(context, '', row);
      await context.close();
      assert.equal(read.figures.from, 'fallback', JSON.stringify(read.figures));
      assert.deepEqual(read.boxes, []);
      assert.deepEqual(assetRequests(read.requests).sort(),
                       ['air.webp', 'flaska.bmp', 'font.bmp', 'lahev2.bmp', 'oblaka.webp', 'vontgame.bmp', ...kSounds].sort());
      for (const name of Object.keys(read.files)) {
        if (name == 'air.bmp' || name == 'oblaka.bmp') assert.equal(read.files[name].length, nativeFile(name).length, name);
        else assert.ok(read.files[name].equals(nativeFile(name)), `${name} byte for byte`);
      }
    });
  }
});
