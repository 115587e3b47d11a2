// The touch stick's and taps' rules (platform/web/web_touch_rules.js): the
// dead zone of 24 CSS pixels, the eight sectors of 45 degrees, what a gesture
// that ends was. The page's wiring is tests/web/touch_test.js's.
'use strict';
const {test} = require('node:test');
const rules = require('../../platform/web/web_touch_rules.js');
const {checkTable} = require('./table.js');

const at = (degrees, length) => [length * Math.cos(degrees * Math.PI / 180), length * Math.sin(degrees * Math.PI / 180)];

test('a thumb holds nothing inside the dead zone and its sector beyond it', () => {
  checkTable('arrowsFor', [
    {input: [0, 0], expected: []},
    {input: [23, 0], expected: []},
    {input: [-16, 16], expected: []},                    // 22.6 px on a diagonal
    {input: [24, 0], expected: ['ArrowRight']},
    {input: [0, 30], expected: ['ArrowDown']},           // the page's y grows down
    {input: [-30, 0], expected: ['ArrowLeft']},
    {input: [0, -30], expected: ['ArrowUp']},
    {input: [30, 30], expected: ['ArrowRight', 'ArrowDown']},
    {input: [-30, 30], expected: ['ArrowLeft', 'ArrowDown']},
    {input: [-30, -30], expected: ['ArrowLeft', 'ArrowUp']},
    {input: [30, -30], expected: ['ArrowRight', 'ArrowUp']},
    // The sectors' edges lie at 22.5 degrees either side of each way.
    {input: at(22, 40), expected: ['ArrowRight']},
    {input: at(23, 40), expected: ['ArrowRight', 'ArrowDown']},
    {input: at(-22, 40), expected: ['ArrowRight']},
    {input: at(-23, 40), expected: ['ArrowRight', 'ArrowUp']},
    {input: at(112, 40), expected: ['ArrowDown']},
    {input: at(113, 40), expected: ['ArrowLeft', 'ArrowDown']},
    {input: at(158, 40), expected: ['ArrowLeft']},
    // Left is the same sector whichever side of the half turn.
    {input: [-40, 0.001], expected: ['ArrowLeft']},
    {input: [-40, -0.001], expected: ['ArrowLeft']},
  ], ([dx, dy]) => rules.arrowsFor(dx, dy));
});

test('a gesture that ends is a tap only short, still and not cancelled', () => {
  checkTable('tapOf', [
    {input: [{fingers: 1, moved: false, ms: 120}, false], expected: 'enter'},
    {input: [{fingers: 1, moved: false, ms: 400}, false], expected: 'enter'},
    {input: [{fingers: 1, moved: false, ms: 401}, false], expected: null},
    {input: [{fingers: 1, moved: true, ms: 120}, false], expected: null},
    {input: [{fingers: 1, moved: false, ms: 120}, true], expected: null},
    {input: [{fingers: 2, moved: false, ms: 200}, false], expected: 'next view'},
    {input: [{fingers: 2, moved: true, ms: 200}, false], expected: null},
    {input: [{fingers: 3, moved: false, ms: 200}, false], expected: null},
  ], ([gesture, cancelled]) => rules.tapOf(gesture, cancelled));
});

test('the next view after the last is the first', () => {
  checkTable('nextView', [
    {input: 1, expected: 2},
    {input: 5, expected: 6},
    {input: 6, expected: 1},
  ], (view) => rules.nextView(view));
});
