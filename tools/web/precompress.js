// The site's files as a static host sends them compressed: <file>.br (Brotli
// at its best quality) and <file>.gz (gzip level 9) beside each file, for
// hosts that serve such siblings (nginx's brotli_static and gzip_static,
// Caddy's precompressed) and for the tests' and make play-web's servers.
// A sibling is written only where it is smaller than the file.
//   node precompress.js <file>...
'use strict';
const fs = require('fs');
const zlib = require('zlib');

for (const file of process.argv.slice(2)) {
  const data = fs.readFileSync(file);
  const brotli = zlib.brotliCompressSync(data, {params: {
    [zlib.constants.BROTLI_PARAM_QUALITY]: zlib.constants.BROTLI_MAX_QUALITY,
    [zlib.constants.BROTLI_PARAM_LGWIN]: zlib.constants.BROTLI_MAX_WINDOW_BITS,
    [zlib.constants.BROTLI_PARAM_SIZE_HINT]: data.length}});
  const gzip = zlib.gzipSync(data, {level: 9});
  for (const [suffix, body] of [['.br', brotli], ['.gz', gzip]]) {
    if (body.length < data.length) fs.writeFileSync(file + suffix, body);
    else fs.rmSync(file + suffix, {force: true});
  }
}
