// The loading bar's arithmetic (site/loading_progress.js): the bar's
// language, what each file counts for, the share and the bytes it shows;
// what it tells of a file from its bytes (site/loading_checks.js); and the
// game page's check of its address (site/game_address.js) against the rows
// of the game's own ParameterString table. The page's bar, its failures and
// its button are tests/web/loading_test.js's.
'use strict';
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const {test} = require('node:test');
const progress = require('../../site/loading_progress.js');
const checks = require('../../site/loading_checks.js');
const address = require('../../site/game_address.js');
const {checkTable} = require('./table.js');

const top = path.join(__dirname, '..', '..');

const kLanguages = ['cs', 'en'];

test('the bar speaks the language asked for, else the browser\'s, else Czech', () => {
  checkTable('column', [
    {input: ['en', 'cs-CZ'], expected: 1},
    {input: ['cs', 'en-US'], expected: 0},
    {input: [null, 'en-GB'], expected: 1},
    {input: [null, 'sk-SK'], expected: 0},          // Slovak reads Czech
    {input: [null, 'de-DE'], expected: 1},          // any other language: English
    {input: ['', 'cs_CZ.UTF-8'], expected: 0},
    {input: [null, 'C'], expected: 0},              // no language at all: Czech
    {input: [null, 'POSIX'], expected: 0},
    {input: [null, undefined], expected: 0},
    {input: ['C', 'en'], expected: 1},              // an empty choice falls through
  ], ([asked, preferred]) => progress.column(asked, preferred, kLanguages));
});

test('a file counts for the build\'s size, else its length as it came', () => {
  const sizes = {'game.wasm': 5000, 'air.webp': 300};
  checkTable('fileTotal', [
    {input: ['game.wasm', null], expected: 5000},                                          // before the answer
    {input: ['game.wasm', {ok: true, length: 1200, encoded: true}], expected: 5000},       // compressed on the way
    {input: ['game.wasm', {ok: true, length: 7000, encoded: false}], expected: 5000},
    {input: ['sound.wav', null], expected: 0},
    {input: ['sound.wav', {ok: true, length: 800, encoded: false}], expected: 800},
    {input: ['sound.wav', {ok: true, length: 800, encoded: true}], expected: 0},           // another length than read
    {input: ['sound.wav', {ok: true, length: 0, encoded: false}], expected: 0},
    {input: ['air.webp', {ok: false, length: 120, encoded: false}], expected: 0},          // a failed answer
  ], ([name, answer]) => progress.fileTotal(name, sizes, answer));
});

test('the bar counts what arrived, never a total below it', () => {
  checkTable('counted', [
    {input: [], expected: {received: 0, total: 0}},
    {input: [{received: 100, total: 400}, {received: 0, total: 600}], expected: {received: 100, total: 1000}},
    {input: [{received: 900, total: 400}, {received: 50, total: 100}], expected: {received: 950, total: 1000}},
    {input: [{received: 30, total: 0}], expected: {received: 30, total: 30}},
  ], (files) => progress.counted(files));
});

test('the share is whole percents rounded down, up to 100', () => {
  checkTable('percent', [
    {input: [0, 0], expected: 0},
    {input: [0, 1000], expected: 0},
    {input: [999, 1000], expected: 99},
    {input: [1000, 1000], expected: 100},
    {input: [1, 3], expected: 33},
    {input: [2, 3], expected: 66},
    {input: [1500, 1000], expected: 100},
  ], ([received, total]) => progress.percent(received, total));
});

test('the bytes in kB below a MB, in MB from there, as the language writes them', () => {
  checkTable('amounts', [
    {input: [0, 0, 'en'], expected: {received: '0.0 kB', total: '0.0 kB'}},
    {input: [512, 2048, 'en'], expected: {received: '0.5 kB', total: '2.0 kB'}},
    {input: [512, 2048, 'cs'], expected: {received: '0,5 kB', total: '2,0 kB'}},
    {input: [1048575, 1048575, 'en'], expected: {received: '1,024.0 kB', total: '1,024.0 kB'}},
    {input: [524288, 1048576, 'en'], expected: {received: '0.5 MB', total: '1.0 MB'}},
    {input: [1572864, 1887437, 'cs'], expected: {received: '1,5 MB', total: '1,8 MB'}},
  ], ([received, total, language]) => progress.amounts(received, total, language));
});

