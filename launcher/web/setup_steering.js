// The setup page's steering: what steers on this device, said in the note
// under the dialog (the keyboard where there is a fine pointer or no touch
// screen, touch where there is a touch screen, tilting where it is chosen, a
// game controller once the browser sees one), and the choice of steering by
// tilting, shown only on a device whose orientation sensor gives readings
// (or a touch screen whose browser sends none before the player allows it),
// kept in localStorage beside kd.ini, not in it (setup_storage.js).
//
// "Nová hra" asks setup_page.js's way to the game through beforeGame(): it
// gives the part of the game page's hash for tilting ('&tilt=1' or ''),
// after asking for the sensor where the browser wants the player's tap for
// it (DeviceOrientationEvent.requestPermission); refused, the page says so
// for a moment and the game starts without tilting.
//
// The texts are the layout's (setup.wasm), handed in by showTexts.
'use strict';
const KelvadroSteering = (() => {
  const storage = KdSetupStorage.open(() => window.localStorage, () => window.sessionStorage);
  const kRefusedShownMs = 2500;
  const kQuietMs = 1000;
  const choice = document.getElementById('kd-tilt');
  const box = document.getElementById('kd-tilt-box');
  const refusal = document.getElementById('kd-tilt-refused');
  let texts = null;
  let controller = false;
  let refused = false;  // the browser refused the sensor at "Nová hra"

  const permissionAsked = () => window.DeviceOrientationEvent &&
                                typeof DeviceOrientationEvent.requestPermission == 'function';
  const touch = () => navigator.maxTouchPoints > 0 || matchMedia('(pointer: coarse)').matches;
  const keyboard = () => navigator.maxTouchPoints == 0 || matchMedia('(any-pointer: fine)').matches;

  // A sensor is there once a reading with values comes; a browser without
  // one sends a reading of nulls. A browser that asks the player first may
  // send nothing before it is allowed: where nothing at all has come after
  // kQuietMs, a touch screen with such a browser is taken to have one, until
  // a reading of nulls says otherwise.
  let readings = 0;
  function showChoice(shown) {
    choice.hidden = !shown;
    update();
  }
  function onReading(e) {
    readings++;
    if (e.beta == null || e.gamma == null) { if (!choice.hidden) showChoice(false); return; }
    window.removeEventListener('deviceorientation', onReading);
    showChoice(true);
  }
  window.addEventListener('deviceorientation', onReading);
  setTimeout(() => { if (!readings && permissionAsked() && touch()) showChoice(true); }, kQuietMs);

  box.checked = KdSetupStorage.readTilt(storage);
  box.addEventListener('change', () => {
    // (a choice the browser will not keep: setup_page.js tells the player)
    if (!KdSetupStorage.writeTilt(storage, box.checked)) window.dispatchEvent(new Event('kd-unkept'));
    update();
  });

  const seesController = () => [...(navigator.getGamepads ? navigator.getGamepads() : [])].some((p) => p && p.connected);
  window.addEventListener('gamepadconnected', () => { controller = true; update(); });
  window.addEventListener('gamepaddisconnected', () => { controller = seesController(); update(); });
  controller = seesController();

  const tiltChosen = () => !choice.hidden && box.checked;

  function update() {
    if (!texts) return;
    const s = texts.steering;
    const ways = [];
    if (keyboard()) ways.push(s.keys);
    if (touch()) ways.push(s.touch);
    if (tiltChosen() && !refused) ways.push(s.tilt);
    if (controller) ways.push(s.controller);
    document.getElementById('kd-steering').textContent = `${s.intro} ${ways.join(', ')}.`;
    document.getElementById('kd-tilt-caption').textContent = texts.tiltChoice;
    refusal.textContent = texts.tiltRefused;
  }

  function showTexts(layout) {
    texts = layout;
    update();
  }

  // Called in the click's handler: the browser grants the permission only there.
  function beforeGame() {
    if (!tiltChosen()) return Promise.resolve('');
    if (!permissionAsked()) return Promise.resolve('&tilt=1');
    let asked;
    try { asked = Promise.resolve(DeviceOrientationEvent.requestPermission()); }
    catch (error) { asked = Promise.reject(error); }
    return asked.then((answer) => answer, () => 'denied').then((answer) => {
      if (answer == 'granted') return '&tilt=1';
      refused = true;
      refusal.hidden = false;
      update();
      return new Promise((resolve) => setTimeout(() => resolve(''), kRefusedShownMs));
    });
  }

  return {showTexts, beforeGame};
})();
