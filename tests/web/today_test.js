// Today's fall and racing a ghost in headless Chromium, with the page's
// clock set (Date.now, so the game's wall clock and the setup page's):
// #today sets up the day's world as the native build sets it up for the
// same date (kd_today_world: the digests of the world after each step of
// the fall, from the date alone), and its end screen says the day's best
// kept in IndexedDB; a race from a link plays with the ghost beside the
// player's bottle, touching nothing, and its end screen says the ghost's
// tanks and races it again; a fall of another version's rules cannot be
// raced and the page says so; the setup page lists a day's fall by its
// day, its Race and Today buttons open the game page's addresses, its line
// of today's fall follows the clock, and a pasted link or a dropped file is
// raced by the button beside Watch.
//
// Environment: KD_SITE (the test site), KD_LAYOUT (the layout table as
// JSON), KD_SHOTS (screenshots to look at), KD_REFERENCE (the native
// screenshot tool's frames), KD_FALL_CHECK (the native kd_fall_check),
// KD_TODAY_WORLD (the native kd_today_world).
'use strict';
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const {execFileSync} = require('child_process');
const {describe, it, before} = require('node:test');
const {waitFor, stats, capture, runFrames, openSiteAndBrowser} = require('./harness');
const {readPng, writePng, compareFrames} = require('./frames');
const {base64url, keptFalls, putFalls, fillOnce, fallPages} = require('./falls_pages');

const layouts = JSON.parse(fs.readFileSync(process.env.KD_LAYOUT, 'utf8'));

let site, browser;
openSiteAndBrowser((s, b) => { site = s; browser = b; });
const {newPage, playFall, openGame} = fallPages(() => site);

const shot = (page, name) => page.screenshot({path: path.join(process.env.KD_SHOTS, name)});

// The day's world natively: {day, date, seed, opponents, bottles, tanks,
// setup}, and with a fall its header as read and the digest after each of
// its steps.
const native = (date, link) =>
  JSON.parse(execFileSync(process.env.KD_TODAY_WORLD, link ? [date, link] : [date], {encoding: 'utf8'}));

const kDay = '2027-01-05';
const kNoon = Date.UTC(2027, 0, 5, 13, 45);
const dayNumber = (ms) => Math.floor(ms / 86400000);

// A made-up kept fall (its file is not read where it is only listed).
const madeUp = (name, header) => ({name, file: [75, 68, 70, 1],
                                   header: {date: 1000, bottles: 5, tanks: 30, tanksCollected: 0, escaped: true,
                                            steps: 1, ...header}});

const endButtons = async (page) => {
  await waitFor(page, () => document.querySelectorAll('.kd-end-button').length == 3, 20000, 'the end screen\'s buttons');
  return page.$$eval('.kd-end-button', (b) => b.map((e) => e.textContent));
};
const scores = (page) => page.$$eval('.kd-end-score', (s) => s.map((e) => e.textContent));

