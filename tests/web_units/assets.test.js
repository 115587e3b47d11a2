// The game page's rules for the pictures and sounds it makes
// (site/asset_making.js): the cache they are kept in, which caches are an
// older generator's, and how the files are shared among the workers. The
// making itself, in Chromium and against the native build's files, is
// tests/web/assets_test.js's.
'use strict';
const {test} = require('node:test');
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
