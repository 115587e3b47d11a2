// Steering by tilting the phone, emulated through the DevTools protocol (a
// phone's screen and touch, the orientation sensor's readings set by
// DeviceOrientation.setDeviceOrientationOverride): on the game page, the
// arrows a tilt holds, from the zero of the first reading, in portrait and
// landscape, let go when the page hides and when the game ends, and the
// seeded fall a tilt steers against the native screenshot tool's frames of
// the same fall with that arrow held; on the setup page, the choice (only
// with a sensor, kept across a reload, the permission asked at the tap on
// "Nová hra") and the note that says what steers.
//
// Environment: KD_SITE (the test site), KD_REFERENCE (the screenshot tool's
// frames, see run.sh), KD_LAYOUT (the setup page's texts), KD_TILT_SHOTS
// (where the setup page's screenshots go; KD_SHOTS when unset).
'use strict';
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const {describe, it, before} = require('node:test');
const {waitFor, runFrames, capture, openSiteAndBrowser} = require('./harness');
const {readPng, compareFrames} = require('./frames');

const kSeed = 2024;
const layouts = JSON.parse(fs.readFileSync(process.env.KD_LAYOUT, 'utf8'));
const shots = process.env.KD_TILT_SHOTS || process.env.KD_SHOTS;

let site, browser;
openSiteAndBrowser((s, b) => { site = s; browser = b; });
before(() => { fs.mkdirSync(shots, {recursive: true}); });

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
// The sensor's readings come at the screen's rate; this is several of them.
const kSettleMs = 300;

// A phone in a browser context of its own (its own localStorage): portrait
// 390 x 844, or landscape with the screen turned by 90 degrees; held at
// `held` = [beta, gamma] (no sensor when null); with touch unless told not.
async function openPhone({landscape = false, held = [30, 0], touch = true, before} = {}) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.on('pageerror', (error) => console.log(`page error: ${error.message}`));
  const cdp = await page.createCDPSession();
  const [width, height] = landscape ? [844, 390] : [390, 844];
  await cdp.send('Emulation.setDeviceMetricsOverride', {
    width, height, deviceScaleFactor: touch ? 3 : 1, mobile: touch,
    screenOrientation: landscape ? {type: 'landscapePrimary', angle: 90} : {type: 'portraitPrimary', angle: 0}});
  await cdp.send('Emulation.setTouchEmulationEnabled', {enabled: touch, maxTouchPoints: touch ? 5 : 1});
  const phone = {page, cdp, context, close: () => context.close()};
  if (held) await tilt(phone, ...held);
  if (before) await before(page);
  return phone;
}

const tilt = (phone, beta, gamma) =>
  phone.cdp.send('DeviceOrientation.setDeviceOrientationOverride', {alpha: 0, beta, gamma});

async function openGame(address, test = {}, options = {}) {
  const phone = await openPhone(options);
  await phone.page.evaluateOnNewDocument((t) => { window.KelvadroTest = t; }, test);
  await phone.page.goto(site.url + 'game.html' + address);
  await waitFor(phone.page, () => window.KelvadroStats && KelvadroStats.frames > 1, 20000, 'frames');
  if (/tilt=1/.test(address)) await waitFor(phone.page, () => KelvadroStats.tiltZero, 10000, 'the zero reading');
  else await sleep(kSettleMs);
  return phone;
}

const keys = (phone) => phone.page.evaluate(() => KelvadroStats.keys.slice());
// The arrows held now, by the keys queued so far.
function arrowsHeld() {
  const held = new Set();
  for (const k of KelvadroStats.keys) {
    if (!k.includes('Arrow')) continue;
    if (k[0] == '+') held.add(k.slice(1)); else held.delete(k.slice(1));
  }
  return [...held].sort();
}
const heldArrows = (phone) => phone.page.evaluate(arrowsHeld);
// The arrows held once the readings have come: `expected` as soon as they
// are held, or whatever is held after a wait for the readings.
async function heldAfterTilt(phone, expected) {
  await sleep(kSettleMs);
  try {
    await phone.page.waitForFunction(`JSON.stringify((${arrowsHeld})()) == ${JSON.stringify(JSON.stringify(expected))}`,
                                     {timeout: 10000, polling: 50});
  } catch (error) {}
  return heldArrows(phone);
}

