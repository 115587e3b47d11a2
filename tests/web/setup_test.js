// The setup page in headless Chromium, served from 127.0.0.1: every control of
// the dialog's layout table at its place, with its text in each language,
// range and items, no text overlapping another or cut off; the defaults on a
// first visit; the choices kept in localStorage as kd.ini across a reload;
// kd.ini read by the launcher's rules; "Nová hra" opening the game page with
// the five characters; the page's language from the browser's and from its
// switch, and the game it opens in that language; on a desktop's screen
// the dialog at the table's places; a storage full to its quota or switched
// off: the page goes on in the visit's choices and its language, says once
// that they cannot be kept, and loses nothing kept earlier.
//
// Environment: KD_SITE (the built site), KD_LAYOUT (the layout table in every
// language as JSON, written natively from the same C++ tables), KD_SHOTS
// (screenshots to look at), KD_INI_CHOICES (the launcher's reading of a
// kd.ini file, tests/launcher/ini_choices.cpp).
'use strict';
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const {describe, it} = require('node:test');
const {launch, waitFor, openSiteAndBrowser} = require('./harness');

const layouts = JSON.parse(fs.readFileSync(process.env.KD_LAYOUT, 'utf8'));
// The tests' browser asks for Czech (harness.js).
const layout = layouts.cs;
const kIniKey = 'kelvadro/kd.ini';
const kLanguageKey = 'kelvadro/language';

let site, browser;
openSiteAndBrowser((s, b) => { site = s; browser = b; });

// The setup page in a browser context of its own (its own localStorage),
// with kd.ini's text and the language switch's choice stored first when
// given; or, in a browser of a test's own (`from`), in that browser's first
// context (a new context keeps only the first of --accept-lang's languages).
// The game page is answered with an empty page, so "Nová hra" shows where it
// goes without starting a game; with `game` it is the real one, whose first
// picture is missing (its BMP and its WebP copy), so that the loading bar's
// message naming it shows the page's language.
async function openSetup(iniText, {language, game = false, from = browser, screen} = {}) {
  const context = from == browser ? await from.createBrowserContext() : from.defaultBrowserContext();
  const page = await context.newPage();
  if (screen) await page.setViewport(screen);
  page.on('pageerror', (error) => console.log(`page error: ${error.message}`));
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    const name = new URL(request.url()).pathname;
    if (name == '/game.html' && !game)
      request.respond({status: 200, contentType: 'text/html', body: '<!DOCTYPE html><title>game</title>'});
    else if (name == '/assetgen.wasm' && game) request.respond({status: 404, contentType: 'text/plain', body: ''});
    else request.continue();
  });
  // Stored before the page's first script runs, once: a page already open
  // would store its own choices over them when it is left or reloaded.
  if (iniText !== undefined || language !== undefined) {
    await page.evaluateOnNewDocument((iniKey, text, languageKey, code) => {
      if (sessionStorage.getItem('kd-test-stored')) return;
      sessionStorage.setItem('kd-test-stored', '1');
      if (text !== undefined) localStorage.setItem(iniKey, text);
      if (code !== undefined) localStorage.setItem(languageKey, code);
    }, kIniKey, iniText, kLanguageKey, language);
  }
  await page.goto(site.url + 'index.html');
  await waitFor(page, () => window.KelvadroSetupReady, 20000, 'the setup page');
  page.closeAll = () => (from == browser ? context.close() : page.close());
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

// A control's text, and where its box and the box of its text lie inside its
// page (or the bottom panel), measured from the page's inner edge, where the
// table's coordinates start.
function measure(names) {
  return names.map((name) => {
    const e = document.getElementById(name), container = e.parentElement;
    const r = e.getBoundingClientRect(), c = container.getBoundingClientRect();
    const place = (b) => ({x: b.left - c.left - container.clientLeft, y: b.top - c.top - container.clientTop,
                           width: b.width, height: b.height});
    const textNode = e.tagName == 'FIELDSET' ? e.querySelector('legend') : e.tagName == 'LABEL' ? e.lastChild
                   : e.tagName == 'TEXTAREA' || e.tagName == 'INPUT' || e.tagName == 'IMG' ? null : e;
    let textBox = null;
    if (textNode) {
      const range = document.createRange();
      range.selectNodeContents(textNode);
      textBox = place(range.getBoundingClientRect());
    }
    return {name, ...place(r), text: textNode ? textNode.textContent : '', textBox,
            inside: {width: container.clientWidth, height: container.clientHeight},
            visible: r.width > 0 && e.checkVisibility(),
            tab: container.classList.contains('kd-page') ? Number(container.dataset.page) : -1};
  });
}

