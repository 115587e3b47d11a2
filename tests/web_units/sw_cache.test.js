// The service worker's choice of cache (site/sw_cache.js): the files a build
// keeps, its cache's name, the older builds' caches, the requests answered
// from the cache. The worker at work, offline, is tests/web/offline_test.js's.
'use strict';
const {test} = require('node:test');
const rules = require('../../site/sw_cache.js');
const {checkTable} = require('./table.js');

test('a build keeps the site but the compressed copies, the worker and the BMPs sent as WebP', () => {
  checkTable('keptFiles', [
    {input: [], expected: ['./']},
    {input: ['index.html', 'game.js', 'game.js.br', 'game.js.gz', 'sw.js'], expected: ['./', 'game.js', 'index.html']},
    {input: ['air.bmp', 'air.webp', 'font.bmp', 'oblaka.webp'], expected: ['./', 'air.webp', 'font.bmp', 'oblaka.webp']},
    {input: ['oblaka.bmp', 'air.webp.br'], expected: ['./', 'oblaka.bmp']},       // a copy's copy is no copy
    {input: ['zvuk.wav', 'icons/', 'game.wasm'], expected: ['./', 'game.wasm', 'zvuk.wav']},  // no folders
  ], (names) => rules.keptFiles(names, (name) => !name.endsWith('/')));
});

test('a build\'s cache is named by its digest, and the others of the site are older builds\'', () => {
  checkTable('cacheName', [
    {input: '0123456789abcdef0123456789abcdef', expected: 'kelvadro-0123456789abcdef'},
    {input: 'ffffffffffffffff', expected: 'kelvadro-ffffffffffffffff'},
  ], (digest) => rules.cacheName(digest));
  checkTable('oldCaches', [
    {input: [['kelvadro-aa', 'kelvadro-bb'], 'kelvadro-bb'], expected: ['kelvadro-aa']},
    {input: [['kelvadro-bb'], 'kelvadro-bb'], expected: []},
    {input: [['other-app', 'x-kelvadro-aa', 'kelvadro-aa', 'kelvadro-bb'], 'kelvadro-cc'], expected: ['kelvadro-aa', 'kelvadro-bb']},
    {input: [[], 'kelvadro-cc'], expected: []},
  ], ([names, current]) => rules.oldCaches(names, current));
});

test('the site\'s own GETs are answered from the cache, anything else by the network', () => {
  const origin = 'https://games.example';
  checkTable('fromCache', [
    {input: ['GET', 'https://games.example/kelvadro/game.html?2_AFA'], expected: true},
    {input: ['GET', 'https://games.example/kelvadro/'], expected: true},
    {input: ['POST', 'https://games.example/kelvadro/game.html'], expected: false},
    {input: ['HEAD', 'https://games.example/kelvadro/game.wasm'], expected: false},
    {input: ['GET', 'https://fonts.example/kelvadro/a.woff2'], expected: false},
    {input: ['GET', 'http://games.example/kelvadro/game.html'], expected: false},       // another scheme, another origin
    {input: ['GET', 'https://games.example:8443/kelvadro/game.html'], expected: false},
  ], ([method, url]) => rules.fromCache(method, url, origin));
});
