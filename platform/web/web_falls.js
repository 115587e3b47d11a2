// Web backend, the browser's side of kept falls: keeping the fall just
// played in IndexedDB (falls/fall_keeping_web.cpp hands over its body),
// inflating a fall's bytes for a watch (falls/fall_pack_web.cpp), and what
// the end screen offers of the fall just played (its file's bytes and its
// link). Deflate and inflate are the browser's own raw deflate
// (CompressionStream('deflate-raw')), the format zlib writes natively.
//
// A fall is kept as {name, header, file} under its file's name in the store
// "falls" of the database "kelvadro": file is the fall file's bytes ("KDF",
// the version, the deflated body), header what the setup page lists (with
// `today` and `day` for a day's fall). Once it is stored the page asks for
// persistent storage and prunes the store by the shelf's own rule
// (kd_falls_keep_mask), and for a day's fall learns the best of its day
// from the same headers (kd_falls_best_of_day), which the end screen says.
// A refusal anywhere (no IndexedDB, a quota, a write that fails) removes
// nothing: what was kept before stays, and the page is told once
// ("kdFallNotKept"), which the end screen says; the day's best is then this
// fall's own.
// Linked with --js-library.
var LibraryKelvadroFalls = {
  $KdFalls__deps: ['$KdProbe'],
  $KdFalls: {
    kDatabase: 'kelvadro',
    kStore: 'falls',
    kFormatPrefix: [75, 68, 70, 1],  // "KDF" and the format's version (fall_record.h)
    kChatLinkLimit: 2000,            // replaced by the game's texts (launcher/falls_page.h)
    file: null,        // the file's bytes of the fall just played, once deflated
    fileWaiters: [],
    played: null,      // the fall just played: {header, dayText} (dayText a day's fall's date)
    best: null,        // after a day's fall: the best tanks of its day, once known
    bestWaiters: [],
    told: false,
    inflated: null,
    texts: {},         // the game's texts the page shows, in the game's language

    // The bytes of a stream through a (de)compressor, at most `limit` of
    // them (null when there would be more).
    through: function(bytes, transform, limit) {
      var reader = new Blob([bytes]).stream().pipeThrough(transform).getReader();
      var parts = [], size = 0;
      return (function next() {
        return reader.read().then(function(chunk) {
          if (chunk.done) {
            var out = new Uint8Array(size), at = 0;
            parts.forEach(function(p) { out.set(p, at); at += p.length; });
            return out;
          }
          size += chunk.value.length;
          if (limit !== undefined && size > limit) { reader.cancel().catch(function() {}); return null; }
          parts.push(chunk.value);
          return next();
        });
      })();
    },

    deflate: function(bytes) { return KdFalls.through(bytes, new CompressionStream('deflate-raw')); },
    inflate: function(bytes, limit) { return KdFalls.through(bytes, new DecompressionStream('deflate-raw'), limit); },

    base64url: function(bytes) {
      var text = '';
      for (var i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
    },

    // What a fall's link holds after "#": a day's fall's date ("day=...&"),
    // then "fall=" and the fall; `dayText` empty for any other fall.
    fragment: function(file, dayText) {
      return (dayText ? 'day=' + dayText + '&' : '') + 'fall=' + KdFalls.base64url(file);
    },

    // The link that watches a fall: this page's address and its fragment.
    link: function(file, dayText) {
      return location.href.split('#')[0].split('?')[0] + '#' + KdFalls.fragment(file, dayText);
    },

    // The date of the fall just played when it is a day's fall, else ''.
    playedDay: function() {
      return KdFalls.played && KdFalls.played.header.today ? KdFalls.played.dayText : '';
    },

    // Resolves with the best tanks of the day of the day's fall just played
    // (this fall included), once the store has been read.
    whenBest: function() {
      return new Promise(function(resolve) {
        if (KdFalls.bestWaiters === null) resolve(KdFalls.best);
        else KdFalls.bestWaiters.push(resolve);
      });
    },

    haveBest: function(best) {
      if (KdFalls.bestWaiters === null) return;
      KdFalls.best = best;
      var waiting = KdFalls.bestWaiters;
      KdFalls.bestWaiters = null;
      waiting.forEach(function(resolve) { resolve(best); });
    },

    // Resolves with the file's bytes of the fall just played (null when
    // there is none).
    whenFile: function() {
      return new Promise(function(resolve) {
        if (KdFalls.file || KdFalls.fileWaiters === null) resolve(KdFalls.file);
        else KdFalls.fileWaiters.push(resolve);
      });
    },

    haveFile: function(file) {
      KdFalls.file = file;
      var waiting = KdFalls.fileWaiters || [];
      KdFalls.fileWaiters = null;
      waiting.forEach(function(resolve) { resolve(file); });
    },

    notKept: function() {
      KdProbe.fallKept(false);
      if (KdFalls.told) return;
      KdFalls.told = true;
      try { window.dispatchEvent(new Event('kdFallNotKept')); } catch (e) {}
    },

    // The store opened (made at the first visit); rejects where the browser
    // has no IndexedDB or refuses it.
    open: function() {
      return new Promise(function(resolve, reject) {
        var request = indexedDB.open(KdFalls.kDatabase, 1);
        request.onupgradeneeded = function() { request.result.createObjectStore(KdFalls.kStore); };
        request.onsuccess = function() { resolve(request.result); };
        request.onerror = function() { reject(request.error); };
        request.onblocked = function() { reject(new Error('blocked')); };
      });
    },

    // The falls that no longer stay go, by the shelf's rule over every
    // kept fall's header; the one just kept (`name`) stays whatever it says.
    // Of a day's fall (`header`), the best of its day among them is learnt.
    prune: function(db, name, header) {
      return new Promise(function(resolve) {
        var all = db.transaction(KdFalls.kStore, 'readwrite');
        var store = all.objectStore(KdFalls.kStore);
        var list = store.getAll();
        var columns = 7;  // fall_keeping_web.cpp's kShelfColumns
        list.onsuccess = function() {
          var falls = list.result, n = falls.length;
          var table = _kd_falls_shelf_table(n) >> 3;
          for (var i = 0; i < n; ++i) {
            var h = falls[i].header || {}, row = table + i * columns;
            HEAPF64[row] = +h.date || 0;
            HEAPF64[row + 1] = h.bottles | 0;
            HEAPF64[row + 2] = h.tanksCollected | 0;
            HEAPF64[row + 3] = h.escaped ? 1 : 0;
            HEAPF64[row + 4] = falls[i].name === name ? 1 : 0;
            HEAPF64[row + 5] = h.today ? 1 : 0;
            HEAPF64[row + 6] = +h.day || 0;
          }
          if (header.today) KdFalls.haveBest(_kd_falls_best_of_day(n, header.day));
          var mask = _kd_falls_keep_mask(n);
          for (var k = 0; k < n; ++k)
            if (!HEAPU8[mask + k] && falls[k].name !== name) store.delete(falls[k].name);
        };
        all.oncomplete = all.onerror = all.onabort = function() { resolve(); };
      });
    },

    keep: function(name, header, body, dayText) {
      KdFalls.played = {header: header, dayText: dayText};
      if (!header.today) KdFalls.haveBest(null);
      var made;
      try {
        made = KdFalls.deflate(body).then(function(deflated) {
          var file = new Uint8Array(KdFalls.kFormatPrefix.length + deflated.length);
          file.set(KdFalls.kFormatPrefix);
          file.set(deflated, KdFalls.kFormatPrefix.length);
          KdFalls.haveFile(file);
          return file;
        });
      } catch (e) {
        made = Promise.reject(e);
      }
      made.then(function(file) {
        return KdFalls.open().then(function(db) {
          return new Promise(function(resolve, reject) {
            var put = db.transaction(KdFalls.kStore, 'readwrite');
            put.objectStore(KdFalls.kStore).put({name: name, header: header, file: file}, name);
            put.oncomplete = function() { resolve(db); };
            put.onerror = put.onabort = function() { db.close(); reject(put.error); };
          });
        });
      }).then(function(db) {
        if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function() {});
        return KdFalls.prune(db, name, header).then(function() {
          db.close();
          KdFalls.haveBest(header.tanksCollected);  // (where the store could not be read)
          KdProbe.fallKept(true, name);
        });
      }).catch(function() {
        if (!KdFalls.file) KdFalls.haveFile(null);
        KdFalls.haveBest(header.today ? header.tanksCollected : null);
        KdFalls.notKept();
      });
    },
  },

  kd_web_game_texts__deps: ['$KdFalls'],
  kd_web_game_texts: function(json) {
    KdFalls.texts = JSON.parse(UTF8ToString(json));
    if (KdFalls.texts['chatLimit']) KdFalls.kChatLinkLimit = KdFalls.texts['chatLimit'];
  },

  // The fall cannot be watched (or raced): said in the loading bar's place,
  // with its link to the setup page (site/loading.js), and the page stays.
  kd_web_refuse_watch__deps: ['$KdFalls', '$KdProbe'],
  kd_web_refuse_watch: function(message) {
    var text = UTF8ToString(message);
    KdProbe.box('watch', text);
    if (window.KdLoad) KdLoad.refuse(null, 'LoadSetupLink', 'index.html', text);
  },

  kd_web_watching__deps: ['$KdTouch'],
  kd_web_watching: function() { KdTouch.watching = true; },

  kd_web_keep_fall__deps: ['$KdFalls'],
  kd_web_keep_fall: function(name, body, size, date, bottles, tanks, collected, escaped, steps, today, day,
                             dayText) {
    var header = {date: date, bottles: bottles, tanks: tanks, tanksCollected: collected, escaped: !!escaped,
                  steps: steps, today: !!today, day: day};
    KdFalls.keep(UTF8ToString(name), header, HEAPU8.slice(body, body + size), UTF8ToString(dayText));
  },

  // The game's stack waits until the browser has inflated the bytes.
  kd_web_inflate__deps: ['$KdFalls', '$Asyncify'],
  kd_web_inflate: function(data, size, limit) {
    var bytes = HEAPU8.slice(data, data + size);
    return Asyncify.handleSleep(function(wakeUp) {
      var inflated;
      try { inflated = KdFalls.inflate(bytes, limit); } catch (e) { inflated = Promise.reject(e); }
      inflated.then(function(body) {
        KdFalls.inflated = body;
        wakeUp(body ? body.length : -2);
      }, function() {
        KdFalls.inflated = null;
        wakeUp(-1);
      });
    });
  },

  kd_web_take_inflated__deps: ['$KdFalls'],
  kd_web_take_inflated: function(buffer) {
    if (KdFalls.inflated) HEAPU8.set(KdFalls.inflated, buffer);
    KdFalls.inflated = null;
  },
};

autoAddDeps(LibraryKelvadroFalls, '$KdFalls');
mergeInto(LibraryManager.library, LibraryKelvadroFalls);