describe('today\'s fall in the browser', () => {
  // Dates and the moment of the page's clock on them: a winter afternoon,
  // a leap day just after midnight, a day past 2^31 seconds just before
  // midnight, and the first day of the count.
  const days = [
    {date: kDay, at: kNoon},
    {date: '2028-02-29', at: Date.UTC(2028, 1, 29, 0, 0, 30)},
    {date: '2038-01-20', at: Date.UTC(2038, 0, 20, 23, 58)},
    {date: '1970-01-01', at: Date.UTC(1970, 0, 1, 12)},
  ];
  const setups = new Set();
  for (const day of days) {
    it(`#today on ${day.date} sets up that day's world, as the native build does for the date`, async () => {
      const context = await browser.createBrowserContext();
      const page = await playFall(context, {seed: null, clockMs: day.at, hash: '#today', hold: 'ArrowRight',
                                            frames: 40});
      const kept = Object.values(await keptFalls(page))[0];
      const link = site.url + 'game.html#fall=' + base64url(kept.file);
      const world = native(day.date, link);
      setups.add(world.setup);
      // The fall kept is that day's, in that day's world (its seed, its
      // opponents in place of the ParameterString's four).
      assert.equal(world.day, dayNumber(day.at));
      assert.deepEqual([kept.header.today, kept.header.day, kept.header.bottles], [true, world.day, world.bottles]);
      assert.deepEqual([world.fall.seed, world.fall.bottles, world.fall.tanks, world.fall.today, world.fall.day],
                       [world.seed, world.bottles, world.tanks, true, world.day]);
      assert.equal(world.bottles, world.opponents + 1);
      // The page's world after each step is the native world of the date
      // after the same steps, from the first to the last.
      const st = await stats(page);
      assert.equal(st.world.steps, world.steps.length, 'the steps on the tape are the fall\'s');
      assert.equal(st.firstWorld.digest, world.steps[st.firstWorld.steps - 1], 'the world after its first step');
      st.worlds.forEach((digest, i) => { if (digest) assert.equal(digest, world.steps[i], `the world after step ${i + 1}`); });
      assert.equal(st.world.digest, world.steps[world.steps.length - 1], 'the world at the end');
      assert.match(execFileSync(process.env.KD_FALL_CHECK, [link], {encoding: 'utf8'}), /: as recorded$/m);
      await context.close();
    });
  }
  it('has a world of its own each of those days', () => {
    assert.equal(setups.size, days.length);
  });

  it('ends with the day\'s best kept, this fall included, and races the fall just played', async () => {
    const context = await browser.createBrowserContext();
    await context.overridePermissions(site.url, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    const today = dayNumber(kNoon);
    const earlier = [madeUp('a.kdfall', {today: true, day: today, tanksCollected: 7}),
                     madeUp('b.kdfall', {today: true, day: today - 1, tanksCollected: 9}),
                     madeUp('c.kdfall', {tanksCollected: 12})];
    const page = await playFall(context, {seed: null, clockMs: kNoon, hash: '#today', frames: 30, before: fillOnce,
                                          beforeArgs: [earlier]});
    assert.deepEqual(await endButtons(page), ['Sdílet tento pád', 'Přehrát znovu', 'Závodit znovu']);
    await waitFor(page, () => document.querySelector('.kd-end-best'), 10000, 'the day\'s best');
    assert.deepEqual(await scores(page), ['Dnešní nejlepší: 7']);
    const kept = await keptFalls(page);
    const name = (await stats(page)).fallKept;
    assert.deepEqual(Object.keys(kept).sort(), ['a.kdfall', 'b.kdfall', 'c.kdfall', name].sort(),
                     'the day\'s best and another day\'s stay, and the fall just kept');
    // Its link names its day.
    await page.click('.kd-end-share');
    await waitFor(page, () => KelvadroStats.shared, 10000, 'the link shared');
    const fragment = `day=${kDay}&fall=` + base64url(kept[name].file);
    assert.equal((await stats(page)).shared.link, site.url + 'game.html#' + fragment);
    // "Race again" races it, its day kept in the address.
    await Promise.all([page.waitForNavigation(), page.click('.kd-end-race')]);
    assert.equal(new URL(page.url()).hash, '#race&' + fragment);
    await waitFor(page, () => window.KelvadroStats && KelvadroStats.frames > 30, 30000, 'the race');
    assert.deepEqual((await stats(page)).boxes, []);
    await page.keyboard.press('Escape');
    // A race of a day's fall is that day's fall too: both scores.
    await endButtons(page);
    await waitFor(page, () => document.querySelectorAll('.kd-end-score').length == 2, 10000, 'both scores');
    const ghost = kept[name].header.tanksCollected;
    assert.deepEqual(await scores(page), [`Duch: ${ghost}`, 'Dnešní nejlepší: 7']);
    const known = new Set(Object.keys(kept));
    const [race] = Object.entries(await keptFalls(page)).filter(([n]) => !known.has(n)).map(([, f]) => f);
    assert.deepEqual([race.header.today, race.header.day], [true, today], 'the race kept as the day\'s fall');
    await shot(page, 'web_today_end_both_scores.png');
    await context.close();
  });

  it('says the day\'s best is this fall\'s where the store refuses it', async () => {
    const context = await browser.createBrowserContext();
    const page = await playFall(context, {seed: null, clockMs: kNoon, hash: '#today', frames: 20, before: () => {
      IDBFactory.prototype.open = function() { throw new Error('refused'); };
    }});
    await endButtons(page);
    await waitFor(page, () => document.querySelector('.kd-end-best'), 10000, 'the day\'s best');
    assert.equal((await stats(page)).fallKept, false);
    assert.deepEqual(await scores(page), ['Dnešní nejlepší: 0']);
    await context.close();
  });
});

describe('racing a kept fall\'s ghost', () => {
  const kSeed = 3100;
  let context, kept;
  before(async () => {
    context = await browser.createBrowserContext();
    const page = await playFall(context, {seed: kSeed, hold: 'ArrowLeft', frames: 90});
    kept = Object.values(await keptFalls(page))[0];
    await page.close();
  });

  // A page held after 60 frames of 1/60 s: the race of the kept fall, or
  // a plain fall in the same world (the kept fall's seed, as its clock).
  async function held(page) {
    await waitFor(page, () => window.KelvadroStats && KelvadroStats.paints > 64, 30000, 'the held frames');
    return {frame: await capture(page), worlds: (await stats(page)).worlds.slice(0, 60)};
  }

  it('plays with the ghost beside the player\'s bottle, which it does not touch', async () => {
    const race = await held(await openGame(context, '#race&fall=' + base64url(kept.file),
                                           {query: '?2_AFN', runFrames: 60}));
    const plainPage = await newPage(context, {seedSeconds: kSeed, frameSeconds: 1 / 60, runFrames: 60, stayAfterEnd: true});
    await plainPage.goto(site.url + 'game.html?2_AFN');
    const plain = await held(plainPage);
    // The same world step by step: the ghost touches nothing.
    assert.equal(race.worlds.length, 60);
    assert.deepEqual(race.worlds, plain.worlds);
    // The frames differ only where the ghost is drawn: a bottle's worth of
    // pixels, left of the middle, where the kept bottle steered.
    let differ = 0, left = 0;
    const {width, height, rgba} = race.frame;
    for (let i = 0; i < width * height; i++) {
      const d = Math.max(...[0, 1, 2].map((c) => Math.abs(rgba[4 * i + c] - plain.frame.rgba[4 * i + c])));
      if (d > 24) { differ++; if (i % width < width / 2) left++; }
    }
    assert.ok(differ > 150, `${differ} pixels show the ghost`);
    assert.ok(left > differ * 0.8, `${left} of ${differ} pixels left of the middle`);
    await plainPage.close();
  });

  // Two bottles: a fall holding the left arrow for 120 frames from the first,
  // then its race with nothing held, as the screenshot tool's --ghost plays
  // them; seen from view 4 (straight down), and the end screen. (The fall
  // goes on a little longer here: a ghost whose fall was ended by Escape
  // leaves at its end.)
  it('draws the ghost and its tanks as the native game draws them', async () => {
    const reference = (dir, name) => readPng(path.join(process.env.KD_REFERENCE, dir, `kelvadro_${name}.png`));
    const recording = await newPage(context, {seedSeconds: 2024, frameSeconds: 1 / 60, runFrames: 0, stayAfterEnd: true});
    await recording.goto(site.url + 'game.html?0_ACN');
    await waitFor(recording, () => window.KelvadroStats && KelvadroStats.frames > 1, 20000, 'frames');
    await recording.keyboard.down('ArrowLeft');
    await runFrames(recording, 150);
    await recording.keyboard.up('ArrowLeft');
    await recording.keyboard.press('Escape');
    await waitFor(recording, () => KelvadroStats.fallKept, 20000, 'the fall kept');
    const name = (await stats(recording)).fallKept;
    const file = (await keptFalls(recording))[name].file;
    await recording.close();
    const page = await openGame(context, '#race&fall=' + base64url(file), {query: '?0_ACN', runFrames: 0});
    await waitFor(page, () => window.KelvadroStats && KelvadroStats.frames > 1, 20000, 'frames');
    await page.keyboard.press('Digit4');
    await runFrames(page, 120);
    const frame = await capture(page);
    writePng(path.join(process.env.KD_SHOTS, 'web_race_800x600_view4.png'), frame);
    const raced = compareFrames(frame, reference('race-37', 'race_800x600_view4'));
    assert.ok(raced.match, `the race: ${(raced.differingBlocks * 100).toFixed(2)} % of the blocks differ`);
    assert.ok(!compareFrames(frame, reference('hold-0', '800x600_view4')).match, 'the race looks like no ghost');
    await page.keyboard.press('Escape');
    await waitFor(page, () => KelvadroStats.fallKept, 20000, 'the end screen (the fall kept)');
    const end = compareFrames(await capture(page), reference('race-37', 'race_800x600_end'));
    assert.ok(end.match, `the end screen: ${(end.differingBlocks * 100).toFixed(2)} % of the blocks differ`);
    await page.close();
  });

  it('ends with Race again and Share, and the ghost\'s tanks beside the score', async () => {
    const hash = '#race&fall=' + base64url(kept.file) + '&lang=cs';
    const page = await openGame(context, hash, {query: '?2_AFN'});
    await waitFor(page, () => window.KelvadroStats && KelvadroStats.frames > 30, 30000, 'the race');
    await shot(page, 'web_race_ghost.png');
    await page.keyboard.press('Escape');
    assert.deepEqual(await endButtons(page), ['Sdílet tento pád', 'Přehrát znovu', 'Závodit znovu']);
    await waitFor(page, () => document.querySelector('.kd-end-ghost'), 10000, 'the ghost\'s tanks');
    assert.deepEqual(await scores(page), [`Duch: ${kept.header.tanksCollected}`]);
    await shot(page, 'web_race_end.png');
    // "Race again": the same ghost again, from the start.
    await Promise.all([page.waitForNavigation(), page.click('.kd-end-race')]);
    assert.equal(new URL(page.url()).hash, hash);
    await waitFor(page, () => window.KelvadroStats && KelvadroStats.frames > 2, 30000, 'the race again');
    assert.equal((await stats(page)).fallKept, undefined, 'a new fall');
    await page.close();
  });

  // The kept fall with another result recorded (the tanks collected, the
  // body's byte 11, falls/fall_record.h): its ghost's tanks are the fall's.
  const withTanks = (tanks) => {
    const file = Buffer.from(kept.file);
    const body = zlib.inflateRawSync(file.subarray(4));
    body[11] = tanks;
    return Buffer.concat([file.subarray(0, 4), zlib.deflateRawSync(body)]);
  };

  it('in English: the end screen\'s texts, the ghost\'s tanks the raced fall\'s', async () => {
    const page = await openGame(context, '#race&fall=' + base64url(withTanks(13)) + '&lang=en', {query: '?2_AFN'});
    await waitFor(page, () => window.KelvadroStats && KelvadroStats.frames > 10, 30000, 'the race');
    await page.keyboard.press('Escape');
    assert.deepEqual(await endButtons(page), ['Share this fall', 'Watch again', 'Race again']);
    await waitFor(page, () => document.querySelector('.kd-end-ghost'), 10000, 'the ghost\'s tanks');
    assert.deepEqual(await scores(page), ['Ghost: 13']);
    await page.close();
  });

  // A fall of another version's rules is another world: it may be watched
  // (and ends otherwise) but not raced. The body's first four bytes are the
  // rules' fingerprint (falls/fall_record.h).
  const otherRules = () => {
    const file = Buffer.from(kept.file);
    const body = zlib.inflateRawSync(file.subarray(4));
    body[0] ^= 0x5a;
    return Buffer.concat([file.subarray(0, 4), zlib.deflateRawSync(body)]);
  };
  const refusals = [
    {what: 'another version\'s rules', fall: otherRules, lang: 'cs',
     text: 'S tímto pádem nelze závodit: byl zahrán podle pravidel jiné verze hry, v jiném světě.',
     link: 'Otevřít stránku nastavení'},
    {what: 'another version\'s rules, in English', fall: otherRules, lang: 'en',
     text: 'This fall cannot be raced: it was played by another version\'s rules, in another world.',
     link: 'Open the setup page'},
    {what: 'a damaged link', fall: () => null, lang: 'cs', text: 'Pád z odkazu nelze přehrát: záznam je poškozený.',
     link: 'Otevřít stránku nastavení'},
  ];
  for (const row of refusals) {
    it(`is refused on the page with the way to the setup page: ${row.what}`, async () => {
      const fall = row.fall();
      const page = await openGame(context, `#race&fall=${fall ? base64url(fall) : '@@@@'}&lang=${row.lang}`);
      await waitFor(page, () => document.querySelector('.kd-load-refused'), 30000, 'the refusal');
      const said = await page.evaluate(() => ({
        text: document.querySelector('.kd-load-message').textContent,
        link: document.querySelector('.kd-load-link').getAttribute('href'),
        linkText: document.querySelector('.kd-load-link').textContent,
      }));
      assert.deepEqual(said, {text: row.text, link: 'index.html', linkText: row.link});
      assert.equal(await page.evaluate(() => (window.KelvadroStats ? KelvadroStats.frames : 0)), 0);
      if (row === refusals[0]) await shot(page, 'web_race_refused.png');
      await page.close();
    });
  }
});

describe('a day\'s fall on the setup page and its links', () => {
  const layout = layouts.cs;
  let dayFall, plainFall;  // falls played for real: {header, file}
  before(async () => {
    const context = await browser.createBrowserContext();
    const page = await playFall(context, {seed: null, clockMs: kNoon, hash: '#today', frames: 30});
    dayFall = Object.values(await keptFalls(page))[0];
    await context.close();
    const other = await browser.createBrowserContext();
    const plain = await playFall(other, {seed: 7100, frames: 30});
    plainFall = Object.values(await keptFalls(plain))[0];
    await other.close();
  });

  async function setupWith(context, falls, clockMs = kNoon) {
    const page = await newPage(context, null, clockMs);
    await page.goto(site.url + '404-to-open-the-origin');
    await putFalls(page, falls);
    await page.goto(site.url + 'index.html');
    await waitFor(page, () => window.KelvadroSetupReady, 20000, 'the setup page');
    await page.click('.kd-tab:nth-child(5)');
    return page;
  }
  const rowCells = (page) => page.$$eval('#ListView1 .kd-list-row', (r) => r.map((e) => [...e.children].map((c) => c.textContent)));
  // Clicks the button and gives the address it opened.
  async function opens(page, selector) {
    await Promise.all([page.waitForNavigation(), page.click(selector)]);
    const url = new URL(page.url());
    return url.pathname + url.search + url.hash;
  }

  it('lists a day\'s fall by its day and copies its link with its date', async () => {
    const context = await browser.createBrowserContext();
    await context.overridePermissions(site.url, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    const page = await setupWith(context, [{name: 'day.kdfall', ...dayFall},
                                           {name: 'plain.kdfall', ...plainFall, header: {...plainFall.header, tanksCollected: 30}}]);
    const cells = await rowCells(page);
    assert.deepEqual(cells.map((c) => c[0]).slice(1), [`Dnešní ${kDay}`]);
    assert.match(cells[0][0], /^\d{4}-\d\d-\d\d \d\d:\d\d$/, 'any other fall by the time it was played');
    await page.click('#ListView1 .kd-list-row:nth-child(2)');
    await page.click('#Button4');
    await waitFor(page, () => window.KelvadroFallLink, 5000, 'the link');
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()),
                 site.url + `index.html#day=${kDay}&fall=` + base64url(dayFall.file));
    await context.close();
  });

  it('races the chosen fall and starts today\'s fall on the game page', async () => {
    const context = await browser.createBrowserContext();
    const falls = [{name: 'day.kdfall', ...dayFall}, {name: 'plain.kdfall', ...plainFall,
                                                      header: {...plainFall.header, tanksCollected: 30}}];
    let page = await setupWith(context, falls);
    assert.equal(await page.$eval('#Button5', (e) => e.textContent), layout.controls.find((c) => c.name == 'Button5').caption);
    assert.equal(await opens(page, '#Button5'), '/game.html?2_AFA#race&fall=' + base64url(plainFall.file) + '&lang=cs');
    page = await setupWith(context, falls);
    await page.click('#ListView1 .kd-list-row:nth-child(2)');
    assert.equal(await opens(page, '#Button5'),
                 `/game.html?2_AFA#race&day=${kDay}&fall=` + base64url(dayFall.file) + '&lang=cs');
    await waitFor(page, () => window.KelvadroStats && KelvadroStats.frames > 2, 30000, 'the race');
    page = await setupWith(context, falls);
    assert.equal(await opens(page, '#Button6'), '/game.html?2_AFA#today&lang=cs');
    await waitFor(page, () => window.KelvadroStats && KelvadroStats.frames > 2, 30000, 'today\'s fall');
    await context.close();
  });

  it('says today\'s line by the browser\'s clock, in Czech and in English', async () => {
    const world = native(kDay);
    const line = (l, best) => (best === undefined ? l.falls.todayNotYet : l.falls.todayLine)
      .replace('{day}', kDay).replace('{opponents}', world.opponents).replace('{best}', best);
    const today = dayNumber(kNoon);
    const context = await browser.createBrowserContext();
    let page = await setupWith(context, [madeUp('old.kdfall', {today: true, day: today - 1, tanksCollected: 9})]);
    assert.equal(await page.$eval('#Label12', (e) => e.textContent), line(layout));
    page = await setupWith(context, [madeUp('d1.kdfall', {today: true, day: today, tanksCollected: 4}),
                                     madeUp('d2.kdfall', {today: true, day: today, tanksCollected: 6}),
                                     madeUp('d3.kdfall', {tanksCollected: 11})]);
    assert.equal(await page.$eval('#Label12', (e) => e.textContent), line(layout, 6));
    await shot(page, 'web_today_setup_page5_cs.png');
    // A day later the line is the new day's, once the page is shown again.
    const tomorrow = native('2027-01-06');
    page = await setupWith(context, [madeUp('d1.kdfall', {today: true, day: today, tanksCollected: 4})],
                           kNoon + 86400000);
    assert.equal(await page.$eval('#Label12', (e) => e.textContent),
                 layout.falls.todayNotYet.replace('{day}', '2027-01-06').replace('{opponents}', tomorrow.opponents));
    await page.click('.kd-language[data-language="en"]');
    assert.equal(await page.$eval('#Label12', (e) => e.textContent),
                 layouts.en.falls.todayNotYet.replace('{day}', '2027-01-06').replace('{opponents}', tomorrow.opponents));
    await page.click('.kd-tab:nth-child(5)');
    await shot(page, 'web_today_setup_page5_en.png');
    await context.close();
  });

  it('races a pasted link (its day kept) and a dropped file by the button beside Watch', async () => {
    const context = await browser.createBrowserContext();
    const page = await setupWith(context, []);
    const link = site.url + `#day=${kDay}&fall=` + base64url(dayFall.file);
    await page.evaluate((text) => {
      const data = new DataTransfer();
      data.setData('text/plain', text);
      document.getElementById('kd-falls-paste-input')
        .dispatchEvent(new ClipboardEvent('paste', {clipboardData: data, bubbles: true, cancelable: true}));
    }, link);
    await waitFor(page, () => !document.getElementById('kd-falls-paste-race').disabled, 10000, 'the link held');
    assert.equal(await page.$eval('#kd-falls-paste-race', (e) => e.textContent), 'Závodit s ním');
    assert.equal(await opens(page, '#kd-falls-paste-race'),
                 `/game.html?2_AFA#race&day=${kDay}&fall=` + base64url(dayFall.file) + '&lang=cs');
    const again = await setupWith(context, []);
    await again.evaluate((bytes) => {
      const data = new DataTransfer();
      data.items.add(new File([new Uint8Array(bytes)], 'kept.kdfall'));
      document.body.dispatchEvent(new DragEvent('drop', {dataTransfer: data, bubbles: true, cancelable: true}));
    }, plainFall.file);
    await waitFor(again, () => !document.getElementById('kd-falls-paste-race').disabled, 10000, 'the file held');
    assert.equal(await opens(again, '#kd-falls-paste-race'),
                 '/game.html?2_AFA#race&fall=' + base64url(plainFall.file) + '&lang=cs');
    await context.close();
  });

  it('watches a day\'s fall\'s link as a link of any fall, on the game page and on the setup page', async () => {
    const context = await browser.createBrowserContext();
    const hash = `#day=${kDay}&fall=` + base64url(dayFall.file);
    const page = await openGame(context, hash);
    await waitFor(page, () => window.KelvadroStats && KelvadroStats.watch && KelvadroStats.frames > 2, 30000, 'the watch');
    await page.keyboard.press('End');
    await waitFor(page, () => KelvadroStats.watch.outcome != 0, 30000, 'the end of the watch');
    const end = (await stats(page)).watch;
    assert.equal(end.outcome, 1, `the replay ended otherwise: ${JSON.stringify(end)}`);
    assert.equal(end.steps, dayFall.header.steps);
    const setup = await newPage(context);
    await Promise.all([setup.waitForNavigation({waitUntil: 'load'}), setup.goto(site.url + 'index.html' + hash)]);
    await waitFor(setup, () => location.pathname == '/game.html', 20000, 'the game page');
    assert.equal(new URL(setup.url()).hash, '#fall=' + base64url(dayFall.file) + '&lang=cs');
    await context.close();
  });
});