describe('tilt steering on the game page', () => {
  // Each row tilts the phone from where it was held at the start, [beta,
  // gamma] (beta grows as the top edge comes up towards the player, gamma as
  // the right edge goes down), and names the arrows then held. In landscape
  // the screen is turned by 90 degrees: the player's right is the device's
  // bottom edge, the player's forward its right edge going down.
  const portrait = [
    {to: [30, 5], held: []},
    {to: [30, -7.5], held: []},
    {to: [30, 12], held: ['ArrowRight']},
    {to: [30, -12], held: ['ArrowLeft']},
    {to: [18, 0], held: ['ArrowUp']},
    {to: [42, 0], held: ['ArrowDown']},
    {to: [18, -12], held: ['ArrowLeft', 'ArrowUp']},
    {to: [42, 14], held: ['ArrowDown', 'ArrowRight']},
  ];
  const landscape = [
    {to: [5, -40], held: []},
    {to: [12, -40], held: ['ArrowRight']},
    {to: [-12, -40], held: ['ArrowLeft']},
    {to: [0, -28], held: ['ArrowUp']},
    {to: [0, -52], held: ['ArrowDown']},
  ];
  for (const [what, rows, held, landscapeScreen] of [['portrait', portrait, [30, 0], false],
                                                       ['landscape', landscape, [0, -40], true]]) {
    it(`holds the arrows of the tilt past 8 degrees, none within (${what})`, async () => {
      const phone = await openGame('?2_AFN#lang=cs&tilt=1', {}, {held, landscape: landscapeScreen});
      const wrong = [];
      for (const row of rows) {
        await tilt(phone, ...row.to);
        const now = await heldAfterTilt(phone, [...row.held].sort());
        if (JSON.stringify(now) != JSON.stringify([...row.held].sort())) wrong.push(`${row.to}: ${now}`);
        await tilt(phone, ...held);
        if ((await heldAfterTilt(phone, [])).length) wrong.push(`${row.to}: not let go at the zero`);
      }
      assert.deepEqual(wrong, []);
      await phone.close();
    });
  }

  it('steers from how the phone was held at the start, with a little hysteresis', async () => {
    // Held rolled to the right at the start: that is the zero. (Tilts are
    // how far "up" moves: beta 10 makes gamma's degrees 0.98 of one.)
    const phone = await openGame('?2_AFN#tilt=1', {}, {held: [10, 20]});
    const steps = [
      {to: [10, 20], held: []},
      {to: [10, 26], held: []},              // 5.9 degrees: within the dead angle
      {to: [10, 30], held: ['ArrowRight']},  // 9.8
      {to: [10, 27], held: ['ArrowRight']},  // 6.9: still held, as the arrow is held
      {to: [10, 25], held: []},              // 4.9: let go
      {to: [10, 27], held: []},              // 6.9 again: not held, as the arrow is not
      {to: [10, 8], held: ['ArrowLeft']},    // 11.8 to the left
      {to: [22, 20], held: ['ArrowDown']},   // 12.6 back
    ];
    for (const step of steps) {
      await tilt(phone, ...step.to);
      assert.deepEqual(await heldAfterTilt(phone, step.held), step.held, `at ${step.to}`);
    }
    await phone.close();
  });

  it('lets go when the screen turns, and steers from how the phone is held then', async () => {
    const phone = await openGame('?2_AFN#tilt=1', {}, {held: [30, 0]});
    await tilt(phone, 30, 20);
    assert.deepEqual(await heldAfterTilt(phone, ['ArrowRight']), ['ArrowRight']);
    const firstZero = await phone.page.evaluate(() => KelvadroStats.tiltZero);
    await phone.cdp.send('Emulation.setDeviceMetricsOverride', {width: 844, height: 390, deviceScaleFactor: 3,
      mobile: true, screenOrientation: {type: 'landscapePrimary', angle: 90}});
    await waitFor(phone.page, () => screen.orientation.angle == 90, 5000, 'the screen turned');
    assert.deepEqual(await heldAfterTilt(phone, []), []);
    await tilt(phone, 0, -40);
    await waitFor(phone.page, (z) => JSON.stringify(KelvadroStats.tiltZero) != z, 5000, 'the new zero',
                  JSON.stringify(firstZero));
    assert.deepEqual(await heldAfterTilt(phone, []), []);
    await tilt(phone, 12, -40);
    assert.deepEqual(await heldAfterTilt(phone, ['ArrowRight']), ['ArrowRight']);
    await phone.close();
  });

  it('holds nothing unless the setup page chose tilting', async () => {
    const phone = await openGame('?2_AFN#lang=cs', {}, {held: [30, 0]});
    await tilt(phone, 30, 30);
    await sleep(kSettleMs);
    await tilt(phone, 5, 0);
    await sleep(kSettleMs);
    assert.deepEqual((await keys(phone)).filter((k) => k.includes('Arrow')), []);
    await phone.close();
  });

  it('lets go of every arrow when the page hides, and holds none while hidden', async () => {
    const phone = await openGame('?2_AFN#tilt=1');
    await tilt(phone, 15, -15);
    assert.deepEqual(await heldAfterTilt(phone, ['ArrowLeft', 'ArrowUp']), ['ArrowLeft', 'ArrowUp']);
    await phone.page.evaluate(() => {
      Object.defineProperty(document, 'hidden', {value: true, configurable: true});
      document.dispatchEvent(new Event('visibilitychange'));
    });
    assert.deepEqual(await heldArrows(phone), []);
    await tilt(phone, 30, 20);
    await sleep(kSettleMs);
    assert.deepEqual(await heldArrows(phone), []);
    await phone.close();
  });

  it('lets go of every arrow when the game ends, and holds none after', async () => {
    const phone = await openGame('?2_AFN#tilt=1', {stayAfterEnd: true});
    await tilt(phone, 30, 20);
    assert.deepEqual(await heldAfterTilt(phone, ['ArrowRight']), ['ArrowRight']);
    await phone.page.keyboard.press('Escape');
    await sleep(2000);
    await phone.page.keyboard.down('Space');
    await waitFor(phone.page, () => KelvadroStats.exitCode !== undefined, 10000, 'the end of the game');
    assert.deepEqual(await heldArrows(phone), []);
    await tilt(phone, 30, -20);
    await sleep(kSettleMs);
    assert.deepEqual(await heldArrows(phone), []);
    await phone.close();
  });

  // Two bottles, 120 frames, view 4: the frame of the same fall with the
  // arrow held in the native game (run.sh's hold-<code>).
  const reference = (code) => readPng(path.join(process.env.KD_REFERENCE, `hold-${code}`,
                                                'kelvadro_800x600_view4.png'));
  for (const [what, to, code] of [['left', [30, -20], 37], ['right', [30, 20], 39], ['forward', [15, 0], 38],
                                  ['back', [45, 0], 40]]) {
    it(`tilted ${what}, steers the bottle as the native game does with that arrow`, async () => {
      const phone = await openGame('?0_ACN#tilt=1', {seedSeconds: kSeed, frameSeconds: 1 / 60, runFrames: 0},
                                   {held: [30, 0]});
      await phone.page.keyboard.press('Digit4');
      await tilt(phone, ...to);
      await waitFor(phone.page, (c) => KelvadroStats.keys.includes('+' + c), 5000, 'the tilt\'s arrow',
                    ['', 'ArrowLeft', 'ArrowUp', 'ArrowRight', 'ArrowDown'][code - 36]);
      await runFrames(phone.page, 120);
      const frame = await capture(phone.page);
      await phone.close();
      const steered = compareFrames(frame, reference(code));
      assert.ok(steered.match, `${what}: ${(steered.differingBlocks * 100).toFixed(2)} % of the blocks differ`);
      assert.ok(!compareFrames(frame, reference(0)).match, `tilted ${what} looks like no key held`);
    });
  }
});

