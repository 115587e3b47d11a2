// The setup page in headless Chromium, served from 127.0.0.1: every control of
// the dialog's layout table at its place, with its text, range and items; the
// defaults on a first visit; the choices kept in localStorage as kd.ini across
// a reload; kd.ini read by the launcher's rules; and "Nová hra" opening the
// game page with the five characters.
//
// Environment: KD_SITE (the built site), KD_LAYOUT (the layout table as JSON,
// written natively from the same C++ table), KD_SHOTS (screenshots to look at).
'use strict';
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const {describe, it, before, after} = require('node:test');
const {serve, launch, waitFor} = require('./harness');

const layout = JSON.parse(fs.readFileSync(process.env.KD_LAYOUT, 'utf8'));
const kIniKey = 'kelvadro/kd.ini';

let site, browser;
before(async () => {
  site = await serve(process.env.KD_SITE);
  browser = await launch();
});
after(async () => {
  await browser.close();
  await site.close();
});

// The setup page in a browser context of its own (its own localStorage),
// with kd.ini's text stored first when given. The game page is answered with
// an empty page, so "Nová hra" shows where it goes without starting a game.
async function openSetup(iniText) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.on('pageerror', (error) => console.log(`page error: ${error.message}`));
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    if (new URL(request.url()).pathname == '/game.html')
      request.respond({status: 200, contentType: 'text/html', body: '<!DOCTYPE html><title>game</title>'});
    else request.continue();
  });
  await page.goto(site.url + 'index.html');
  if (iniText !== undefined) {
    await page.evaluate((key, text) => localStorage.setItem(key, text), kIniKey, iniText);
    await page.reload();
  }
  await waitFor(page, () => window.KelvadroSetupReady, 20000, 'the setup page');
  page.closeAll = () => context.close();
  return page;
}

const shown = (page) => page.evaluate(() => ({
  resolution: document.getElementById('ComboBox1').value,
  opponents: document.getElementById('SpinEdit1').value,
  effects: document.querySelector('#CheckBox2 input').checked,
  sound: document.querySelector('#CheckBox1 input').checked,
}));

// kd.ini's text as {section: {key: value}}.
function parseIni(text) {
  const sections = {};
  let current = null;
  for (const line of (text || '').split(/\r?\n/)) {
    const header = line.match(/^\s*\[(.*)\]\s*$/);
    if (header) { current = sections[header[1]] = sections[header[1]] || {}; continue; }
    const pair = line.match(/^\s*([^=;]+?)\s*=\s*(.*?)\s*$/);
    if (pair && current) current[pair[1]] = pair[2];
  }
  return sections;
}

async function choose(page, {resolution, opponents, effects, sound}) {
  const retype = async (selector, text) => {
    await page.click(selector, {clickCount: 3});
    await page.keyboard.press('Backspace');
    await page.keyboard.type(text);
  };
  await page.click('.kd-tab:nth-child(2)');
  await retype('#ComboBox1', resolution);
  if ((await shown(page)).effects != effects) await page.click('#CheckBox2 input');
  await page.click('.kd-tab:nth-child(3)');
  if ((await shown(page)).sound != sound) await page.click('#CheckBox1 input');
  await page.click('.kd-tab:nth-child(1)');
  await retype('#SpinEdit1', String(opponents));
}

