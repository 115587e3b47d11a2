// The game page in headless Chromium, served from 127.0.0.1: the refused
// ParameterStrings (turned away by the page), a seeded fall drawn like the native screenshot tool draws
// it, steering, the end screen's Escape, sound through Web Audio, the
// damaged pictures and sounds of the native tests, and the boxes and end
// screen of a browser whose language is English, or of a game the setup page
// sends in a language.
//
// Environment: KD_SITE (the built site), KD_REFERENCE (the screenshot tool's
// frames of the seeded fall, see run.sh), KD_HOSTILE_SITE (the site with the
// damaged files), KD_SHOTS (where the screenshots to look at go).
'use strict';
const assert = require('node:assert/strict');
const path = require('path');
const {describe, it, before, after} = require('node:test');
const {serve, launch, waitFor, stats, runFrames, capture, openSiteAndBrowser} = require('./harness');
const {readPng, writePng, compareFrames, swapRedAndBlue} = require('./frames');

// A ParameterString the game would refuse is turned away by the page before
// the game is loaded, with the page's text and its link to the setup page
// (the game's own box with its native text is the native programs').
const kRefusedText = 'Tuto adresu hra nezná. Hra se spouští ze stránky nastavení tlačítkem „Nová hra“.';
const kRefusedTextEnglish = 'The game does not know this address. The game starts from the setup page, with its button “New game”.';
const refusal = (page) => page.evaluate(() => ({
  text: document.querySelector('.kd-load-message').textContent,
  link: document.querySelector('.kd-load-link').getAttribute('href'),
  game: typeof window.Module == 'object' && !!Module.kelvadroAsked, box: !!document.querySelector('.kd-box'),
}));
// The seeded fall of run.sh: seed 2024, 8 bottles, effects on, sound off,
// 300 frames of 1/60 s without steering.
const kSeed = 2024;
const kFallQuery = '?0_AIN';
const kFallFrames = 300;

let site, browser;
openSiteAndBrowser((s, b) => { site = s; browser = b; });

async function openGame(query, test = {}, server = site) {
  const page = await browser.newPage();
  page.on('pageerror', (error) => console.log(`page error: ${error.message}`));
  await page.evaluateOnNewDocument((t) => { window.KelvadroTest = t; }, test);
  await page.goto(server.url + 'game.html' + query);
  return page;
}

const frames = (page) => page.evaluate(() => (window.KelvadroStats ? KelvadroStats.frames : 0));

describe('refused ParameterStrings', () => {
  const rows = [
    {query: '', why: 'no query'},
    {query: '?2_AF', why: 'four characters'},
    {query: '?2_AFA%20', why: 'a trailing blank'},
    {query: '?2_AFAA', why: 'six characters'},
    {query: '?6_AFA', why: 'a resolution outside the table'},
    {query: '?2_A%C3A', why: 'a bottle count below the table (byte 0xC3)'},
    {query: '?%32_AF', why: 'an escaped digit leaves four characters'},
  ];
  for (const row of rows) {
    it(`refuses ${row.why} (${row.query || 'game.html'}) and its link goes back to the setup page`, async () => {
      const page = await openGame(row.query);
      await waitFor(page, () => document.querySelector('.kd-load-refused'), 10000, 'the refusal');
      assert.deepEqual(await refusal(page), {text: kRefusedText, link: 'index.html', game: false, box: false});
      await Promise.all([page.waitForNavigation(), page.click('.kd-load-link')]);
      assert.equal(new URL(page.url()).pathname, '/index.html');
      await page.close();
    });
  }

  it('plays a percent-encoded string', async () => {
    const page = await openGame('?%32_%41FA');
    await waitFor(page, () => window.KelvadroStats && KelvadroStats.frames > 2, 20000, 'frames');
    assert.deepEqual((await stats(page)).boxes, []);
    assert.deepEqual((await stats(page)).canvas, [800, 600]);
    await page.close();
  });
});