// The setup page, its game page answered with an empty page so that "Nová
// hra" shows where it goes.
async function openSetup(options = {}) {
  const phone = await openPhone(options);
  const page = phone.page;
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    if (new URL(request.url()).pathname == '/game.html')
      request.respond({status: 200, contentType: 'text/html', body: '<!DOCTYPE html><title>game</title>'});
    else request.continue();
  });
  if (options.language) {
    await page.evaluateOnNewDocument((code) => {
      if (!localStorage.getItem('kelvadro/language')) localStorage.setItem('kelvadro/language', code);
    }, options.language);
  }
  if (options.quiet) {
    // A browser that sends no reading at all before the player allows it.
    await page.evaluateOnNewDocument(() => {
      const add = window.addEventListener;
      window.addEventListener = function(type, ...rest) {
        if (type != 'deviceorientation') add.call(this, type, ...rest);
      };
    });
    await page.goto(site.url + 'index.html');
    await waitFor(page, () => window.KelvadroSetupReady, 20000, 'the setup page');
    await sleep(1500);
    return phone;
  }
  await page.evaluateOnNewDocument(() => {
    window.kdTestReadings = 0;
    window.addEventListener('deviceorientation', () => { window.kdTestReadings++; });
  });
  await page.goto(site.url + 'index.html');
  await setupReady(page);
  return phone;
}