// Files as the generator writes them, made small: a BMP of `length` bytes
// declaring `declared`, and the same for a RIFF file and a WOFF2 font.
function bmp(length, declared = length, magic = 'BM') {
  const bytes = Buffer.alloc(length);
  bytes.write(magic.slice(0, length), 0, 'latin1');
  if (length >= 6) bytes.writeUInt32LE(declared, 2);
  return bytes;
}
function riff(form, length, declared = length - 8) {
  const bytes = Buffer.alloc(length);
  bytes.write('RIFF', 0, 'latin1');
  if (length >= 8) bytes.writeUInt32LE(declared, 4);
  if (length >= 12) bytes.write(form, 8, 'latin1');
  return bytes;
}
function woff2(length, declared = length, magic = 'wOF2') {
  const bytes = Buffer.alloc(length);
  bytes.write(magic, 0, 'latin1');
  if (length >= 12) bytes.writeUInt32BE(declared, 8);
  return bytes;
}

test('a file passes when its header holds what it is and its length', () => {
  checkTable('fits', [
    {input: ['flaska.bmp', bmp(5000)], expected: true},
    {input: ['flaska.bmp', bmp(2500, 5000)], expected: false},          // cut short on its way
    {input: ['flaska.bmp', bmp(5001, 5000)], expected: false},          // more than it declares
    {input: ['flaska.bmp', bmp(5000, 5000, 'MB')], expected: false},
    {input: ['font.bmp', Buffer.from('<!DOCTYPE html><html></html>')], expected: false},
    {input: ['font.bmp', bmp(0)], expected: false},
    {input: ['font.bmp', bmp(4, 4)], expected: false},                 // no size at all
    {input: ['VONTGAME.BMP', bmp(300)], expected: true},
    {input: ['zblunk.wav', riff('WAVE', 4000)], expected: true},
    {input: ['zblunk.wav', riff('WAVE', 2000, 3992)], expected: false},
    {input: ['zblunk.wav', riff('WEBP', 4000)], expected: false},
    {input: ['zblunk.wav', riff('WAVE', 8)], expected: false},          // no form
    {input: ['air.webp', riff('WEBP', 900)], expected: true},
    {input: ['air.webp', Buffer.from('RIFF\x10\0\0\0WEBPVP8 junk', 'latin1')], expected: false},
    {input: ['dejavu-sans-condensed.woff2', woff2(3000)], expected: true},
    {input: ['dejavu-sans-condensed.woff2', woff2(1500, 3000)], expected: false},
    {input: ['dejavu-sans-condensed.woff2', woff2(3000, 3000, 'wOFF')], expected: false},
    // (the programs, scripts and styles are checked by the page running them)
    {input: ['game.wasm', Buffer.from('not a program')], expected: true},
    {input: ['setup.css', Buffer.alloc(0)], expected: true},
  ], ([name, bytes]) => checks.fits(name, new Uint8Array(bytes).buffer));
});

// The rows of tests/parameters/parameter_string_test.cpp: each text with
// whether the game plays it, its bytes from the C++ literals.
function gameTableRows() {
  const source = fs.readFileSync(path.join(top, 'tests', 'parameters', 'parameter_string_test.cpp'), 'utf8');
  const table = source.slice(source.indexOf('const Row kRows[] = {'), source.indexOf('};', source.indexOf('const Row kRows[]')));
  const row = /\{(?:true|false), \{[^}]*\}, ((?:"(?:[^"\\]|\\.)*"\s*)+), \{[^}]*\}, (true|false), -?\d+\}/g;
  const rows = [];
  for (let match; (match = row.exec(table));) {
    const bytes = [];
    for (const literal of match[1].match(/"(?:[^"\\]|\\.)*"/g)) {
      const body = literal.slice(1, -1);
      for (let i = 0; i < body.length;) {
        const hex = /^\\x([0-9a-fA-F]+)/.exec(body.slice(i));
        if (hex) { bytes.push(parseInt(hex[1], 16)); i += hex[0].length; continue; }
        if (body[i] == '\\') { bytes.push(body.charCodeAt(i + 1)); i += 2; continue; }
        bytes.push(body.charCodeAt(i++));
      }
    }
    rows.push({bytes, plays: match[2] == 'true'});
  }
  return rows;
}

