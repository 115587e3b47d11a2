// The setup page on a phone, emulated through the DevTools protocol (the
// screen's size, a touch screen, touches dispatched as a finger's at a
// control's centre). Where the dialog does not fit at full size (360x640,
// 390x844, both ways round) the page lays its controls out for a finger:
// nothing wider than the screen, every control at least 44 CSS pixels high
// and every text at least 16 pixels on each of the four pages, no two
// controls over each other, "Nová hra" on the screen whether the page is
// scrolled to its top or its end; every control that changes is tapped and
// changes (the tabs, back to "Hra" too; the spin edit's buttons; the check
// boxes; the resolution box, whose list shows all five sizes whatever its
// field holds; the language switch), and "Nová hra" tapped starts the game
// with the five characters. Turned, and opened on a screen where the dialog
// fits, the page keeps the choices and changes its layout.
//
// Environment: KD_SITE (the test site), KD_LAYOUT (the layout table in every
// language as JSON), KD_SHOTS (screenshots to look at; KD_SETUP_SHOTS, when
// set, a second folder for them).
'use strict';
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const {describe, it} = require('node:test');
const {waitFor, openSiteAndBrowser} = require('./harness');

const layouts = JSON.parse(fs.readFileSync(process.env.KD_LAYOUT, 'utf8'));
const kMinTarget = 44;  // CSS pixels high at least, a control laid out for a finger (setup_fit.js)
const kMinText = 16;    // CSS pixels, a text's size at least

let site, browser;
openSiteAndBrowser((s, b) => { site = s; browser = b; });

// The setup page on a phone of `width` x `height` CSS pixels with a touch
// screen, in a browser context of its own; the game page is answered with an
// empty page, so "Nová hra" shows where it goes.
async function openPhone(width, height) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    if (new URL(request.url()).pathname == '/game.html')
      request.respond({status: 200, contentType: 'text/html', body: '<!DOCTYPE html><title>game</title>'});
    else request.continue();
  });
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setDeviceMetricsOverride', {width, height, deviceScaleFactor: 2, mobile: true});
  await cdp.send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 5});
  await page.goto(site.url + 'index.html');
  await waitFor(page, () => window.KelvadroSetupReady, 20000, 'the setup page');
  return {page, cdp, width, height, errors, close: () => context.close()};
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Where the element (a selector) lies once scrolled into view, and how far
// a finger's touch reaches it around its centre: the lengths of the runs of
// points on the lines through the centre, across and down, that touch the
// element (or a part of it, as its enlarged hit area).
async function reach(phone, selector) {
  return phone.page.$eval(selector, (e) => {
    e.scrollIntoView({block: 'center', inline: 'center'});
    const r = e.getBoundingClientRect();
    const x = r.left + r.width / 2, y = r.top + r.height / 2;
    const on = (px, py) => {
      const hit = document.elementFromPoint(px, py);
      return !!hit && (hit == e || e.contains(hit));
    };
    const run = (dx, dy) => { let n = 0; while (n < 100 && on(x + dx * (n + 1), y + dy * (n + 1))) n++; return n; };
    return {x, y, left: r.left, top: r.top, right: r.right, bottom: r.bottom, centre: on(x, y),
            across: run(-1, 0) + run(1, 0) + 1, down: run(0, -1) + run(0, 1) + 1,
            screen: {width: document.documentElement.clientWidth, height: window.innerHeight}};
  });
}

async function assertOnScreen(phone, selector) {
  const r = await reach(phone, selector);
  assert.ok(r.left >= -0.5 && r.top >= -0.5 && r.right <= r.screen.width + 0.5 && r.bottom <= r.screen.height + 0.5,
            `${selector} (${r.left}, ${r.top} to ${r.right}, ${r.bottom}) leaves the screen ` +
            `${r.screen.width} x ${r.screen.height}`);
  return r;
}

// A finger's tap at the element's centre, once it is on the screen with a
// target of kMinTarget pixels around its centre (`across`, as wide, unless
// it is a field of text).
async function tap(phone, selector, {across = kMinTarget} = {}) {
  const r = await assertOnScreen(phone, selector);
  assert.ok(r.centre && r.across >= across && r.down >= kMinTarget,
            `${selector}: its target ${r.across} x ${r.down} px through its centre, at least ${across} x ${kMinTarget}`);
  const point = [{x: r.x, y: r.y, id: 0, radiusX: 4, radiusY: 4, force: 1}];
  await phone.cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: point});
  await sleep(40);
  await phone.cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
}