// The page's first reading (Chromium sends one, of nulls where there is no
// sensor) has come, and has been seen by the page's script too.
async function setupReady(page) {
  await waitFor(page, () => window.KelvadroSetupReady && window.kdTestReadings > 0, 20000, 'the setup page');
  await sleep(kSettleMs);
}

const choiceShown = (phone) => phone.page.evaluate(() => !document.getElementById('kd-tilt').hidden);

async function newGame(phone) {
  await Promise.all([phone.page.waitForNavigation({timeout: 10000}), phone.page.tap('#Button1')]);
  return new URL(phone.page.url());
}

describe('the choice of tilting on the setup page', () => {
  const rows = [
    {what: 'a phone with a sensor', options: {}, shown: true},
    {what: 'a phone without a sensor', options: {held: null}, shown: false},
    {what: 'a desktop without a sensor', options: {held: null, touch: false}, shown: false},
    // (Chromium has requestPermission too: a browser that asks first)
    {what: 'a phone whose browser asks first and sends no reading', options: {quiet: true}, shown: true},
    {what: 'a desktop whose browser asks first and sends no reading', options: {quiet: true, touch: false},
     shown: false},
  ];
  for (const row of rows) {
    it(`${row.shown ? 'shows' : 'does not show'} on ${row.what}`, async () => {
      const phone = await openSetup(row.options);
      assert.equal(await choiceShown(phone), row.shown);
      if (row.shown) {
        const [box, form] = await phone.page.evaluate(() => ['#kd-tilt label', '#kd-form'].map((s) =>
          document.querySelector(s).getBoundingClientRect().toJSON()));
        assert.ok(box.height >= 40, `the choice is ${box.height} px high: too small to tap`);
        assert.ok(box.top >= form.bottom || box.bottom <= form.top, 'the choice lies over the dialog');
      }
      await phone.close();
    });
  }

  it('is kept across a reload, beside kd.ini and not in it, and opens the game with tilting', async () => {
    const phone = await openSetup();
    assert.equal(await phone.page.$eval('#kd-tilt-box', (e) => e.checked), false, 'chosen on a first visit');
    assert.equal((await newGame(phone)).hash, '#lang=cs', 'tilting before it was chosen');
    await phone.page.goBack();
    await setupReady(phone.page);
    await phone.page.tap('#kd-tilt-box');
    await phone.page.reload();
    await setupReady(phone.page);
    const kept = await phone.page.evaluate(() => ({
      checked: document.getElementById('kd-tilt-box').checked, stored: localStorage.getItem('kelvadro/tilt'),
      ini: localStorage.getItem('kelvadro/kd.ini')}));
    assert.deepEqual([kept.checked, kept.stored], [true, '1']);
    assert.ok(kept.ini && !/tilt/i.test(kept.ini), `kd.ini: ${kept.ini}`);
    const url = await newGame(phone);
    assert.equal(url.search, '?2_AFA');
    assert.equal(url.hash, '#lang=cs&tilt=1');
    await phone.close();
  });

  // A browser that asks the player first: the page asks at the tap on "Nová
  // hra" (while the tap still counts as the player's), and a refusal is said
  // on the page before the game starts without tilting.
  const answers = [
    {answer: 'granted', hash: '#lang=cs&tilt=1'},
    {answer: 'denied', hash: '#lang=cs', refused: true},
    {answer: 'throws', hash: '#lang=cs', refused: true},
  ];
  for (const row of answers) {
    it(`asks for the sensor at the tap on "Nová hra" (${row.answer})`, async () => {
      const phone = await openSetup({before: (page) => page.evaluateOnNewDocument((answer) => {
        localStorage.setItem('kelvadro/tilt', '1');
        DeviceOrientationEvent.requestPermission = () => {
          const asked = JSON.parse(sessionStorage.getItem('asked') || '[]');
          asked.push(navigator.userActivation.isActive);
          sessionStorage.setItem('asked', JSON.stringify(asked));
          return answer == 'throws' ? Promise.reject(new Error('no')) : Promise.resolve(answer);
        };
      }, row.answer)});
      let refusal = null;
      const tapped = Date.now();
      const navigated = phone.page.waitForNavigation({timeout: 10000});
      await phone.page.tap('#Button1');
      if (row.refused) {
        refusal = await phone.page.$eval('#kd-tilt-refused', (e) => e.hidden ? null : e.textContent);
        assert.ok(!(await phone.page.$eval('#kd-steering', (e) => e.textContent)).includes(layouts.cs.steering.tilt),
                  'the note still names tilting');
        const shot = await phone.cdp.send('Page.captureScreenshot', {format: 'png'});
        fs.writeFileSync(path.join(shots, `setup_tilt_${row.answer}.png`), Buffer.from(shot.data, 'base64'));
      }
      await navigated;
      const waited = Date.now() - tapped;
      assert.equal(new URL(phone.page.url()).hash, row.hash);
      assert.deepEqual(JSON.parse(await phone.page.evaluate(() => sessionStorage.getItem('asked'))), [true],
                       'asked once, within the tap');
      if (row.refused) {
        assert.equal(refusal, layouts.cs.tiltRefused);
        assert.ok(waited >= 2000, `the refusal was shown for ${waited} ms only`);
      }
      await phone.close();
    });
  }
});

