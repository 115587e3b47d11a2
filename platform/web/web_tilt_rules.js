// Web backend, tilt steering's rules, with no page in them: the phone's
// attitude as the screen sees it, the tilt from the zero, and the arrows a
// tilt holds. web_tilt.js wires them to the sensor's readings and the keys;
// node's test runner loads this file itself (tests/web_units).
//  - The attitude: "up" in the device's frame from the reading's beta and
//    gamma, turned by the screen's angle so that a phone in landscape steers
//    as its player sees the picture; roll is how far the right edge is down,
//    pitch the angle of "up" along the screen (0 flat, 90 upright).
//  - The tilt: right is the roll's change from the zero, forward the pitch's
//    (towards flat), brought into -180..180 so that it never jumps by a turn.
//  - An arrow is held once its way is tilted past the dead angle and let go
//    only when the tilt is back within the smaller release angle (a hand at
//    the edge does not make it flicker); both ways at once hold a diagonal.
// Put into the game's program with --pre-js (a global the library reads).
var KdTiltRules = (function() {
  var kDeadAngle = 8;     // degrees of tilt before an arrow is held
  var kReleaseAngle = 6;  // degrees of tilt within which a held arrow is let go
  var kRad = Math.PI / 180;

  function attitude(beta, gamma, screenAngle) {
    var b = beta * kRad, g = gamma * kRad, a = screenAngle * kRad;
    // "Up" in the device's frame (x right, y top, z out of the screen as it
    // is held upright), then across and along the screen.
    var ux = -Math.cos(b) * Math.sin(g), uy = Math.sin(b), uz = Math.cos(b) * Math.cos(g);
    var across = ux * Math.cos(a) - uy * Math.sin(a), along = ux * Math.sin(a) + uy * Math.cos(a);
    return {roll: Math.asin(Math.max(-1, Math.min(1, -across))) / kRad, pitch: Math.atan2(along, uz) / kRad};
  }

  function tiltFrom(zero, now) {
    return {right: now.roll - zero.roll, forward: ((zero.pitch - now.pitch) % 360 + 540) % 360 - 180};
  }

  // The arrow of one way: `tilt` degrees towards `plus` (negative: towards
  // `minus`), with the hysteresis of the arrow already held.
  function way(tilt, minus, plus, held, wanted) {
    var code = tilt > 0 ? plus : minus;
    if (Math.abs(tilt) > (held[code] ? kReleaseAngle : kDeadAngle)) wanted[code] = true;
  }

  // The arrows a tilt holds, given those held before it ({code: true}).
  function arrows(tilt, held) {
    var wanted = {};
    way(tilt.right, 'ArrowLeft', 'ArrowRight', held, wanted);
    way(tilt.forward, 'ArrowDown', 'ArrowUp', held, wanted);
    return wanted;
  }

  return {kDeadAngle: kDeadAngle, kReleaseAngle: kReleaseAngle, attitude: attitude, tiltFrom: tiltFrom, arrows: arrows};
})();

if (typeof module == 'object' && module.exports) module.exports = KdTiltRules;
