// The game page's rules for the pictures and sounds it makes
// (site/asset_making.js): the cache they are kept in, which caches are an
// older generator's, how the files are shared among the workers and how the
// ground's bands are put together. The making itself, in Chromium and
// against the native build's files, is tests/web/assets_test.js's.
'use strict';
const {test} = require('node:test');
const assert = require('node:assert');
const assets = require('../../site/asset_making.js');
const {checkTable} = require('./table.js');

test('the made files are kept under the generator\'s digest, apart from the service worker\'s caches', () => {
  checkTable('cacheName', [
    {input: '0123456789abcdef0123456789abcdef', expected: 'kd-assets-0123456789abcdef'},
    {input: 'ffffffffffffffff', expected: 'kd-assets-ffffffffffffffff'},
  ], (digest) => assets.cacheName(digest));
  checkTable('oldCaches', [
    {input: [['kd-assets-aaaa', 'kd-assets-bbbb'], 'kd-assets-bbbb'], expected: ['kd-assets-aaaa']},
    // (the service worker's own and another site's are no older generator's)
    {input: [['kelvadro-aaaa', 'kd-assets-bbbb', 'other'], 'kd-assets-bbbb'], expected: []},
    {input: [[], 'kd-assets-bbbb'], expected: []},
  ], ([names, current]) => assets.oldCaches(names, current));
});

const kSizes = {'air.bmp': 3145782, 'oblaka.bmp': 786486, 'vontgame.bmp': 393270, 'flaska.bmp': 196662,
                'lahev2.bmp': 196662, 'font.bmp': 196662, 'zblunk.wav': 27386, 'tuk01.wav': 10628};

test('the files go to the worker with the least so far, largest first', () => {
  checkTable('share', [
    // The ground alone, the rest beside it.
    {input: [['font.bmp', 'air.bmp', 'oblaka.bmp', 'zblunk.wav'], 2],
     expected: [['air.bmp'], ['oblaka.bmp', 'font.bmp', 'zblunk.wav']]},
    {input: [Object.keys(kSizes), 2],
     expected: [['air.bmp'], ['oblaka.bmp', 'vontgame.bmp', 'flaska.bmp', 'font.bmp', 'lahev2.bmp', 'zblunk.wav', 'tuk01.wav']]},
    {input: [['oblaka.bmp', 'vontgame.bmp', 'flaska.bmp', 'font.bmp'], 2],
     expected: [['oblaka.bmp'], ['vontgame.bmp', 'flaska.bmp', 'font.bmp']]},
    // Never an empty worker, and a file of no known size still made.
    {input: [['zblunk.wav'], 2], expected: [['zblunk.wav']]},
    {input: [['tuk01.wav', 'new.wav'], 2], expected: [['tuk01.wav'], ['new.wav']]},
    {input: [[], 2], expected: []},
  ], ([names, workers]) => assets.share(names, kSizes, workers));
});

// A bottom-up 24-bit BMP of `width` x `height` whose row y (from the top)
// holds the byte y + 1 where keep(y), else 0.
function bmp(width, height, keep) {
  const stride = Math.floor((width * 24 + 31) / 32) * 4, bytes = new Uint8Array(54 + stride * height);
  const view = new DataView(bytes.buffer);
  bytes[0] = 0x42; bytes[1] = 0x4d;
  view.setUint32(2, bytes.length, true);
  view.setUint32(10, 54, true);
  view.setUint32(18, width, true);
  view.setInt32(22, height, true);
  view.setUint16(28, 24, true);
  for (let y = 0; y < height; y++) if (keep(y)) bytes.fill(y + 1, 54 + (height - 1 - y) * stride, 54 + (height - y) * stride);
  return bytes.buffer;
}

test('the ground\'s bands are put together row for row, or not at all', () => {
  const band = (count, k, height) => (y) => y >= Math.floor(height * k / count) && y < Math.floor(height * (k + 1) / count);
  checkTable('joinBands', [
    {input: [2, 5, 2], expected: true},
    {input: [3, 7, 3], expected: true},
    {input: [5, 1, 2], expected: true},
    {input: [1, 4, 1], expected: true},
  ], ([width, height, count]) => {
    const bands = [];
    for (let k = 0; k < count; k++) bands.push(bmp(width, height, band(count, k, height)));
    const whole = new Uint8Array(bmp(width, height, () => true));
    return Buffer.from(new Uint8Array(assets.joinBands(bands))).equals(Buffer.from(whole));
  });
  // Bands of different pictures, or a header that does not hold its rows.
  assert.equal(assets.joinBands([bmp(2, 5, () => true), bmp(2, 4, () => true)]), null);
  assert.equal(assets.joinBands([new ArrayBuffer(20)]), null);
  assert.equal(assets.joinBands([bmp(2, 5, () => true).slice(0, 60)]), null);
});