describe('the note on what steers', () => {
  const pad = (page) => page.evaluateOnNewDocument(() => {
    const pad = {id: 'test pad', index: 0, connected: true, mapping: 'standard', axes: [0, 0, 0, 0],
                 buttons: Array.from({length: 17}, () => ({pressed: false, value: 0}))};
    Object.defineProperty(navigator, 'getGamepads', {value: () => [pad, null, null, null], configurable: true});
  });
  const chooseTilt = (page) => page.evaluateOnNewDocument(() => localStorage.setItem('kelvadro/tilt', '1'));
  const rows = [
    {what: 'a desktop', options: {held: null, touch: false}, ways: ['keys']},
    {what: 'a desktop with a game controller', options: {held: null, touch: false, before: pad},
     ways: ['keys', 'controller']},
    {what: 'a phone', options: {}, ways: ['touch']},
    {what: 'a phone with tilting chosen', options: {before: chooseTilt}, ways: ['touch', 'tilt']},
    {what: 'a phone without a sensor, tilting once chosen', options: {held: null, before: chooseTilt}, ways: ['touch']},
    {what: 'a phone with tilting chosen and a controller',
     options: {before: async (page) => { await chooseTilt(page); await pad(page); }},
     ways: ['touch', 'tilt', 'controller']},
  ];
  for (const language of ['cs', 'en']) {
    for (const row of rows) {
      it(`names ${row.ways.join(', ')} on ${row.what} (${language})`, async () => {
        const phone = await openSetup({...row.options, language});
        const s = layouts[language].steering;
        assert.equal(await phone.page.$eval('#kd-steering', (e) => e.textContent),
                     `${s.intro} ${row.ways.map((w) => s[w]).join(', ')}.`);
        assert.equal(await phone.page.$eval('#kd-pad-keys', (e) => e.textContent), layouts[language].padNote);
        await phone.close();
      });
    }
  }

  it('names tilting once it is chosen, and a controller once one is connected', async () => {
    const phone = await openSetup();
    const note = () => phone.page.$eval('#kd-steering', (e) => e.textContent);
    const s = layouts.cs.steering;
    assert.ok(!(await note()).includes(s.tilt));
    await phone.page.tap('#kd-tilt-box');
    assert.ok((await note()).includes(s.tilt));
    await phone.page.evaluate(() => {
      const pad = {id: 'test pad', index: 0, connected: true, mapping: 'standard', axes: [], buttons: []};
      const e = new Event('gamepadconnected');
      e.gamepad = pad;
      window.dispatchEvent(e);
    });
    assert.ok((await note()).endsWith(`${s.controller}.`), await note());
    await phone.close();
  });

  // To look at: the page on a phone with the choice and the note, each way
  // round, in both languages.
  for (const language of ['cs', 'en']) {
    for (const landscape of [false, true]) {
      it(`screenshot: ${landscape ? 'landscape' : 'portrait'} (${language})`, async () => {
        const phone = await openSetup({language, landscape, before: chooseTilt});
        const shot = await phone.cdp.send('Page.captureScreenshot', {format: 'png', captureBeyondViewport: true});
        fs.writeFileSync(path.join(shots, `setup_tilt_${landscape ? 'landscape' : 'portrait'}_${language}.png`),
                         Buffer.from(shot.data, 'base64'));
        assert.equal(await choiceShown(phone), true);
        await phone.close();
      });
    }
  }
});