const shown = (phone) => phone.page.evaluate(() => ({
  page: [...document.querySelectorAll('.kd-page')].findIndex((p) => !p.hidden),
  resolution: document.getElementById('ComboBox1').value,
  opponents: document.getElementById('SpinEdit1').value,
  effects: document.querySelector('#CheckBox2 input').checked,
  sound: document.querySelector('#CheckBox1 input').checked,
  list: document.getElementById('ComboBox1-items').hidden ? null
    : [...document.querySelectorAll('#ComboBox1-items [role=option]')].map((o) => o.textContent),
  language: document.documentElement.lang,
}));

// Taps and waits until the page shows what `expected` says.
async function tapTo(phone, selector, expected) {
  await tap(phone, selector);
  try {
    await phone.page.waitForFunction((want) => {
      const s = {
        page: [...document.querySelectorAll('.kd-page')].findIndex((p) => !p.hidden),
        resolution: document.getElementById('ComboBox1').value,
        opponents: document.getElementById('SpinEdit1').value,
        effects: document.querySelector('#CheckBox2 input').checked,
        sound: document.querySelector('#CheckBox1 input').checked,
        list: !document.getElementById('ComboBox1-items').hidden,
        language: document.documentElement.lang,
      };
      return Object.entries(want).every(([k, v]) => (k == 'list' ? s.list == (v != null) : s[k] === v));
    }, {timeout: 3000, polling: 20}, expected);
  } catch (error) {
    assert.fail(`tapping ${selector} should show ${JSON.stringify(expected)}; ` +
                `the page shows ${JSON.stringify(await shown(phone))}`);
  }
}

async function shoot(phone, name) {
  const shot = await phone.cdp.send('Page.captureScreenshot', {format: 'png'});
  const data = Buffer.from(shot.data, 'base64');
  fs.writeFileSync(path.join(process.env.KD_SHOTS, name), data);
  if (process.env.KD_SETUP_SHOTS) {
    fs.mkdirSync(process.env.KD_SETUP_SHOTS, {recursive: true});
    fs.writeFileSync(path.join(process.env.KD_SETUP_SHOTS, name), data);
  }
}

// The layout for a finger as the page shows it now: its controls (every
// element a finger works) lower than kMinTarget, its texts smaller than
// kMinText, the boxes of things that lie over each other (with the page
// at its top: scrolled, it passes under the tabs, which stay), and whether
// anything is wider than the screen.
const layoutFaults = (phone) => phone.page.evaluate((minTarget, minText) => {
  window.scrollTo(0, 0);
  const shows = (e) => e.getClientRects().length > 0 && e.checkVisibility({visibilityProperty: true});
  const name = (e) => e.id || e.textContent.trim().slice(0, 20) || e.className;
  const controls = [...document.querySelectorAll(
    'button, input:not([type=checkbox]), textarea, [role=tab], [role=option], label.kd-check, #kd-tilt label')]
    .filter(shows);
  const low = controls.filter((e) => e.getBoundingClientRect().height < minTarget - 0.5)
    .map((e) => `${name(e)} ${e.getBoundingClientRect().height} px`);
  const small = [...document.body.querySelectorAll('*')].filter(shows).filter((e) =>
    [...e.childNodes].some((n) => n.nodeType == Node.TEXT_NODE && n.textContent.trim()) ||
    ((e.tagName == 'INPUT' && e.type != 'checkbox' || e.tagName == 'TEXTAREA') && e.value))
    .filter((e) => parseFloat(getComputedStyle(e).fontSize) < minText)
    .map((e) => `${name(e)} ${getComputedStyle(e).fontSize}`);
  // Whatever lies in the page's flow (not the bar fixed at the bottom), by
  // its leaves: a check box with its text is one.
  const leaves = [...document.querySelectorAll('.kd-line > *:not(.kd-part), .kd-part button, legend, .kd-tab, ' +
                                               '.kd-language, .kd-form-caption, #kd-storage-note, #kd-tilt label, ' +
                                               '#kd-steering, #kd-pad-keys, .kd-combo-item')]
    .filter((e) => shows(e) && !e.closest('.kd-panel'));
  const boxes = leaves.map((e) => ({e, r: e.getBoundingClientRect()}));
  const over = [];
  for (const [i, a] of boxes.entries()) {
    for (const b of boxes.slice(i + 1)) {
      if (a.e.contains(b.e) || b.e.contains(a.e)) continue;
      const x = Math.min(a.r.right, b.r.right) - Math.max(a.r.left, b.r.left);
      const y = Math.min(a.r.bottom, b.r.bottom) - Math.max(a.r.top, b.r.top);
      if (x > 0.5 && y > 0.5) over.push(`${name(a.e)} over ${name(b.e)}`);
    }
  }
  // Cut off: a control or a text wider than the box that shows it.
  const cut = [...document.querySelectorAll('.kd-line > *, legend, .kd-tab, textarea')].filter(shows)
    .filter((e) => e.scrollWidth > e.clientWidth + 1 && e.tagName != 'INPUT').map(name);
  return {layout: document.getElementById('kd-form').dataset.layout, low, small, over, cut,
          wide: document.documentElement.scrollWidth > document.documentElement.clientWidth};
}, kMinTarget, kMinText);

