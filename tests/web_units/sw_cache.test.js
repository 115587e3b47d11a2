// The service worker's choice of cache (site/sw_cache.js): the files a build
// keeps, its cache's name, the older builds' caches, the requests answered
// from the cache. The worker at work, offline, is tests/web/offline_test.js's.
'use strict';
const {test} = require('node:test');
const rules = require('../../site/sw_cache.js');
const {checkTable} = require('./table.js');

test('a build keeps the site but the compressed copies, the worker, the pictures and sounds the page makes and the app\'s icons', () => {
  checkTable('keptFiles', [
    {input: [], expected: ['./']},
    {input: ['index.html', 'game.js', 'game.js.br', 'game.js.gz', 'sw.js'], expected: ['./', 'game.js', 'index.html']},
    // (the generator that makes them is kept)
    {input: ['air.bmp', 'air.webp', 'font.bmp', 'assetgen.wasm'], expected: ['./', 'assetgen.wasm']},
    {input: ['oblaka.bmp', 'air.webp.br', 'tuk01.wav', 'zblunk.wav.gz'], expected: ['./']},
    {input: ['bmp.js', 'icons/', 'game.wasm'], expected: ['./', 'bmp.js', 'game.wasm']},  // no folders
    {input: ['kelvadro.png', 'kelvadro-192.png', 'kelvadro-512.png'], expected: ['./', 'kelvadro.png']},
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

test('a request\'s file is its address in the worker\'s folder, without query or fragment', () => {
  const scope = 'https://games.example/kelvadro/';
  checkTable('fileOf', [
    {input: 'https://games.example/kelvadro/game.html?2_AFA#lang=en', expected: 'game.html'},
    {input: 'https://games.example/kelvadro/', expected: './'},
    {input: 'https://games.example/kelvadro/?utm=x', expected: './'},
    {input: 'https://games.example/kelvadro/vontgame_en.bmp', expected: 'vontgame_en.bmp'},
    {input: 'https://games.example/kelvadro/a%20b.txt', expected: 'a b.txt'},
    {input: 'https://games.example/kelvadro', expected: null},              // the folder's name is not in it
    {input: 'https://games.example/other/game.html', expected: null},
    {input: 'https://games.example/kelvadro-old/game.html', expected: null},
    {input: 'https://fonts.example/kelvadro/game.html', expected: null},
  ], (url) => rules.fileOf(url, scope));
});

test('a file\'s digest is the first 16 bytes of its SHA-256 in hex, as make_sw.js writes it', () => {
  const crypto = require('crypto');
  const sha = (text) => crypto.createHash('sha256').update(text).digest();
  checkTable('digestHex', [
    {input: sha(''), expected: 'e3b0c44298fc1c149afbf4c8996fb924'},
    {input: sha('abc'), expected: 'ba7816bf8f01cfea414140de5dae2223'},
    {input: new Uint8Array([0, 1, 15, 16, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 99]),
     expected: '00010f10ff000000000000000000000a'},                  // leading zeros kept, the 17th byte left out
  ], (bytes) => rules.digestHex(bytes));
});

test('what the cache lacks is downloaded after a page the worker served, or after a game', () => {
  checkTable('mayDownload', [
    {input: [true, 'index.html'], expected: true},
    {input: [true, './'], expected: true},
    {input: [true, 'game.html'], expected: true},
    {input: [false, 'game.html'], expected: true},      // the game page's files are all fetched by its first frame
    {input: [false, 'index.html'], expected: false},    // a game may be loading past the worker
    {input: [false, './'], expected: false},
  ], ([served, file]) => rules.mayDownload(served, file));
});