describe('a seeded fall against the native screenshot tool', () => {
  const reference = (name) => readPng(path.join(process.env.KD_REFERENCE, `kelvadro_800x600_${name}.png`));
  const shots = {};

  before(async () => {
    const page = await openGame(kFallQuery, {seedSeconds: kSeed, frameSeconds: 1 / 60, runFrames: kFallFrames});
    await waitFor(page, (n) => window.KelvadroStats && KelvadroStats.paints > n, 120000,
                  'the seeded frames', kFallFrames + 1);
    for (let view = 1; view <= 6; view++) {
      await page.keyboard.press(`Digit${view}`);
      shots[`view${view}`] = await capture(page);
    }
    await page.keyboard.down('Escape');
    shots.end = await capture(page);
    await page.keyboard.up('Escape');
    await page.close();
    for (const [name, frame] of Object.entries(shots))
      writePng(path.join(process.env.KD_SHOTS, `web_800x600_${name}.png`), frame);
  });

  for (const name of ['view1', 'view2', 'view3', 'view4', 'view5', 'view6', 'end']) {
    it(`draws ${name} as the native renderer does`, () => {
      const result = compareFrames(shots[name], reference(name));
      assert.ok(result.match, `${name}: ${(result.differingBlocks * 100).toFixed(2)} % of the blocks differ ` +
                `(mean difference ${result.meanDifference.toFixed(2)})`);
    });
  }

  it('tells a wrong view, wrong colours and a wrong blend apart', () => {
    const wrong = [
      ['view 1 against view 4', shots.view1, reference('view4')],
      ['view 6 with red and blue exchanged', swapRedAndBlue(shots.view6), reference('view6')],
      ['view 1 against the frame drawn without effects', shots.view1, readPng(path.join(
          process.env.KD_REFERENCE, 'no-effects', 'kelvadro_800x600_view1.png'))],
    ];
    for (const [what, a, b] of wrong)
      assert.ok(!compareFrames(a, b).match, `${what} should not match`);
  });
});

describe('the chosen resolution', () => {
  it('is the canvas\'s drawing size, and the frame fills it (1280 x 1024)', async () => {
    const page = await openGame('?5_AIN', {seedSeconds: kSeed, frameSeconds: 1 / 60, runFrames: kFallFrames});
    await waitFor(page, (n) => window.KelvadroStats && KelvadroStats.paints > n, 120000,
                  'the seeded frames', kFallFrames + 1);
    await page.keyboard.press('Digit1');
    const frame = await capture(page);
    assert.deepEqual((await stats(page)).canvas, [1280, 1024]);
    await page.close();
    writePng(path.join(process.env.KD_SHOTS, 'web_1280x1024_view1.png'), frame);
    const result = compareFrames(frame, readPng(path.join(process.env.KD_REFERENCE, 'kelvadro_1280x1024_view1.png')));
    assert.ok(result.match, `${(result.differingBlocks * 100).toFixed(2)} % of the blocks differ`);
  });
});

describe('the arrow keys', () => {
  // Two bottles fall for 120 frames with one arrow held from the first, as the
  // screenshot tool's --hold plays it; seen from view 4 (straight down).
  const kKeys = [['ArrowLeft', 37], ['ArrowUp', 38], ['ArrowRight', 39], ['ArrowDown', 40]];
  const reference = (code) => readPng(path.join(process.env.KD_REFERENCE, `hold-${code}`,
                                                'kelvadro_800x600_view4.png'));

  async function fallHolding(key) {
    const page = await openGame('?0_ACN', {seedSeconds: kSeed, frameSeconds: 1 / 60, runFrames: 0});
    await waitFor(page, () => window.KelvadroStats && KelvadroStats.frames > 1, 20000, 'frames');
    await page.keyboard.press('Digit4');
    await page.keyboard.down(key);
    await runFrames(page, 120);
    const frame = await capture(page);
    await page.close();
    return frame;
  }

  for (const [key, code] of kKeys) {
    it(`${key} steers the bottle as the native game does`, async () => {
      const frame = await fallHolding(key);
      const steered = compareFrames(frame, reference(code));
      assert.ok(steered.match, `${key}: ${(steered.differingBlocks * 100).toFixed(2)} % of the blocks differ`);
      assert.ok(!compareFrames(frame, reference(0)).match, `${key} held looks like no key held`);
    });
  }
});

