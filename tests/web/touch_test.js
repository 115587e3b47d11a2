// The game page on a phone, emulated through the DevTools protocol (the
// screen's size, a touch screen, touches dispatched as a finger's): the
// dragged thumb steers as the arrow keys do (the native screenshot tool's
// frames), the view buttons and the two-finger tap change the view, the
// Escape button held closes the game, a tap closes the end screen after its
// 1.6 s; the whole picture on the screen in portrait and landscape, with the
// touch aids and the hint to turn the phone.
//
// Environment: KD_SITE (the test site), KD_REFERENCE (the screenshot tool's
// frames, see run.sh), KD_SHOTS (where the screenshots to look at go).
'use strict';
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const {describe, it, before} = require('node:test');
const {waitFor, stats, runFrames, capture, openSiteAndBrowser} = require('./harness');
const {readPng, compareFrames} = require('./frames');

const kSeed = 2024;
const kDeadZone = 24;  // CSS pixels, as the page's touch script has it

let site, browser;
openSiteAndBrowser((s, b) => { site = s; browser = b; });

// A phone of `width` x `height` CSS pixels with a touch screen, or (touch
// false) a desktop's window of that size with a mouse.
async function openPhone(query, test = {}, {width = 390, height = 844, touch = true, before} = {}) {
  const page = await browser.newPage();
  page.on('pageerror', (error) => console.log(`page error: ${error.message}`));
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setDeviceMetricsOverride', {width, height, deviceScaleFactor: touch ? 3 : 1,
                                                        mobile: touch});
  await cdp.send('Emulation.setTouchEmulationEnabled', {enabled: touch, maxTouchPoints: touch ? 5 : 1});
  await page.evaluateOnNewDocument((t) => { window.KelvadroTest = t; }, test);
  if (before) await before(page);
  await page.goto(site.url + 'game.html' + query);
  await waitFor(page, () => window.KelvadroStats && KelvadroStats.frames > 1, 20000, 'frames');
  return {page, cdp, width, height};
}

// Fingers on the screen: `points` are the touches held after the event.
const touches = (phone, type, points) => phone.cdp.send('Input.dispatchTouchEvent', {
  type, touchPoints: points.map(([x, y], id) => ({x, y, id, radiusX: 4, radiusY: 4, force: 1})),
});
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function tap(phone, points) {
  await touches(phone, 'touchStart', points);
  await sleep(50);
  await touches(phone, 'touchEnd', []);
}

const centre = async (phone, selector) => phone.page.$eval(selector, (e) => {
  const r = e.getBoundingClientRect();
  return [r.left + r.width / 2, r.top + r.height / 2];
});
const picture = (phone) => centre(phone, 'canvas');
const viewButton = (phone, n) => centre(phone, `.kd-touch-view:nth-child(${n})`);

// A thumb put on the picture's centre and moved by (dx, dy) in four steps,
// held there.
async function drag(phone, dx, dy) {
  const [x, y] = await picture(phone);
  await touches(phone, 'touchStart', [[x, y]]);
  for (let i = 1; i <= 4; i++) await touches(phone, 'touchMove', [[x + dx * i / 4, y + dy * i / 4]]);
}

const keys = (phone) => phone.page.evaluate(() => KelvadroStats.keys.slice());
const keysSince = async (phone, n) => (await keys(phone)).slice(n);

