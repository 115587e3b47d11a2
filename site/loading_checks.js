// What the loading bar can tell of a file from its bytes alone, before the
// page hands it on: a file cut short on its way or another file under its
// name (a server's page, an empty answer) is named by the bar, never found
// later by the game. Each kind is checked as far as its header says:
//  - a BMP (.bmp): "BM" and the file size its header declares, which is the
//    length received;
//  - a sound (.wav): "RIFF", "WAVE" and the RIFF size, 8 bytes short of the
//    length received;
//  - a picture's smaller copy (.webp): "RIFF", "WEBP" and the RIFF size as
//    for a sound;
//  - a font (.woff2): "wOF2" and the file length its header declares (big
//    endian, as WOFF2 writes it).
// Any other file passes here: the programs and scripts are checked by
// running them, the styles by the browser reading them (loading.js).
// make_loading.js puts this into the pages; node's test runner loads it too
// (tests/web_units).
var KdLoadChecks = (function() {
  function bytesOf(buffer) {
    return buffer instanceof Uint8Array ? buffer : new Uint8Array(buffer);
  }

  function tagAt(bytes, at, tag) {
    if (bytes.length < at + tag.length) return false;
    for (var i = 0; i < tag.length; i++) if (bytes[at + i] != tag.charCodeAt(i)) return false;
    return true;
  }

  function littleEndian32(bytes, at) {
    return (bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16) + bytes[at + 3] * 0x1000000;
  }

  function bigEndian32(bytes, at) {
    return bytes[at] * 0x1000000 + (bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3]);
  }

  function riff(bytes, form) {
    return tagAt(bytes, 0, 'RIFF') && tagAt(bytes, 8, form) && littleEndian32(bytes, 4) + 8 == bytes.length;
  }

  var kinds = {
    bmp: function(bytes) { return tagAt(bytes, 0, 'BM') && bytes.length >= 6 && littleEndian32(bytes, 2) == bytes.length; },
    wav: function(bytes) { return riff(bytes, 'WAVE'); },
    webp: function(bytes) { return riff(bytes, 'WEBP'); },
    woff2: function(bytes) { return tagAt(bytes, 0, 'wOF2') && bigEndian32(bytes, 8) == bytes.length; },
  };

  // Whether `buffer` (an ArrayBuffer or bytes) can be the file `name`.
  function fits(name, buffer) {
    var kind = kinds[String(name).split('.').pop().toLowerCase()];
    return !kind || kind(bytesOf(buffer));
  }

  return {fits: fits};
})();

if (typeof module == 'object' && module.exports) module.exports = KdLoadChecks;
