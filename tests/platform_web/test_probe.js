// The test site's probe of the game page, linked into the test site's game in
// place of the site's platform/web/web_probe.js. Tests steer the page through
// window.KelvadroTest, set before the page's scripts run: seedSeconds (the
// clock the seed is taken from), frameSeconds (a fake counter that advances
// that much at every frame), runFrames (after that many frames the fake
// counter stands still), stayAfterEnd (the page does not go back to the
// setup page) and capture (the next frame's pixels are kept in
// KelvadroStats.capture). What the page did is kept in window.KelvadroStats:
// frames, firstFrameMs, paints, sounds, boxes, keys (each key queued for the
// game, '+Code' down and '-Code' up), canvas, tiltZero, exitCode, fallKept
// (the name of the fall kept in IndexedDB, or false when it was refused) and
// watch (a watched fall as far as it has played, at each frame: outcome 0
// playing, 1 the recorded result, 2 otherwise; time and length in seconds;
// steps played and steps; tanks collected and recorded; paused); and, of a
// fall played, world (the steps on its tape and the digest of its world at
// the latest frame, tests/platform_web/world_probe.cpp), firstWorld (the
// same at its first frame with a step) and worlds (the digest after each of
// its first kWorldsKept steps, as the frames saw them).
var LibraryKelvadroTestProbe = {
  $KdProbe__deps: ['$KdGl', '$KdTouch'],
  $KdProbe: {
    test: null,
    stats: null,
    fakeTicks: 0,
    paints: 0,
    kWorldsKept: 4096,

    start: function() {
      if (KdProbe.stats) return;
      KdProbe.test = window['KelvadroTest'] || null;
      KdProbe.stats = window['KelvadroStats'] = window['KelvadroStats'] ||
          {'frames': 0, 'firstFrameMs': 0, 'sounds': [], 'boxes': [], 'keys': [], 'canvas': [0, 0]};
    },

    counter: function(nanoseconds) {
      KdProbe.start();
      return KdProbe.test && KdProbe.test['frameSeconds'] ? KdProbe.fakeTicks : nanoseconds;
    },

    timeSeconds: function(seconds) {
      var test = window['KelvadroTest'];
      return test && test['seedSeconds'] !== undefined ? test['seedSeconds'] : seconds;
    },

    paintBegins: function() {
      KdProbe.start();
      KdProbe.paints++;
      var test = KdProbe.test;
      if (!test || !test['frameSeconds']) return;
      if (test['runFrames'] === undefined || KdProbe.paints <= test['runFrames'])
        KdProbe.fakeTicks += Math.round(1e9 * test['frameSeconds']);
    },

    frameShown: function() {
      KdProbe.start();
      var stats = KdProbe.stats;
      if (stats['frames']++ == 0) stats['firstFrameMs'] = performance.now();
      stats['paints'] = KdProbe.paints;
      if (KdTouch.watching) {
        var top = stackSave(), at = stackAlloc(64) >> 3;
        _kd_web_watch_progress(at << 3);
        var v = Array.prototype.slice.call(HEAPF64.subarray(at, at + 8));
        stackRestore(top);
        stats['watch'] = {'outcome': v[0], 'time': v[1], 'length': v[2], 'stepsPlayed': v[3], 'steps': v[4],
                          'tanks': v[5], 'recordedTanks': v[6], 'paused': v[7]};
      } else {
        var world = UTF8ToString(_kd_test_world_digest()).split(' '), steps = Number(world[0]);
        stats['world'] = {'steps': steps, 'digest': world[1]};
        if (!stats['firstWorld'] && steps > 0) stats['firstWorld'] = stats['world'];
        if (!stats['worlds']) stats['worlds'] = [];
        if (steps > 0 && steps <= KdProbe.kWorldsKept) stats['worlds'][steps - 1] = world[1];
      }
      if (KdProbe.test && KdProbe.test['capture']) { KdProbe.test['capture'] = false; KdProbe.capture(); }
    },

    // The frame just swapped, rows top first as a picture file stores them.
    capture: function() {
      var gl = KdGl.gl, c = Module['canvas'], w = c.width, h = c.height;
      var pixels = new Uint8Array(w * h * 4);
      gl.readPixels(0, 0, w, h, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
      var rows = new Uint8Array(w * h * 4);
      for (var y = 0; y < h; y++) rows.set(pixels.subarray((h - 1 - y) * w * 4, (h - y) * w * 4), y * w * 4);
      var text = '';
      for (var i = 0; i < rows.length; i += 0x8000) text += String.fromCharCode.apply(null, rows.subarray(i, i + 0x8000));
      KdProbe.stats['capture'] = {'width': w, 'height': h, 'frame': KdProbe.stats['frames'], 'rgba': btoa(text)};
    },

    sound: function(file, played) {
      KdProbe.start();
      KdProbe.stats['sounds'].push({'file': file, 'played': played});
    },

    box: function(caption, text) {
      KdProbe.start();
      KdProbe.stats['boxes'].push({'caption': caption, 'text': text});
    },

    key: function(code, down) {
      KdProbe.start();
      KdProbe.stats['keys'].push((down ? '+' : '-') + code);
    },

    canvas: function(width, height) {
      KdProbe.start();
      KdProbe.stats['canvas'] = [width, height];
    },

    // The reading tilt steering steers from, once it is taken.
    tiltZero: function(roll, pitch) {
      KdProbe.start();
      KdProbe.stats['tiltZero'] = [roll, pitch];
    },

    fallKept: function(kept, name) {
      KdProbe.start();
      KdProbe.stats['fallKept'] = kept ? name : false;
    },

    // The end screen's link, and how it went: 'share', 'copy' or 'shown'.
    shared: function(how, link) {
      KdProbe.start();
      KdProbe.stats['shared'] = {'how': how, 'link': link};
    },

    leaving: function(exitCode) {
      KdProbe.start();
      KdProbe.stats['exitCode'] = exitCode;
      return !!(KdProbe.test && KdProbe.test['stayAfterEnd']);
    },
  },
};

mergeInto(LibraryManager.library, LibraryKelvadroTestProbe);