describe('a game controller', () => {
  // A scripted controller in place of the browser's: navigator.getGamepads()
  // gives window.testPads, which the test changes as a player's hands would.
  async function openWithController(query, test) {
    const page = await browser.newPage();
    page.on('pageerror', (error) => console.log(`page error: ${error.message}`));
    await page.evaluateOnNewDocument((t) => {
      window.KelvadroTest = t;
      window.testPads = [null, null, null, null];
      Object.defineProperty(navigator, 'getGamepads', {value: () => window.testPads, configurable: true});
    }, test);
    await page.goto(site.url + 'game.html' + query);
    await waitFor(page, () => window.KelvadroStats && KelvadroStats.frames > 1, 20000, 'frames');
    // Plugged in while the game runs.
    await page.evaluate(() => {
      const buttons = Array.from({length: 17}, () => ({pressed: false, value: 0}));
      window.testPads[0] = {id: 'test pad', index: 0, connected: true, mapping: 'standard', buttons,
                            axes: [0, 0, 0, 0]};
    });
    return page;
  }
  const setButton = (page, button, down) => page.evaluate((b, d) => {
    testPads[0].buttons[b] = {pressed: d, value: d ? 1 : 0};
  }, button, down);
  const kEast = 1, kRightShoulder = 5, kStart = 9, kPadRight = 15;
  // A few frames of the loop, so a change of the controller is read.
  const frameTurns = async (page, n) => {
    const start = await page.evaluate(() => KelvadroStats.frames);
    await waitFor(page, (m) => KelvadroStats.frames >= m, 10000, 'frames', start + n);
  };
  const reference = (code) => readPng(path.join(process.env.KD_REFERENCE, `hold-${code}`,
                                                'kelvadro_800x600_view4.png'));

  // The right shoulder steps the view from 1 to 4; then the stick (or the
  // d-pad) is held for 120 frames: the native game's frame of that arrow.
  for (const [how, code, hold] of [['the stick to the left', 37, (page) => page.evaluate(() => {
                                     testPads[0].axes[0] = -1;
                                   })],
                                   ['the d-pad to the right', 39, (page) => setButton(page, kPadRight, true)]]) {
    it(`${how} steers as the arrow key does, after the shoulder chose the view`, async () => {
      const page = await openWithController('?0_ACN', {seedSeconds: kSeed, frameSeconds: 1 / 60, runFrames: 0});
      for (let i = 0; i < 3; i++) {
        await setButton(page, kRightShoulder, true);
        await frameTurns(page, 2);
        await setButton(page, kRightShoulder, false);
        await frameTurns(page, 2);
      }
      await hold(page);
      await frameTurns(page, 2);
      await runFrames(page, 120);
      const frame = await capture(page);
      await page.close();
      const steered = compareFrames(frame, reference(code));
      assert.ok(steered.match, `${how}: ${(steered.differingBlocks * 100).toFixed(2)} % of the blocks differ`);
    });
  }

  it('B held past 1.6 s ends the fall and closes the game, back to the setup page', async () => {
    const page = await openWithController('?2_AFN', {});
    const start = Date.now();
    await setButton(page, kEast, true);
    await page.waitForNavigation({timeout: 10000});
    const held = Date.now() - start;
    assert.equal(new URL(page.url()).pathname, '/index.html');
    assert.ok(held >= 1600, `closed after ${held} ms`);
    await page.close();
  });

  it('a tap of B ends the fall; Start then closes the end screen', async () => {
    const page = await openWithController('?2_AFN', {stayAfterEnd: true});
    await setButton(page, kEast, true);
    await frameTurns(page, 2);
    await setButton(page, kEast, false);
    await new Promise((resolve) => setTimeout(resolve, 2500));
    assert.equal((await stats(page)).exitCode, undefined, 'the end screen closed without a closing key');
    await setButton(page, kStart, true);
    await waitFor(page, () => KelvadroStats.exitCode !== undefined, 10000, 'the end of the game');
    assert.equal((await stats(page)).exitCode, 0);
    await page.close();
  });
});

describe('the end screen', () => {
  it('closes when Escape is held past 1.6 s and the page goes back to the setup page', async () => {
    const page = await openGame('?2_AFN');
    await waitFor(page, () => window.KelvadroStats && KelvadroStats.frames > 5, 20000, 'frames');
    const start = Date.now();
    await page.keyboard.down('Escape');
    await page.waitForNavigation({timeout: 10000});
    const held = Date.now() - start;
    assert.equal(new URL(page.url()).pathname, '/index.html');
    assert.ok(held >= 1600, `closed after ${held} ms`);
    await page.close();
  });

  it('stays up after a short Escape until a closing key is held', async () => {
    const page = await openGame('?2_AFN', {stayAfterEnd: true});
    await waitFor(page, () => window.KelvadroStats && KelvadroStats.frames > 5, 20000, 'frames');
    await page.keyboard.press('Escape');
    await new Promise((resolve) => setTimeout(resolve, 2500));
    assert.equal((await stats(page)).exitCode, undefined);
    await page.screenshot({path: path.join(process.env.KD_SHOTS, 'web_end_screen_page.png')});
    await page.keyboard.down('Space');
    await waitFor(page, () => KelvadroStats.exitCode !== undefined, 10000, 'the end of the game');
    assert.equal((await stats(page)).exitCode, 0);
    await page.close();
  });
});

