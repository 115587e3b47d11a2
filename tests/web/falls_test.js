// Kept falls in headless Chromium: a fall played by keys on the game page is
// kept in IndexedDB and listed on the setup page's fifth page; its link,
// from the end screen's button, opens the game page watching it, and the
// watch ends with the recorded result; the watch bar takes keys, a click and
// a touch; a bad link is named on the page in the player's language; a
// refused store loses no earlier fall and says so once; the setup page's
// list is best first by the launcher's rule, and its buttons watch, save and
// copy; a pasted link and a dropped file are held for the Watch button
// beside them, bad ones named. (Today's fall and racing: today_test.js.)
//
// Falls cross platforms: a link made here is checked on the native World,
// and falls kept by the game on Linux are watched here.
//
// Environment: KD_SITE (the test site), KD_LAYOUT (the layout table as
// JSON), KD_SHOTS (screenshots to look at), KD_FALL_CHECK (the native
// kd_fall_check).
'use strict';
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {execFileSync} = require('child_process');
const {describe, it, before} = require('node:test');
const {waitFor, stats, openSiteAndBrowser} = require('./harness');
const {kSeed, base64url, keptFalls, putFalls, fillOnce, fallPages} = require('./falls_pages');

const layouts = JSON.parse(fs.readFileSync(process.env.KD_LAYOUT, 'utf8'));
const kLinkProblem = 'Pád z odkazu nelze přehrát:';
const kNotKept = 'Tento pád se nepodařilo uložit. Dříve uložené pády zůstávají.';

let site, browser;
openSiteAndBrowser((s, b) => { site = s; browser = b; });
const {newPage, playFall, openGame} = fallPages(() => site);

const shot = (page, name) => page.screenshot({path: path.join(process.env.KD_SHOTS, name)});

// The game page watching a link, held by the fake clock after `frames` frames.
const openWatch = (context, hash, options) => openGame(context, hash, options);
const watchState = (page) => page.evaluate(() => window.KelvadroStats && KelvadroStats.watch);
async function nextFrames(page, n = 2) {
  const at = await page.evaluate(() => KelvadroStats.frames);
  await waitFor(page, (m) => KelvadroStats.frames >= m, 20000, 'frames', at + n);
}

