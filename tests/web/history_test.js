// The pages in the browser's history: however many games are played from
// the setup page, Back from a game returns to the setup page and Back from
// there leaves the site; a game page opened on its own address still goes
// to the setup page at its end.
//
// Environment: KD_SITE (the test site).
'use strict';
const assert = require('node:assert/strict');
const {describe, it} = require('node:test');
const {waitFor, openSiteAndBrowser} = require('./harness');

let site, browser;
openSiteAndBrowser((s, b) => { site = s; browser = b; });

// Waits until the tab shows `pathname` of the site (or another address
// altogether), across navigations and pages restored from the back/forward cache.
async function waitForAddress(page, test, what) {
  const deadline = Date.now() + 30000;
  while (!test(new URL(page.url()))) {
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}, at ${page.url()}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}
// A page of another site before ours, for Back to leave to.
const kBefore = 'data:text/html,<title>before</title>';
const leftTheSite = (page) => waitForAddress(page, (url) => url.protocol == 'data:', 'the page before the site');
const atSetup = (page) => waitForAddress(page, (url) => url.pathname == '/index.html', 'the setup page');

async function setupReady(page) {
  await atSetup(page);
  await waitFor(page, () => window.KelvadroSetupReady, 60000, 'the setup page\'s controls');
}

async function newGame(page) {
  await Promise.all([page.waitForNavigation(), page.click('#Button1')]);
  await waitFor(page, () => window.KelvadroStats && KelvadroStats.frames > 5, 60000, 'the game\'s frames');
}

// Escape held past the end screen's 1.6 s ends the fall and the game.
async function endGame(page) {
  await page.keyboard.down('Escape');
  await atSetup(page);
  await page.keyboard.up('Escape').catch(() => {});
}

describe('the history', () => {
  it('holds one setup page however many games are played', async () => {
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.goto(kBefore);
    await page.goto(site.url + 'index.html');
    await setupReady(page);
    for (let i = 0; i < 2; i++) {
      await newGame(page);
      await endGame(page);
      await setupReady(page);
      // (the site's first entry: Back from here leaves the site)
      assert.equal(await page.evaluate(() => navigation.currentEntry.index), 0, `after game ${i + 1}`);
    }
    // The third game, left by Back: the setup page, then Back leaves the site.
    await newGame(page);
    await page.evaluate(() => history.back());
    await setupReady(page);
    await page.evaluate(() => history.back());
    await leftTheSite(page);
    assert.deepEqual(errors, []);
    await page.close();
  });

  it('sends a game opened on its own address to the setup page in its place', async () => {
    const page = await browser.newPage();
    await page.goto(kBefore);
    await page.goto(site.url + 'game.html?2_AFN');
    await waitFor(page, () => window.KelvadroStats && KelvadroStats.frames > 5, 60000, 'the game\'s frames');
    await endGame(page);
    await setupReady(page);
    assert.deepEqual(await page.evaluate(() => navigation.entries().map((e) => new URL(e.url).pathname)),
                     ['/index.html']);
    await page.evaluate(() => history.back());
    await leftTheSite(page);
    await page.close();
  });
});