// The line over the end picture and the click that leaves, on the fake clock
// (0.05 s a frame, standing still between the test's steps): a click before
// the end screen's 1.6 s does nothing; after them the line says how to go on,
// in the game's language, and a click leaves as Enter does.
describe('the end screen in the browser', () => {
  const rows = [
    {hash: '', line: 'Pokračujte klávesou Enter, klepnutím nebo kliknutím.'},
    {hash: '#lang=en', line: 'Press Enter, tap or click to go on.'},
  ];
  const lineText = (page) => page.evaluate(() => {
    const line = document.querySelector('.kd-end-line');
    return line ? line.textContent : null;
  });
  const clickCanvas = async (page) => {
    const box = await (await page.$('canvas')).boundingBox();
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
  };
  for (const row of rows) {
    it(`shows "${row.line}" after 1.6 s and leaves on a click, not before`, async () => {
      const page = await openGame('?2_AFN' + row.hash, {frameSeconds: 0.05, runFrames: 20, stayAfterEnd: true});
      await waitFor(page, () => window.KelvadroStats && KelvadroStats.paints > 20, 30000, 'the first frames');
      await page.keyboard.press('Escape');
      await runFrames(page, 20);  // 1 s of the end screen
      await clickCanvas(page);
      await runFrames(page, 8);   // 1.4 s, the click's Enter long let go
      assert.equal(await lineText(page), null, 'the line before 1.6 s');
      assert.equal((await stats(page)).exitCode, undefined, 'a click before 1.6 s left the end screen');
      await runFrames(page, 6);   // 1.7 s
      await waitFor(page, () => document.querySelector('.kd-end-line'), 10000, 'the line');
      assert.equal(await lineText(page), row.line);
      const line = await page.evaluate(() => {
        const r = document.querySelector('.kd-end-line').getBoundingClientRect();
        const c = document.querySelector('canvas').getBoundingClientRect();
        return {inside: r.left >= c.left && r.right <= c.right && r.top >= c.top && r.bottom <= c.bottom,
                below: r.top >= c.top + c.height * 0.715};
      });
      assert.ok(line.inside && line.below, `the line lies over the picture's black below the end picture: ${JSON.stringify(line)}`);
      if (!row.hash) await page.screenshot({path: path.join(process.env.KD_SHOTS, 'web_end_screen_line.png')});
      await clickCanvas(page);
      await waitFor(page, () => KelvadroStats.exitCode !== undefined, 10000, 'the end of the game');
      assert.equal((await stats(page)).exitCode, 0);
      assert.ok((await stats(page)).keys.includes('+Enter'), 'the click came to the game as Enter');
      await page.close();
    });
  }
});

describe('sound', () => {
  it('reaches Web Audio once the player has pressed a key, and not before', async () => {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(() => {
      window.KelvadroTest = {};
      window.audioStarts = [];
      const start = AudioBufferSourceNode.prototype.start;
      AudioBufferSourceNode.prototype.start = function(...args) {
        window.audioStarts.push({duration: this.buffer ? this.buffer.duration : 0, at: performance.now()});
        return start.apply(this, args);
      };
    });
    await page.goto(site.url + 'game.html?2_AhA');
    await waitFor(page, () => window.KelvadroStats && KelvadroStats.sounds.length > 0, 60000,
                  'a sound request before any key');
    assert.deepEqual(await page.evaluate(() => window.audioStarts), []);
    assert.equal((await stats(page)).sounds[0].played, 'none');
    await page.keyboard.press('Digit1');
    await waitFor(page, () => window.audioStarts.length > 0, 60000, 'a sound in Web Audio');
    const played = (await stats(page)).sounds.filter((s) => s.played != 'none');
    assert.ok(played.length > 0);
    const names = ['tuk01.wav', 'tuk02.wav', 'tuk03.wav', 'tukm01.wav', 'tukm02.wav', 'tukm03.wav', 'zblunk.wav'];
    for (const sound of played) {
      assert.ok(names.includes(sound.file), sound.file);
      assert.equal(sound.played, 'file', `${sound.file} decoded and played`);
    }
    assert.ok((await page.evaluate(() => window.audioStarts[0].duration)) > 0.05);
    await page.close();
  });
});

