// What the setup page keeps in the browser, with no page in it: kd.ini's
// text, the page's language and the choice of tilting, each under its key of
// localStorage (beside kd.ini, not in it, for the last two). The page's
// scripts read and write through here; node's test runner loads this file
// itself (tests/web_units).
//  - A storage the browser will not give (storage switched off, a sandboxed
//    page), a key never written and a read that throws all read as nothing:
//    the launcher's rules then take their defaults, as KDSetup does without
//    a kd.ini.
//  - A write the browser refuses (a text larger than it keeps, storage
//    switched off) leaves what was kept as it was and says so (false); the
//    page goes on with its choices unsaved.
//  - kd.ini's text is kept as it is, whatever it holds (NUL too): the
//    launcher's rules read it as KDSetup reads a file's bytes.
var KdSetupStorage = (function() {
  var kIniKey = 'kelvadro/kd.ini';
  var kLanguageKey = 'kelvadro/language';
  var kTiltKey = 'kelvadro/tilt';

  // The storage `get` gives (window.localStorage in the page), or null.
  function open(get) {
    try {
      return get() || null;
    } catch (error) {
      return null;
    }
  }

  function read(storage, key) {
    if (!storage) return '';
    try {
      var text = storage.getItem(key);
      return text == null ? '' : String(text);
    } catch (error) {
      return '';
    }
  }

  function write(storage, key, text) {
    if (!storage) return false;
    try {
      storage.setItem(key, text);
      return true;
    } catch (error) {
      return false;
    }
  }

  return {
    open: open,
    readIni: function(storage) { return read(storage, kIniKey); },
    writeIni: function(storage, text) { return write(storage, kIniKey, text); },
    readLanguage: function(storage) { return read(storage, kLanguageKey); },
    writeLanguage: function(storage, code) { return write(storage, kLanguageKey, code); },
    readTilt: function(storage) { return read(storage, kTiltKey) == '1'; },
    writeTilt: function(storage, on) { return write(storage, kTiltKey, on ? '1' : '0'); },
  };
})();

if (typeof module == 'object' && module.exports) module.exports = KdSetupStorage;
