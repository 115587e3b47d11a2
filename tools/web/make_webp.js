// Writes the lossy WebP copy a large picture travels to the game page in:
// the ground's noise does not compress without loss (3 MB of BMP are 1.1 MB
// of Brotli), while at quality 90 WebP keeps it to a mean difference of
// about 2 levels in 200 KB. The page turns the copy back into a BMP of the
// same header and rows (platform/web/web_pictures.js) before the game reads
// it; the BMP stays on the site for hosts and browsers that fail the copy.
// cwebp reads no BMP, so the picture goes to it as a PPM, top row first.
//   node make_webp.js <picture.bmp> <quality 0-100> <output.webp>
'use strict';
const childProcess = require('child_process');
const fs = require('fs');

const [input, quality, output] = process.argv.slice(2);
const fail = (why) => { console.error(`make_webp: ${input}: ${why}`); process.exit(1); };

const bmp = fs.readFileSync(input);
if (bmp.length < 54 || bmp.toString('latin1', 0, 2) != 'BM') fail('not a BMP file');
const offset = bmp.readUInt32LE(10), width = bmp.readInt32LE(18), height = bmp.readInt32LE(22);
if (bmp.readUInt16LE(28) != 24 || bmp.readUInt32LE(30) != 0 || width <= 0 || height <= 0)
  fail('not an uncompressed bottom-up 24-bit picture');
const rowBytes = (width * 3 + 3) & ~3;
if (offset + rowBytes * height > bmp.length) fail('shorter than its pixels');

const header = Buffer.from(`P6\n${width} ${height}\n255\n`, 'latin1');
const ppm = Buffer.alloc(header.length + width * height * 3);
header.copy(ppm);
for (let y = 0; y < height; y++) {
  const row = offset + (height - 1 - y) * rowBytes;
  for (let x = 0; x < width; x++) {
    const to = header.length + (y * width + x) * 3, from = row + x * 3;
    ppm[to] = bmp[from + 2];
    ppm[to + 1] = bmp[from + 1];
    ppm[to + 2] = bmp[from];
  }
}
const temporary = `${output}.ppm`;
fs.writeFileSync(temporary, ppm);
// -sharp_yuv keeps the colours of the fields' edges sharper at the cost of a
// slower encoding; -m 6 is the smallest file for the quality.
const cwebp = childProcess.spawnSync('cwebp', ['-quiet', '-q', quality, '-m', '6', '-sharp_yuv',
                                               '-metadata', 'none', temporary, '-o', output],
                                      {stdio: 'inherit'});
fs.rmSync(temporary, {force: true});
if (cwebp.error) fail(`cannot run cwebp (Debian's webp package): ${cwebp.error.message}`);
if (cwebp.status != 0) fail(`cwebp failed (${cwebp.status})`);
