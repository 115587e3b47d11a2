// Web backend, the browser's side of tilt steering: a phone tilted left,
// right, forward or back holds the arrows of that way, queued as a
// keyboard's would be (KdInput.push). The setup page chooses it
// (game.html?2_AFA#lang=cs&tilt=1); without that, this does nothing.
//  - The zero is how the phone is held at the first reading after the game
//    starts, and again at the first reading after the screen turns (the
//    player holds the phone anew).
//  - Each reading (the device's beta and gamma) becomes the direction of
//    "up" as the screen sees it, turned by the screen's angle so that a
//    phone in landscape steers as its player sees the picture; a tilt is how
//    far "up" has moved from the zero's, across the screen (left, right) and
//    along it (forward, back). (Turning a phone held steeply about its own
//    long edge moves "up" less than the turn: what steers is the tilt.)
//  - An arrow is held once its way is tilted past the dead angle, and let go
//    only when the tilt is back within a smaller angle, so a hand held at the
//    edge does not make the arrow flicker. Both ways at once hold a diagonal.
//  - Every arrow is let go when the page hides and when the game ends.
// Where the browser asks the player first (DeviceOrientationEvent has
// requestPermission), the setup page asked at the tap on "Nová hra"; when
// no reading comes here, it is asked again at the next touch.
// Linked with --js-library.
var LibraryKelvadroTilt = {
  $KdTilt__deps: ['$KdInput', '$KdProbe'],
  $KdTilt: {
    kDeadAngle: 8,      // degrees of tilt before an arrow is held
    kReleaseAngle: 6,   // degrees of tilt within which a held arrow is let go

    on: false,
    zero: null,         // {roll, pitch} of the reading steered from
    held: {},           // code -> true
    hasReading: false,

    chosen: function() { return /[#&]tilt=1(&|$)/.test(window.location.hash); },

    screenAngle: function() {
      if (screen.orientation && typeof screen.orientation.angle == 'number') return screen.orientation.angle;
      return typeof window.orientation == 'number' ? window.orientation : 0;
    },

    // The phone's attitude as the screen sees it, in degrees: roll, how far
    // its right edge is down (left edge down is negative), and pitch, the
    // angle of "up" in the plane along the screen (0 flat, 90 upright, less
    // as its top edge goes away from the player).
    attitude: function(beta, gamma) {
      var rad = Math.PI / 180, b = beta * rad, g = gamma * rad, a = KdTilt.screenAngle() * rad;
      // "Up" in the device's frame (x right, y top, z out of the screen as
      // it is held upright), then in the screen's frame.
      var ux = -Math.cos(b) * Math.sin(g), uy = Math.sin(b), uz = Math.cos(b) * Math.cos(g);
      var across = ux * Math.cos(a) - uy * Math.sin(a), along = ux * Math.sin(a) + uy * Math.cos(a);
      return {roll: Math.asin(Math.max(-1, Math.min(1, -across))) / rad, pitch: Math.atan2(along, uz) / rad};
    },

    // The arrow of one way: `tilt` degrees towards `plus` (negative:
    // towards `minus`), with the hysteresis of the arrow already held.
    way: function(tilt, minus, plus, wanted) {
      var held = KdTilt.held[tilt > 0 ? plus : minus];
      if (Math.abs(tilt) > (held ? KdTilt.kReleaseAngle : KdTilt.kDeadAngle)) wanted[tilt > 0 ? plus : minus] = true;
    },

    release: function() { KdInput.holdKeys(KdTilt.held, {}); },

    onReading: function(e) {
      if (!KdTilt.on || e.beta == null || e.gamma == null || document.hidden) return;
      KdTilt.hasReading = true;
      var now = KdTilt.attitude(e.beta, e.gamma);
      if (!KdTilt.zero) { KdTilt.zero = now; KdProbe.tiltZero(now.roll, now.pitch); return; }
      var right = now.roll - KdTilt.zero.roll;
      var forward = ((KdTilt.zero.pitch - now.pitch) % 360 + 540) % 360 - 180;
      var wanted = {};
      KdTilt.way(right, 'ArrowLeft', 'ArrowRight', wanted);
      KdTilt.way(forward, 'ArrowDown', 'ArrowUp', wanted);
      KdInput.holdKeys(KdTilt.held, wanted);
    },

    // The screen turned: the arrows go, the next reading is the new zero.
    onTurn: function() {
      KdTilt.release();
      KdTilt.zero = null;
    },

    askAgain: function() {
      var request = window.DeviceOrientationEvent && DeviceOrientationEvent.requestPermission;
      if (!KdTilt.on || KdTilt.hasReading || !request) return;
      DeviceOrientationEvent.requestPermission().catch(function() {});
    },

    start: function() {
      if (!KdTilt.chosen() || !window.DeviceOrientationEvent) return;
      KdTilt.on = true;
      window.addEventListener('deviceorientation', KdTilt.onReading);
      document.addEventListener('visibilitychange', function() { if (document.hidden) KdTilt.release(); });
      if (screen.orientation && screen.orientation.addEventListener) screen.orientation.addEventListener('change', KdTilt.onTurn);
      else window.addEventListener('orientationchange', KdTilt.onTurn);
      document.addEventListener('touchend', KdTilt.askAgain);
    },

    // The game ends: nothing stays held, and no reading holds anything again.
    stop: function() {
      KdTilt.release();
      KdTilt.on = false;
    },
  },
};

autoAddDeps(LibraryKelvadroTilt, '$KdTilt');
mergeInto(LibraryManager.library, LibraryKelvadroTilt);