// Whether box a lies within box b, to half a pixel.
const within = (a, b) => a.x >= b.x - 0.5 && a.y >= b.y - 0.5 && a.x + a.width <= b.x + b.width + 0.5 &&
                         a.y + a.height <= b.y + b.height + 0.5;
const describeBox = (b) => `(${b.x}, ${b.y}, ${b.width} x ${b.height})`;

describe('the setup page', () => {
  for (const [language, layout] of Object.entries(layouts)) {
    it(`in ${language}: every control of the table at its place with its text, nothing overlapping or cut`, async () => {
      // (a desktop's screen, where the dialog fits at full size)
      const page = await openSetup(undefined, {language, screen: {width: 1280, height: 800}});
      assert.equal(await page.$eval('#kd-form', (e) => e.dataset.layout), 'dialog');
      for (let pageIndex = 0; pageIndex < layout.pages.length; pageIndex++) {
        await page.click(`.kd-tab:nth-child(${pageIndex + 1})`);
        const rows = layout.controls.filter((c) => c.page == pageIndex || c.page < 0);
        const boxes = await page.evaluate(measure, rows.map((c) => c.name));
        const byName = Object.fromEntries(rows.map((c, i) => [c.name, boxes[i]]));
        for (const [i, c] of rows.entries()) {
          const box = boxes[i];
          assert.ok(box.visible, `${c.name} shows on page ${pageIndex}`);
          assert.equal(box.tab, c.page, `${c.name} lies on its page`);
          assert.ok(Math.abs(box.x - c.x) < 0.5 && Math.abs(box.y - c.y) < 0.5,
                    `${c.name} at ${box.x}, ${box.y}; the table says ${c.x}, ${c.y}`);
          if (c.width) assert.ok(Math.abs(box.width - c.width) < 0.5 && Math.abs(box.height - c.height) < 0.5,
                                 `${c.name} ${box.width} x ${box.height}; the table says ${c.width} x ${c.height}`);
          if (!c.caption) continue;
          assert.equal(box.text, c.caption, `${c.name}'s text`);
          // Its text is not cut: inside the control, inside the group box
          // that holds it, inside the page.
          const {textBox} = box;
          assert.ok(within(textBox, box), `${c.name}'s text ${describeBox(textBox)} leaves it ${describeBox(box)}`);
          if (c.parent) assert.ok(within(textBox, byName[c.parent]),
                                  `${c.name}'s text ${describeBox(textBox)} leaves ${c.parent}`);
          assert.ok(within(textBox, {x: 0, y: 0, ...box.inside}), `${c.name}'s text leaves its page`);
        }
        // Controls side by side on one page must not cover each other: a group
        // box holds only its own controls.
        for (const [i, a] of rows.entries()) {
          for (const [j, b] of rows.entries()) {
            if (j <= i || a.page != b.page || a.parent == b.name || b.parent == a.name) continue;
            const p = boxes[i], q = boxes[j];
            const overlap = p.x < q.x + q.width && q.x < p.x + p.width && p.y < q.y + q.height && q.y < p.y + p.height;
            assert.ok(!overlap, `${a.name} ${describeBox(p)} overlaps ${b.name} ${describeBox(q)}`);
          }
        }
        await page.screenshot({path: path.join(process.env.KD_SHOTS, `web_setup_${language}_page${pageIndex + 1}.png`)});
      }
      // The memos' lines, the resolutions, the opponents' range, the caption,
      // the tabs (each whole on the notebook), and the page's own texts
      // outside the dialog's frame.
      const contents = await page.evaluate(() => {
        const rect = (e) => e.getBoundingClientRect();
        const form = rect(document.getElementById('kd-form'));
        const notebook = rect(document.querySelector('.kd-notebook'));
        const outside = (r) => r.bottom <= form.top || r.top >= form.bottom || r.right <= form.left || r.left >= form.right;
        return {
          Memo1: document.getElementById('Memo1').value, Memo2: document.getElementById('Memo2').value,
          scrolls: ['Memo1', 'Memo2'].map((name) => getComputedStyle(document.getElementById(name)).overflowY == 'scroll'),
          items: [...document.querySelectorAll('#ComboBox1-items [role=option]')].map((o) => o.textContent),
          range: [document.getElementById('SpinEdit1').min, document.getElementById('SpinEdit1').max],
          caption: document.getElementById('kd-form-caption').textContent,
          tabs: [...document.querySelectorAll('.kd-tab')].map((t) => t.textContent),
          tabsFit: [...document.querySelectorAll('.kd-tab')].every((t) =>
            rect(t).right <= notebook.right && t.scrollWidth <= t.clientWidth),
          note: document.getElementById('kd-pad-keys').textContent,
          switch: [...document.querySelectorAll('.kd-language')].map((b) => b.textContent),
          outside: ['kd-pad-note', 'kd-languages'].map((id) => outside(rect(document.getElementById(id)))),
          lang: document.documentElement.lang, title: document.title,
          // The dialog's font is the site's own, and it has every character
          // of the page's texts: a text measures the same whichever font
          // would stand in for a character it lacked.
          font: getComputedStyle(document.getElementById('kd-form')).fontFamily.split(',')[0],
          faces: [...document.fonts].filter((f) => f.family.replace(/"/g, '') == 'Kelvadro Dialog')
            .map((f) => `${f.weight} ${f.status}`).sort(),
          lacking: [...document.querySelectorAll('#kd-form *, .kd-language, #kd-pad-note *, #kd-tilt *')].flatMap((e) => {
            const texts = [...e.childNodes].filter((n) => n.nodeType == Node.TEXT_NODE).map((n) => n.textContent);
            if (e.tagName == 'TEXTAREA' || e.tagName == 'INPUT') texts.push(e.value);
            const context = document.createElement('canvas').getContext('2d');
            const width = (text, weight, fallback) => {
              context.font = `${weight} 11px "Kelvadro Dialog", ${fallback}`;
              return context.measureText(text).width;
            };
            return texts.filter((t) => t.trim() && ['normal', 'bold'].some((weight) =>
              width(t, weight, 'monospace') != width(t, weight, 'serif')));
          }),
        };
      });
      const row = (name) => layout.controls.find((c) => c.name == name);
      assert.equal(contents.Memo1, row('Memo1').lines.join('\n'));
      assert.equal(contents.Memo2, row('Memo2').lines.join('\n'));
      assert.deepEqual(contents.scrolls, [row('Memo1').scroll, row('Memo2').scroll]);
      assert.deepEqual(contents.items, row('ComboBox1').lines);
      assert.deepEqual(contents.range, [String(row('SpinEdit1').min), String(row('SpinEdit1').max)]);
      assert.equal(contents.caption, layout.caption);
      assert.deepEqual(contents.tabs, layout.pages);
      assert.ok(contents.tabsFit, 'the tabs fit the notebook, each with its whole caption');
      assert.equal(contents.note, layout.padNote);
      assert.deepEqual(contents.switch, layout.languages.map((l) => l.name));
      assert.deepEqual(contents.outside, [true, true], 'the note and the language switch lie outside the dialog');
      assert.deepEqual([contents.lang, contents.title], [language, layout.caption]);
      assert.equal(contents.font.replace(/"/g, ''), 'Kelvadro Dialog');
      assert.deepEqual(contents.faces, ['400 loaded', '700 loaded']);
      assert.deepEqual(contents.lacking, [], "texts with characters the dialog's font lacks");
      await page.closeAll();
    });
  }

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

  // The same bytes through KDSetup's reading of a file (kd_ini_choices) and
  // through the page, fed from localStorage: NUL anywhere, text beyond what
  // the program's stack holds, characters outside ASCII.
  // Each keeps a line of its own (`kept`) that no choice rewrites.
  const iniTexts = [
    {what: 'a NUL inside a value', text: '[Hra]\nOponenti=1\u00009\n[Zvuk]\nEfekty=OFF\n', kept: ';a\u0000b'},
    {what: 'a NUL before a section', text: '[Zvuk]\nEfekty=OFF\n\u0000[Grafika]\nRozliseni=4\n', kept: ''},
    {what: 'a NUL starting a key line', text: '[Hra]\n\u0000Oponenti=12\n[Grafika]\n3DAccel=OFF\n',
     kept: '\u0000Oponenti=12'},
    {what: 'a text of 3 MiB before the keys', text: `[Hra]\nOponenti=7\n[Grafika]\nRozliseni=0\n`,
     kept: `;${'x'.repeat(3 << 20)}`},
    {what: 'a value outside ASCII', text: '[Hra]\nOponenti=\u00a07\n[Grafika]\nRozliseni=3\u00a0\n', kept: ';\u010d'},
  ];
  for (const row of iniTexts) {
    it(`reads kd.ini as KDSetup reads the same bytes from a file: ${row.what}`, async () => {
      const file = path.join(fs.mkdtempSync(path.join(require('os').tmpdir(), 'kd-ini-')), 'kd.ini');
      const text = row.kept ? `${row.kept}\n${row.text}` : row.text;
      fs.writeFileSync(file, Buffer.from(text, 'utf8'));
      const native = JSON.parse(require('child_process').execFileSync(process.env.KD_INI_CHOICES, [file],
                                                                        {encoding: 'utf8'}));
      fs.rmSync(path.dirname(file), {recursive: true, force: true});
      const items = layout.controls.find((c) => c.name == 'ComboBox1').lines;
      const page = await openSetup(text);
      assert.deepEqual(await shown(page), {resolution: native[0] >= 0 && native[0] < items.length ? items[native[0]] : '',
                                           opponents: String(native[1]), effects: native[2], sound: native[3]});
      // Left and stored: the rest of the text is kept, NUL and all.
      await Promise.all([page.waitForNavigation(), page.click('#Button1')]);
      const stored = await page.evaluate((key) => localStorage.getItem(key), kIniKey);
      assert.ok(stored.includes(row.kept), `the stored text lost ${JSON.stringify(row.kept.slice(0, 40))}`);
      await page.closeAll();
    });
  }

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

// What the page shows of its language, and what the table says it should.
const pageTexts = (page) => page.evaluate(() => ({
  lang: document.documentElement.lang, title: document.title,
  caption: document.getElementById('kd-form-caption').textContent,
  tabs: [...document.querySelectorAll('.kd-tab')].map((t) => t.textContent),
  button: document.getElementById('Button1').textContent,
  rules: document.getElementById('Memo2').value,
  note: document.getElementById('kd-pad-keys').textContent,
  pressed: [...document.querySelectorAll('.kd-language[aria-pressed="true"]')].map((b) => b.dataset.language),
}));
const textsOf = (language) => {
  const l = layouts[language], row = (name) => l.controls.find((c) => c.name == name);
  return {lang: language, title: l.caption, caption: l.caption, tabs: l.pages, button: row('Button1').caption,
          rules: row('Memo2').lines.join('\n'), note: l.padNote, pressed: [language]};
};

describe('the language of the setup page', () => {
  // The browser's preferred languages, first first: Czech or Slovak first is
  // Czech, anything else first is English.
  const rows = [
    {languages: 'cs', expected: 'cs'},
    {languages: 'sk', expected: 'cs'},
    {languages: 'en-GB', expected: 'en'},
    {languages: 'de', expected: 'en'},
    {languages: 'de-DE,cs', expected: 'en'},
  ];
  for (const row of rows) {
    it(`a browser asking for ${row.languages} gets ${row.expected}`, async () => {
      const other = await launch([`--lang=${row.languages.split(',')[0]}`, `--accept-lang=${row.languages}`]);
      try {
        const page = await openSetup(undefined, {from: other});
        assert.deepEqual(await page.evaluate(() => navigator.languages), row.languages.split(','));
        assert.deepEqual(await pageTexts(page), textsOf(row.expected));
        await page.closeAll();
      } finally {
        await other.close();
      }
    });
  }

  // The switch, in a browser that asks for the other language: the texts
  // change at once and the choices stay; a reload keeps the language, which
  // lives beside kd.ini and not in it; "Nová hra" opens the game in it.
  const switches = [
    {browser: 'cs', to: 'en', failed: 'The file assetgen.wasm could not be loaded.'},
    {browser: 'en-GB', to: 'cs', failed: 'Soubor assetgen.wasm se nepodařilo načíst.'},
  ];
  for (const s of switches) {
    it(`switches a ${s.browser} browser's page to ${s.to}, keeps it and plays in it`, async () => {
      const other = s.browser == 'cs' ? browser : await launch([`--accept-lang=${s.browser}`]);
      try {
        const page = await openSetup(undefined, {from: other, game: true});
        assert.notEqual((await pageTexts(page)).lang, s.to);
        const choices = {resolution: '1024x768', opponents: 9, effects: false, sound: true};
        await choose(page, choices);
        await page.click(`.kd-language[data-language="${s.to}"]`);
        assert.deepEqual(await pageTexts(page), textsOf(s.to));
        assert.deepEqual(await shown(page), {...choices, opponents: '9'});

        await page.reload();
        await waitFor(page, () => window.KelvadroSetupReady, 20000, 'the setup page');
        assert.deepEqual(await pageTexts(page), textsOf(s.to));
        assert.deepEqual(await shown(page), {...choices, opponents: '9'});
        const stored = await page.evaluate((ini, language) => [localStorage.getItem(ini), localStorage.getItem(language)],
                                           kIniKey, kLanguageKey);
        assert.equal(stored[1], s.to);
        assert.deepEqual(parseIni(stored[0]),
                         {Grafika: {'3DAccel': 'OFF', Rozliseni: '2'}, Zvuk: {Efekty: 'ON'}, Hra: {Oponenti: '9'}});

        await Promise.all([page.waitForNavigation(), page.click('#Button1')]);
        const url = new URL(page.url());
        assert.deepEqual([url.pathname, url.search, url.hash], ['/game.html', '?3_NKA', `#lang=${s.to}`]);
        await waitFor(page, () => document.querySelector('.kd-load-failed'), 20000, 'the game page\'s message');
        const message = await page.$eval('.kd-load-message', (e) => e.textContent);
        assert.ok(message.startsWith(s.failed), message);
        assert.equal(await page.evaluate(() => document.documentElement.lang), s.to);
        await page.screenshot({path: path.join(process.env.KD_SHOTS, `web_game_box_${s.to}_from_setup.png`)});
        await page.closeAll();
      } finally {
        if (other != browser) await other.close();
      }
    });
  }
});

// localStorage full to its quota before the page loads (filled from a page
// of the same origin, after a kd.ini of the player's own was kept), or
// switched off altogether (reading it throws, as with a browser's storage
// blocked): a change and the language switch go on for the visit, the page
// says once, in its language, that the choices cannot be kept, throws
// nothing, and "Nová hra" hands the game the visit's choices and language;
// what was kept is kept whole.
describe('the setup page with a storage that will not keep', () => {
  const earlier = '[Hra]\nOponenti=7\n; kept by the player\n';
  const rows = [
    {what: 'full, on a desktop', storage: 'full'},
    {what: 'full, on a phone', storage: 'full',
     screen: {width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 2}},
    {what: 'switched off', storage: 'off'},
  ];
  for (const row of rows) {
    it(`${row.what}: the choices hold for the visit, the player is told once`, async () => {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      if (row.screen) await page.setViewport(row.screen);
      const errors = [];
      page.on('pageerror', (error) => errors.push(error.message));
      await page.setRequestInterception(true);
      page.on('request', (request) => {
        if (new URL(request.url()).pathname == '/game.html')
          request.respond({status: 200, contentType: 'text/html', body: '<!DOCTYPE html><title>game</title>'});
        else request.continue();
      });
      // The player's kd.ini, and (full) the rest of the storage filled to
      // its last character, from a page of the site's own.
      await page.goto(site.url + 'storage-filler');
      const filled = await page.evaluate((key, text, full) => {
        localStorage.clear();
        localStorage.setItem(key, text);
        if (!full) return 0;
        let n = 0;
        for (let size = 1 << 22; size >= 1;) {
          try { localStorage.setItem(`fill${n}`, 'x'.repeat(size)); n++; } catch (error) { size >>= 1; }
        }
        return n;
      }, kIniKey, earlier, row.storage == 'full');
      if (row.storage == 'off') {
        await page.evaluateOnNewDocument(() => {
          Object.defineProperty(window, 'localStorage', {get() { throw new DOMException('denied', 'SecurityError'); }});
          Object.defineProperty(window, 'sessionStorage', {get() { throw new DOMException('denied', 'SecurityError'); }});
        });
      }
      const open = async () => {
        await waitFor(page, () => window.KelvadroSetupReady, 20000, 'the setup page');
        // How often the page's note on the storage has come up.
        await page.evaluate(() => {
          const note = document.getElementById('kd-storage-note');
          window.kdNoteShown = note.hidden ? 0 : 1;
          new MutationObserver(() => { if (!note.hidden) window.kdNoteShown++; })
            .observe(note, {attributes: true, attributeFilter: ['hidden']});
        });
      };
      const note = () => page.$eval('#kd-storage-note', (e) => ({
        shown: !e.hidden && e.checkVisibility(), times: window.kdNoteShown, text: e.textContent,
        lang: document.documentElement.lang,
      }));
      const press = (selector) => (row.screen ? page.tap(selector) : page.click(selector));

      await page.goto(site.url + 'index.html');
      await open();
      const kept = row.storage == 'full' ? '7' : '4';
      assert.equal((await shown(page)).opponents, kept, 'what was kept is read');
      assert.deepEqual(await note(), {shown: false, times: 0, text: layouts.cs.storageUnkept, lang: 'cs'});

      // A change: kept for the visit, the player told.
      await press('.kd-spin-up button');
      await waitFor(page, () => !document.getElementById('kd-storage-note').hidden, 5000, 'the note on the storage');
      assert.equal((await shown(page)).opponents, String(Number(kept) + 1));
      assert.deepEqual(await note(), {shown: true, times: 1, text: layouts.cs.storageUnkept, lang: 'cs'});
      if (row.screen) await page.screenshot({path: path.join(process.env.KD_SHOTS, 'web_setup_phone_storage_full.png')});
      // The language switch: the page in English, the same note in it, not shown again.
      await press('.kd-language[data-language="en"]');
      await press('.kd-tab:nth-child(3)');
      await press('#CheckBox1 input');
      assert.deepEqual(await note(), {shown: true, times: 1, text: layouts.en.storageUnkept, lang: 'en'});
      assert.equal((await pageTexts(page)).button, textsOf('en').button);
      if (!row.screen) await page.screenshot({path: path.join(process.env.KD_SHOTS, `web_setup_storage_${row.storage}.png`)});

      // The visit goes on after a reload (where the browser gives the tab's
      // own storage): its choices and language, and no second note.
      const choices = {resolution: '800x600', opponents: String(Number(kept) + 1), effects: true, sound: false};
      if (row.storage == 'full') {
        await page.reload();
        await open();
        assert.deepEqual(await shown(page), choices);
        assert.equal((await pageTexts(page)).lang, 'en');
        await press('.kd-spin-up button');
        await press('.kd-spin-down button');
        assert.deepEqual(await note(), {shown: false, times: 0, text: layouts.en.storageUnkept, lang: 'en'});
      }

      // "Nová hra": the game gets the visit's choices and language.
      await Promise.all([page.waitForNavigation(), press('#Button1')]);
      const url = new URL(page.url());
      assert.deepEqual([url.pathname, url.search, url.hash],
                       ['/game.html', row.storage == 'full' ? '?2_AJN' : '?2_AGN', '#lang=en']);
      assert.deepEqual(errors, []);
      // Nothing kept earlier lost, nothing cut short.
      if (row.storage == 'full') {
        const after = await page.evaluate((key, n) => ({
          ini: localStorage.getItem(key), language: localStorage.getItem('kelvadro/language'),
          filled: [...Array(n).keys()].every((i) => localStorage.getItem(`fill${i}`) != null),
        }), kIniKey, filled);
        assert.deepEqual(after, {ini: earlier, language: null, filled: true});
      }
      await context.close();
    });
  }
});
