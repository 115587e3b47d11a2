// The setup page on a phone, emulated through the DevTools protocol (the
// screen's size, a touch screen, touches dispatched as a finger's at a
// control's centre): at 360x640 and 390x844, both ways round, the dialog is
// no wider than the screen, every control of the four pages, the language
// switch and the note lie inside the screen, every control that changes is
// tapped and changes (the tabs, back to "Hra" too; the spin edit's buttons;
// the check boxes; the resolution box, whose list shows all five sizes
// whatever its field holds; the About text scrolled by a finger), each with a
// target of at least 24 CSS pixels each way; "Nová hra" tapped starts the
// game with the five characters.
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
const kMinTarget = 24;  // CSS pixels on the screen, as setup_fit.js has it

let site, browser;
openSiteAndBrowser((s, b) => { site = s; browser = b; });

// The setup page on a phone of `width` x `height` CSS pixels with a touch
// screen, in a browser context of its own; the game page is answered with an
// empty page, so "Nová hra" shows where it goes.
async function openPhone(width, height) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.on('pageerror', (error) => console.log(`page error: ${error.message}`));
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
  return {page, cdp, width, height, close: () => context.close()};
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
// target of kMinTarget pixels around its centre.
async function tap(phone, selector) {
  const r = await assertOnScreen(phone, selector);
  assert.ok(r.centre && r.across >= kMinTarget && r.down >= kMinTarget,
            `${selector}: its target ${r.across} x ${r.down} px through its centre, at least ${kMinTarget} each way`);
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

const screens = [
  {width: 360, height: 640}, {width: 640, height: 360},
  {width: 390, height: 844}, {width: 844, height: 390},
];

describe('the setup page on a phone', () => {
  const layout = layouts.cs;  // the tests' browser asks for Czech (harness.js)
  for (const {width, height} of screens) {
    it(`at ${width}x${height}: every control on the screen and tapped to change it, "Nová hra" starts the game`,
       async () => {
      const phone = await openPhone(width, height);
      const page = phone.page;
      // Nothing wider than the screen: no sideways scrolling, the dialog, the
      // language switch and the note inside it.
      const fits = await page.evaluate(() => ({
        scrollWidth: document.documentElement.scrollWidth, width: document.documentElement.clientWidth,
      }));
      assert.ok(fits.scrollWidth <= fits.width, `the page is ${fits.scrollWidth} px wide on a ${fits.width} px screen`);
      for (const selector of ['#kd-form', '#kd-pad-note', '.kd-language[data-language="cs"]',
                              '.kd-language[data-language="en"]']) {
        await assertOnScreen(phone, selector);
      }

      // Every control of every page on the screen, each page reached by its
      // tab, and "Hra" again once left.
      for (const [pageIndex] of layout.pages.entries()) {
        await tapTo(phone, `.kd-tab:nth-child(${pageIndex + 1})`, {page: pageIndex});
        for (const c of layout.controls.filter((c) => c.page == pageIndex || c.page < 0)) {
          await assertOnScreen(phone, `#${c.name}`);
        }
      }
      // The About text, longer than its memo, scrolled by a finger.
      await tapTo(phone, '.kd-tab:nth-child(4)', {page: 3});
      const memo = await assertOnScreen(phone, '#Memo1');
      await phone.cdp.send('Input.dispatchTouchEvent', {type: 'touchStart',
                                                        touchPoints: [{x: memo.x, y: memo.y + 30, id: 0}]});
      for (let i = 1; i <= 6; i++) {
        await phone.cdp.send('Input.dispatchTouchEvent', {type: 'touchMove',
                                                          touchPoints: [{x: memo.x, y: memo.y + 30 - 10 * i, id: 0}]});
        await sleep(16);
      }
      await phone.cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
      await waitFor(page, () => document.getElementById('Memo1').scrollTop > 0, 10000, 'the About text scrolled');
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
      await tapTo(phone, '.kd-language[data-language="cs"]', {language: 'cs'});

      await tapTo(phone, '.kd-tab:nth-child(1)', {page: 0});
      await shoot(phone, `web_setup_phone_${width}x${height}_tapped.png`);
      await Promise.all([page.waitForNavigation(), tap(phone, '#Button1')]);
      const url = new URL(page.url());
      assert.deepEqual([url.pathname, url.search], ['/game.html', '?3_NEN']);
      await phone.close();
    });
  }

  it('draws the dialog whole on the screen, turned and turned back', async () => {
    const phone = await openPhone(390, 844);
    const form = () => phone.page.$eval('#kd-form', (e) => {
      e.scrollIntoView({block: 'center'});
      const r = e.getBoundingClientRect();
      return {left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width,
              screen: [document.documentElement.clientWidth, window.innerHeight]};
    });
    const whole = (f) => f.left >= 0 && f.top >= 0 && f.right <= f.screen[0] && f.bottom <= f.screen[1];
    const portrait = await form();
    assert.ok(whole(portrait) && portrait.width > 360, `390x844: ${JSON.stringify(portrait)}`);
    for (const [width, height] of [[844, 390], [360, 640]]) {
      await phone.cdp.send('Emulation.setDeviceMetricsOverride', {width, height, deviceScaleFactor: 2, mobile: true});
      await waitFor(phone.page, (w, h) => document.documentElement.clientWidth == w && window.innerHeight == h,
                    20000, `the screen at ${width}x${height}`, width, height);
      // (the page redraws the dialog on the resize that follows)
      const fits = (f) => whole(f) && f.width > Math.min(width, 499) * 0.9;
      let f = await form();
      for (const until = Date.now() + 20000; !fits(f) && Date.now() < until;) await sleep(50), f = await form();
      assert.ok(fits(f), `${width}x${height}: ${JSON.stringify(f)}`);
    }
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
        await phone.close();
      }
    });
  }
});
