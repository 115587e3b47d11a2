// What the setup page keeps in localStorage (launcher/web/setup_storage.js):
// kd.ini's text as it is, the language and the choice of tilting under keys
// of their own; a storage that refuses reading as nothing; a refused write
// false, with what was kept left whole, and the text held for the visit
// (the page's memory, the tab's sessionStorage) until a write is kept; the
// player told once a visit. The page's use of it, across a reload, into the
// game and with a full storage, is tests/web/setup_test.js's.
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
    removeItem(key) {
      if (refuse == 'set') throw new Error('SecurityError');
      items.delete(key);
    },
  };
}

const kIni = 'kelvadro/kd.ini';
const refused = () => { throw new Error('SecurityError'); };
const opened = (kept, visit) => storage.open(() => kept && fakeStorage(kept), () => visit && fakeStorage(visit));

test('a storage the browser will not give is none', () => {
  const given = fakeStorage();
  checkTable('open', [
    {input: [() => given, () => given], expected: [given, given]},
    {input: [() => null, () => given], expected: [null, given]},
    {input: [refused, refused], expected: [null, null]},
    {input: [() => given, undefined], expected: [given, null]},
  ], ([kept, visit]) => {
    const places = storage.open(kept, visit);
    return [places.kept, places.visit];
  });
});

test('kd.ini reads as kept, the visit\'s text first, and as nothing where nothing can be read', () => {
  checkTable('readIni', [
    {input: [{kept: {[kIni]: '[Settings]\nResolution=2\n'}}], expected: '[Settings]\nResolution=2\n'},
    {input: [{kept: {[kIni]: 'a\0b\u00e1\ud83d\ude00'}}], expected: 'a\0b\u00e1\ud83d\ude00'},  // any text, NUL too
    {input: [{kept: {[kIni]: ''}}], expected: ''},
    {input: [{kept: {'kelvadro/language': 'en'}}], expected: ''},                                 // never written
    {input: [{kept: {[kIni]: 'x=1'}, refuse: 'get'}], expected: ''},
    {input: [null], expected: ''},                                                                // no storage
    // a text the visit could not keep beyond it comes before the kept one
    {input: [{kept: {[kIni]: 'old'}}, {kept: {[kIni]: 'newer'}}], expected: 'newer'},
    {input: [{kept: {[kIni]: 'old'}}, {kept: {[kIni]: ''}}], expected: ''},
    {input: [{kept: {[kIni]: 'old'}}, {kept: {}}], expected: 'old'},
    {input: [null, {kept: {[kIni]: 'newer'}}], expected: 'newer'},
    {input: [{kept: {[kIni]: 'old'}}, {kept: {[kIni]: 'newer'}, refuse: 'get'}], expected: 'old'},
  ], ([kept, visit]) => storage.readIni(opened(kept, visit)));
});

// Each row: what localStorage and sessionStorage keep first, the text
// written; what the write says, what each keeps after it, and what the page
// reads back in this page and in the next page of the visit.
test('a write the browser refuses leaves what was kept, and the text holds for the visit', () => {
  checkTable('writeIni', [
    {input: [{}, {}, 'Resolution=2'], expected: [true, 'Resolution=2', null, 'Resolution=2', 'Resolution=2']},
    {input: [{kept: {[kIni]: 'old'}}, {}, 'new\0'], expected: [true, 'new\0', null, 'new\0', 'new\0']},
    // refused: the kept text whole, the new one in the visit
    {input: [{kept: {[kIni]: 'old'}, quota: 5}, {}, 'far too long'],
     expected: [false, 'old', 'far too long', 'far too long', 'far too long']},
    {input: [{kept: {[kIni]: 'old'}, refuse: 'set'}, {}, 'new'], expected: [false, 'old', 'new', 'new', 'new']},
    {input: [{refuse: 'set'}, {}, 'new'], expected: [false, null, 'new', 'new', 'new']},
    // neither keeps it: this page still holds it, the next page reads the kept one
    {input: [{kept: {[kIni]: 'old'}, quota: 5}, {quota: 5}, 'far too long'],
     expected: [false, 'old', null, 'far too long', 'old']},
    {input: [{kept: {[kIni]: 'old'}, refuse: 'set'}, null, 'new'], expected: [false, 'old', null, 'new', 'old']},
    // kept at last: the visit's copy goes, and what the visit held earlier with it
    {input: [{kept: {[kIni]: 'old'}}, {kept: {[kIni]: 'held'}}, 'new'], expected: [true, 'new', null, 'new', 'new']},
  ], ([kept, visit, text]) => {
    const k = fakeStorage(kept), v = visit && fakeStorage(visit);
    const places = storage.open(() => k, () => v);
    const wrote = storage.writeIni(places, text);
    const next = storage.open(() => k, () => v);
    const item = (s) => (s && s.items.has(kIni) ? s.items.get(kIni) : null);
    return [wrote, item(k), item(v), storage.readIni(places), storage.readIni(next)];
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
    return [storage[write](storage.open(() => s), value), Object.fromEntries(s.items)];
  });
  checkTable('read', [
    {input: ['readLanguage', {'kelvadro/language': 'cs'}], expected: 'cs'},
    {input: ['readLanguage', {[kIni]: 'Language=en'}], expected: ''},
    {input: ['readTilt', {'kelvadro/tilt': '1'}], expected: true},
    {input: ['readTilt', {'kelvadro/tilt': '0'}], expected: false},
    {input: ['readTilt', {'kelvadro/tilt': 'yes'}], expected: false},
    {input: ['readTilt', {}], expected: false},
  ], ([read, kept]) => storage[read](opened({kept})));
  // A language switched while the storage is full holds for the visit.
  const full = fakeStorage({quota: 0}), visit = fakeStorage();
  checkTable('switched when full', [{input: 'en', expected: [false, 'en', 'en', {}]}], (code) => {
    const wrote = storage.writeLanguage(storage.open(() => full, () => visit), code);
    return [wrote, storage.readLanguage(storage.open(() => full, () => visit)), visit.items.get('kelvadro/language'),
            Object.fromEntries(full.items)];
  });
});

test('the player is told once a visit', () => {
  checkTable('told', [
    // [the visit's storage, told in an earlier page of the visit]: told before, told after tell()
    {input: [{}, false], expected: [false, true, true]},
    {input: [{}, true], expected: [true, true, true]},
    {input: [{refuse: 'set'}, false], expected: [false, true, false]},   // this page only
    {input: [null, false], expected: [false, true, false]},
  ], ([visit, earlier]) => {
    const v = visit && fakeStorage(visit);
    if (earlier) storage.tell(storage.open(null, () => v));
    const places = storage.open(null, () => v);
    const before = storage.told(places);
    storage.tell(places);
    return [before, storage.told(places), storage.told(storage.open(null, () => v))];
  });
});
