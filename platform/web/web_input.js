// Web backend, the browser's side of input: the page's keys, the mouse on
// the canvas and the focus, queued as events for the message loop
// (kd_web_next_event, in web_shared.h's kinds and flags), and the Gamepad
// API read into controller states. Linked with --js-library.
var LibraryKelvadroInput = {
  $KdInput__deps: ['$KdPage', '$KdBox', '$KdProbe'],
  $KdInput: {
    events: [],
    wakeOnEvent: null,  // the message loop's wait, ended by the next event
    mouseButtons: 0,

    push: function(event) {
      if (event.kind == kEventKeyDown || event.kind == kEventKeyUp) KdProbe.key(event.code, event.kind == kEventKeyDown);
      KdInput.events.push(event);
      if (KdInput.wakeOnEvent) { var wake = KdInput.wakeOnEvent; KdInput.wakeOnEvent = null; wake(); }
    },

    // A key the page itself presses or lets go (touch, tilt), queued as the
    // keyboard's would be.
    key: function(code, down) {
      KdInput.push({kind: down ? kEventKeyDown : kEventKeyUp, code: code, flags: 0});
    },

    // The keys `held` (code -> true) become those of `wanted`: the ones no
    // longer wanted are let go first, then the new ones pressed.
    holdKeys: function(held, wanted) {
      Object.keys(held).forEach(function(code) {
        if (!wanted[code]) { delete held[code]; KdInput.key(code, false); }
      });
      Object.keys(wanted).forEach(function(code) {
        if (!held[code]) { held[code] = true; KdInput.key(code, true); }
      });
    },

    keyFlags: function(e) { return (e.altKey ? kEventAltHeld : 0) | (e.ctrlKey ? kEventCtrlHeld : 0); },

    // Keys the browser would otherwise act on (scrolling, moving the focus).
    ownsKey: function(e) {
      if (e.ctrlKey || e.metaKey) return false;
      return !/^F\d+$/.test(e.code);
    },

    onKey: function(e, down) {
      if (KdBox.open) return;
      if (down) KdPage.gesture();
      if (KdInput.ownsKey(e)) e.preventDefault();
      KdInput.push({kind: down ? kEventKeyDown : kEventKeyUp, code: e.code, flags: KdInput.keyFlags(e)});
    },

    drawingPoint: function(e) {
      var c = KdPage.canvas(), r = c.getBoundingClientRect();
      return [Math.floor((e.clientX - r.left) * c.width / Math.max(1, r.width)),
              Math.floor((e.clientY - r.top) * c.height / Math.max(1, r.height))];
    },

    onMouse: function(e, kind) {
      KdInput.mouseButtons = e.buttons;
      if (KdBox.open) return;
      if (kind == kEventButtonDown) KdPage.gesture();
      var p = KdInput.drawingPoint(e);
      if (kind != kEventMouseMove && e.button != 0 && e.button != 2) return;
      KdInput.push({kind: kind, x: p[0], y: p[1], flags: e.button == 2 ? kEventRightButton : 0});
    },

    listen: function(c) {
      window.addEventListener('keydown', function(e) { KdInput.onKey(e, true); }, true);
      window.addEventListener('keyup', function(e) { KdInput.onKey(e, false); }, true);
      window.addEventListener('blur', function() { KdInput.push({kind: kEventFocusOut}); });
      window.addEventListener('focus', function() {
        KdInput.push({kind: kEventFocusIn, flags: KdInput.mouseButtons ? kEventButtonsHeld : 0});
      });
      document.addEventListener('visibilitychange', function() {
        KdInput.push({kind: document.hidden ? kEventFocusOut : kEventFocusIn, flags: 0});
      });
      c.addEventListener('mousemove', function(e) { KdInput.onMouse(e, kEventMouseMove); });
      c.addEventListener('mousedown', function(e) { KdInput.onMouse(e, kEventButtonDown); });
      c.addEventListener('mouseup', function(e) { KdInput.onMouse(e, kEventButtonUp); });
      c.addEventListener('contextmenu', function(e) { e.preventDefault(); });
      window.addEventListener('mousedown', function(e) { KdInput.mouseButtons = e.buttons; }, true);
      window.addEventListener('mouseup', function(e) { KdInput.mouseButtons = e.buttons; }, true);
    },
  },

  kd_web_next_event__deps: ['$KdInput'],
  kd_web_next_event: function(kind, x, y, flags, code, codeSize) {
    var e = KdInput.events.shift();
    if (!e) return 0;
    HEAP32[kind >> 2] = e.kind;
    HEAP32[x >> 2] = e.x || 0;
    HEAP32[y >> 2] = e.y || 0;
    HEAP32[flags >> 2] = e.flags || 0;
    stringToUTF8(e.code || '', code, codeSize);
    return 1;
  },

  kd_web_has_focus: function() { return document.hasFocus() ? 1 : 0; },

  // The Gamepad API's standard layout: the button numbers of the d-pad, the
  // face buttons, Start, Back and the shoulders, and the bits they become
  // (platform/gamepad_keys.h). A stick's axis runs from -1 to 1.
  kd_web_read_gamepads__deps: ['$KdTouch'],
  kd_web_read_gamepads: function(states, slots) {
    var bits = [[12, kPadUp], [13, kPadDown], [14, kPadLeft], [15, kPadRight], [0, kPadSouth],
                [1, kPadEast], [9, kPadStart], [8, kPadBack], [4, kPadLeftShoulder], [5, kPadRightShoulder]];
    var pads = navigator.getGamepads ? navigator.getGamepads() : [];
    var axis = function(v) { return Math.max(-32768, Math.min(32767, Math.round((v || 0) * 32767))); };
    for (var i = 0; i < slots; i++) {
      var pad = pads && pads[i], at = (states >> 2) + kPadStateInts * i, buttons = 0;
      var connected = !!(pad && pad.connected);
      if (connected) {
        for (var k = 0; k < bits.length; k++) {
          var b = pad.buttons[bits[k][0]];
          if (b && (b.pressed || b.value > 0.5)) buttons |= bits[k][1];
        }
      }
      // A controller in use takes the place of the touch aids.
      if (buttons || (connected && (Math.abs(pad.axes[0] || 0) > 0.5 || Math.abs(pad.axes[1] || 0) > 0.5)))
        KdTouch.controllerUsed();
      HEAP32[at + kPadStateConnected] = connected ? 1 : 0;
      HEAP32[at + kPadStateButtons] = buttons;
      HEAP32[at + kPadStateStickX] = connected ? axis(pad.axes[0]) : 0;
      HEAP32[at + kPadStateStickY] = connected ? axis(pad.axes[1]) : 0;
    }
  },
};

autoAddDeps(LibraryKelvadroInput, '$KdInput');
mergeInto(LibraryManager.library, LibraryKelvadroInput);
