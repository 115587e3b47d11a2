// The one helper of the scripts' table tests: every row of a table is run,
// and a table that fails names each row that failed, with what was expected
// and what came, as name(input): expected X, got Y.
'use strict';
const assert = require('node:assert');
const util = require('node:util');

const show = (value) => util.inspect(value, {depth: 4, breakLength: Infinity});

// rows: [{input, expected}]; run(input) gives what the row gets (a throw is
// what it got too).
function checkTable(name, rows, run) {
  const failures = [];
  for (const {input, expected} of rows) {
    let got;
    try {
      got = run(input);
    } catch (error) {
      got = `a throw: ${error && error.message}`;
    }
    if (!util.isDeepStrictEqual(got, expected)) failures.push(`${name}(${show(input)}): expected ${show(expected)}, got ${show(got)}`);
  }
  if (failures.length) assert.fail(`${failures.length} of ${rows.length} rows:\n${failures.join('\n')}`);
}

module.exports = {checkTable};