async function assertLaidOutForFinger(phone, what) {
  const faults = await layoutFaults(phone);
  assert.deepEqual(faults, {layout: 'touch', low: [], small: [], over: [], cut: [], wide: false}, what);
}

// Where "Nová hra" lies with the page scrolled to `to` (0, or its end),
// without scrolling it into view.
const newGameAt = (phone, to) => phone.page.evaluate((to) => {
  window.scrollTo(0, to == 'end' ? document.documentElement.scrollHeight : 0);
  const r = document.getElementById('Button1').getBoundingClientRect();
  const x = r.left + r.width / 2, y = r.top + r.height / 2;
  return {inside: r.left >= 0 && r.top >= 0 && r.right <= document.documentElement.clientWidth &&
                  r.bottom <= window.innerHeight,
          hit: document.elementFromPoint(x, y) == document.getElementById('Button1'),
          height: r.height, scrolled: window.scrollY};
}, to);

const screens = [
  {width: 360, height: 640}, {width: 640, height: 360},
  {width: 390, height: 844}, {width: 844, height: 390},
];

describe('the setup page on a phone', () => {
  const layout = layouts.cs;  // the tests' browser asks for Czech (harness.js)
  for (const {width, height} of screens) {
    it(`at ${width}x${height}: laid out for a finger, every control tapped to change it, "Nová hra" starts the game`,
       async () => {
      const phone = await openPhone(width, height);
      const page = phone.page;
      for (const to of [0, 'end']) {
        const at = await newGameAt(phone, to);
        assert.ok(at.inside && at.hit && at.height >= kMinTarget, `"Nová hra" scrolled to ${to}: ${JSON.stringify(at)}`);
      }
      for (const selector of ['.kd-language[data-language="cs"]', '.kd-language[data-language="en"]', '#kd-pad-note']) {
        await assertOnScreen(phone, selector);
      }

      // Every page reached by its tab, each laid out for a finger with every
      // control on the screen, and "Hra" again once left.
      for (const [pageIndex] of layout.pages.entries()) {
        await tapTo(phone, `.kd-tab:nth-child(${pageIndex + 1})`, {page: pageIndex});
        await assertLaidOutForFinger(phone, `page ${pageIndex + 1}`);
        // (a memo, as tall as its text, may be taller than the screen: it
        // lies across it)
        for (const c of layout.controls.filter((c) => (c.page == pageIndex || c.page < 0))) {
          if (c.kind != 'memo') { await assertOnScreen(phone, `#${c.name}`); continue; }
          const r = await reach(phone, `#${c.name}`);
          assert.ok(r.left >= -0.5 && r.right <= r.screen.width + 0.5, `${c.name} lies across the screen: ${JSON.stringify(r)}`);
        }
      }
      // The About text shown whole, its lines wrapped to the screen: the
      // page scrolls, not the text.
      await tapTo(phone, '.kd-tab:nth-child(4)', {page: 3});
      const about = await page.$eval('#Memo1', (e) => ({height: e.clientHeight, text: e.scrollHeight,
                                                       width: e.clientWidth, lines: e.scrollWidth}));
      assert.ok(about.text <= about.height + 1 && about.lines <= about.width + 1, JSON.stringify(about));
      await tapTo(phone, '.kd-tab:nth-child(1)', {page: 0});

      // The spin edit's buttons, up from the default 4 and down past it.
      await tapTo(phone, '.kd-spin-up button', {opponents: '5'});
      await tapTo(phone, '.kd-spin-down button', {opponents: '4'});
      await tapTo(phone, '.kd-spin-down button', {opponents: '3'});

      // The resolution box opened shows all five sizes, whatever its field
      // holds (its text filters nothing); one is picked.
      await tapTo(phone, '.kd-tab:nth-child(2)', {page: 1});
      await page.$eval('#ComboBox1', (e) => { e.value = '1280'; });
      await tapTo(phone, '.kd-drop button', {list: true});
      assert.deepEqual((await shown(phone)).list, layout.controls.find((c) => c.name == 'ComboBox1').lines);
      await assertLaidOutForFinger(phone, 'the resolutions shown');
      for (let i = 1; i <= 5; i++) await assertOnScreen(phone, `#ComboBox1-items [role=option]:nth-child(${i})`);
      await shoot(phone, `web_setup_phone_${width}x${height}_resolutions.png`);
      await tapTo(phone, '#ComboBox1-items [role=option]:nth-child(3)', {resolution: '1024x768', list: null});
      await tapTo(phone, '#CheckBox2', {effects: false});

      await tapTo(phone, '.kd-tab:nth-child(3)', {page: 2});
      await tapTo(phone, '#CheckBox1', {sound: false});
      await tapTo(phone, '#CheckBox1', {sound: true});
      await tapTo(phone, '#CheckBox1', {sound: false});

      // The language switch, there and back; the choices stay.
      await tapTo(phone, '.kd-language[data-language="en"]', {language: 'en'});
      await assertLaidOutForFinger(phone, 'in English');
      await tapTo(phone, '.kd-language[data-language="cs"]', {language: 'cs'});

      await tapTo(phone, '.kd-tab:nth-child(1)', {page: 0});
      await shoot(phone, `web_setup_phone_${width}x${height}_tapped.png`);
      await Promise.all([page.waitForNavigation(), tap(phone, '#Button1')]);
      const url = new URL(page.url());
      assert.deepEqual([url.pathname, url.search], ['/game.html', '?3_NEN']);
      assert.deepEqual(phone.errors, []);
      await phone.close();
    });
  }

  // Turned, and on a screen where the dialog fits at full size: the layout
  // follows the screen, the choices stay, and the dialog is at the table's
  // places again.
  it('keeps the choices turned, and shows the dialog where it fits', async () => {
    const phone = await openPhone(390, 844);
    await tapTo(phone, '.kd-spin-up button', {opponents: '5'});
    await tapTo(phone, '.kd-tab:nth-child(3)', {page: 2});
    await tapTo(phone, '#CheckBox1', {sound: false});
    const want = {page: 2, resolution: '800x600', opponents: '5', effects: true, sound: false, list: null, language: 'cs'};
    for (const [width, height, layoutWanted] of [[844, 390, 'touch'], [1280, 800, 'dialog'], [360, 640, 'touch']]) {
      await phone.cdp.send('Emulation.setDeviceMetricsOverride', {width, height, deviceScaleFactor: 2, mobile: true});
      await waitFor(phone.page, (w, h, l) => document.documentElement.clientWidth <= w && window.innerHeight == h &&
                                             document.getElementById('kd-form').dataset.layout == l,
                    20000, `the ${layoutWanted} layout at ${width}x${height}`, width, height, layoutWanted);
      assert.deepEqual(await shown(phone), want, `${width}x${height}`);
      if (layoutWanted == 'touch') {
        await assertLaidOutForFinger(phone, `${width}x${height}`);
        continue;
      }
      // (the controls of the page shown, and the bottom panel's)
      const rows = layout.controls.filter((c) => c.page == want.page || c.page < 0);
      const places = await phone.page.evaluate((rows) => rows.map((c) => {
        const e = document.getElementById(c.name), page = e.parentElement, r = e.getBoundingClientRect();
        const p = page.getBoundingClientRect();
        return [c.name, page.classList.contains('kd-page') ? Number(page.dataset.page) : -1,
                Math.round(r.left - p.left - page.clientLeft), Math.round(r.top - p.top - page.clientTop)];
      }), rows);
      assert.deepEqual(places, rows.map((c) => [c.name, c.page, c.x, c.y]));
    }
    await Promise.all([phone.page.waitForNavigation(), tap(phone, '#Button1')]);
    assert.equal(new URL(phone.page.url()).search, '?2_AGN');
    assert.deepEqual(phone.errors, []);
    await phone.close();
  });

  // Screenshots to look at: a phone both ways round, in each language.
  for (const language of Object.keys(layouts)) {
    it(`in ${language}, portrait and landscape: screenshots`, async () => {
      for (const [width, height] of [[390, 844], [844, 390]]) {
        const phone = await openPhone(width, height);
        if (language != 'cs') await tapTo(phone, `.kd-language[data-language="${language}"]`, {language});
        await phone.page.evaluate(() => window.scrollTo(0, 0));
        await shoot(phone, `web_setup_phone_${width}x${height}_${language}.png`);
        await tapTo(phone, '.kd-tab:nth-child(2)', {page: 1});
        await phone.page.evaluate(() => window.scrollTo(0, 0));
        await shoot(phone, `web_setup_phone_${width}x${height}_${language}_page2.png`);
        await phone.close();
      }
    });
  }
});