test('the game page plays the strings the game plays, from the game\'s own table', () => {
  const rows = gameTableRows();
  assert.ok(rows.length >= 20, `${rows.length} rows read from the C++ table`);
  assert.ok(rows.some((r) => r.plays) && rows.some((r) => !r.plays));
  const escaped = (bytes) => '?' + bytes.map((b) => '%' + b.toString(16).toUpperCase().padStart(2, '0')).join('');
  // (as an address carries them: printable ASCII as it is, the rest escaped)
  const plain = (bytes) => '?' + bytes.map((b) => (b > 32 && b < 127 && b != 37 ? String.fromCharCode(b)
                                                   : '%' + b.toString(16).padStart(2, '0'))).join('');
  checkTable('plays', rows.flatMap(({bytes, plays}) => [{input: escaped(bytes), expected: plays},
                                                        {input: plain(bytes), expected: plays}]),
             (query) => address.plays(query));
});

test('the game page reads its address as the game reads its query', () => {
  checkTable('plays', [
    {input: '', expected: false},
    {input: '?', expected: false},
    {input: '?abc', expected: false},
    {input: '?2_AF', expected: false},
    {input: '?2_AFA', expected: true},
    {input: '2_AFA', expected: true},                 // (location.search without its '?')
    {input: '?2_AFA%20', expected: false},            // a trailing blank
    {input: '?2_AFAA', expected: false},
    {input: '?%32_AF', expected: false},              // an escaped digit leaves four bytes
    {input: '?%32_%41FA', expected: true},
    {input: '?2_AFA%00', expected: true},             // read up to its first zero byte
    {input: '?2_A%00A', expected: false},
    {input: '?2_AF%', expected: true},                // a lone '%' is a byte of its own
    {input: '?2_AF%4', expected: false},
    {input: '?2_A%C3A', expected: false},             // a signed byte below the table
    {input: '?2_A\u00e9', expected: false},           // two UTF-8 bytes
    {input: '?6_AFA', expected: false},
    {input: '?0_AAA', expected: true},                // 0 bottles mean 4
    {input: '?2_A\u007fA', expected: true},           // 62 bottles
    {input: '?2_A%81A', expected: false},
  ], (query) => address.plays(query));
  checkTable('soundOn', [
    {input: '?2_AFA', expected: true},
    {input: '?2_AFN', expected: false},
    {input: '?2_AF%4E', expected: false},
    {input: '?2_AFn', expected: true},                // only a capital N switches it off
  ], (query) => address.soundOn(query));
});

test('the game page starts a watch, a race or today\'s fall with no query, and refuses a bad query beside it', () => {
  checkTable('starts', [
    {input: ['', '#fall=S0RGAQ'], expected: true},     // the game's defaults
    {input: ['?', '#fall=S0RGAQ'], expected: true},
    {input: ['', '#lang=en&fall=S0RGAQ'], expected: true},
    {input: ['?2_AFA', '#fall=S0RGAQ'], expected: true},
    {input: ['?2_AF', '#fall=S0RGAQ'], expected: false},  // a query the game refuses, fall or not
    {input: ['', ''], expected: false},
    {input: ['', '#lang=en'], expected: false},
    {input: ['', '#nofall=S0RGAQ'], expected: false},
    {input: ['?2_AFA', ''], expected: true},
    // A day's fall's link, a race, today's fall: as a watch, with or without a query.
    {input: ['', '#day=2027-01-05&fall=S0RGAQ'], expected: true},
    {input: ['', '#race&fall=S0RGAQ'], expected: true},
    {input: ['', '#race&day=2027-01-05&fall=S0RGAQ&lang=en'], expected: true},
    {input: ['?2_AF', '#race&fall=S0RGAQ'], expected: false},
    {input: ['', '#race'], expected: false},             // nothing to race
    {input: ['', '#today'], expected: true},
    {input: ['', '#today&lang=en&tilt=1'], expected: true},
    {input: ['', '#lang=en&today'], expected: true},
    {input: ['?2_AFN', '#today'], expected: true},
    {input: ['?2_AF', '#today'], expected: false},
    {input: ['', '#todays'], expected: false},
    {input: ['', '#nottoday'], expected: false},
  ], ([search, hash]) => address.starts(search, hash));
});

test('the game page\'s numbers are the headers\'', () => {
  const number = (file, name) => Number(new RegExp(`constexpr int ${name} = (\\d+);`)
    .exec(fs.readFileSync(path.join(top, file), 'utf8'))[1]);
  assert.deepEqual(address.numbers, {
    kParameterStringLength: number('parameters/parameter_string.h', 'kParameterStringLength'),
    kResolutionCount: number('parameters/parameter_string.h', 'kResolutionCount'),
    kMaxBottles: number('game/sim/world.h', 'kMaxBottles'),
  });
});
