// Web backend, the browser's side of the message box: the modal in-page box
// with its caption, the error icon, the text and one OK button (Enter, Space
// or Escape press it); the game's stack waits until it is pressed. Linked
// with --js-library.
var LibraryKelvadroBox = {
  $KdBox__deps: ['$KdProbe'],
  $KdBox: {
    open: false,

    show: function(text, caption, done) {
      KdBox.open = true;
      KdProbe.box(caption, text);
      var shade = document.createElement('div');
      shade.className = 'kd-box-shade';
      shade.innerHTML = '<div class="kd-box" role="alertdialog" aria-modal="true" aria-labelledby="kd-box-caption" aria-describedby="kd-box-text">' +
          '<div class="kd-box-caption" id="kd-box-caption"></div><div class="kd-box-body">' +
          '<div class="kd-box-icon" aria-hidden="true">\u2715</div><div class="kd-box-text" id="kd-box-text"></div></div>' +
          '<div class="kd-box-buttons"><button type="button" class="kd-box-ok">OK</button></div></div>';
      shade.querySelector('.kd-box-caption').textContent = caption;
      shade.querySelector('.kd-box-text').textContent = text;
      var ok = shade.querySelector('.kd-box-ok');
      ok.addEventListener('click', function() {
        document.body.removeChild(shade);
        KdBox.open = false;
        done();
      });
      shade.addEventListener('keydown', function(e) {
        if (e.key == 'Escape') { e.preventDefault(); ok.click(); }
      });
      document.body.appendChild(shade);
      ok.focus();
    },
  },

  kd_web_error_box__deps: ['$KdBox', '$KdPage', '$Asyncify'],
  kd_web_error_box: function(text, caption) {
    var t = UTF8ToString(text), c = UTF8ToString(caption);
    KdPage.start();
    Asyncify.handleSleep(function(wakeUp) { KdBox.show(t, c, function() { wakeUp(); }); });
  },
};

mergeInto(LibraryManager.library, LibraryKelvadroBox);