describe('the thumb as a stick', () => {
  // Moves from where the thumb went down, and the arrows they hold: nothing
  // inside the dead zone, the sector of the direction past it, both arrows on
  // a diagonal; lifted, every arrow held is let go.
  const rows = [
    {move: [kDeadZone - 6, 0], held: []},
    {move: [0, -(kDeadZone - 4)], held: []},
    {move: [-60, 0], held: ['ArrowLeft']},
    {move: [60, 0], held: ['ArrowRight']},
    {move: [0, -60], held: ['ArrowUp']},
    {move: [0, 60], held: ['ArrowDown']},
    {move: [60, 20], held: ['ArrowRight']},
    {move: [-50, 50], held: ['ArrowLeft', 'ArrowDown']},
    {move: [50, -50], held: ['ArrowRight', 'ArrowUp']},
    {move: [-30, -32], held: ['ArrowLeft', 'ArrowUp']},
    {move: [20, 55], held: ['ArrowDown']},
  ];

  it('holds the arrows of its direction past the dead zone and lets go when lifted', async () => {
    const phone = await openPhone('?2_AFN');
    for (const row of rows) {
      const n = (await keys(phone)).length;
      await drag(phone, ...row.move);
      await sleep(50);
      const down = (await keysSince(phone, n)).filter((k) => k.startsWith('+')).map((k) => k.slice(1)).sort();
      assert.deepEqual(down, [...row.held].sort(), `moved by ${row.move}`);
      await touches(phone, 'touchEnd', []);
      await sleep(50);
      const after = await keysSince(phone, n);
      for (const code of row.held) assert.ok(after.includes('-' + code), `moved by ${row.move}: ${code} let go`);
      if (row.held.length) assert.ok(!after.includes('+Enter'), `moved by ${row.move}: a steering thumb is no tap`);
    }
    await phone.page.close();
  });

  it('changes its arrows as it turns, and a cancelled touch lets them go', async () => {
    const phone = await openPhone('?2_AFN');
    const [x, y] = await picture(phone);
    await touches(phone, 'touchStart', [[x, y]]);
    await touches(phone, 'touchMove', [[x - 60, y]]);
    await touches(phone, 'touchMove', [[x - 60, y + 60]]);
    await touches(phone, 'touchMove', [[x, y + 60]]);
    await touches(phone, 'touchMove', [[x + 5, y]]);
    await touches(phone, 'touchMove', [[x + 60, y]]);
    await touches(phone, 'touchCancel', []);
    await sleep(50);
    assert.deepEqual(await keys(phone), ['+ArrowLeft', '+ArrowDown', '-ArrowLeft', '-ArrowDown',
                                         '+ArrowRight', '-ArrowRight']);
    await phone.page.close();
  });

  // Two bottles, 120 frames, view 4 (its button): the frame of the same fall
  // with the arrow held in the native game (run.sh's hold-<code>).
  const reference = (code) => readPng(path.join(process.env.KD_REFERENCE, `hold-${code}`,
                                                'kelvadro_800x600_view4.png'));
  async function fallDragged(dx, dy) {
    const phone = await openPhone('?0_ACN', {seedSeconds: kSeed, frameSeconds: 1 / 60, runFrames: 0});
    await tap(phone, [await viewButton(phone, 4)]);
    await drag(phone, dx, dy);
    await runFrames(phone.page, 120);
    const frame = await capture(phone.page);
    await touches(phone, 'touchEnd', []);
    await phone.page.close();
    return frame;
  }

  for (const [what, move, code] of [['left', [-80, 0], 37], ['right', [80, 0], 39], ['forward', [0, -80], 38]]) {
    it(`dragged ${what}, steers the bottle as the native game does with that arrow`, async () => {
      const frame = await fallDragged(...move);
      const steered = compareFrames(frame, reference(code));
      assert.ok(steered.match, `${what}: ${(steered.differingBlocks * 100).toFixed(2)} % of the blocks differ`);
      assert.ok(!compareFrames(frame, reference(0)).match, `dragged ${what} looks like no key held`);
    });
  }

  // The screenshot tool holds one key: a diagonal is the page's two keys
  // (above) and a frame unlike either arrow alone.
  it('dragged on a diagonal, steers unlike either of its arrows alone', async () => {
    const frame = await fallDragged(-60, -60);
    for (const code of [0, 37, 38])
      assert.ok(!compareFrames(frame, reference(code)).match, `the diagonal looks like hold-${code}`);
  });
});

describe('the views and Escape by touch', () => {
  const reference = (name) => readPng(path.join(process.env.KD_REFERENCE, `kelvadro_800x600_${name}.png`));

  it('the view buttons choose views 1-6 and a two-finger tap steps to the next', async () => {
    const phone = await openPhone('?0_AIN', {seedSeconds: kSeed, frameSeconds: 1 / 60, runFrames: 300});
    await waitFor(phone.page, () => KelvadroStats.paints > 301, 120000, 'the seeded frames');
    const differing = [];
    const check = async (what, view) => {
      const result = compareFrames(await capture(phone.page), reference(`view${view}`));
      if (!result.match) differing.push(`${what}: not view ${view}`);
    };
    for (const view of [3, 1, 6, 2, 5, 4]) {
      await tap(phone, [await viewButton(phone, view)]);
      await check(`button ${view}`, view);
    }
    // From view 4: 5, 6, then around to 1.
    const [x, y] = await picture(phone);
    for (const view of [5, 6, 1]) {
      await tap(phone, [[x - 40, y], [x + 40, y]]);
      await check(`two fingers after view ${view == 1 ? 6 : view - 1}`, view);
    }
    assert.deepEqual(differing, []);
    const s = await stats(phone.page);
    assert.ok(!s.keys.includes('+Enter'), 'a button or a two-finger tap was taken for a tap');
    assert.equal(s.exitCode, undefined);
    await phone.page.close();
  });

  it('the Escape button held ends the fall and closes the game, back to the setup page', async () => {
    const phone = await openPhone('?2_AFN');
    const start = Date.now();
    await touches(phone, 'touchStart', [await centre(phone, '.kd-touch-escape')]);
    await phone.page.waitForNavigation({timeout: 10000});
    const held = Date.now() - start;
    assert.equal(new URL(phone.page.url()).pathname, '/index.html');
    assert.ok(held >= 1600, `closed after ${held} ms`);
    await phone.page.close();
  });

  it('a tap on the end screen closes it after 1.6 s, and not before', async () => {
    const phone = await openPhone('?2_AFN', {stayAfterEnd: true});
    await tap(phone, [await centre(phone, '.kd-touch-escape')]);
    const ended = Date.now();
    const [x, y] = await picture(phone);
    await sleep(300);  // a tap well inside the end screen's 1.6 s
    await tap(phone, [[x, y]]);
    await sleep(1000);  // still inside them: the tap must not have closed it
    assert.equal((await stats(phone.page)).exitCode, undefined, 'closed by a tap before 1.6 s');
    assert.ok((await keys(phone)).includes('+Enter'));
    await sleep(Math.max(0, 2000 - (Date.now() - ended)));
    // The 1.6 s count from the end screen's first frame, which a busy machine
    // draws late: tapped again until it closes.
    const deadline = Date.now() + 30000;
    while ((await stats(phone.page)).exitCode === undefined && Date.now() < deadline) {
      await tap(phone, [[x, y]]);
      await waitFor(phone.page, () => KelvadroStats.exitCode !== undefined, 1000, 'the end of the game').catch(() => {});
    }
    assert.equal((await stats(phone.page)).exitCode, 0);
    await phone.page.close();
  });
});

