// Web backend, the browser's side of tilt steering: a phone tilted left,
// right, forward or back holds the arrows of that way, queued as a
// keyboard's would be (KdInput.push). The setup page chooses it
// (game.html?2_AFA#lang=cs&tilt=1); without that, this does nothing.
//  - The zero is how the phone is held at the first reading after the game
//    starts, and again at the first reading after the screen turns (the
//    player holds the phone anew).
//  - Each reading becomes a tilt from the zero, and the tilt the arrows it
//    holds, by the rules of web_tilt_rules.js (the attitude as the screen
//    sees it, the dead angle and its hysteresis).
//  - Every arrow is let go when the page hides and when the game ends.
// Where the browser asks the player first (DeviceOrientationEvent has
// requestPermission), the setup page asked at the tap on "Nová hra"; when
// no reading comes here, it is asked again at the next touch.
// Linked with --js-library; web_tilt_rules.js goes in with --pre-js.
var LibraryKelvadroTilt = {
  $KdTilt__deps: ['$KdInput', '$KdProbe'],
  $KdTilt: {
    on: false,
    zero: null,         // {roll, pitch} of the reading steered from
    held: {},           // code -> true
    hasReading: false,

    chosen: function() { return /[#&]tilt=1(&|$)/.test(window.location.hash); },

    screenAngle: function() {
      if (screen.orientation && typeof screen.orientation.angle == 'number') return screen.orientation.angle;
      return typeof window.orientation == 'number' ? window.orientation : 0;
    },

    release: function() { KdInput.holdKeys(KdTilt.held, {}); },

    onReading: function(e) {
      if (!KdTilt.on || e.beta == null || e.gamma == null || document.hidden) return;
      KdTilt.hasReading = true;
      var now = KdTiltRules.attitude(e.beta, e.gamma, KdTilt.screenAngle());
      if (!KdTilt.zero) { KdTilt.zero = now; KdProbe.tiltZero(now.roll, now.pitch); return; }
      KdInput.holdKeys(KdTilt.held, KdTiltRules.arrows(KdTiltRules.tiltFrom(KdTilt.zero, now), KdTilt.held));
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