// The damaged files of the native tests: a file whose bytes the page can
// tell are not the file (loading_checks.js) is named by the page's loading
// bar, and the game does not start; the rest reach the game, which reports a
// picture in its box or plays the default sound, and plays on.
describe('damaged pictures and sounds', () => {
  const fs = require('fs');
  const checks = require('../../site/loading_checks.js');
  const sites = (process.env.KD_HOSTILE_SITES || '').split(':').filter(Boolean);
  const kPictureTexts = ['Soubor nelze otevřít!', 'Nelze přečíst hlavičku souboru!',
                         'Soubor není platný BMP formát!', 'Nelze přečíst informace BMP!', 'Nedostatek paměti!'];
  // (what the Czech page at ?2_AhA fetches of them: no English end picture)
  const kFetched = ['air.bmp', 'flaska.bmp', 'lahev2.bmp', 'oblaka.bmp', 'vontgame.bmp', 'font.bmp',
                    'tuk01.wav', 'tuk02.wav', 'tuk03.wav', 'tukm01.wav', 'tukm02.wav', 'tukm03.wav', 'zblunk.wav'];

  for (const dir of sites) {
    const refused = kFetched.filter((name) => !checks.fits(name, fs.readFileSync(path.join(dir, name))));
    it(`are named, reported or stood in for (${path.basename(dir)}: ${refused.length} named)`, async () => {
      const hostile = await serve(dir);
      const page = await openGame('?2_AhA', {}, hostile);
      if (refused.length) {
        await waitFor(page, () => document.querySelector('.kd-load-failed'), 60000, 'the page\'s message');
        const message = await page.$eval('.kd-load-message', (e) => e.textContent);
        const named = /^Soubor (\S+) se nepodařilo načíst\. Jeho obsah není ten/.exec(message);
        assert.ok(named && refused.includes(named[1]), `${message} (refused: ${refused.join(', ')})`);
        assert.equal(await page.$('.kd-box'), null, 'the game\'s box');
        assert.equal(await frames(page), 0);
        await page.screenshot({path: path.join(process.env.KD_SHOTS, `web_${path.basename(dir)}.png`)});
        await page.close();
        await hostile.close();
        return;
      }
      const deadline = Date.now() + 60000;
      // Each unreadable picture shows its box; OK lets the game go on.
      while (Date.now() < deadline && (await frames(page)) < 30) {
        if (await page.$('.kd-box-ok')) { await page.click('.kd-box-ok'); continue; }
        await new Promise((resolve) => setTimeout(resolve, 100));
      }
      assert.ok((await frames(page)) >= 30, 'the game draws frames');
      await page.keyboard.press('Digit6');
      await waitFor(page, () => KelvadroStats.sounds.some((s) => s.played != 'none'), 60000, 'a sound');
      await page.screenshot({path: path.join(process.env.KD_SHOTS, `web_${path.basename(dir)}.png`)});
      const s = await stats(page);
      for (const box of s.boxes) assert.ok(kPictureTexts.includes(box.text), box.text);
      await page.close();
      await hostile.close();
    });
  }
});

