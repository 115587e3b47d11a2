// The site as a host serves it beyond its two pages: an address with no file
// gets the site's own 404 page, in the setup page's language and look, with
// a link that leads to the setup page; the pages give a phone their colour
// and a home-screen icon that is there and of the size iOS asks for.
//
// Environment: KD_PRODUCTION_SITE (the site), KD_SHOTS (screenshots).
'use strict';
const assert = require('node:assert/strict');
const path = require('path');
const {describe, it, before, after} = require('node:test');
const {PNG} = require('pngjs');
const {serve, launch, waitFor} = require('./harness');

describe("the site's own pages", () => {
  let site, browser, english;
  before(async () => {
    site = await serve(process.env.KD_PRODUCTION_SITE);
    browser = await launch();
    english = await launch(['--accept-lang=en-GB,en']);
  });
  after(async () => {
    await browser.close();
    await english.close();
    await site.close();
  });

  // Which language: the setup page's switch (kept in localStorage) before
  // the browser's; at any depth of the site.
  const rows = [
    {what: 'a Czech browser', which: () => browser, address: 'hra.html', kept: null,
     text: 'Stránka hra.html na tomto webu není: adresa je špatně napsaná, nebo stránka už neexistuje.',
     link: 'Na nastavení hry', lang: 'cs', shot: 'web_404_cs.png'},
    {what: 'an English browser, two folders down', which: () => english, address: 'a/b/missing%20page',
     kept: null, text: 'There is no page missing page on this site: the address is mistyped, or the page is gone.',
     link: "To the game's setup", lang: 'en'},
    {what: 'a Czech browser, at an address that is no valid escape', which: () => browser,
     address: 'x%E0%A4%A', kept: null,
     text: 'Stránka x%E0%A4%A na tomto webu není: adresa je špatně napsaná, nebo stránka už neexistuje.',
     link: 'Na nastavení hry', lang: 'cs'},
    {what: 'a Czech browser whose setup page was switched to English', which: () => browser,
     address: 'nothing.js', kept: 'en',
     text: 'There is no page nothing.js on this site: the address is mistyped, or the page is gone.',
     link: "To the game's setup", lang: 'en'},
  ];
  for (const row of rows) {
    it(`says what is missing in ${row.what}, and its link leads to the setup page`, async () => {
      const page = await row.which().newPage();
      const errors = [];
      page.on('pageerror', (error) => errors.push(error.message));
      if (row.kept) {
        await page.goto(site.url + 'kelvadro.png');
        await page.evaluate((code) => localStorage.setItem('kelvadro/language', code), row.kept);
      }
      const response = await page.goto(site.url + row.address);
      assert.equal(response.status(), 404);
      await waitFor(page, () => document.querySelector('.kd-not-found-link'), 10000, 'the page');
      const shown = await page.evaluate(() => ({
        lang: document.documentElement.lang,
        text: document.querySelector('.kd-load-message').textContent,
        link: document.querySelector('.kd-not-found-link').textContent,
        linkHeight: document.querySelector('.kd-not-found-link').getBoundingClientRect().height,
        bar: getComputedStyle(document.querySelector('.kd-load-bar')).display,
      }));
      assert.deepEqual({lang: shown.lang, text: shown.text, link: shown.link, bar: shown.bar},
                       {lang: row.lang, text: row.text, link: row.link, bar: 'none'});
      assert.ok(shown.linkHeight >= 44, `the link is ${shown.linkHeight} px high`);
      if (row.shot) await page.screenshot({path: path.join(process.env.KD_SHOTS, row.shot)});
      await Promise.all([page.waitForNavigation(), page.click('.kd-not-found-link')]);
      assert.equal(new URL(page.url()).pathname, '/index.html');
      await waitFor(page, () => window.KelvadroSetupReady, 30000, 'the setup page');
      assert.deepEqual(errors, []);
      await page.close();
    });
  }

  it('gives each page its colour and a 180 px touch icon', async () => {
    const page = await browser.newPage();
    for (const [file, colour] of [['index.html', '#3a6ea5'], ['game.html?2_AFA', '#000000']]) {
      await page.goto(site.url + file);
      const head = await page.evaluate(() => ({
        colour: document.querySelector('meta[name="theme-color"]').content,
        icon: document.querySelector('link[rel="apple-touch-icon"]').href,
      }));
      assert.equal(head.colour, colour, file);
      const icon = await page.evaluate((href) => fetch(href).then(async (r) =>
          ({status: r.status, bytes: Array.from(new Uint8Array(await r.arrayBuffer()))})), head.icon);
      assert.equal(icon.status, 200, `${file}: ${head.icon}`);
      const png = PNG.sync.read(Buffer.from(icon.bytes));
      assert.deepEqual([png.width, png.height], [180, 180], file);
    }
    await page.close();
  });
});