describe('a fall played in the browser', () => {
  let context, played, kept, link;

  before(async () => {
    context = await browser.createBrowserContext();
    await context.overridePermissions(site.url, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    played = await playFall(context);
    kept = await keptFalls(played);
  });

  it('is kept in IndexedDB under its file\'s name, with its header and its file', async () => {
    const name = (await stats(played)).fallKept;
    assert.match(name, /^\d{8}-\d{6}-[0-9a-f]{8}\.kdfall$/);
    assert.deepEqual(Object.keys(kept), [name]);
    const {header, file} = kept[name];
    assert.equal(header.bottles, 5);  // (?2_AFN: four opponents)
    assert.equal(header.escaped, true);
    assert.equal(header.date, kSeed);
    assert.ok(header.steps > 100, `${header.steps} steps`);
    assert.deepEqual(file.slice(0, 4), [75, 68, 70, 1], 'the file begins with "KDF" and the version');
  });

  it('shows its three buttons beside the line after 1.6 s, and shares its link by the clipboard', async () => {
    await waitFor(played, () => document.querySelectorAll('.kd-end-button').length == 3, 20000, 'the buttons');
    const texts = await played.$$eval('.kd-end-button', (b) => b.map((e) => e.textContent));
    assert.deepEqual(texts, ['Sdílet tento pád', 'Přehrát znovu', 'Závodit znovu']);
    assert.equal(await played.$('.kd-end-score'), null, 'no ghost and no day\'s best after a plain fall');
    await shot(played, 'web_falls_end_screen.png');
    // (headless Chromium on Linux has no share sheet: the link goes to the clipboard)
    assert.equal(await played.evaluate(() => typeof navigator.share), 'undefined');
    await played.click('.kd-end-share');
    await waitFor(played, () => KelvadroStats.shared, 10000, 'the link shared');
    const shared = (await stats(played)).shared;
    assert.equal(shared.how, 'copy');
    const name = Object.keys(kept)[0];
    assert.equal(shared.link, site.url + 'game.html#fall=' + base64url(kept[name].file));
    assert.equal(await played.evaluate(() => navigator.clipboard.readText()), shared.link);
    assert.equal(await played.$eval('.kd-end-note', (e) => e.textContent), 'Odkaz na pád je ve schránce.');
    assert.equal((await stats(played)).exitCode, undefined, 'the click on a button closed the end screen');
    link = shared.link;
  });

  it('is watched from its link to the end with the recorded result', async () => {
    const page = await openWatch(context, link.slice(link.indexOf('#')));
    await waitFor(page, () => window.KelvadroStats && KelvadroStats.watch && KelvadroStats.frames > 2, 30000, 'the watch');
    const header = Object.values(kept)[0].header;
    assert.equal((await watchState(page)).steps, header.steps);
    await page.keyboard.press('End');
    await nextFrames(page);
    const end = await watchState(page);
    assert.equal(end.outcome, 1, `the replay ended otherwise: ${JSON.stringify(end)}`);
    assert.equal(end.stepsPlayed, header.steps);
    assert.equal(end.tanks, header.tanksCollected);
    assert.deepEqual((await stats(page)).boxes, []);
    await page.close();
  });

  it('is watched again from the end screen\'s other button', async () => {
    await played.click('.kd-end-watch');
    await waitFor(played, () => window.KelvadroStats && KelvadroStats.watch && KelvadroStats.frames > 2, 30000,
                  'the watch after the reload');
    assert.match(played.url(), /game\.html\?2_AFN#fall=S0RG/);
    await played.keyboard.press('End');
    await nextFrames(played);
    assert.equal((await watchState(played)).outcome, 1);
    await played.close();
  });

  it('is listed on the setup page\'s fifth page', async () => {
    const page = await newPage(context);
    await page.goto(site.url + 'index.html');
    await waitFor(page, () => window.KelvadroSetupReady, 20000, 'the setup page');
    assert.deepEqual(await page.evaluate(() => window.KelvadroFallsListed), Object.keys(kept));
    await page.click('.kd-tab:nth-child(5)');
    const row = await page.$$eval('#ListView1 .kd-list-row', (rows) => rows.map((r) => [...r.children].map((c) => c.textContent)));
    assert.equal(row.length, 1);
    assert.deepEqual(row[0].slice(1), ['4', `${Object.values(kept)[0].header.tanksCollected} (Esc)`]);
    await page.close();
  });
});

// What stays once a fall is kept: the 20 newest, and the 10 best of each
// number of bottles, and apart from them the best of each day's falls (the
// shelf's rule, falls/fall_shelf.h), written out here over made-up falls
// kept before, and the store after a fall played.
describe('the shelf in the browser', () => {
  it('keeps the newest 20, the 10 best of each number of bottles and the best of each day, and asks to persist', async () => {
    const context = await browser.createBrowserContext();
    const earlier = [];
    for (let i = 0; i < 30; i++) {
      const bottles = i % 3 == 0 ? 9 : 5;
      earlier.push({name: `2000${String(i).padStart(2, '0')}.kdfall`, file: [75, 68, 70, 1],
                    header: {date: 1000 + i * 10, bottles, tanks: 30, tanksCollected: (i * 7) % 11, escaped: i % 4 == 0, steps: 1}});
    }
    // Days' falls, newer than all those and of the same bottles: counted
    // among the latest or the best of the others, they would push some out.
    for (let i = 0; i < 12; i++) {
      earlier.push({name: `2100${String(i).padStart(2, '0')}.kdfall`, file: [75, 68, 70, 1],
                    header: {date: 5000 + i * 10, bottles: 5, tanks: 30, tanksCollected: (i * 5) % 7, escaped: i % 5 == 0,
                             steps: 1, today: true, day: 20000 + i % 3}});
    }
    const page = await playFall(context, {seed: 9099, frames: 30, before: [() => {
      window.persistAsked = 0;
      if (navigator.storage) navigator.storage.persist = () => { window.persistAsked++; return Promise.resolve(true); };
    }, fillOnce], beforeArgs: [earlier]});
    const name = (await stats(page)).fallKept;
    const header = (await keptFalls(page))[name].header;
    const all = [...earlier.filter((f) => !f.header.today), {name, header}];
    const days = earlier.filter((f) => f.header.today);
    const newer = (a, b) => (b.header.date - a.header.date) || (a.name < b.name ? 1 : -1);
    const better = (a, b) => (b.header.tanksCollected - a.header.tanksCollected) ||
                             (a.header.escaped - b.header.escaped) || newer(a, b);
    const stay = new Set([...all].sort(newer).slice(0, 20).map((f) => f.name));
    for (const bottles of new Set(all.map((f) => f.header.bottles)))
      all.filter((f) => f.header.bottles == bottles).sort(better).slice(0, 10).forEach((f) => stay.add(f.name));
    for (const day of new Set(days.map((f) => f.header.day)))
      stay.add(days.filter((f) => f.header.day == day).sort(better)[0].name);
    assert.ok(stay.size < all.length, 'some falls go');
    assert.equal([...stay].filter((n) => n.startsWith('2100')).length, 3, 'one fall of each of the three days');
    assert.deepEqual(Object.keys(await keptFalls(page)).sort(), [...stay].sort());
    assert.equal(await page.evaluate(() => window.persistAsked), 1);
    await context.close();
  });
});

describe('the end screen\'s share', () => {
  it('hands the link to the system\'s share sheet where the browser has one', async () => {
    const context = await browser.createBrowserContext();
    const page = await playFall(context, {seed: 4044, frames: 30, before: () => {
      window.sharedData = [];
      Object.defineProperty(navigator, 'share', {configurable: true, value: (data) => {
        window.sharedData.push(data);
        return Promise.resolve();
      }});
    }});
    await waitFor(page, () => document.querySelector('.kd-end-share'), 20000, 'the buttons');
    await page.click('.kd-end-share');
    await waitFor(page, () => KelvadroStats.shared, 10000, 'the link shared');
    const file = Object.values(await keptFalls(page))[0].file;
    const link = site.url + 'game.html#fall=' + base64url(file);
    assert.deepEqual((await stats(page)).shared, {how: 'share', link});
    assert.deepEqual(await page.evaluate(() => window.sharedData), [{title: 'Kelvadro', url: link}]);
    await context.close();
  });
});

// A fall whose recorded result is not what its steps give: the watch says
// so in the page's box at the end, and which row depends on whether it was
// played by another version's rules. The body's bytes (falls/fall_record.h):
// the rules' fingerprint first, the tanks collected at byte 11.
describe('a replay that ends otherwise', () => {
  const zlib = require('zlib');
  const rows = [
    {what: 'another result', change: (body) => { body[11] = body[11] + 1; },
     text: 'Přehraný pád skončil jinak, než byl zaznamenán.'},
    {what: 'another version\'s rules', change: (body) => { body[11] = body[11] + 1; body[0] ^= 0x5a; },
     text: 'Přehraný pád skončil jinak, než byl zaznamenán: byl zahrán podle pravidel jiné verze hry.'},
  ];
  let file;
  before(async () => {
    const context = await browser.createBrowserContext();
    const page = await playFall(context, {seed: 8088, frames: 60});
    file = Buffer.from(Object.values(await keptFalls(page))[0].file);
    await context.close();
  });
  for (const row of rows) {
    it(`says so at the end: ${row.what}`, async () => {
      const body = zlib.inflateRawSync(file.subarray(4));
      row.change(body);
      const changed = Buffer.concat([file.subarray(0, 4), zlib.deflateRawSync(body)]);
      const context = await browser.createBrowserContext();
      const page = await openWatch(context, '#fall=' + base64url(changed));
      await waitFor(page, () => window.KelvadroStats && KelvadroStats.watch && KelvadroStats.frames > 2, 30000, 'the watch');
      await page.keyboard.press('End');
      await waitFor(page, () => document.querySelector('.kd-box'), 10000, 'the box');
      assert.equal(await page.$eval('.kd-box-text', (e) => e.textContent), row.text);
      await page.click('.kd-box-ok');
      await nextFrames(page);
      assert.equal((await watchState(page)).outcome, 2);
      await context.close();
    });
  }
});

describe('the watch bar', () => {
  let context, hash, header;
  before(async () => {
    context = await browser.createBrowserContext();
    const page = await playFall(context, {seed: 3033, frames: 600, hold: 'ArrowRight'});
    const kept = Object.values(await keptFalls(page))[0];
    header = kept.header;
    hash = '#fall=' + base64url(kept.file);
    await page.close();
  });

  it('takes Space, Up and Down, Left and Right, Home and End, and the views', async () => {
    const page = await openWatch(context, hash, {runFrames: 30});
    await waitFor(page, () => window.KelvadroStats && KelvadroStats.watch && KelvadroStats.paints > 30, 30000, 'the watch');
    const run = async (n) => {
      const last = await page.evaluate((n) => (KelvadroTest.runFrames = KelvadroStats.paints + n), n);
      await waitFor(page, (last) => KelvadroStats.paints > last + 1, 30000, 'frames', last);
    };
    const at = async () => (await watchState(page)).time;
    const start = await at();
    assert.ok(Math.abs(start - 30 / 60) < 0.05, `30 frames of 1/60 s played ${start} s`);
    await page.keyboard.press('Space');
    await run(30);
    assert.equal(await at(), start, 'paused, the fall stands still');
    await page.keyboard.press('Space');
    await page.keyboard.press('ArrowUp');  // x2
    await run(30);
    assert.ok(Math.abs(await at() - (start + 1.0)) < 0.05, `x2 for 0.5 s: ${await at()}`);
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowDown');  // x0.5
    const slow = await at();
    await run(60);
    assert.ok(Math.abs(await at() - (slow + 0.5)) < 0.05, `x0.5 for 1 s: ${await at()} from ${slow}`);
    await page.keyboard.press('ArrowRight');
    await run(1);
    assert.ok(await at() >= slow + 5.4, `Right moves 5 s on: ${await at()}`);
    await page.keyboard.press('ArrowLeft');
    await run(1);
    assert.ok(await at() < slow + 1.2, `Left moves 5 s back: ${await at()}`);
    await page.keyboard.press('Digit4');
    await page.keyboard.press('End');
    await run(1);
    const end = await watchState(page);
    assert.equal(end.time, end.length);
    assert.equal(end.outcome, 1);
    await shot(page, 'web_falls_watch_end.png');
    await page.keyboard.press('Home');
    await run(1);
    assert.ok(await at() < 0.1, `Home: ${await at()}`);
    await page.close();
  });

  // The bar's track runs along the picture's bottom edge (game/render/
  // watch_bar.cpp: 6 % of the width a margin, then 40 px in on the left; its band ends at 83 % of the
  // width, clear of the score, and the track 110 px before that).
  for (const how of ['click', 'touch']) {
    it(`seeks where a ${how} puts it`, async () => {
      const page = await openWatch(context, hash, {runFrames: 10});
      if (how == 'touch') await page.emulate({viewport: {width: 800, height: 600, hasTouch: true, isMobile: false},
                                              userAgent: await browser.userAgent()});
      await waitFor(page, () => window.KelvadroStats && KelvadroStats.watch && KelvadroStats.paints > 10, 30000, 'the watch');
      const box = await (await page.$('canvas')).boundingBox();
      const scale = box.width / 800;
      const margin = 800 * 0.06;
      const left = margin + 40, right = 800 * 0.83 - 110;
      const x = box.x + ((left + right) / 2) * scale, y = box.y + box.height - 31 * scale;
      if (how == 'click') await page.mouse.click(x, y);
      else await page.touchscreen.tap(x, y);
      const last = await page.evaluate(() => (KelvadroTest.runFrames = KelvadroStats.paints + 2));
      await waitFor(page, (last) => KelvadroStats.paints > last + 1, 30000, 'frames', last);
      const state = await watchState(page);
      assert.ok(Math.abs(state.time / state.length - 0.5) < 0.08, `a ${how} at the middle: ${state.time} of ${state.length}`);
      if (how == 'click') await shot(page, 'web_falls_watch.png');
      await page.close();
    });
  }
});

describe('a bad link', () => {
  // The fall file's bytes of a few kinds of damage, in base64url.
  const good = 'S0RGAQ';  // "KDF" and version 1, no body
  const rows = [
    {hash: '#fall=', what: 'není v něm nic.'},
    {hash: '#fall=@@@@', what: 'záznam je poškozený.'},
    {hash: '#fall=' + base64url(Buffer.from('PK\x03\x04 not a fall')), what: 'není to záznam pádu hry Kelvadro.'},
    {hash: '#fall=' + base64url(Buffer.from([75, 68, 70, 9, 1, 2, 3])), what: 'záznam je z verze hry, kterou tato verze nezná.'},
    {hash: '#fall=' + base64url(Buffer.from([75, 68, 70, 1, 0xff, 0xfe, 0x00, 0x11])), what: 'záznam je poškozený.'},
    {hash: '#fall=' + good, what: 'záznam je poškozený.'},
    {hash: '#fall=' + base64url(Buffer.concat([Buffer.from([75, 68, 70, 1]), require('zlib').deflateRawSync(Buffer.from([1, 2, 3]))])),
     what: 'záznam je neúplný, chybí jeho konec.'},
  ];
  for (const row of rows) {
    it(`is named on the page with the way to the setup page: ${row.what} (${row.hash.slice(0, 24)})`, async () => {
      const context = await browser.createBrowserContext();
      const page = await openWatch(context, row.hash);
      await waitFor(page, () => document.querySelector('.kd-load-refused'), 30000, 'the refusal');
      const said = await page.evaluate(() => ({
        text: document.querySelector('.kd-load-message').textContent,
        link: document.querySelector('.kd-load-link').getAttribute('href'),
        linkText: document.querySelector('.kd-load-link').textContent,
      }));
      assert.deepEqual(said, {text: `${kLinkProblem} ${row.what}`, link: 'index.html', linkText: 'Otevřít stránku nastavení'});
      assert.equal(await page.evaluate(() => (window.KelvadroStats ? KelvadroStats.frames : 0)), 0);
      if (row === rows[2]) await shot(page, 'web_falls_bad_link.png');
      await context.close();
    });
  }

  it('is named in English for an English page', async () => {
    const context = await browser.createBrowserContext();
    const page = await openWatch(context, '#fall=@@@@&lang=en');
    await waitFor(page, () => document.querySelector('.kd-load-refused'), 30000, 'the refusal');
    assert.equal(await page.$eval('.kd-load-message', (e) => e.textContent),
                 'The fall in the link cannot be played: it is damaged.');
    await context.close();
  });
});

describe('refused storage', () => {
  const refusals = [
    ['an IndexedDB that throws', () => { IDBFactory.prototype.open = function() { throw new Error('refused'); }; }],
    ['a store over its quota', () => {
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function(...args) {
        const request = put.apply(this, args);
        this.transaction.abort();
        return request;
      };
    }],
  ];
  for (const [what, refuse] of refusals) {
    it(`loses no earlier fall and says so once: ${what}`, async () => {
      const context = await browser.createBrowserContext();
      const first = await playFall(context, {seed: 5000});
      const before = await keptFalls(first);
      await first.close();
      const page = await playFall(context, {seed: 6000, before: refuse});
      assert.equal((await stats(page)).fallKept, false);
      await waitFor(page, () => document.querySelector('.kd-end-note'), 10000, 'the note');
      assert.deepEqual(await page.$$eval('.kd-end-note', (n) => n.map((e) => e.textContent)), [kNotKept]);
      const check = await newPage(context);
      await check.goto(site.url + 'index.html');
      assert.deepEqual(await keptFalls(check), before);
      await context.close();
    });
  }
});

describe('the setup page\'s fifth page', () => {
  const layout = layouts.cs;
  const row = (name) => layout.controls.find((c) => c.name == name);

  // Kept falls as the game keeps them, of made-up headers: the list must
  // put them in the launcher's order, and here in the same rule written
  // out (more tanks, a landing before an Escape, newer, the name after).
  const headers = [
    {date: 1000, bottles: 5, tanksCollected: 3, escaped: false},
    {date: 2000, bottles: 5, tanksCollected: 3, escaped: true},
    {date: 1500, bottles: 2, tanksCollected: 7, escaped: true},
    {date: 3000, bottles: 5, tanksCollected: 3, escaped: false},
    {date: 3000, bottles: 9, tanksCollected: 0, escaped: false},
    {date: 3000, bottles: 9, tanksCollected: 3, escaped: false},
  ];
  const better = (a, b) => (b.h.tanksCollected - a.h.tanksCollected) || (a.h.escaped - b.h.escaped) ||
                           (b.h.date - a.h.date) || (a.name < b.name ? 1 : a.name > b.name ? -1 : 0);

  async function setupWith(context, falls, screen) {
    const page = await newPage(context);
    if (screen) await page.setViewport(screen);
    await page.goto(site.url + '404-to-open-the-origin');
    await putFalls(page, falls);
    await page.goto(site.url + 'index.html');
    await waitFor(page, () => window.KelvadroSetupReady, 20000, 'the setup page');
    return page;
  }

  let real;  // a fall played for real, its file's bytes
  before(async () => {
    const context = await browser.createBrowserContext();
    const page = await playFall(context, {seed: 7000, frames: 60});
    real = Object.values(await keptFalls(page))[0];
    await context.close();
  });

  it('lists the falls best first, by the launcher\'s rule', async () => {
    const context = await browser.createBrowserContext();
    const falls = headers.map((h, i) => ({name: `f${i}.kdfall`, header: {...h, tanks: 30, steps: 10}, file: real.file}));
    const page = await setupWith(context, falls);
    const listed = await page.evaluate(() => window.KelvadroFallsListed);
    const expected = falls.map((f) => ({name: f.name, h: f.header})).sort(better).map((f) => f.name);
    assert.deepEqual(listed, expected);
    assert.notDeepEqual(expected, falls.map((f) => f.name), 'the table is not in order already');
    await page.click('.kd-tab:nth-child(5)');
    const rows = await page.$$eval('#ListView1 .kd-list-row', (r) => r.map((e) => [...e.children].map((c) => c.textContent)));
    assert.deepEqual(rows.map((r) => r.slice(1)), expected.map((name) => {
      const h = falls.find((f) => f.name == name).header;
      return [String(h.bottles - 1), `${h.tanksCollected}${h.escaped ? ' (Esc)' : ''}`];
    }));
    assert.deepEqual(await page.$$eval('#ListView1 .kd-list-head span', (s) => s.map((e) => e.textContent)),
                     row('ListView1').lines);
    assert.equal(await page.$eval('#Label11', (e) => e.textContent), '', 'the note under a list of falls');
    await shot(page, 'web_falls_setup_page5.png');
    await context.close();
  });

  it('says there is no fall yet when there is none', async () => {
    const context = await browser.createBrowserContext();
    const page = await setupWith(context, []);
    await page.click('.kd-tab:nth-child(5)');
    assert.equal(await page.$eval('#Label11', (e) => e.textContent), layout.falls.none);
    await context.close();
  });

  it('watches, saves and copies the chosen fall', async () => {
    const context = await browser.createBrowserContext();
    await context.overridePermissions(site.url, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    const falls = [{name: '20261218-101010-00000bb8.kdfall', header: {...real.header, tanksCollected: 1}, file: real.file},
                   {name: '20261218-101011-00000bb9.kdfall', header: {...real.header, tanksCollected: 2}, file: real.file.slice(0, 10)}];
    const page = await setupWith(context, falls);
    await page.click('.kd-tab:nth-child(5)');
    // Copy the link: the site's address and the fall, on the clipboard.
    await page.click('#ListView1 .kd-list-row:nth-child(2)');
    await page.click('#Button4');
    await waitFor(page, () => window.KelvadroFallLink, 5000, 'the link');
    const link = await page.evaluate(() => navigator.clipboard.readText());
    assert.equal(link, site.url + 'index.html#fall=' + base64url(real.file));
    assert.equal(await page.$eval('#Label11', (e) => e.textContent), layout.falls.copied);
    // Save as a file: a download named as the fall, its bytes the fall's.
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'kd-falls-'));
    const cdp = await browser.target().createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: folder, browserContextId: context.id});
    await page.click('#Button3');
    const saved = path.join(folder, falls[0].name);
    const deadline = Date.now() + 10000;
    while (!fs.existsSync(saved) && Date.now() < deadline) await new Promise((r) => setTimeout(r, 100));
    assert.deepEqual([...fs.readFileSync(saved)], real.file);
    fs.rmSync(folder, {recursive: true, force: true});
    assert.equal(await page.$eval('#Label11', (e) => e.textContent), layout.falls.saved.replace('{file}', falls[0].name));
    // Watch: the game page with the dialog's ParameterString, watching it.
    await Promise.all([page.waitForNavigation(), page.click('#Button2')]);
    const url = new URL(page.url());
    assert.equal(url.pathname + url.search, '/game.html?2_AFA');
    assert.equal(url.hash, '#fall=' + base64url(real.file) + '&lang=cs');
    await waitFor(page, () => window.KelvadroStats && KelvadroStats.watch, 30000, 'the watch');
    await context.close();
  });

  it('says when a link is too long for a chat message', async () => {
    const context = await browser.createBrowserContext();
    await context.overridePermissions(site.url, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    // (a native fall of many frames a second: its file's bytes do not matter to the copy)
    const file = [75, 68, 70, 1, ...Array.from({length: 1600}, (_, i) => (i * 97 + 13) & 255)];
    const page = await setupWith(context, [{name: 'long.kdfall', header: real.header, file}]);
    await page.click('.kd-tab:nth-child(5)');
    await page.click('#Button4');
    await waitFor(page, () => window.KelvadroFallLink, 5000, 'the link');
    const link = await page.evaluate(() => navigator.clipboard.readText());
    assert.ok(link.length > layout.falls.chatLimit, `${link.length} characters`);
    assert.equal(await page.$eval('#Label11', (e) => e.textContent),
                 layout.falls.tooLong.replace('{length}', link.length));
    await context.close();
  });

  it('opens its own address with a fall in it as a watch', async () => {
    const context = await browser.createBrowserContext();
    const page = await newPage(context);
    await Promise.all([page.waitForNavigation({waitUntil: 'load'}),
                       page.goto(site.url + 'index.html#fall=' + base64url(real.file))]);
    await waitFor(page, () => location.pathname == '/game.html', 20000, 'the game page');
    assert.equal(new URL(page.url()).hash, '#fall=' + base64url(real.file) + '&lang=cs');
    await context.close();
  });

  it('holds a pasted link and a dropped file for its Watch button, and names bad ones', async () => {
    const context = await browser.createBrowserContext();
    const page = await setupWith(context, []);
    // The place for a link is the falls page's alone: the four pages keep
    // the page below the dialog as it was.
    assert.equal(await page.$eval('#kd-falls-paste', (e) => e.hidden), true, 'the paste field under the first page');
    await page.click('.kd-tab:nth-child(5)');
    assert.equal(await page.$eval('#kd-falls-paste', (e) => e.hidden), false, 'no paste field under the falls page');
    assert.equal(await page.$eval('#kd-falls-paste-label', (e) => e.textContent), layout.falls.paste);
    // A bad link, typed: named under the list.
    await page.type('#kd-falls-paste-input', 'https://example.org/#fall=@@@@');
    await page.keyboard.press('Enter');
    await waitFor(page, () => document.getElementById('Label11').textContent.includes('odkazu'), 10000, 'the note');
    assert.equal(await page.$eval('#Label11', (e) => e.textContent), `${kLinkProblem} záznam je poškozený.`);
    assert.equal(await page.$eval('.kd-page[data-page="4"]', (e) => e.hidden), false, 'the falls page shows');
    const buttons = () => page.$$eval('.kd-falls-paste-button', (b) => b.map((e) => [e.textContent, e.disabled]));
    assert.deepEqual(await buttons(), [['Přehrát', true], ['Závodit s ním', true]], 'a bad link cannot be watched');
    // A bad file, dropped: named with its name.
    const drop = (name, bytes) => page.evaluate((name, bytes) => {
      const data = new DataTransfer();
      data.items.add(new File([new Uint8Array(bytes)], name));
      document.body.dispatchEvent(new DragEvent('drop', {dataTransfer: data, bubbles: true, cancelable: true}));
    }, name, bytes);
    // (cut inside its deflated body: the browser's inflate tells no cut
    // from other damage)
    await drop('broken.kdfall', real.file.slice(0, 12));
    await waitFor(page, () => document.getElementById('Label11').textContent.includes('broken'), 10000, 'the note');
    assert.equal(await page.$eval('#Label11', (e) => e.textContent),
                 'Pád ze souboru broken.kdfall nelze přehrát: záznam je poškozený.');
    await drop('no-fall.txt', [...Buffer.from('just some text')]);
    await waitFor(page, () => document.getElementById('Label11').textContent.includes('no-fall'), 10000, 'the note');
    assert.equal(await page.$eval('#Label11', (e) => e.textContent),
                 'Pád ze souboru no-fall.txt nelze přehrát: není to záznam pádu hry Kelvadro.');
    assert.deepEqual(await buttons(), [['Přehrát', true], ['Závodit s ním', true]], 'a bad file cannot be watched');
    // A good file, dropped: held, its name in the field, and watched by the button.
    await drop('good.kdfall', real.file);
    await waitFor(page, () => !document.getElementById('kd-falls-paste-watch').disabled, 10000, 'the fall held');
    assert.equal(await page.$eval('#kd-falls-paste-input', (e) => e.value), 'good.kdfall');
    assert.equal(await page.$eval('#Label11', (e) => e.textContent), '');
    await Promise.all([page.waitForNavigation(), page.click('#kd-falls-paste-watch')]);
    assert.equal(new URL(page.url()).hash, '#fall=' + base64url(real.file) + '&lang=cs');
    // A good link, pasted: held, and watched by Enter in the field.
    await page.goto(site.url + 'index.html');
    await waitFor(page, () => window.KelvadroSetupReady, 20000, 'the setup page');
    await page.click('.kd-tab:nth-child(5)');
    const link = site.url + '#fall=' + base64url(real.file);
    await page.evaluate((text) => {
      const input = document.getElementById('kd-falls-paste-input');
      const data = new DataTransfer();
      data.setData('text/plain', text);
      input.dispatchEvent(new ClipboardEvent('paste', {clipboardData: data, bubbles: true, cancelable: true}));
    }, link);
    await waitFor(page, () => !document.getElementById('kd-falls-paste-watch').disabled, 10000, 'the link held');
    assert.equal(await page.$eval('#kd-falls-paste-input', (e) => e.value), link);
    await page.focus('#kd-falls-paste-input');
    await Promise.all([page.waitForNavigation(), page.keyboard.press('Enter')]);
    assert.equal(new URL(page.url()).pathname, '/game.html');
    await waitFor(page, () => window.KelvadroStats && KelvadroStats.watch, 30000, 'the watch');
    await context.close();
  });

  it('on a phone: the list and its buttons laid out for a finger', async () => {
    const context = await browser.createBrowserContext();
    const falls = headers.map((h, i) => ({name: `f${i}.kdfall`, header: {...h, tanks: 30, steps: 10}, file: real.file}));
    const page = await setupWith(context, falls, {width: 390, height: 844, isMobile: true, hasTouch: true});
    assert.equal(await page.$eval('#kd-form', (e) => e.dataset.layout), 'touch');
    await page.tap('.kd-tab:nth-child(5)');
    const sizes = await page.evaluate(() => [...document.querySelectorAll(
      '#ListView1 .kd-list-row, #Button2, #Button3, #Button4, #Button5, #Button6, #kd-falls-paste-input, ' +
      '.kd-falls-paste-button')].map((e) => {
      const r = e.getBoundingClientRect();
      return {id: e.id || e.className, height: r.height, right: r.right, font: parseFloat(getComputedStyle(e).fontSize)};
    }));
    for (const s of sizes) {
      assert.ok(s.height >= 44, `${s.id} is ${s.height} px high`);
      assert.ok(s.right <= 390.5, `${s.id} reaches ${s.right} px`);
      assert.ok(s.font >= 16, `${s.id}'s text is ${s.font} px`);
    }
    await shot(page, 'web_falls_setup_page5_phone.png');
    await context.close();
  });
});

