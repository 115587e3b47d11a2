// Web backend, the end screen's last words: once the game says its end
// screen can close (after its own 1.6 s), a line over the picture says how
// to go on, in the game's language, and a click anywhere on the page (the
// mouse's main button) is Enter, held as a tap's is, so a player with a mouse
// alone leaves as one with keys does. Before that moment a click does what it
// always did (nothing, to the game). The line stays until the page goes.
//
// Beside the line, three buttons for the fall just played (web_falls.js keeps
// it): "Share this fall" hands its link to the system's share sheet where
// the browser has one, else puts it on the clipboard and says so (and that
// it is too long for a chat message where it is); "Watch again" opens the
// same fall as a watch on this page; "Race again" races a ghost on this
// page: after a race the same ghost again, after any other fall the fall
// just played. A click on them is theirs, not Enter. Beside the score, after
// a race, the ghost's tanks ("Ghost: N"), and after a day's fall the best
// of its day kept in the browser, this fall included ("Today's best: N").
// Where the fall could not be kept ("kdFallNotKept"), a note over the
// picture says so, once.
// Linked with --js-library.
var LibraryKelvadroEndScreen = {
  $KdEndScreen__deps: ['$KdTouch', '$KdBox', '$KdFalls', '$KdProbe'],
  $KdEndScreen: {
    line: null,
    buttons: null,
    scores: null,
    note: null,
    listening: false,
    ghostTanks: null,  // after a race: the raced fall's tanks (kd_web_racing)

    // Where the fall could not be kept: a note above the line, once.
    listen: function() {
      if (KdEndScreen.listening) return;
      KdEndScreen.listening = true;
      window.addEventListener('kdFallNotKept', function() { KdEndScreen.say(KdFalls.texts['notKept'] || ''); });
    },

    show: function(text) {
      if (!KdEndScreen.line) {
        KdEndScreen.line = document.createElement('p');
        KdEndScreen.line.className = 'kd-end-line';
        KdEndScreen.line.setAttribute('role', 'status');
        document.body.appendChild(KdEndScreen.line);
        window.addEventListener('mousedown', KdEndScreen.onClick, true);
        window.addEventListener('resize', KdEndScreen.place);
        KdEndScreen.makeButtons();
        KdEndScreen.makeScores();
      }
      KdEndScreen.line.textContent = text;
      KdEndScreen.place();
    },

    makeButtons: function() {
      var box = document.createElement('div');
      box.className = 'kd-end-buttons';
      var make = function(name, label, run) {
        var b = document.createElement('button');
        b.type = 'button';
        b.className = 'kd-end-button ' + name;
        b.textContent = label || '';
        b.addEventListener('click', function(e) { e.preventDefault(); run(); });
        // (a touch on the button is the button's, not the stick's or Enter's)
        b.addEventListener('touchstart', function(e) { e.stopPropagation(); }, {passive: true});
        b.addEventListener('touchend', function(e) { e.stopPropagation(); }, {passive: true});
        box.appendChild(b);
        return b;
      };
      make('kd-end-share', KdFalls.texts['share'], KdEndScreen.share);
      make('kd-end-watch', KdFalls.texts['watchAgain'], KdEndScreen.watchAgain);
      make('kd-end-race', KdFalls.texts['raceAgain'], KdEndScreen.raceAgain);
      document.body.appendChild(box);
      KdEndScreen.buttons = box;
    },

    // The ghost's tanks and the day's best, beside the score; each a line
    // of its own, the day's best once the store has been read.
    makeScores: function() {
      var box = document.createElement('div');
      box.className = 'kd-end-scores';
      box.setAttribute('role', 'status');
      var add = function(name, text) {
        var p = document.createElement('p');
        p.className = 'kd-end-score ' + name;
        p.textContent = text;
        box.appendChild(p);
        KdEndScreen.place();
      };
      document.body.appendChild(box);
      KdEndScreen.scores = box;
      if (KdEndScreen.ghostTanks !== null && KdEndScreen.ghostTanks >= 0)
        add('kd-end-ghost', (KdFalls.texts['ghostTanks'] || '').replace('{n}', KdEndScreen.ghostTanks));
      KdFalls.whenBest().then(function(best) {
        if (best !== null && best >= 0) add('kd-end-best', (KdFalls.texts['todayBest'] || '').replace('{n}', best));
      });
    },

    // A note over the picture, above the line (the not-kept fall, the link
    // on the clipboard).
    say: function(text) {
      if (!KdEndScreen.note) {
        KdEndScreen.note = document.createElement('p');
        KdEndScreen.note.className = 'kd-end-note';
        KdEndScreen.note.setAttribute('role', 'status');
        document.body.appendChild(KdEndScreen.note);
      }
      KdEndScreen.note.textContent = text;
      KdEndScreen.place();
    },

    share: function() {
      KdFalls.whenFile().then(function(file) {
        if (!file) return;
        var link = KdFalls.link(file, KdFalls.playedDay());
        var copy = function() {
          var copied = navigator.clipboard && navigator.clipboard.writeText ? navigator.clipboard.writeText(link)
                                                                            : Promise.reject(new Error('no clipboard'));
          copied.then(function() {
            var note = KdFalls.texts['copied'] || '';
            if (link.length > KdFalls.kChatLinkLimit)
              note += ' ' + (KdFalls.texts['tooLong'] || '').replace('{length}', link.length);
            KdEndScreen.say(note);
            KdProbe.shared('copy', link);
          }, function() { KdEndScreen.say(link); KdProbe.shared('shown', link); });
        };
        if (navigator.share) {
          navigator.share({title: document.title, url: link}).then(function() { KdProbe.shared('share', link); },
            function(error) { if (!error || error.name != 'AbortError') copy(); });
        } else {
          copy();
        }
      });
    },

    // This page again, in the same language and screen, with that fragment
    // in place of its own; a fall played again keeps its steering by tilt.
    open: function(fragment, played) {
      var kept = (location.hash.match(played ? /[#&](lang|tilt)=[A-Za-z0-9_-]+/g : /[#&]lang=[A-Za-z0-9_-]+/g) ||
                  []).map(function(part) { return part.slice(1); });
      history.replaceState(null, '', location.href.split('#')[0] + '#' + [fragment].concat(kept).join('&'));
      location.reload();
    },

    // The same page watching this fall.
    watchAgain: function() {
      KdFalls.whenFile().then(function(file) {
        if (file) KdEndScreen.open(KdFalls.fragment(file, ''), false);
      });
    },

    // After a race the same race; else a race of the fall just played,
    // a day's fall's date kept in its address.
    raceAgain: function() {
      if (KdEndScreen.ghostTanks !== null) {
        location.reload();
        return;
      }
      KdFalls.whenFile().then(function(file) {
        if (file) KdEndScreen.open('race&' + KdFalls.fragment(file, KdFalls.playedDay()), true);
      });
    },

    // Over the black below the end picture (which ends at 71.5 % of the
    // picture's height), of the canvas as the page shows it, wherever its
    // bars put it: the line just under the picture, the buttons under the
    // line, both above the scores' digits in the lower corners (from 85 %)
    // and the small ghost beside the ghost's; the note above.
    place: function() {
      var r = Module['canvas'].getBoundingClientRect();
      var at = r.top + r.height * 0.715 + 6;
      var put = function(e) {
        if (!e) return;
        e.style.top = Math.round(at + e.offsetHeight / 2) + 'px';  // (its middle: translateY(-50%))
        at += e.offsetHeight + 8;
      };
      put(KdEndScreen.line);
      put(KdEndScreen.buttons);
      // (the score's digits stand in the lower right corner from 85 % of the
      // picture's height: the scores over them, against the right edge, in
      // the black right of the line)
      if (KdEndScreen.scores) {
        KdEndScreen.scores.style.right = Math.round(window.innerWidth - (r.right - r.width * 0.03)) + 'px';
        KdEndScreen.scores.style.bottom = Math.round(window.innerHeight - (r.top + r.height * 0.84)) + 'px';
      }
      if (KdEndScreen.note) KdEndScreen.note.style.top = Math.round(r.top + r.height * 0.08) + 'px';
    },

    onClick: function(e) {
      if (e.button != 0 || KdBox.open) return;
      if (e.target && e.target.closest && e.target.closest('.kd-end-buttons')) return;
      KdTouch.press('Enter');
    },
  },

  kd_web_end_screen_closable__deps: ['$KdEndScreen'],
  kd_web_end_screen_closable: function(line) { KdEndScreen.show(UTF8ToString(line)); },

  kd_web_racing__deps: ['$KdEndScreen'],
  kd_web_racing: function(ghostTanks) { KdEndScreen.ghostTanks = ghostTanks; },
};

autoAddDeps(LibraryKelvadroEndScreen, '$KdEndScreen');
mergeInto(LibraryManager.library, LibraryKelvadroEndScreen);
