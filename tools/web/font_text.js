// Writes the characters the setup page shows, in every language, for the
// dialog font's subset: every text of the layout table (setup-layout.json,
// written by the host tool from the launcher's tables) and what a player may
// type into the dialog's fields (printable ASCII).
//   node font_text.js <setup-layout.json> <output text file>
'use strict';
const fs = require('fs');

const [layoutFile, output] = process.argv.slice(2);
const characters = new Set();
for (let c = 0x20; c < 0x7f; c++) characters.add(String.fromCharCode(c));
(function collect(value) {
  if (typeof value == 'string') for (const c of value) characters.add(c);
  else if (value && typeof value == 'object') Object.values(value).forEach(collect);
})(JSON.parse(fs.readFileSync(layoutFile, 'utf8')));
const text = [...characters].sort().join('') + '\n';
fs.writeFileSync(output, text);
