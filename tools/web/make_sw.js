// Writes the site's service worker from site/sw.js.in: the list of files it
// keeps (every file of the site but the compressed copies, the worker
// itself and the BMPs the game page fetches as their WebP copies, and the
// folder's own address, which is index.html) and a cache
// name made of a digest of their contents, so a new build is a new worker.
//   node make_sw.js <template> <site folder> <output sw.js>
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');

const [template, site, output] = process.argv.slice(2);
const files = fs.readdirSync(site)
  .filter((name) => !/\.(br|gz)$/.test(name) && name != 'sw.js' && fs.statSync(path.join(site, name)).isFile())
  .filter((name) => !/\.bmp$/.test(name) || !fs.existsSync(path.join(site, name.replace(/\.bmp$/, '.webp'))))
  .sort();
const digest = crypto.createHash('sha256');
for (const name of files) digest.update(name + '\0').update(fs.readFileSync(path.join(site, name)));
const text = fs.readFileSync(template, 'utf8')
  .replace('@KD_CACHE@', 'kelvadro-' + digest.digest('hex').slice(0, 16))
  .replace('@KD_FILES@', ['./', ...files].map((name) => `'${name}'`).join(', '));
if (!fs.existsSync(output) || fs.readFileSync(output, 'utf8') != text) fs.writeFileSync(output, text);
