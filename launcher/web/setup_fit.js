// Fits the setup page to the screen: the dialog (its frame, caption and
// 495 x 376 client area, laid out at the table's positions) drawn smaller as
// a whole where the screen is narrower or lower than it, never wider than the
// screen, and whole on it in a phone's landscape too (the language switch
// and the note then lie above and below it, a scroll away);
// the layout inside it stays as it is, only its drawing is scaled. Kept up
// to date when the window is resized or the phone turned.
//
// Every control is at least kMinTarget CSS pixels each way on the screen to
// tap: setup.css enlarges the controls' hit areas (not their drawn boxes) to
// --kd-hit, which is kMinTarget in the dialog's own unscaled pixels.
'use strict';
const KelvadroFit = (() => {
  const kMinTarget = 24;  // CSS pixels on the screen
  const kMargin = 8;      // CSS pixels kept free at each side of the screen

  function fit() {
    const form = document.getElementById('kd-form');
    if (!form) return 1;
    // The dialog's own size, unscaled (a transform changes no layout size).
    const width = form.offsetWidth, height = form.offsetHeight;
    const across = document.documentElement.clientWidth - 2 * kMargin;
    const down = window.innerHeight - 2 * kMargin;
    const scale = width > 0 && height > 0 ? Math.min(1, across / width, down / height) : 1;
    if (scale < 1) {
      // Drawn from its top left corner, and its margins take back the room it
      // no longer needs, so that the page lays it out at its drawn size.
      form.style.transform = `scale(${scale})`;
      form.style.transformOrigin = '0 0';
      form.style.marginRight = `${(scale - 1) * width}px`;
      form.style.marginBottom = `${(scale - 1) * height}px`;
    } else {
      form.style.transform = form.style.transformOrigin = form.style.marginRight = form.style.marginBottom = '';
    }
    form.style.setProperty('--kd-hit', `${Math.ceil(kMinTarget / scale)}px`);
    form.dataset.scale = scale;
    return scale;
  }

  window.addEventListener('resize', fit);
  window.addEventListener('orientationchange', fit);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', fit);
  return {fit, kMinTarget};
})();