// Falls cross platforms both ways: a link made in Chromium plays natively to
// the recorded result (the native World through kd_fall_check), and falls
// kept by the game on Linux play here to theirs.
describe('a fall from one platform on another', () => {
  it('a link made in Chromium is watched natively with the recorded result', async () => {
    const context = await browser.createBrowserContext();
    await context.overridePermissions(site.url, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    const page = await playFall(context, {seed: 4242, hold: 'ArrowUp', frames: 200});
    await waitFor(page, () => document.querySelectorAll('.kd-end-button').length == 3, 20000, 'the buttons');
    await page.click('.kd-end-share');
    await waitFor(page, () => KelvadroStats.shared, 10000, 'the link shared');
    const link = (await stats(page)).shared.link;
    let said;
    try {
      said = execFileSync(process.env.KD_FALL_CHECK, [link], {encoding: 'utf8'});
    } catch (e) {
      assert.fail(`kd_fall_check refused the link made in Chromium (code ${e.status}): ${e.stdout}${e.stderr}`);
    }
    assert.match(said, /: as recorded$/m);
    await context.close();
  });

  for (const name of ['linux_escaped.kdfall', 'linux_landed.kdfall']) {
    it(`${name}, kept by the game on Linux, is watched here with the recorded result`, async () => {
      const file = fs.readFileSync(path.join(__dirname, '..', 'sim', 'golden', 'kept', name));
      const context = await browser.createBrowserContext();
      const page = await openWatch(context, '#fall=' + base64url(file));
      await waitFor(page, () => window.KelvadroStats && KelvadroStats.watch && KelvadroStats.frames > 2, 30000,
                    'the watch');
      await page.keyboard.press('End');
      await waitFor(page, () => KelvadroStats.watch.outcome != 0, 30000, 'the end of the watch');
      const end = await watchState(page);
      assert.equal(end.outcome, 1, `the replay ended otherwise: ${JSON.stringify(end)}`);
      assert.equal(end.stepsPlayed, end.steps);
      await context.close();
    });
  }
});
