// The loading bar's arithmetic (site/loading_progress.js): the bar's
// language, what each file counts for, the share and the bytes it shows. The
// page's bar, its failures and its button are tests/web/loading_test.js's.
'use strict';
const {test} = require('node:test');
const progress = require('../../site/loading_progress.js');
const {checkTable} = require('./table.js');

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
