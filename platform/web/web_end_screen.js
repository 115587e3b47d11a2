// Web backend, the end screen's last words: once the game says its end
// screen can close (after its own 1.6 s), a line over the picture says how
// to go on, in the game's language, and a click anywhere on the page (the
// mouse's main button) is Enter, held as a tap's is, so a player with a mouse
// alone leaves as one with keys does. Before that moment a click does what it
// always did (nothing, to the game). The line stays until the page goes.
// Linked with --js-library.
var LibraryKelvadroEndScreen = {
  $KdEndScreen__deps: ['$KdTouch', '$KdBox'],
  $KdEndScreen: {
    line: null,

    show: function(text) {
      if (!KdEndScreen.line) {
        KdEndScreen.line = document.createElement('p');
        KdEndScreen.line.className = 'kd-end-line';
        KdEndScreen.line.setAttribute('role', 'status');
        document.body.appendChild(KdEndScreen.line);
        window.addEventListener('mousedown', KdEndScreen.onClick, true);
        window.addEventListener('resize', KdEndScreen.place);
      }
      KdEndScreen.line.textContent = text;
      KdEndScreen.place();
    },

    // Over the black below the end picture (which ends at 71.5 % of the
    // picture's height), above the score in the lower right corner: at 80 %
    // of the canvas as the page shows it, wherever its bars put it.
    place: function() {
      var r = Module['canvas'].getBoundingClientRect();
      KdEndScreen.line.style.top = Math.round(r.top + r.height * 0.8) + 'px';
    },

    onClick: function(e) {
      if (e.button != 0 || KdBox.open) return;
      KdTouch.press('Enter');
    },
  },

  kd_web_end_screen_closable__deps: ['$KdEndScreen'],
  kd_web_end_screen_closable: function(line) { KdEndScreen.show(UTF8ToString(line)); },
};

autoAddDeps(LibraryKelvadroEndScreen, '$KdEndScreen');
mergeInto(LibraryManager.library, LibraryKelvadroEndScreen);
