// Web backend, before the game starts: the pictures the game reads from its
// working directory are fetched from the page's folder into the in-memory
// file system, so the game's reader opens them as files. The page names them
// in Module.kelvadroFiles and may have asked for them already
// (Module.kelvadroFetches: each picture's bytes, which the page's loading bar
// has checked; a picture it refused never comes, the bar names it, and the
// game does not start). A picture fetched here that the server does not have
// is left out, and the game reports it as it reports any missing file. A
// picture that came as a smaller copy is made a BMP again first
// (web_pictures.js). The sounds the page asked for
// (Module.kelvadroSoundFetches) and the rest it needs (Module.kelvadroWaitFor,
// promises) are waited for in the same way.
//
// The setup page opens the game in its own language, game.html?2_AFA#lang=en:
// that language goes into the game's environment as KELVADRO_LANGUAGE, as
// KDSetup hands its language to the game it starts, and the game chooses by
// it before the browser's preferred language.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  var fetches = Module['kelvadroFetches'] || {};
  (Module['kelvadroFiles'] || []).forEach(function(name) {
    addRunDependency('kelvadro:' + name);
    var fetched = fetches[name] || fetch(name).then(function(response) { return response.ok ? response.arrayBuffer() : null; });
    fetched.then(function(bytes) {
      return bytes ? kdPictureBytes(name, bytes) : null;
    }).then(function(bytes) {
      if (bytes) FS.writeFile(name, new Uint8Array(bytes));
    }, function() {}).then(function() {
      removeRunDependency('kelvadro:' + name);
    });
  });
  // What else the page needs before the game starts (its style).
  (Module['kelvadroWaitFor'] || []).forEach(function(needed, i) {
    addRunDependency('kelvadro:page' + i);
    needed.then(function() { removeRunDependency('kelvadro:page' + i); });
  });
  // The sounds the page asked for are in before the game starts (web_audio.js
  // decodes them from here when the player first hears one).
  var sounds = Module['kelvadroSoundFetches'] || {};
  Module['kelvadroSoundBytes'] = {};
  Object.keys(sounds).forEach(function(name) {
    addRunDependency('kelvadro:' + name);
    sounds[name].then(function(bytes) {
      Module['kelvadroSoundBytes'][name] = bytes;
      removeRunDependency('kelvadro:' + name);
    });
  });
});
Module['preRun'].push(function() {
  var asked = /[#&]lang=([A-Za-z0-9_-]+)/.exec(window.location.hash);
  if (asked) ENV['KELVADRO_LANGUAGE'] = asked[1];
});
