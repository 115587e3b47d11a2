// The pages while their files load: on "Fast 3G" both show their bar within
// a second, its bytes growing to the total, and take it away at the game's
// first frame or once the setup page's controls are there; a file that fails
// (the server's 404, content that is not the page's program, script, picture,
// sound, style or font, a file cut short, a failed connection) is named in
// the page in its language, with a button that loads the page again and works
// once the file is back, and the game never reaches its own box for it. The
// game page turns a bad address away before it loads anything large, with a
// link to the setup page; it fetches only its language's end picture, and the
// setup page asks for its fonts first.
//
// Environment: KD_SITE (the test site, copied here to take files away from),
// KD_SHOTS (screenshots to look at).
'use strict';
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {describe, it, before, after} = require('node:test');
const {serve, launch, waitFor, kFast3G} = require('./harness');

const kPages = {
  game: {url: 'game.html?2_AFA', ready: () => !!(window.KelvadroStats && KelvadroStats.frames > 0)},
  setup: {url: 'index.html', ready: () => window.KelvadroSetupReady === true},
};

// Watches the bar from the page's first frame on: when it was first seen
// with its texts, each share of the bar it showed, and when it went.
function watchBar() {
  const seen = window.kdBarSeen = {first: null, gone: null, shares: [], texts: []};
  const look = () => {
    const bar = document.getElementById('kd-load');
    if (bar) {
      const shown = !bar.hidden && bar.offsetWidth > 0 && bar.querySelector('.kd-load-title').textContent != '';
      if (shown && seen.first === null) seen.first = performance.now();
      if (shown) {
        const done = bar.querySelector('.kd-load-done'), whole = bar.querySelector('.kd-load-bar');
        const share = done.offsetWidth / (whole.clientWidth - 4);
        if (seen.shares[seen.shares.length - 1] !== share) seen.shares.push(share);
        const text = bar.querySelector('.kd-load-bytes').textContent;
        if (seen.texts[seen.texts.length - 1] !== text) seen.texts.push(text);
      }
      if (!shown && seen.first !== null && seen.gone === null) seen.gone = performance.now();
    }
    if (seen.gone === null) requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
}

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

// A page in a browser context of its own (nothing cached), on "Fast 3G".
async function openSlow(site, url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.on('pageerror', (error) => console.log(`page error: ${error.message}`));
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', kFast3G);
  await page.evaluateOnNewDocument(watchBar);
  await page.goto(site.url + url, {waitUntil: 'domcontentloaded'});
  return {page, context};
}

describe('on "Fast 3G"', () => {
  let site, floorSite, floorDir;
  before(async () => {
    site = await serve(process.env.KD_SITE);
    floorDir = fs.mkdtempSync(path.join(os.tmpdir(), 'kd-floor-'));
    fs.writeFileSync(path.join(floorDir, 'floor.html'),
                     '<!DOCTYPE html><html><head><meta charset="utf-8"><title>floor</title></head><body><p>Kelvadro</p></body></html>\n');
    floorSite = await serve(floorDir);
  });
  after(async () => {
    await site.close();
    await floorSite.close();
    fs.rmSync(floorDir, {recursive: true, force: true});
  });

  // The first paint: the bar's, with nothing holding it back (no file the
  // page waits for before it paints), within a second. A machine busy with
  // other work holds back any page's first paint: the page's is also taken
  // as good when it comes no later than a page of one line of text does in
  // the same browser just before it (the floor), and the best of three
  // rounds counts.
  for (const [name, {url}] of Object.entries(kPages)) {
    it(`the ${name} page paints its bar within 1 s, waiting for no file`, async () => {
      const firstPaint = async (server, address) => {
        const {page, context} = await openSlow(server, address);
        await waitFor(page, () => performance.getEntriesByName('first-contentful-paint').length, 30000, 'the first paint');
        const result = await page.evaluate(() => ({
          paint: performance.getEntriesByName('first-contentful-paint')[0].startTime,
          seen: window.kdBarSeen ? kdBarSeen.first : null,
          blocking: performance.getEntriesByType('resource').filter((r) => r.renderBlockingStatus == 'blocking')
            .map((r) => r.name),
        }));
        await context.close();
        return result;
      };
      const rounds = [];
      for (let i = 0; i < 3 && !rounds.some((r) => r.paint < 1000 || r.paint <= r.floor + 150); i++) {
        const floor = (await firstPaint(floorSite, 'floor.html')).paint;
        const {paint, seen, blocking} = await firstPaint(site, url);
        assert.deepEqual(blocking, [], 'files the first paint waits for');
        assert.ok(seen !== null && seen <= paint, `the bar (seen at ${seen} ms) is in the first paint (${paint} ms)`);
        rounds.push({paint, floor});
      }
      assert.ok(rounds.some((r) => r.paint < 1000 || r.paint <= r.floor + 150),
                `first paints at ${rounds.map((r) => `${Math.round(r.paint)} ms (floor ${Math.round(r.floor)} ms)`).join(', ')}`);
    });
  }

  // Then the bar counts every byte of the total and goes when the page is
  // ready. (The browser's throttle hands each file over whole: the bar moves
  // file by file, and the setup page's three are there at about one time.)
  for (const [name, {url, ready}] of Object.entries(kPages)) {
    it(`the ${name} page's bar grows to its total and goes when the page is ready`, async () => {
      const {page, context} = await openSlow(site, url);
      await waitFor(page, () => window.kdBarSeen && kdBarSeen.first !== null, 30000, 'the bar');
      if (name == 'game') {
        await waitFor(page, () => kdBarSeen.shares.some((s) => s > 0.1), 30000, 'the bar moving');
        await page.screenshot({path: path.join(process.env.KD_SHOTS, `loading_${name}.png`)});
      }
      await waitFor(page, ready, 90000, `the ${name} page ready`);
      await waitFor(page, () => kdBarSeen.gone !== null, 5000, 'the bar gone');
      const seen = await page.evaluate(() => kdBarSeen);
      for (let i = 1; i < seen.shares.length; i++) assert.ok(seen.shares[i] >= seen.shares[i - 1], seen.shares.join(' '));
      if (name == 'game') assert.ok(seen.shares.filter((s) => s > 0 && s < 1).length >= 3, `shares seen: ${seen.shares.join(' ')}`);
      // The total (the build's sizes) is what came, decoded, and on the game
      // page the files it made, at their sizes.
      const counted = await page.evaluate(() => KdLoad.counted());
      const decoded = await page.evaluate(() => performance.getEntriesByType('resource')
        .filter((r) => new URL(r.name).pathname.slice(1) in kdLoadSizes).reduce((sum, r) => sum + r.decodedBodySize, 0));
      const made = name != 'game' ? 0 : await page.evaluate(() => Module.kelvadroFiles.concat(Module.kelvadroSounds)
        .reduce((sum, file) => sum + kdLoadSizes[file], 0));
      if (name == 'game') assert.equal(await page.evaluate(() => Module.kelvadroAssets.figures.from), 'made');
      assert.equal(counted.received, counted.total);
      assert.equal(counted.total, decoded + made);
      assert.equal(await page.$eval('#kd-load', (e) => e.hidden), true);
      await context.close();
    });
  }
});

// Each case: the page, the file, what is done to it, and the reason the page
// gives in its language (the game page asked in English by #lang=en, the
// setup page by the language its switch stored); some on a phone's screen.
const kFailures = [
  {page: 'game', file: 'game.wasm', damage: 'remove', reason: 'Server odpověděl chybou 404 Not Found.'},
  {page: 'game', file: 'game.wasm', damage: 'html', phone: true, reason: 'Jeho obsah není ten, který stránka potřebuje'},
  {page: 'game', file: 'game.js', damage: 'remove', language: 'en',
   reason: 'The server answered with the error 404 Not Found.'},
  {page: 'game', file: 'game.js', damage: 'html', reason: 'Jeho obsah není ten, který stránka potřebuje'},
  // (the pictures and sounds are made by the generator, which the page needs
  // as it needs its program: where it arrives and does not run, the page
  // takes the site's files, assets_test.js)
  {page: 'game', file: 'assetgen.wasm', damage: 'network', reason: 'Spojení se serverem selhalo.'},
  {page: 'game', file: 'assetgen.wasm', damage: 'remove', language: 'en', reason: 'The server answered with the error 404'},
  {page: 'setup', file: 'setup.wasm', damage: 'remove', phone: true, reason: 'Server odpověděl chybou 404 Not Found.'},
  {page: 'setup', file: 'setup.wasm', damage: 'html', language: 'en', reason: 'Its content is not what the page needs'},
  {page: 'setup', file: 'setup.js', damage: 'network', reason: 'Spojení se serverem selhalo.'},
  // Where the page cannot make its pictures and sounds (no workers here) it
  // fetches them: each as the programs, the ground as its WebP copy.
  {page: 'game', file: 'air.webp', damage: 'network', noWorkers: true, reason: 'Spojení se serverem selhalo.'},
  {page: 'game', file: 'flaska.bmp', damage: 'network', noWorkers: true, reason: 'Spojení se serverem selhalo.'},
  {page: 'game', file: 'flaska.bmp', damage: 'remove', noWorkers: true, reason: 'Server odpověděl chybou 404 Not Found.'},
  {page: 'game', file: 'flaska.bmp', damage: 'truncate', noWorkers: true,
   reason: 'Jeho obsah není ten, který stránka potřebuje'},
  {page: 'game', file: 'font.bmp', damage: 'remove', noWorkers: true, language: 'en',
   reason: 'The server answered with the error 404'},
  {page: 'game', file: 'font.bmp', damage: 'truncate', noWorkers: true, reason: 'Jeho obsah není ten, který stránka potřebuje'},
  {page: 'game', file: 'vontgame.bmp', damage: 'remove', noWorkers: true, reason: 'Server odpověděl chybou 404 Not Found.'},
  {page: 'game', file: 'vontgame_en.bmp', damage: 'truncate', noWorkers: true, language: 'en',
   reason: 'Its content is not what the page needs'},
  {page: 'game', file: 'zblunk.wav', damage: 'truncate', noWorkers: true, reason: 'Jeho obsah není ten, který stránka potřebuje'},
  {page: 'game', file: 'tuk01.wav', damage: 'remove', noWorkers: true, reason: 'Server odpověděl chybou 404 Not Found.'},
  // The styles and the fonts, as the programs.
  {page: 'game', file: 'game.css', damage: 'remove', reason: 'Server odpověděl chybou 404 Not Found.'},
  {page: 'game', file: 'game.css', damage: 'html', reason: 'Jeho obsah není ten, který stránka potřebuje'},
  {page: 'setup', file: 'setup.css', damage: 'remove', phone: true, reason: 'Server odpověděl chybou 404 Not Found.'},
  {page: 'setup', file: 'setup.css', damage: 'html', language: 'en', reason: 'Its content is not what the page needs'},
  {page: 'setup', file: 'dejavu-sans-condensed.woff2', damage: 'remove', reason: 'Server odpověděl chybou 404 Not Found.'},
  {page: 'setup', file: 'dejavu-sans-condensed-bold.woff2', damage: 'truncate',
   reason: 'Jeho obsah není ten, který stránka potřebuje'},
];
const kFailed = {cs: (file) => `Soubor ${file} se nepodařilo načíst.`, en: (file) => `The file ${file} could not be loaded.`};
const kRetry = {cs: 'Zkusit znovu', en: 'Try again'};

describe('a file that fails to load', () => {
  let dir, site;
  before(async () => {
    dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kd-failing-site-'));
    fs.cpSync(process.env.KD_SITE, dir, {recursive: true});
    site = await serve(dir);
  });
  after(async () => {
    await site.close();
    fs.rmSync(dir, {recursive: true, force: true});
  });

  for (const c of kFailures) {
    const language = c.language || 'cs';
    it(`${c.file} (${c.damage}${c.noWorkers ? ', nothing made' : ''}) is named on the ${c.page} page, and the page loads again once it is back`, async () => {
      const file = path.join(dir, c.file), kept = fs.readFileSync(file);
      try { await failAndRetry(c, language, file, kept); } finally { fs.writeFileSync(file, kept); }
    });
  }

  async function failAndRetry(c, language, file, kept) {
    // The server sends the file itself, not its compressed copies.
    for (const suffix of ['.br', '.gz']) fs.rmSync(file + suffix, {force: true});
    if (c.damage == 'remove') fs.rmSync(file);
    if (c.damage == 'html') fs.writeFileSync(file, '<!DOCTYPE html><html><body><h1>Welcome</h1></body></html>\n');
    if (c.damage == 'truncate') fs.writeFileSync(file, kept.subarray(0, kept.length >> 1));
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    page.on('pageerror', (error) => console.log(`page error: ${error.message}`));
    if (c.phone) await page.setViewport({width: 390, height: 844, isMobile: true, hasTouch: true});
    if (c.noWorkers) await page.evaluateOnNewDocument(() => { window.Worker = undefined; });
    let cut = c.damage == 'network';
    await page.setRequestInterception(true);
    page.on('request', (request) => {
      if (cut && new URL(request.url()).pathname == '/' + c.file) request.abort('failed');
      else request.continue();
    });
    if (c.page == 'setup' && c.language)
      await page.evaluateOnNewDocument((code) => localStorage.setItem('kelvadro/language', code), c.language);
    const {url, ready} = kPages[c.page];
    await page.goto(site.url + url + (c.page == 'game' && c.language ? '#lang=' + c.language : ''));
    await waitFor(page, () => document.querySelector('.kd-load-failed'), 30000, 'the message');
    const message = await page.$eval('.kd-load-message', (e) => e.textContent);
    assert.ok(message.startsWith(kFailed[language](c.file)), message);
    assert.ok(message.includes(c.reason), message);
    // Over the whole page, the message and its button inside the screen
    // (a phone's screen may be smaller than the page it lays out).
    const shown = await page.evaluate(() => {
      const {clientWidth, clientHeight} = document.documentElement;
      const inside = (r) => r.left >= 0 && r.top >= 0 && r.right <= clientWidth && r.bottom <= clientHeight;
      const button = document.querySelector('.kd-load-retry').getBoundingClientRect();
      const over = document.elementFromPoint(button.x + button.width / 2, button.y + button.height / 2);
      return over && over.classList.contains('kd-load-retry') && inside(button) &&
             inside(document.querySelector('.kd-load-message').getBoundingClientRect());
    });
    assert.ok(shown, 'the message and its button are shown');
    assert.equal(await page.$eval('.kd-load-retry', (e) => e.textContent), kRetry[language]);
    if (c.damage != 'network')
      await page.screenshot({path: path.join(process.env.KD_SHOTS, `loading_failed_${c.file}_${c.damage}${c.phone ? '_phone' : ''}.png`)});
    // Nothing went on without the file, and the game's own box never came.
    assert.equal(await page.evaluate(ready), false);
    assert.equal(await page.$('.kd-box'), null, 'the game\'s box');

    fs.writeFileSync(file, kept);
    cut = false;
    await page.click('.kd-load-retry');
    await waitFor(page, ready, 60000, `the ${c.page} page ready once ${c.file} is back`);
    assert.equal(await page.$eval('#kd-load', (e) => e.hidden), true, 'the bar is gone');
    await context.close();
  }
});

// Opens `url` in a browser context of its own, served from `dir` with the
// server's log; `english` makes the browser's first language English.
async function openLogged(dir, url, english = false) {
  const log = [];
  const server = await serve(dir, log);
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.on('pageerror', (error) => console.log(`page error: ${error.message}`));
  const asked = [];
  page.on('request', (request) => asked.push(new URL(request.url()).pathname));
  if (english) {
    await page.evaluateOnNewDocument(() => {
      Object.defineProperty(navigator, 'languages', {get: () => ['en-GB', 'en']});
      Object.defineProperty(navigator, 'language', {get: () => 'en-GB'});
    });
  }
  await page.goto(server.url + url);
  return {page, log, asked, close: async () => { await context.close(); await server.close(); }};
}

describe('a game address the game would refuse', () => {
  const kRefused = {cs: 'Tuto adresu hra nezná. Hra se spouští ze stránky nastavení tlačítkem „Nová hra“.',
                    en: 'The game does not know this address. The game starts from the setup page, with its button “New game”.'};
  const kLink = {cs: 'Otevřít stránku nastavení', en: 'Open the setup page'};
  const rows = [
    {query: '?abc', language: 'cs', shot: true},
    {query: '?2_AF#lang=en', language: 'en'},
    {query: '', english: true, language: 'en'},
    {query: '?6_AFA#lang=cs', english: true, language: 'cs'},
  ];
  for (const row of rows) {
    it(`game.html${row.query} is turned away in ${row.language} before anything large, and its link opens the setup page`, async () => {
      const {page, log, close} = await openLogged(process.env.KD_SITE, 'game.html' + row.query, row.english);
      try {
        await waitFor(page, () => document.querySelector('.kd-load-refused'), 30000, 'the refusal');
        await page.waitForNetworkIdle({idleTime: 500, timeout: 30000});
        const shown = await page.evaluate(() => {
          const visible = (e) => !!e && e.getClientRects().length > 0 && getComputedStyle(e).visibility != 'hidden';
          return {
            message: document.querySelector('.kd-load-message').textContent,
            link: document.querySelector('.kd-load-link').textContent,
            linkShown: visible(document.querySelector('.kd-load-link')),
            bar: visible(document.querySelector('.kd-load-bar')), retry: visible(document.querySelector('.kd-load-retry')),
            box: !!document.querySelector('.kd-box'), lang: document.documentElement.lang,
          };
        });
        assert.deepEqual(shown, {message: kRefused[row.language], link: kLink[row.language], linkShown: true,
                                 bar: false, retry: false, box: false, lang: row.language});
        if (row.shot) await page.screenshot({path: path.join(process.env.KD_SHOTS, 'loading_refused_address.png')});
        const fetched = log.reduce((sum, entry) => sum + entry.bytes, 0);
        assert.ok(fetched < 100 * 1024, `${fetched} bytes fetched: ${log.map((e) => e.path).join(', ')}`);
        assert.deepEqual(log.filter((e) => /\.(js|wasm|bmp|webp|wav|css|woff2)$/.test(e.path)).map((e) => e.path), []);
        await Promise.all([page.waitForNavigation(), page.click('.kd-load-link')]);
        assert.equal(new URL(page.url()).pathname, '/index.html');
        await waitFor(page, () => window.KelvadroSetupReady === true, 60000, 'the setup page');
      } finally {
        await close();
      }
    });
  }
});

describe('the order and choice of what the pages fetch', () => {
  // The game's language as the game chooses it: the address's, else the
  // browser's; only that language's end picture is made, and none crosses
  // the wire.
  const rows = [
    {hash: '', english: false, picture: 'vontgame.bmp'},
    {hash: '#lang=en', english: false, picture: 'vontgame_en.bmp'},
    {hash: '', english: true, picture: 'vontgame_en.bmp'},
    {hash: '#lang=cs', english: true, picture: 'vontgame.bmp'},
  ];
  for (const row of rows) {
    it(`the game page makes ${row.picture} alone (${row.english ? 'an English' : 'a Czech'} browser${row.hash ? ', ' + row.hash : ''})`, async () => {
      const {page, log, close} = await openLogged(process.env.KD_SITE, 'game.html?2_AFA' + row.hash, row.english);
      try {
        await waitFor(page, kPages.game.ready, 60000, 'the first frame');
        assert.deepEqual(log.filter((e) => e.path.startsWith('/vontgame')).map((e) => e.path), []);
        assert.equal(await page.evaluate(() => Module.kelvadroAssets.figures.from), 'made');
        assert.deepEqual(await page.evaluate(() => ['vontgame.bmp', 'vontgame_en.bmp'].filter((f) => FS.analyzePath(f).exists)),
                         [row.picture]);
        assert.deepEqual(await page.evaluate(() => KelvadroStats.boxes), []);
      } finally {
        await close();
      }
    });
  }

  it('the setup page asks for its two fonts before any other file of its own', async () => {
    const {page, asked, close} = await openLogged(process.env.KD_SITE, 'index.html');
    try {
      await waitFor(page, kPages.setup.ready, 60000, 'the setup page');
      const own = asked.filter((p) => !['/index.html', '/kelvadro.png', '/manifest.webmanifest', '/favicon.ico'].includes(p));
      assert.deepEqual(own.slice(0, 2).sort(), ['/dejavu-sans-condensed-bold.woff2', '/dejavu-sans-condensed.woff2'],
                       own.join(', '));
      assert.ok(own.includes('/setup.css'), own.join(', '));
      // (each font once: the style names none of its own)
      assert.equal(own.filter((p) => p.endsWith('.woff2')).length, 2, own.join(', '));
      // Both faces are the family the dialog names: a text measures the same
      // whatever would stand in for the family.
      const measured = await page.evaluate(() => ['normal', 'bold'].map((weight) => {
        const context = document.createElement('canvas').getContext('2d');
        return ['monospace', 'serif'].map((fallback) => {
          context.font = `${weight} 13px "Kelvadro Dialog", ${fallback}`;
          return context.measureText('Nová hra').width;
        });
      }));
      for (const [monospace, serif] of measured) assert.equal(monospace, serif, 'the dialog\'s own font');
    } finally {
      await close();
    }
  });
});

// The build's reading of the texts' rows (tools/web/make_loading.js): a row over
// several lines and literals is one text; a row it cannot put in the page
// whole stops the build naming its line.
describe('the texts put into the pages', () => {
  const {spawnSync} = require('child_process');
  const top = path.join(__dirname, '..', '..');
  const site = path.join(top, 'site');
  const make = (rows) => {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kd-loading-texts-'));
    fs.writeFileSync(path.join(dir, 'texts.h'),
                     'inline constexpr const char* kLanguageCodes[kLanguageCount] = {"cs", "en"};\n' +
                     '    {T::Other, {"x", "y", "z"}},\n' + rows);
    fs.writeFileSync(path.join(dir, 'page.html'), '<body>\n@KD_LOADING@\n</body>\n');
    fs.writeFileSync(path.join(dir, 'game.wasm'), Buffer.alloc(1234));
    const run = spawnSync('node', [path.join(top, 'tools', 'web', 'make_loading.js'), path.join(dir, 'page.html'),
                                   path.join(dir, 'out.html'), dir, path.join(dir, 'texts.h'),
                                   path.join(site, 'loading.html'), path.join(site, 'loading_progress.js'),
                                   path.join(site, 'loading.js'), 'game.wasm'],
                          {encoding: 'utf8'});
    const page = run.status == 0 ? fs.readFileSync(path.join(dir, 'out.html'), 'utf8') : '';
    fs.rmSync(dir, {recursive: true, force: true});
    return {status: run.status, error: run.stderr, page};
  };

  it('puts each Load row in whole, with the sizes', () => {
    const {status, error, page} = make('    {T::LoadA,\n     {"Soubor {file} " "nejde",\n      "File {file} " "fails"}},\n' +
                                       '    {T::LoadB, {"\\"a\\"", "b"}},\n');
    assert.equal(status, 0, error);
    const tables = {};
    new Function('out', page.slice(page.indexOf('var kdLoadLanguages'), page.indexOf('var KdLoad ')) +
                 'out.languages = kdLoadLanguages; out.texts = kdLoadTexts; out.sizes = kdLoadSizes;')(tables);
    assert.deepEqual(tables, {languages: ['cs', 'en'], sizes: {'game.wasm': 1234},
                              texts: {LoadA: ['Soubor {file} nejde', 'File {file} fails'], LoadB: ['"a"', 'b']}});
    assert.ok(!page.includes('@KD_LOADING'), 'the markers are replaced');
  });

  const kRefused = [
    {row: '{T::LoadC, {"Soubor {file}", "File"}},', says: 'the languages put in different {names}'},
    {row: '{T::LoadD, {"jen česky"}},', says: 'not one text in each of cs, en'},
    {row: '{T::LoadE, {"\\x41", "A"}},', says: 'is not a text the page can read'},
    {row: '{T::LoadF, {"a", kSomething}},', says: 'not a row of texts'},
  ];
  for (const {row, says} of kRefused) {
    it(`refuses ${row}`, () => {
      const {status, error} = make('    {T::LoadA, {"a", "b"}},\n    ' + row + '\n');
      assert.equal(status, 1);
      assert.match(error, new RegExp(`texts\\.h:4: ${/Load\w/.exec(row)[0]}: .*${says.replace(/[{}]/g, '\\$&')}`));
    });
  }
});
