// What the setup page keeps in the browser, with no page in it: kd.ini's
// text, the page's language and the choice of tilting, each under its key of
// localStorage (beside kd.ini, not in it, for the last two). The page's
// scripts read and write through here; node's test runner loads this file
// itself (tests/web_units).
//  - A storage the browser will not give (storage switched off, a sandboxed
//    page), a key never written and a read that throws all read as nothing:
//    the launcher's rules then take their defaults, as KDSetup does without
//    a kd.ini.
//  - A write the browser refuses (a storage full to its quota, storage
//    switched off) leaves what was kept as it was, never removed nor cut
//    short, and says so (false). The text still holds for the visit: for
//    the page's life, and in the tab's sessionStorage where the browser
//    gives that, so that a reload or the way back from the game finds it;
//    it goes on being read before what localStorage keeps until a write
//    there succeeds.
//  - kd.ini's text is kept as it is, whatever it holds (NUL too): the
//    launcher's rules read it as KDSetup reads a file's bytes.
//  - Whether the player has been told that the choices cannot be kept is
//    held for the visit too (told, tell), so that the page says it once.
var KdSetupStorage = (function() {
  var kIniKey = 'kelvadro/kd.ini';
  var kLanguageKey = 'kelvadro/language';
  var kTiltKey = 'kelvadro/tilt';
  var kToldKey = 'kelvadro/told-unkept';

  function give(get) {
    if (!get) return null;
    try {
      return get() || null;
    } catch (error) {
      return null;
    }
  }

  // The page's places: what `kept` gives (window.localStorage in the page)
  // and what `visit` gives (window.sessionStorage), each null where the
  // browser will not give it, and the page's own memory.
  function open(kept, visit) {
    return {kept: give(kept), visit: give(visit), memory: new Map()};
  }

  function get(storage, key) {
    if (!storage) return null;
    try {
      var text = storage.getItem(key);
      return text == null ? null : String(text);
    } catch (error) {
      return null;
    }
  }

  function set(storage, key, text) {
    if (!storage) return false;
    try {
      storage.setItem(key, text);
      return true;
    } catch (error) {
      return false;
    }
  }

  function remove(storage, key) {
    if (!storage) return;
    try {
      storage.removeItem(key);
    } catch (error) {
      // (left: a later read still finds the newest text)
    }
  }

  // The newest text of `key`: this page's, else the visit's, else the kept one.
  function read(places, key) {
    if (!places) return '';
    if (places.memory.has(key)) return places.memory.get(key);
    var visit = get(places.visit, key);
    if (visit != null) return visit;
    var kept = get(places.kept, key);
    return kept == null ? '' : kept;
  }

  // Whether the text was kept beyond the visit.
  function write(places, key, text) {
    if (!places) return false;
    places.memory.set(key, text);
    if (set(places.kept, key, text)) {
      remove(places.visit, key);
      return true;
    }
    set(places.visit, key, text);
    return false;
  }

  return {
    open: open,
    readIni: function(places) { return read(places, kIniKey); },
    writeIni: function(places, text) { return write(places, kIniKey, text); },
    readLanguage: function(places) { return read(places, kLanguageKey); },
    writeLanguage: function(places, code) { return write(places, kLanguageKey, code); },
    readTilt: function(places) { return read(places, kTiltKey) == '1'; },
    writeTilt: function(places, on) { return write(places, kTiltKey, on ? '1' : '0'); },
    // Whether the player was told in this visit that the choices cannot be
    // kept; tell() marks it told.
    told: function(places) { return !!places && (places.memory.has(kToldKey) || get(places.visit, kToldKey) == '1'); },
    tell: function(places) {
      if (!places) return;
      places.memory.set(kToldKey, '1');
      set(places.visit, kToldKey, '1');
    },
  };
})();

if (typeof module == 'object' && module.exports) module.exports = KdSetupStorage;
