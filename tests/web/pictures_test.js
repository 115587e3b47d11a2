// The pictures as the game reads them in the browser where the page cannot
// make them (no workers here; assets_test.js has the pictures made): the
// large ones travel as lossy WebP copies (tools/web/make_webp.js) and the
// page writes them back as BMPs (platform/web/web_pictures.js). What lands in the game's file system
// has the site's BMP's header and size and, pixel by pixel, its colours
// within the copy's loss; every other picture is the site's BMP byte for
// byte; and a copy the host lacks, one cut short on its way (its RIFF size
// says so, loading_checks.js) or one the browser cannot decode is replaced by
// the BMP itself, byte for byte, without a word: the BMP is the file the
// game needs. Only the end picture of the game's language is read.
//
// Environment: KD_SITE (the test site).
'use strict';
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const {describe, it} = require('node:test');
const {waitFor, openSiteAndBrowser} = require('./harness');

// The mean difference a channel may have after the copy's loss (out of 255;
// the ground measures about 2, the clouds about 1); a picture upside down,
// mirrored or with red and blue exchanged is tens away.
const kMeanLoss = 3;

let site, browser;
openSiteAndBrowser((s, b) => { site = s; browser = b; });

// The page's pictures and copies, and each picture's bytes as the game's
// file system holds them once the game draws; `answer(name)` may answer a
// request in the test's place ({status, body}) or leave it to the server.
async function picturesRead(answer = () => null) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(() => { window.Worker = undefined; });
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    const reply = answer(path.basename(new URL(request.url()).pathname));
    if (reply) request.respond({status: reply.status, contentType: 'image/webp', body: reply.body});
    else request.continue();
  });
  await page.goto(site.url + 'game.html?2_AFA');
  await waitFor(page, () => window.KelvadroStats && KelvadroStats.frames > 0, 60000, 'the first frame');
  const read = await page.evaluate(() => ({
    files: Module.kelvadroFiles, transfers: Module.kelvadroTransfers,
    bytes: Object.fromEntries(Module.kelvadroFiles.map((name) => [name, btoa(Array.from(
        FS.readFile(name), (b) => String.fromCharCode(b)).join(''))])),
    boxes: KelvadroStats.boxes,
  }));
  await page.close();
  for (const name of read.files) read.bytes[name] = Buffer.from(read.bytes[name], 'base64');
  return read;
}

const siteBmp = (name) => fs.readFileSync(path.join(process.env.KD_SITE, name));

function meanDifference(a, b) {
  let sum = 0;
  for (let i = 54; i < a.length; i++) sum += Math.abs(a[i] - b[i]);
  return sum / (a.length - 54);
}

describe('the pictures the game reads when the page cannot make them', () => {
  it('are the site\'s BMPs, the large ones within their copy\'s loss', async () => {
    const read = await picturesRead();
    assert.deepEqual(read.boxes, []);
    assert.ok(Object.keys(read.transfers).includes('air.bmp'), 'the ground travels as a copy');
    for (const name of read.files) {
      const bmp = siteBmp(name), got = read.bytes[name];
      if (!read.transfers[name]) {
        assert.ok(got.equals(bmp), `${name} byte for byte`);
        continue;
      }
      assert.ok(fs.statSync(path.join(process.env.KD_SITE, read.transfers[name])).size < bmp.length / 10,
                `${read.transfers[name]} is the smaller copy`);
      assert.equal(got.length, bmp.length, `${name}: its size`);
      assert.ok(got.subarray(0, 54).equals(bmp.subarray(0, 54)), `${name}: its header`);
      const mean = meanDifference(got, bmp);
      assert.ok(mean <= kMeanLoss, `${name}: mean difference ${mean.toFixed(2)}`);
    }
  });

  const rows = [
    {why: 'the host has no copies', reply: {status: 404, body: 'not found'}},
    {why: 'the copies do not decode', reply: {status: 200, body: Buffer.from('RIFF\x10\0\0\0WEBPVP8 junk')}},
    {why: 'the copies are cut short', reply: (name) => ({status: 200, body: siteBmp(name).subarray(0, 200)})},
    // (a header that holds, over bytes no decoder takes)
    {why: 'the copies decode to nothing', reply: (name) => {
      const body = Buffer.alloc(siteBmp(name).length);
      siteBmp(name).copy(body, 0, 0, 16);
      return {status: 200, body};
    }},
  ];
  for (const row of rows) {
    it(`are the BMPs themselves when ${row.why}`, async () => {
      const read = await picturesRead((name) => (!name.endsWith('.webp') ? null :
                                                  typeof row.reply == 'function' ? row.reply(name) : row.reply));
      assert.deepEqual(read.boxes, []);
      assert.ok(!read.files.includes('vontgame_en.bmp') && read.files.includes('vontgame.bmp'), read.files.join(', '));
      for (const name of read.files) assert.ok(read.bytes[name].equals(siteBmp(name)), `${name} byte for byte`);
    });
  }
});
