// The game page's address before anything large is fetched: whether the
// game would play its query string (game.html?2_AFA), read as the game reads
// it, so the page turns away an address the game would refuse without
// loading the game first. The same steps as the game's:
//  - the query percent-decoded byte by byte (web_query.cpp): %XX with two
//    hex digits is that byte, anything else stays as it stands, and
//    characters beyond ASCII are their UTF-8 bytes;
//  - read up to its first zero byte, as a C string;
//  - five bytes, the first and the fourth read as signed bytes
//    (parameter_string.h's ParseParameterString);
//  - the resolution inside the table and the bottles (0 means 4) inside the
//    world's bottles (win_main.cpp's LaunchParamsFitTables).
// The numbers are the headers': tests/web_units reads them there and runs
// the C++ table's rows through this.
var KdGameAddress = (function() {
  var kParameterStringLength = 5;  // parameter_string.h
  var kResolutionCount = 6;        // parameter_string.h
  var kMaxBottles = 64;            // game/sim/world.h
  var kDefaultBottles = 4;         // win_main.cpp: 0 bottles mean 4

  function hexValue(c) {
    return /^[0-9a-fA-F]$/.test(c) ? parseInt(c, 16) : -1;
  }

  // The query's bytes as the game gets them.
  function parameterBytes(search) {
    var text = String(search || ''), bytes = [];
    var i = text.charAt(0) == '?' ? 1 : 0;
    while (i < text.length) {
      if (text.charAt(i) == '%' && i + 2 < text.length && hexValue(text.charAt(i + 1)) >= 0 &&
          hexValue(text.charAt(i + 2)) >= 0) {
        bytes.push(hexValue(text.charAt(i + 1)) * 16 + hexValue(text.charAt(i + 2)));
        i += 3;
        continue;
      }
      var code = text.codePointAt(i);
      var character = String.fromCodePoint(code);
      unescape(encodeURIComponent(character)).split('').forEach(function(c) { bytes.push(c.charCodeAt(0)); });
      i += character.length;
    }
    var end = bytes.indexOf(0);
    return end < 0 ? bytes : bytes.slice(0, end);
  }

  function signedByte(b) {
    return b >= 128 ? b - 256 : b;
  }

  // Whether the game plays the query `search` (location.search).
  function plays(search) {
    var bytes = parameterBytes(search);
    if (bytes.length != kParameterStringLength) return false;
    var resolution = signedByte(bytes[0]) - 48;  // '0'
    var bottles = signedByte(bytes[3]) - 65;     // 'A'
    if (bottles == 0) bottles = kDefaultBottles;
    return resolution >= 0 && resolution < kResolutionCount && bottles >= 1 && bottles <= kMaxBottles;
  }

  // Whether the game the query starts plays its sounds (the fifth byte, as
  // ParseParameterString reads it): only then does the page fetch them.
  function soundOn(search) {
    return parameterBytes(search)[4] != 78;  // 'N'
  }

  // Whether the address names a fall to watch or race (game.html#fall=...,
  // #day=...&fall=..., #race&fall=...): the game then plays its query's
  // ParameterString, or its defaults where it has no query.
  function watches(hash) {
    return /^#?(.*&)?fall=/.test(String(hash || ''));
  }

  // Whether the address plays today's fall (game.html#today), with the
  // query's ParameterString or the defaults as a watch does.
  function today(hash) {
    return /^#?(.*&)?today(&|$)/.test(String(hash || ''));
  }

  // Whether the game starts at this address: a query it plays, or a fall to
  // watch or race, or today's fall, with no query at all.
  function starts(search, hash) {
    return plays(search) || ((watches(hash) || today(hash)) && String(search || '').replace(/^\?/, '') == '');
  }

  return {plays: plays, soundOn: soundOn, parameterBytes: parameterBytes, watches: watches, today: today,
          starts: starts,
          numbers: {kParameterStringLength: kParameterStringLength, kResolutionCount: kResolutionCount,
                    kMaxBottles: kMaxBottles}};
})();

if (typeof module == 'object' && module.exports) module.exports = KdGameAddress;
