// The golden falls on the browser build: the check program of tests/sim,
// compiled to WebAssembly with the game's own compiler and C library, run
// under node, replays each fall and compares it with its file in
// tests/sim/golden byte for byte.
//
// Environment: KD_SITE (the built site; the program is beside it, in the
// web build's folder).
'use strict';
const assert = require('node:assert/strict');
const path = require('path');
const {execFileSync} = require('child_process');
const {it} = require('node:test');

it('replays every golden fall byte for byte, and every kept fall as recorded', () => {
  const program = path.join(path.dirname(process.env.KD_SITE), 'kd_golden_fall_check.js');
  const golden = path.join(__dirname, '..', 'sim', 'golden');
  let out;
  try {
    out = execFileSync(process.execPath, [program, golden], {encoding: 'utf8'});
  } catch (e) {
    assert.fail(`kd_golden_fall_check.js ended with code ${e.status}:\n${e.stdout}${e.stderr}`);
  }
  process.stdout.write(out);
  assert.match(out, /^(\d+) of \1 golden falls the same$/m);
  // The falls kept by the game on Linux play here to the same worlds.
  assert.match(out, /^kept falls: the same, each as recorded$/m);
});
