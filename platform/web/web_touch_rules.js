// Web backend, the touch stick's and taps' rules, with no page in them:
// which arrows a thumb's move holds, and what a gesture that ends was.
// web_touch.js wires them to the page's touches and the keys; node's test
// runner loads this file itself (tests/web_units).
//  - A thumb moved less than the dead zone holds nothing; past it, the
//    arrows of its direction in eight sectors of 45 degrees (both arrows on
//    a diagonal), the sectors centred on right, down, left and up and on the
//    four diagonals.
//  - A gesture that did not move, was not cancelled and took no longer than
//    a tap is a tap: with one finger Enter, with two the next view (after
//    the last comes the first); anything else is nothing.
// Put into the game's program with --pre-js (a global the library reads).
var KdTouchRules = (function() {
  var kDeadZone = 24;  // CSS pixels a thumb moves before it steers
  var kTapMs = 400;    // longer than this, a touch that did not move is no tap
  var kViews = 6;
  // By sector, counted from right towards down (the page's y grows down).
  var kSectors = [['ArrowRight'], ['ArrowRight', 'ArrowDown'], ['ArrowDown'], ['ArrowLeft', 'ArrowDown'],
                  ['ArrowLeft'], ['ArrowLeft', 'ArrowUp'], ['ArrowUp'], ['ArrowRight', 'ArrowUp']];

  function beyondDeadZone(dx, dy) { return Math.sqrt(dx * dx + dy * dy) >= kDeadZone; }

  function arrowsFor(dx, dy) {
    if (!beyondDeadZone(dx, dy)) return [];
    var sector = Math.round(Math.atan2(dy, dx) / (Math.PI / 4));  // -4..4
    return kSectors[(sector + 8) % 8];
  }

  // gesture: {fingers, moved, ms} (ms from its first touch to its end).
  function tapOf(gesture, cancelled) {
    if (gesture.moved || cancelled || gesture.ms > kTapMs) return null;
    if (gesture.fingers == 1) return 'enter';
    return gesture.fingers == 2 ? 'next view' : null;
  }

  function nextView(view) { return view % kViews + 1; }

  return {kDeadZone: kDeadZone, kViews: kViews, beyondDeadZone: beyondDeadZone, arrowsFor: arrowsFor,
          tapOf: tapOf, nextView: nextView};
})();

if (typeof module == 'object' && module.exports) module.exports = KdTouchRules;
