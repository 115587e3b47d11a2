// Writes the site's service worker from site/sw.js.in: the rules of its
// cache (site/sw_cache.js) put in as they are, the files it keeps with the
// digest of each (the folder's own address is index.html) and a cache name
// made of a digest of them all, by those rules, so a new build is a new
// worker.
//   node make_sw.js <template> <site folder> <output sw.js>
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const rules = require('../../site/sw_cache.js');

const [template, site, output] = process.argv.slice(2);
const files = rules.keptFiles(fs.readdirSync(site), (name) => fs.statSync(path.join(site, name)).isFile());
const digest = crypto.createHash('sha256');
const fileDigest = (name) => rules.digestHex(crypto.createHash('sha256')
  .update(fs.readFileSync(path.join(site, name == './' ? 'index.html' : name))).digest());
for (const name of files.slice(1)) digest.update(name + '\0').update(fs.readFileSync(path.join(site, name)));
const text = fs.readFileSync(template, 'utf8')
  .replace('@KD_SW_CACHE@', () => fs.readFileSync(require.resolve('../../site/sw_cache.js'), 'utf8'))
  .replace('@KD_CACHE@', rules.cacheName(digest.digest('hex')))
  .replace('@KD_FILES@', files.map((name) => `\n  '${name}': '${fileDigest(name)}'`).join(',') + '\n');
if (!fs.existsSync(output) || fs.readFileSync(output, 'utf8') != text) fs.writeFileSync(output, text);