// A browser whose first language is English: the boxes are English and the
// end screen is the English picture; the Czech end screen beside it for a
// person to compare (KD_SHOTS).
describe('the game\'s language', () => {
  let english;
  before(async () => { english = await launch(['--accept-lang=en-GB,en']); });
  after(async () => { await english.close(); });

  async function endScreen(which, query) {
    const page = await which.newPage();
    await page.evaluateOnNewDocument(() => { window.KelvadroTest = {stayAfterEnd: true}; });
    await page.goto(site.url + 'game.html' + query);
    await waitFor(page, () => window.KelvadroStats && KelvadroStats.frames > 5, 20000, 'frames');
    await page.keyboard.press('Escape');
    // The frame after the one that took the key is the end screen.
    await waitFor(page, () => KelvadroStats.keys.includes('+Escape'), 10000, 'the Escape key');
    const taken = await page.evaluate(() => KelvadroStats.frames);
    await waitFor(page, (n) => KelvadroStats.frames >= n, 20000, 'the end screen', taken + 2);
    const frame = await capture(page);
    await page.close();
    return frame;
  }

  // The language the setup page hands on in the address (#lang=) comes
  // before the browser's, as KELVADRO_LANGUAGE comes before the locale.
  const refusals = [
    {what: 'an English browser', english: true, hash: '', lang: 'en', text: kRefusedTextEnglish},
    {what: 'an English browser sent in Czech', english: true, hash: '#lang=cs', lang: 'cs', text: kRefusedText},
    {what: 'a Czech browser sent in English', english: false, hash: '#lang=en', lang: 'en', text: kRefusedTextEnglish},
  ];
  for (const row of refusals) {
    it(`refuses a ParameterString in the language of ${row.what}`, async () => {
      const page = await (row.english ? english : browser).newPage();
      await page.goto(site.url + 'game.html?2_AF' + row.hash);
      await waitFor(page, () => document.querySelector('.kd-load-refused'), 10000, 'the refusal');
      assert.deepEqual(await refusal(page), {text: row.text, link: 'index.html', game: false, box: false});
      assert.equal(await page.evaluate(() => document.documentElement.lang), row.lang);
      await page.close();
    });
  }

  it('ends on the English end screen, not the Czech one', async () => {
    const en = await endScreen(english, '?2_AFN');
    const cs = await endScreen(browser, '?2_AFN');
    writePng(path.join(process.env.KD_SHOTS, 'web_800x600_end_en.png'), en);
    writePng(path.join(process.env.KD_SHOTS, 'web_800x600_end_cs.png'), cs);
    // The title's rows across the middle of the picture differ.
    let differing = 0;
    for (let y = 240; y < 300; y++) {
      for (let x = 150; x < 650; x++) {
        const at = (y * en.width + x) * 4;
        if (en.rgba[at] !== cs.rgba[at] || en.rgba[at + 1] !== cs.rgba[at + 1]) differing++;
      }
    }
    assert.ok(differing > 1000, `only ${differing} pixels of the title differ`);
  });
});

// The tests above play the test site's game, which links the tests' probe;
// the site's own game links the probe that watches nothing. Played once
// here as a visitor would: it must carry no hook, ignore KelvadroTest, refuse
// a bad string and draw a fall.
describe("the site's own game page", () => {
  let production;
  before(async () => { production = await serve(process.env.KD_PRODUCTION_SITE); });
  after(async () => { await production.close(); });

  it('holds none of the tests\' hooks in its program', () => {
    const fs = require('fs');
    const program = (root) => fs.readFileSync(path.join(root, 'game.js'), 'utf8');
    for (const hook of ['KelvadroTest', 'KelvadroStats']) {
      assert.ok(!program(process.env.KD_PRODUCTION_SITE).includes(hook), `the site's game.js names ${hook}`);
      assert.ok(program(process.env.KD_SITE).includes(hook), `the test site's game.js lacks ${hook}`);
    }
  });

  it('refuses a bad string and goes back, whatever KelvadroTest asks', async () => {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(() => { window.KelvadroTest = {stayAfterEnd: true}; });
    await page.goto(production.url + 'game.html?2_AF');
    await waitFor(page, () => document.querySelector('.kd-load-refused'), 10000, 'the refusal');
    assert.deepEqual(await refusal(page), {text: kRefusedText, link: 'index.html', game: false, box: false});
    assert.equal(await page.evaluate(() => typeof window.KelvadroStats), 'undefined');
    await Promise.all([page.waitForNavigation(), page.click('.kd-load-link')]);
    assert.equal(new URL(page.url()).pathname, '/index.html');
    await page.close();
  });

  it('draws a fall', async () => {
    const {PNG} = require('pngjs');
    const page = await browser.newPage();
    await page.goto(production.url + 'game.html?2_AFA');
    let lit = 0;
    for (let tries = 0; tries < 40 && lit < 0.5; tries++) {
      await new Promise((done) => setTimeout(done, 250));
      const shot = PNG.sync.read(await page.screenshot({type: 'png'}));
      let count = 0;
      for (let i = 0; i < shot.data.length; i += 4) count += shot.data[i] + shot.data[i + 1] + shot.data[i + 2] > 60;
      lit = count / (shot.width * shot.height);
    }
    assert.ok(lit >= 0.5, `only ${(lit * 100).toFixed(1)} % of the page is lit: no fall drawn`);
    await page.close();
  });
});
