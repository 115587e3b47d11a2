// Web backend, the points where a test may watch or steer the page (the
// clocks, frames, sounds, boxes, the keys queued, the canvas's size, the
// tilt's zero, the way back), here as
// they are in the site: the real clocks and nothing watched. The test site's
// game links tests/platform_web/test_probe.js in this file's place.
// Linked with --js-library.
var LibraryKelvadroProbe = {
  $KdProbe: {
    start: function() {},
    counter: function(nanoseconds) { return nanoseconds; },
    timeSeconds: function(seconds) { return seconds; },
    paintBegins: function() {},
    frameShown: function() {},
    sound: function(file, played) {},
    box: function(caption, text) {},
    key: function(code, down) {},
    canvas: function(width, height) {},
    tiltZero: function(roll, pitch) {},
    fallKept: function(kept, name) {},
    shared: function(how, link) {},
    // Whether the page stays once the game has ended.
    leaving: function(exitCode) { return false; },
  },
};

mergeInto(LibraryManager.library, LibraryKelvadroProbe);
