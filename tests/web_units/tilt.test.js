// Tilt steering's rules (platform/web/web_tilt_rules.js): the attitude as the
// screen sees it, the tilt from the zero, and the dead angle of 8 degrees with
// its release within 6. The page's wiring (readings, zero, keys let go) is
// tests/web/tilt_test.js's.
'use strict';
const {test} = require('node:test');
const rules = require('../../platform/web/web_tilt_rules.js');
const {checkTable} = require('./table.js');

const tenth = (x) => Math.round(x * 10) / 10 + 0;  // (+ 0: no -0)

test('the attitude as the screen sees it', () => {
  checkTable('attitude', [
    {input: [0, 0, 0], expected: {roll: 0, pitch: 0}},      // flat
    {input: [90, 0, 0], expected: {roll: 0, pitch: 90}},    // upright in portrait
    {input: [60, 0, 0], expected: {roll: 0, pitch: 60}},
    {input: [0, 20, 0], expected: {roll: 20, pitch: 0}},    // right edge down
    {input: [0, -20, 0], expected: {roll: -20, pitch: 0}},
    // In landscape the phone's long axis is across the screen.
    {input: [20, 0, 90], expected: {roll: 20, pitch: 0}},
    {input: [20, 0, 270], expected: {roll: -20, pitch: 0}},
    {input: [0, 20, 90], expected: {roll: 0, pitch: -20}},
    {input: [120, 0, 0], expected: {roll: 0, pitch: 120}},  // past upright, top edge towards the player
  ], ([beta, gamma, angle]) => {
    const a = rules.attitude(beta, gamma, angle);
    return {roll: tenth(a.roll), pitch: tenth(a.pitch)};
  });
});

test('the tilt from the zero never jumps by a turn', () => {
  checkTable('tiltFrom', [
    {input: [{roll: 0, pitch: 60}, {roll: 5, pitch: 50}], expected: {right: 5, forward: 10}},
    {input: [{roll: 3, pitch: 40}, {roll: -4, pitch: 52}], expected: {right: -7, forward: -12}},
    {input: [{roll: 0, pitch: 170}, {roll: 0, pitch: -170}], expected: {right: 0, forward: -20}},
    {input: [{roll: 0, pitch: -170}, {roll: 0, pitch: 170}], expected: {right: 0, forward: 20}},
    {input: [{roll: 0, pitch: 0}, {roll: 0, pitch: 0}], expected: {right: 0, forward: 0}},
  ], ([zero, now]) => rules.tiltFrom(zero, now));
});

const held = (codes) => Object.fromEntries(codes.map((c) => [c, true]));
const codes = (wanted) => Object.keys(wanted).sort();

test('an arrow is held past 8 degrees and let go within 6', () => {
  checkTable('arrows', [
    {input: [0, 0, []], expected: []},
    {input: [8, 0, []], expected: []},             // at the dead angle: not past it
    {input: [8.5, 0, []], expected: ['ArrowRight']},
    {input: [-9, 0, []], expected: ['ArrowLeft']},
    {input: [0, 9, []], expected: ['ArrowUp']},
    {input: [0, -9, []], expected: ['ArrowDown']},
    {input: [9, 9, []], expected: ['ArrowRight', 'ArrowUp']},
    {input: [-9, -12, []], expected: ['ArrowDown', 'ArrowLeft']},
    {input: [7, 0, ['ArrowRight']], expected: ['ArrowRight']},   // held: kept above 6
    {input: [6.5, 0, ['ArrowRight']], expected: ['ArrowRight']},
    {input: [6, 0, ['ArrowRight']], expected: []},               // within 6: let go
    {input: [7, 0, ['ArrowLeft']], expected: []},                // the other way's hold does not count
    {input: [-7, 0, ['ArrowLeft']], expected: ['ArrowLeft']},
    {input: [7, -7, ['ArrowRight', 'ArrowDown']], expected: ['ArrowDown', 'ArrowRight']},
    {input: [7, 7, ['ArrowRight']], expected: ['ArrowRight']},
    {input: [-30, 0, ['ArrowRight']], expected: ['ArrowLeft']},  // straight over to the other side
  ], ([right, forward, before]) => codes(rules.arrows({right, forward}, held(before))));
});

// Readings one after another, as the page sends them: the first is the zero,
// each later one holds what the rules make of it and of the one before.
function steer(readings, angle) {
  const zero = rules.attitude(readings[0][0], readings[0][1], angle);
  let now = {};
  return readings.slice(1).map(([beta, gamma]) => {
    now = rules.arrows(rules.tiltFrom(zero, rules.attitude(beta, gamma, angle)), now);
    return codes(now);
  });
}

test('a hand steers from how the phone was first held', () => {
  checkTable('steer', [
    // Held at 40 degrees: more upright is back (down), flatter is forward.
    {input: [[[40, 0], [50, 0], [47, 0], [45, 0], [30, 0]], 0],
     expected: [['ArrowDown'], ['ArrowDown'], [], ['ArrowUp']]},
    // The zero is the first reading, however the phone is held.
    {input: [[[10, -15], [10, -15], [10, -6], [10, -8], [10, -10]], 0],
     expected: [[], ['ArrowRight'], ['ArrowRight'], []]},
    // In landscape, turning the long axis steers left and right.
    {input: [[[0, 30], [10, 30], [-10, 30]], 90], expected: [['ArrowRight'], ['ArrowLeft']]},
  ], ([readings, angle]) => steer(readings, angle));
});