describe('the touch aids', () => {
  const shown = (phone) => phone.page.evaluate(() => getComputedStyle(document.querySelector('.kd-touch')).display != 'none');

  it('show at a touch, hide at a key or a controller, and come back with the next touch', async () => {
    const phone = await openPhone('?2_AFA', {}, {width: 1024, height: 768, touch: false, before: (page) =>
      page.evaluateOnNewDocument(() => {
        window.testPads = [null, null, null, null];
        Object.defineProperty(navigator, 'getGamepads', {value: () => window.testPads, configurable: true});
      })});
    assert.equal(await shown(phone), false, 'shown with a mouse, before any touch');
    await phone.cdp.send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 5});
    const [x, y] = await picture(phone);
    await tap(phone, [[x, y]]);
    assert.equal(await shown(phone), true, 'hidden after a touch');
    await phone.page.keyboard.press('Digit2');
    assert.equal(await shown(phone), false, 'shown after a key');
    await tap(phone, [[x, y]]);
    assert.equal(await shown(phone), true, 'hidden after the next touch');
    await phone.page.evaluate(() => {
      const buttons = Array.from({length: 17}, () => ({pressed: false, value: 0}));
      buttons[0] = {pressed: true, value: 1};
      window.testPads[0] = {id: 'test pad', index: 0, connected: true, mapping: 'standard', buttons, axes: [0, 0, 0, 0]};
    });
    await waitFor(phone.page, () => getComputedStyle(document.querySelector('.kd-touch')).display == 'none', 5000,
                  'the aids hidden by the controller');
    await phone.page.close();
  });

  // Each phone, each way round: the whole 4:3 picture on the screen and as
  // large as it fits; every button on the screen, none over another; the
  // hint to turn the phone in portrait only, in the page's language.
  const kTurn = {cs: 'Otočte telefon na šířku: obraz bude větší.', en: 'Turn the phone sideways for a larger picture.'};
  const screens = [
    {width: 360, height: 640, hash: ''}, {width: 640, height: 360, hash: ''},
    {width: 390, height: 844, hash: ''}, {width: 844, height: 390, hash: ''},
    {width: 390, height: 844, hash: '#lang=en'},
  ];
  for (const row of screens) {
    const portrait = row.height > row.width;
    it(`shows the whole picture at ${row.width} x ${row.height}${row.hash ? ' (' + row.hash + ')' : ''}`, async () => {
      const phone = await openPhone('?2_AFA' + row.hash, {}, row);
      const seen = await phone.page.evaluate(() => {
        const box = (e) => { const r = e.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; };
        const hint = document.querySelector('.kd-touch-hint');
        return {picture: box(document.querySelector('canvas')), lang: document.documentElement.lang,
                buttons: [...document.querySelectorAll('.kd-touch-button')].map(box),
                hint: hint.hidden ? null : hint.textContent};
      });
      const [left, top, right, bottom] = seen.picture;
      assert.ok(left >= 0 && top >= 0 && right <= row.width && bottom <= row.height, `picture at ${seen.picture}`);
      assert.ok(Math.abs((right - left) / (bottom - top) - 4 / 3) < 0.01, `picture at ${seen.picture} is not 4:3`);
      assert.ok(right - left >= row.width - 1 || bottom - top >= row.height - 1, `picture at ${seen.picture} could be larger`);
      assert.equal(seen.buttons.length, 7);
      seen.buttons.forEach(([l, t, r, b], i) => {
        assert.ok(l >= 0 && t >= 0 && r <= row.width && b <= row.height, `button ${i} at ${[l, t, r, b]}`);
        assert.ok(r - l >= 36 && b - t >= 36, `button ${i} is too small to tap`);
        seen.buttons.slice(i + 1).forEach(([l2, t2, r2, b2], j) =>
          assert.ok(r <= l2 || r2 <= l || b <= t2 || b2 <= t, `buttons ${i} and ${i + 1 + j} overlap`));
      });
      assert.equal(seen.hint, portrait ? kTurn[seen.lang] : null);
      // (puppeteer's screenshot would lay the page out at its own viewport's size)
      const shot = await phone.cdp.send('Page.captureScreenshot', {format: 'png'});
      fs.writeFileSync(path.join(process.env.KD_SHOTS, `phone_${row.width}x${row.height}${row.hash ? '_en' : ''}.png`),
                       Buffer.from(shot.data, 'base64'));
      await phone.page.close();
    });
  }
});
