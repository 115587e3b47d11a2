// The setup page's kept falls: the falls the game page keeps in IndexedDB
// (platform/web/web_falls.js: database "kelvadro", store "falls", each
// {name, header, file} under its file's name), read for the falls page and
// put in the launcher's order (best first, setup.wasm's BetterFall), with
// the line of today's fall (setup.wasm's rule over the same headers and the
// browser's clock); a fall file or link checked as the game reads it
// (setup.wasm: base64url, the prefix, the body; the browser's own raw
// deflate in between) before it is watched or raced; the game page's
// addresses that watch a fall, race it and play today's fall; and a fall's
// file and link (a day's fall's with its date). KelvadroFalls.make(logic)
// binds them to the page's program.
'use strict';
const KelvadroFalls = (() => {
  const kDatabase = 'kelvadro', kStore = 'falls';

  function base64url(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }

  // A stream's bytes through the browser's raw inflate, at most `limit`
  // of them (null when there would be more); rejects on damage.
  async function inflate(bytes, limit) {
    const reader = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('deflate-raw')).getReader();
    const parts = [];
    let size = 0;
    for (;;) {
      const {done, value} = await reader.read();
      if (done) break;
      size += value.length;
      if (size > limit) { reader.cancel().catch(() => {}); return null; }
      parts.push(value);
    }
    const out = new Uint8Array(size);
    let at = 0;
    for (const p of parts) { out.set(p, at); at += p.length; }
    return out;
  }

  // Every kept fall, as stored; none where the browser has no IndexedDB or
  // refuses it.
  function readAll() {
    return new Promise((resolve) => {
      let request;
      try { request = indexedDB.open(kDatabase, 1); } catch (error) { resolve([]); return; }
      request.onupgradeneeded = () => request.result.createObjectStore(kStore);
      request.onerror = () => resolve([]);
      request.onsuccess = () => {
        const db = request.result;
        try {
          const all = db.transaction(kStore, 'readonly').objectStore(kStore).getAll();
          all.onsuccess = () => { db.close(); resolve(all.result.filter((f) => f && f.file && f.header)); };
          all.onerror = () => { db.close(); resolve([]); };
        } catch (error) { db.close(); resolve([]); }
      };
    });
  }

  function make(logic) {
    const call = (name, types, args) => logic.ccall(name, 'string', types, args);
    const number = (name, types, args) => logic.ccall(name, 'number', types, args);

    // The falls' headers as setup.wasm reads them, a line each.
    const lines = (falls) => falls.map((f) => [f.name, Math.trunc(+f.header.date || 0), f.header.bottles | 0,
                                               f.header.tanksCollected | 0, f.header.escaped ? 1 : 0,
                                               f.header.today ? 1 : 0, Math.trunc(+f.header.day || 0)].join('\t'))
                                    .join('\n');

    // The falls best first, by the launcher's rule over their headers.
    function bestFirst(falls) {
      const order = call('kd_setup_falls_order', ['string'], [lines(falls)]);
      return order ? order.split(',').map((i) => falls[Number(i)]) : [];
    }

    // The line beside the button of today's fall: the day of the browser's
    // clock now, and the best of the falls kept that day.
    const todayLine = (falls, language) =>
      call('kd_setup_today_line', ['string', 'number', 'string'], [lines(falls), Date.now() / 1000, language]);

    // A day's fall's date ("2027-01-05"); '' for any other fall.
    const dayOf = (header) =>
      header && header.today ? call('kd_setup_fall_day_text', ['number'], [Math.trunc(+header.day || 0)]) : '';

    const putBytes = (bytes) => logic.HEAPU8.set(bytes, number('kd_setup_fall_buffer', ['number'], [bytes.length]));
    const takeBytes = () => {
      const at = number('kd_setup_fall_data', [], []);
      return logic.HEAPU8.slice(at, at + number('kd_setup_fall_size', [], []));
    };

    // A fall file's bytes checked as the game reads them: 0 when it plays,
    // else what is wrong (a FallError's number).
    async function checkFile(file) {
      putBytes(file);
      const prefix = number('kd_setup_fall_prefix', [], []);
      if (prefix) return prefix;
      let body;
      try { body = await inflate(file.subarray(4), number('kd_setup_fall_max_bytes', [], [])); }
      catch (error) { return number('kd_setup_fall_inflate_error', ['number'], [0]); }
      if (!body) return number('kd_setup_fall_inflate_error', ['number'], [1]);
      putBytes(body);
      return number('kd_setup_fall_body', [], []);
    }

    // A pasted link's fall file, checked: {file, day} (the date of a day's
    // fall's link, else '') or {error}.
    async function fromLink(text) {
      const error = number('kd_setup_fall_link', ['string'], [text]);
      if (error) return {error};
      const file = takeBytes();
      const fault = await checkFile(file);
      return fault ? {error: fault} : {file, day: linkDay(text)};
    }

    async function fromFile(bytes) {
      const fault = await checkFile(bytes);
      return fault ? {error: fault} : {file: bytes, day: ''};
    }

    // The text of what is wrong: of the file `name`, or of a link (no name).
    const problem = (error, name, language) =>
      call('kd_setup_fall_problem', ['number', 'string', 'string'], [error, name || '', language]);

    return {readAll, bestFirst, todayLine, dayOf, fromLink, fromFile, problem};
  }

  // The date a day's fall's link names before its fall (#day=2027-01-05&fall=...), else ''.
  const linkDay = (text) => (/(?:^|[#&])day=(\d{4}-\d{2}-\d{2})&(?:.*&)?fall=/.exec(String(text)) || [])[1] || '';

  // A fall's part of an address: a day's fall's date (`day`, '' for none)
  // and the fall.
  const fragment = (file, day) => (day ? 'day=' + day + '&' : '') + 'fall=' + base64url(file);

  // The link of a fall: the site's address (this page's, less its query
  // and fragment), "#" and the fall's part.
  const linkOf = (file, day) => location.href.split('#')[0].split('?')[0] + '#' + fragment(file, day);

  const game = (parameterString, what, language) =>
    'game.html?' + encodeURIComponent(parameterString) + '#' + what + '&lang=' + language;

  // The game page watching the fall, racing it, or playing today's fall,
  // with the dialog's ParameterString and the page's language (`more`: the
  // steering's part, setup_steering.js).
  const watchAddress = (file, parameterString, language) => game(parameterString, fragment(file, ''), language);
  const raceAddress = (file, day, parameterString, language, more = '') =>
    game(parameterString, 'race&' + fragment(file, day), language) + more;
  const todayAddress = (parameterString, language, more = '') => game(parameterString, 'today', language) + more;

  return {make, base64url, linkOf, linkDay, watchAddress, raceAddress, todayAddress};
})();
