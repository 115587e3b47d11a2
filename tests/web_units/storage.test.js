// What the setup page keeps in localStorage (launcher/web/setup_storage.js):
// kd.ini's text as it is, the language and the choice of tilting under keys
// of their own, and a storage that refuses reading as nothing and writing as
// false with what it kept left alone. The page's use of it, across a reload
// and into the game, is tests/web/setup_test.js's.
'use strict';
const {test} = require('node:test');
const storage = require('../../launcher/web/setup_storage.js');
const {checkTable} = require('./table.js');

// localStorage as far as the page uses it; `refuse` makes reads ('get') or
// writes ('set') throw as a browser's do, and `quota` refuses a text longer.
function fakeStorage({kept = {}, refuse = '', quota = Infinity} = {}) {
  const items = new Map(Object.entries(kept));
  return {
    items,
    getItem(key) {
      if (refuse == 'get') throw new Error('SecurityError');
      return items.has(key) ? items.get(key) : null;
    },
    setItem(key, value) {
      if (refuse == 'set') throw new Error('SecurityError');
      if (String(value).length > quota) throw new Error('QuotaExceededError');
      items.set(key, String(value));
    },
  };
}

const kIni = 'kelvadro/kd.ini';

test('a storage the browser will not give is none', () => {
  const given = fakeStorage();
  checkTable('open', [
    {input: () => given, expected: given},
    {input: () => null, expected: null},
    {input: () => { throw new Error('SecurityError'); }, expected: null},
  ], (get) => storage.open(get));
});

test('kd.ini reads as kept, and as nothing where nothing can be read', () => {
  checkTable('readIni', [
    {input: {kept: {[kIni]: '[Settings]\nResolution=2\n'}}, expected: '[Settings]\nResolution=2\n'},
    {input: {kept: {[kIni]: 'a\0b\u00e1\ud83d\ude00'}}, expected: 'a\0b\u00e1\ud83d\ude00'},  // any text, NUL too
    {input: {kept: {[kIni]: ''}}, expected: ''},
    {input: {kept: {'kelvadro/language': 'en'}}, expected: ''},                                 // never written
    {input: {kept: {[kIni]: 'x=1'}, refuse: 'get'}, expected: ''},
    {input: null, expected: ''},                                                                // no storage
  ], (fake) => storage.readIni(fake && fakeStorage(fake)));
});

test('a write the browser refuses leaves what was kept', () => {
  checkTable('writeIni', [
    {input: [{}, 'Resolution=2'], expected: [true, 'Resolution=2']},
    {input: [{kept: {[kIni]: 'old'}}, 'new\0'], expected: [true, 'new\0']},
    {input: [{kept: {[kIni]: 'old'}, quota: 5}, 'far too long'], expected: [false, 'old']},
    {input: [{kept: {[kIni]: 'old'}, refuse: 'set'}, 'new'], expected: [false, 'old']},
    {input: [{refuse: 'set'}, 'new'], expected: [false, null]},
  ], ([fake, text]) => {
    const s = fakeStorage(fake);
    return [storage.writeIni(s, text), s.items.has(kIni) ? s.items.get(kIni) : null];
  });
  checkTable('writeIni(no storage)', [{input: 'x', expected: false}], (text) => storage.writeIni(null, text));
});

test('the language and the choice of tilting have keys of their own', () => {
  checkTable('kept', [
    {input: ['writeLanguage', 'en'], expected: [true, {'kelvadro/language': 'en'}]},
    {input: ['writeTilt', true], expected: [true, {'kelvadro/tilt': '1'}]},
    {input: ['writeTilt', false], expected: [true, {'kelvadro/tilt': '0'}]},
  ], ([write, value]) => {
    const s = fakeStorage();
    return [storage[write](s, value), Object.fromEntries(s.items)];
  });
  checkTable('read', [
    {input: ['readLanguage', {'kelvadro/language': 'cs'}], expected: 'cs'},
    {input: ['readLanguage', {[kIni]: 'Language=en'}], expected: ''},
    {input: ['readTilt', {'kelvadro/tilt': '1'}], expected: true},
    {input: ['readTilt', {'kelvadro/tilt': '0'}], expected: false},
    {input: ['readTilt', {'kelvadro/tilt': 'yes'}], expected: false},
    {input: ['readTilt', {}], expected: false},
  ], ([read, kept]) => storage[read](fakeStorage({kept})));
});
