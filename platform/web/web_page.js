// Web backend, the browser's side of the page: the canvas as the game's
// window (its drawing size, shown as large as the window allows), full
// screen at the player's next key or click, the cursor, the clocks, the
// frames the message loop waits for, the page's query and language, and the
// way back to the setup page. Linked with --js-library.
var LibraryKelvadroPage = {
  $KdPage__deps: ['$KdInput', '$KdTouch', '$KdTilt', '$KdAudio', '$KdProbe', '$KdEndScreen'],
  $KdPage: {
    started: false,
    wantFullscreen: false,
    kFrameClockMs: 40,
    frameTime: null,   // the last animation frame's time (ms)
    counted: 0,        // the counter's last time (ms)
    left: false,

    canvas: function() { return Module['canvas']; },

    start: function() {
      if (KdPage.started) return;
      KdPage.started = true;
      KdProbe.start();
      KdInput.listen(KdPage.canvas());
      KdTouch.start();
      KdTilt.start();
      KdEndScreen.listen();
      window.addEventListener('resize', KdPage.fit);
      // A game that has ended, shown again by Forward, starts again.
      window.addEventListener('pageshow', function(event) { if (event.persisted && KdPage.left) location.reload(); });
      KdPage.fit();
    },

    // The canvas shown as large as the window allows, its aspect kept; the
    // page's black background makes the bars. A phone's browser may make
    // innerWidth/innerHeight larger than the screen (the page once laid out
    // wider than it): the layout viewport's size is what is seen.
    fit: function() {
      var c = KdPage.canvas(), root = document.documentElement;
      var width = Math.min(window.innerWidth, root.clientWidth || window.innerWidth);
      var height = Math.min(window.innerHeight, root.clientHeight || window.innerHeight);
      var scale = Math.min(width / c.width, height / c.height);
      c.style.width = Math.floor(c.width * scale) + 'px';
      c.style.height = Math.floor(c.height * scale) + 'px';
      KdTouch.place();
    },

    // Browsers grant full screen, keyboard lock and sound only while the
    // player is pressing a key or a button.
    gesture: function() {
      KdAudio.start();
      if (!KdPage.wantFullscreen || document.fullscreenElement) return;
      var target = document.documentElement;
      if (!target.requestFullscreen) return;
      target.requestFullscreen().then(function() {
        // Escape then reaches the game; holding it leaves full screen.
        if (navigator.keyboard && navigator.keyboard.lock) navigator.keyboard.lock(['Escape']).catch(function() {});
        // A phone turns the picture to landscape, where it is largest.
        if (screen.orientation && screen.orientation.lock) screen.orientation.lock('landscape').catch(function() {});
      }, function() {});
    },

    // The way back to the setup page: back through the history when the
    // setup page opened this one (its entry is the one before), so that
    // games leave no trail of setup pages behind them and Back from the
    // setup page leaves the site; else (an address kept or typed) the setup
    // page takes this page's place.
    backToSetup: function() {
      var setup = [new URL('index.html', location.href).href, new URL('./', location.href).href];
      var isSetup = function(url) { return !!url && setup.indexOf(url.split(/[?#]/)[0]) >= 0; };
      var nav = window.navigation, current = nav && nav.currentEntry;
      if (current && current.index > 0) {
        var before = nav.entries()[current.index - 1];
        if (isSetup(before.url)) {
          var way = nav.traverseTo(before.key);
          way.finished.catch(function() {});
          way.committed.catch(function() { location.replace('index.html'); });
          return;
        }
      } else if (!nav && isSetup(document.referrer) && window.history.length > 1) {
        window.history.back();
        return;
      }
      location.replace('index.html');
    },

    leaveFullscreen: function() {
      if (document.fullscreenElement && document.exitFullscreen) document.exitFullscreen().catch(function() {});
    },
  },

  kd_web_start: function() { KdPage.start(); },

  kd_web_wait_frame__deps: ['$KdPage', '$KdInput', '$Asyncify'],
  kd_web_wait_frame: function(idle) {
    Asyncify.handleSleep(function(wakeUp) {
      if (!idle) { requestAnimationFrame(function(time) { KdPage.frameTime = time; wakeUp(); }); return; }
      var timer = setTimeout(function() { KdInput.wakeOnEvent = null; wakeUp(); }, 100);
      KdInput.wakeOnEvent = function() { clearTimeout(timer); setTimeout(wakeUp, 0); };
    });
  },

  kd_web_show_cursor: function(show) { KdPage.canvas().style.cursor = show ? 'default' : 'none'; },

  kd_web_query: function(buffer, size) {
    return stringToUTF8(window.location.search, buffer, size);
  },

  kd_web_fragment: function(buffer, size) {
    var hash = window.location.hash.replace(/^#/, '');
    if (size > 0) stringToUTF8(hash, buffer, size);
    return lengthBytesUTF8(hash);
  },

  kd_web_preferred_language: function(buffer, size) {
    var languages = navigator.languages || [];
    return stringToUTF8(languages[0] || navigator.language || '', buffer, size);
  },

  kd_web_page_language: function(code) {
    document.documentElement.lang = UTF8ToString(code);
    KdTouch.place();
  },

  kd_web_leave: function(exitCode) {
    KdPage.start();
    KdTilt.stop();
    KdAudio.stop();
    if (navigator.keyboard && navigator.keyboard.unlock) navigator.keyboard.unlock();
    KdPage.leaveFullscreen();
    if (KdProbe.leaving(exitCode)) return;
    KdPage.left = true;
    KdPage.backToSetup();
  },

  // The clock of a frame is the time the browser gives the frame (its
  // animation frame's time, on the display's beat), so a step's time is
  // the frame's length as the display shows it: a few lengths again and
  // again at 60 frames a second, which a kept fall's link holds in little
  // room, where the moment of the call would differ at every frame. Away
  // from frames (none for kFrameClockMs) it is the moment itself; it never
  // runs backwards.
  kd_web_counter: function() {
    var now = performance.now(), frame = KdPage.frameTime;
    var ms = frame !== null && now - frame >= 0 && now - frame < KdPage.kFrameClockMs ? frame : now;
    if (ms < KdPage.counted) ms = KdPage.counted;
    KdPage.counted = ms;
    return KdProbe.counter(Math.round(ms * 1e6));
  },

  kd_web_time_seconds: function() { return KdProbe.timeSeconds(Math.floor(Date.now() / 1000)); },

  kd_web_paint_begins: function() { KdProbe.paintBegins(); },

  // The page's loading bar goes at the first frame (site/loading.js).
  kd_web_frame_shown: function() {
    var shown = Module['kelvadroFirstFrame'];
    if (shown) { Module['kelvadroFirstFrame'] = null; shown(); }
    KdProbe.frameShown();
  },

  kd_web_canvas_size: function(width, height) {
    var c = KdPage.canvas();
    if (!c) return 0;
    if (c.width != width) c.width = width;
    if (c.height != height) c.height = height;
    KdProbe.canvas(width, height);
    KdPage.wantFullscreen = true;
    KdPage.fit();
    return 1;
  },

  kd_web_leave_fullscreen: function() {
    KdPage.wantFullscreen = false;
    KdPage.leaveFullscreen();
  },

  kd_web_screen_width: function() { return screen.width; },
  kd_web_screen_height: function() { return screen.height; },
};

autoAddDeps(LibraryKelvadroPage, '$KdPage');
mergeInto(LibraryManager.library, LibraryKelvadroPage);