describe('the setup page', () => {
  it('puts every control of the table at its place, with its text, and nothing overlaps', async () => {
    const page = await openSetup();
    for (let pageIndex = 0; pageIndex < layout.pages.length; pageIndex++) {
      await page.click(`.kd-tab:nth-child(${pageIndex + 1})`);
      const rows = layout.controls.filter((c) => c.page == pageIndex || c.page < 0);
      // Each control's box inside its page (or the bottom panel), measured
      // from the page's inner edge, where the table's coordinates start.
      const boxes = await page.evaluate((names) => names.map((name) => {
        const e = document.getElementById(name), container = e.parentElement;
        const r = e.getBoundingClientRect(), c = container.getBoundingClientRect();
        const text = e.tagName == 'FIELDSET' ? e.querySelector('legend').textContent
                   : e.tagName == 'TEXTAREA' || e.tagName == 'INPUT' ? '' : e.textContent;
        return {name, x: r.left - c.left - container.clientLeft, y: r.top - c.top - container.clientTop,
                width: r.width, height: r.height, text, visible: r.width > 0 && e.checkVisibility(),
                tab: container.classList.contains('kd-page') ? Number(container.dataset.page) : -1};
      }), rows.map((c) => c.name));
      for (const [i, c] of rows.entries()) {
        const box = boxes[i];
        assert.ok(box.visible, `${c.name} shows on page ${pageIndex}`);
        assert.equal(box.tab, c.page, `${c.name} lies on its page`);
        assert.ok(Math.abs(box.x - c.x) < 0.5 && Math.abs(box.y - c.y) < 0.5,
                  `${c.name} at ${box.x}, ${box.y}; the table says ${c.x}, ${c.y}`);
        if (c.width) assert.ok(Math.abs(box.width - c.width) < 0.5 && Math.abs(box.height - c.height) < 0.5,
                               `${c.name} ${box.width} x ${box.height}; the table says ${c.width} x ${c.height}`);
        if (c.caption) assert.equal(box.text, c.caption, `${c.name}'s text`);
      }
      // Controls side by side on one page must not cover each other: a group
      // box holds only its own controls.
      for (const [i, a] of rows.entries()) {
        for (const [j, b] of rows.entries()) {
          if (j <= i || a.page != b.page || a.parent == b.name || b.parent == a.name) continue;
          const p = boxes[i], q = boxes[j];
          const overlap = p.x < q.x + q.width && q.x < p.x + p.width && p.y < q.y + q.height && q.y < p.y + p.height;
          assert.ok(!overlap, `${a.name} (${p.x}, ${p.y}, ${p.width} x ${p.height}) overlaps ` +
                              `${b.name} (${q.x}, ${q.y}, ${q.width} x ${q.height})`);
        }
      }
      await page.screenshot({path: path.join(process.env.KD_SHOTS, `web_setup_page${pageIndex + 1}.png`)});
    }
    // The memos' lines, the resolutions and the opponents' range.
    const contents = await page.evaluate(() => ({
      Memo1: document.getElementById('Memo1').value, Memo2: document.getElementById('Memo2').value,
      scrolls: ['Memo1', 'Memo2'].map((name) => getComputedStyle(document.getElementById(name)).overflowY == 'scroll'),
      items: [...document.querySelectorAll('#ComboBox1-items option')].map((o) => o.value),
      range: [document.getElementById('SpinEdit1').min, document.getElementById('SpinEdit1').max],
      caption: document.getElementById('kd-form-caption').textContent,
      tabs: [...document.querySelectorAll('.kd-tab')].map((t) => t.textContent),
    }));
    const row = (name) => layout.controls.find((c) => c.name == name);
    assert.equal(contents.Memo1, row('Memo1').lines.join('\n'));
    assert.equal(contents.Memo2, row('Memo2').lines.join('\n'));
    assert.deepEqual(contents.scrolls, [row('Memo1').scroll, row('Memo2').scroll]);
    assert.deepEqual(contents.items, row('ComboBox1').lines);
    assert.deepEqual(contents.range, [String(row('SpinEdit1').min), String(row('SpinEdit1').max)]);
    assert.equal(contents.caption, layout.caption);
    assert.deepEqual(contents.tabs, layout.pages);
    await page.closeAll();
  });

  it('shows the defaults on a first visit and stores them when left', async () => {
    const page = await openSetup();
    assert.deepEqual(await shown(page), {resolution: '800x600', opponents: '4', effects: true, sound: true});
    assert.equal(await page.evaluate((key) => localStorage.getItem(key), kIniKey), null);
    await page.goto('about:blank');
    await page.goto(site.url + 'index.html');
    await waitFor(page, () => window.KelvadroSetupReady, 20000, 'the setup page');
    assert.deepEqual(parseIni(await page.evaluate((key) => localStorage.getItem(key), kIniKey)),
                     {Grafika: {'3DAccel': 'ON', Rozliseni: '1'}, Zvuk: {Efekty: 'ON'}, Hra: {Oponenti: '4'}});
    await page.closeAll();
  });

  it('keeps a change in kd.ini across a reload', async () => {
    const page = await openSetup();
    await choose(page, {resolution: '1280x1024', opponents: 31, effects: false, sound: false});
    await page.reload();
    await waitFor(page, () => window.KelvadroSetupReady, 20000, 'the setup page');
    assert.deepEqual(await shown(page), {resolution: '1280x1024', opponents: '31', effects: false, sound: false});
    assert.deepEqual(parseIni(await page.evaluate((key) => localStorage.getItem(key), kIniKey)),
                     {Grafika: {'3DAccel': 'OFF', Rozliseni: '4'}, Zvuk: {Efekty: 'OFF'}, Hra: {Oponenti: '31'}});
    await page.closeAll();
  });

  it('reads kd.ini as the launcher does: "on" is not "ON", out-of-range values', async () => {
    const page = await openSetup('[Grafika]\n3DAccel=on\nRozliseni=7\n[Hra]\nOponenti=40\n[Zvuk]\nEfekty=ON\n');
    assert.deepEqual(await shown(page), {resolution: '', opponents: '31', effects: false, sound: true});
    await Promise.all([page.waitForNavigation(), page.click('#Button1')]);
    assert.equal(new URL(page.url()).search, '?0_NaA');
    await page.closeAll();
  });

  const games = [
    {what: 'the defaults', choices: null, query: '?2_AFA'},
    {what: '31 opponents, 1280x1024, effects and sound off',
     choices: {resolution: '1280x1024', opponents: 31, effects: false, sound: false}, query: '?5_NaN'},
  ];
  for (const game of games) {
    it(`"Nová hra" opens game.html with the five characters of ${game.what}`, async () => {
      const page = await openSetup();
      if (game.choices) await choose(page, game.choices);
      await Promise.all([page.waitForNavigation(), page.click('#Button1')]);
      const url = new URL(page.url());
      assert.equal(url.pathname, '/game.html');
      assert.equal(url.search, game.query);
      await page.closeAll();
    });
  }
});
