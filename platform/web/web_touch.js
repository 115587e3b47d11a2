// Web backend, the browser's side of touch: what a phone's player has in
// place of a keyboard, turned into the keys the game already reads and
// queued as a keyboard's would be (KdInput.push).
//  - A thumb pressed anywhere on the page and moved is a stick: past the dead
//    zone it holds the arrows of its direction (eight sectors of 45 degrees,
//    both arrows on a diagonal); lifted or cancelled, it lets go of them.
//  - A short tap that did not move is Enter, held for a moment so the game's
//    frame sees it (the end screen closes on it after its own 1.6 s).
//  - A two-finger tap steps to the next view.
//  - The buttons: the six views (Digit1..Digit6) and Escape, held as long as
//    the finger is on them.
// The aids show at the first touch (or at once on a device whose pointer is
// coarse), hide when a key or a game controller is used, and come back with
// the next touch. In portrait a hint asks to turn the phone. While a fall is
// watched (kd_web_watching), one finger on the picture is the mouse's main
// button, so the watch bar is dragged as with a mouse. What a thumb's
// move holds and what a tap is are decided by web_touch_rules.js.
// Linked with --js-library; web_touch_rules.js goes in with --pre-js.
var LibraryKelvadroTouch = {
  $KdTouch__deps: ['$KdInput', '$KdPage', '$KdBox'],
  $KdTouch: {
    kEnterHeldMs: 150,     // a tap's Enter is held this long: several frames
    kHintMinBar: 56,       // the hint needs a bar below the picture this tall
    kBar: 52,              // a bar this wide holds the buttons (40 px and a margin)
    kColumn: 280,          // the six view buttons in a column need this height

    root: null,
    hint: null,
    shown: false,
    stick: null,           // {id, x, y, keys: {code: true}}
    gesture: null,         // the touches since the screen was last free
    view: 1,               // the view the game shows, as far as the page knows
    heldButtons: {},       // touch id -> code held by a button
    watching: false,       // a watched fall: one finger is the mouse
    pointer: null,         // the touch id that is the mouse while watching

    // While watching: the finger's touch as the mouse on the canvas.
    mouse: function(t, kind) {
      var p = KdInput.drawingPoint(t);
      KdInput.push({kind: kind, x: p[0], y: p[1], flags: 0});
    },

    texts: {
      'cs': {turn: 'Otočte telefon na šířku: obraz bude větší.', views: 'Pohledy', escape: 'Konec'},
      'en': {turn: 'Turn the phone sideways for a larger picture.', views: 'Views', escape: 'End'},
    },
    text: function(key) {
      var lang = (document.documentElement.lang || 'cs').slice(0, 2).toLowerCase();
      return (KdTouch.texts[lang] || KdTouch.texts['cs'])[key];
    },

    // The stick's keys become `codes`: the ones let go first, then the new ones.
    holdArrows: function(codes) {
      var wanted = {};
      codes.forEach(function(code) { wanted[code] = true; });
      KdInput.holdKeys(KdTouch.stick.keys, wanted);
    },

    releaseStick: function() {
      if (!KdTouch.stick) return;
      KdTouch.holdArrows([]);
      KdTouch.stick = null;
    },

    press: function(code) {
      KdInput.key(code, true);
      setTimeout(function() { KdInput.key(code, false); }, KdTouch.kEnterHeldMs);
    },

    chooseView: function(n) {
      KdTouch.view = n;
    },

    nextView: function() {
      var n = KdTouchRules.nextView(KdTouch.view);
      KdTouch.chooseView(n);
      KdTouch.press('Digit' + n);
    },

    find: function(list, id) {
      for (var i = 0; i < list.length; i++) if (list[i].identifier == id) return list[i];
      return null;
    },

    onStart: function(e) {
      KdTouch.show();
      if (KdBox.open) return;
      e.preventDefault();  // no mouse events made up from the touch, no scrolling or zoom
      var now = performance.now();
      if (!KdTouch.gesture) KdTouch.gesture = {start: now, fingers: 0, moved: false};
      var g = KdTouch.gesture;
      if (KdTouch.watching && KdTouch.pointer === null && e.touches.length == 1) {
        KdTouch.pointer = e.changedTouches[0].identifier;
        KdTouch.mouse(e.changedTouches[0], kEventButtonDown);
      }
      for (var i = 0; i < e.changedTouches.length; i++) {
        var t = e.changedTouches[i];
        g.fingers++;
        if (!KdTouch.stick && g.fingers == 1 && !KdTouch.watching) KdTouch.stick = {id: t.identifier, x: t.clientX, y: t.clientY, keys: {}};
      }
    },

    onMove: function(e) {
      if (KdBox.open) return;
      e.preventDefault();
      var finger = KdTouch.pointer !== null && KdTouch.find(e.changedTouches, KdTouch.pointer);
      if (finger) { KdTouch.mouse(finger, kEventMouseMove); return; }
      var s = KdTouch.stick;
      if (!s) return;
      var t = KdTouch.find(e.changedTouches, s.id);
      if (!t) return;
      var dx = t.clientX - s.x, dy = t.clientY - s.y;
      if (KdTouchRules.beyondDeadZone(dx, dy) && KdTouch.gesture) KdTouch.gesture.moved = true;
      // A second finger makes the touch a view step, not steering.
      if (KdTouch.gesture && KdTouch.gesture.fingers > 1) return;
      KdTouch.holdArrows(KdTouchRules.arrowsFor(dx, dy));
    },

    onEnd: function(e) {
      // The end of a touch is a gesture the browser grants full screen and
      // sound to.
      KdPage.gesture();
      if (KdBox.open) return;
      e.preventDefault();
      var finger = KdTouch.pointer !== null && KdTouch.find(e.changedTouches, KdTouch.pointer);
      if (finger) { KdTouch.pointer = null; KdTouch.mouse(finger, kEventButtonUp); }
      var s = KdTouch.stick;
      if (s && KdTouch.find(e.changedTouches, s.id)) KdTouch.releaseStick();
      // (fingers still on a button are no part of the gesture)
      for (var i = 0; i < e.touches.length; i++) if (!KdTouch.heldButtons[e.touches[i].identifier]) return;
      var g = KdTouch.gesture;
      KdTouch.gesture = null;
      if (!g) return;
      var tap = KdTouchRules.tapOf({fingers: g.fingers, moved: g.moved, ms: performance.now() - g.start},
                                   e.type == 'touchcancel');
      if (tap == 'next view') KdTouch.nextView();
      else if (tap == 'enter') KdTouch.press('Enter');
    },

    // A button of the aids: its key is held while a finger is on it.
    button: function(parent, className, label, code) {
      var b = document.createElement('button');
      b.type = 'button';
      b.className = 'kd-touch-button ' + className;
      b.textContent = label;
      b.tabIndex = -1;
      b.addEventListener('touchstart', function(e) {
        e.preventDefault();
        e.stopPropagation();
        KdTouch.show();
        if (KdBox.open) return;
        for (var i = 0; i < e.changedTouches.length; i++) {
          var id = e.changedTouches[i].identifier;
          if (KdTouch.heldButtons[id]) continue;
          KdTouch.heldButtons[id] = code;
          var m = /^Digit(\d)$/.exec(code);
          if (m) KdTouch.chooseView(+m[1]);
          KdInput.key(code, true);
        }
        b.classList.add('kd-touch-held');
      }, {passive: false});
      var up = function(e) {
        e.preventDefault();
        e.stopPropagation();
        KdPage.gesture();
        for (var i = 0; i < e.changedTouches.length; i++) {
          var id = e.changedTouches[i].identifier;
          if (!KdTouch.heldButtons[id]) continue;
          KdInput.key(KdTouch.heldButtons[id], false);
          delete KdTouch.heldButtons[id];
        }
        if (e.targetTouches.length == 0) b.classList.remove('kd-touch-held');
      };
      b.addEventListener('touchend', up, {passive: false});
      b.addEventListener('touchcancel', up, {passive: false});
      b.addEventListener('touchmove', function(e) { e.preventDefault(); e.stopPropagation(); }, {passive: false});
      parent.appendChild(b);
      return b;
    },

    build: function() {
      var root = document.createElement('div');
      root.className = 'kd-touch';
      var escape = KdTouch.button(root, 'kd-touch-escape', 'Esc', 'Escape');
      escape.setAttribute('aria-label', KdTouch.text('escape'));
      var views = document.createElement('div');
      views.className = 'kd-touch-views';
      for (var n = 1; n <= KdTouchRules.kViews; n++) KdTouch.button(views, 'kd-touch-view', String(n), 'Digit' + n);
      root.appendChild(views);
      var hint = document.createElement('div');
      hint.className = 'kd-touch-hint';
      root.appendChild(hint);
      document.body.appendChild(root);
      KdTouch.root = root;
      KdTouch.hint = hint;
    },

    show: function() {
      if (KdTouch.shown) return;
      KdTouch.shown = true;
      document.body.classList.add('kd-touch-shown');
      KdTouch.place();
    },

    hide: function() {
      if (!KdTouch.shown) return;
      KdTouch.shown = false;
      document.body.classList.remove('kd-touch-shown');
    },

    // The view buttons in a column in the bar right of the picture where
    // there is one (landscape), in the bar above it (portrait), translucent
    // over the picture's top edge otherwise; the hint in the bar below the
    // picture, in portrait only.
    place: function() {
      if (!KdTouch.root) return;
      var r = KdPage.canvas().getBoundingClientRect();
      var height = document.documentElement.clientHeight || window.innerHeight;
      var portrait = height > (document.documentElement.clientWidth || window.innerWidth);
      var below = height - r.bottom;
      var side = r.left >= KdTouch.kBar && height >= KdTouch.kColumn;
      KdTouch.root.classList.toggle('kd-touch-side', side);
      KdTouch.root.classList.toggle('kd-touch-over', !side && r.top < KdTouch.kBar);
      KdTouch.hint.textContent = KdTouch.text('turn');
      KdTouch.hint.style.top = Math.round(r.bottom) + 'px';
      KdTouch.hint.style.height = Math.round(below) + 'px';
      KdTouch.hint.hidden = !(portrait && below >= KdTouch.kHintMinBar);
      KdTouch.root.querySelector('.kd-touch-views').setAttribute('aria-label', KdTouch.text('views'));
    },

    start: function() {
      KdTouch.build();
      var opts = {passive: false};
      document.addEventListener('touchstart', KdTouch.onStart, opts);
      document.addEventListener('touchmove', KdTouch.onMove, opts);
      document.addEventListener('touchend', KdTouch.onEnd, opts);
      document.addEventListener('touchcancel', KdTouch.onEnd, opts);
      // A real key hides the aids (the touch's own keys go past the page's
      // events); the view is kept in step with the keyboard's digits.
      window.addEventListener('keydown', function(e) {
        var m = /^Digit([1-6])$/.exec(e.code);
        if (m) KdTouch.chooseView(+m[1]);
        KdTouch.hide();
      }, true);
      window.addEventListener('resize', KdTouch.place);
      if (window.matchMedia && window.matchMedia('(pointer: coarse)').matches) KdTouch.show();
    },

    // A game controller in use hides the aids.
    controllerUsed: function() { KdTouch.hide(); },
  },
};

autoAddDeps(LibraryKelvadroTouch, '$KdTouch');
mergeInto(LibraryManager.library, LibraryKelvadroTouch);
