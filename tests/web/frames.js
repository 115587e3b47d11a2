// Comparing two renderings of the same frame. Two correct rasterisers differ
// along triangle edges (which pixel centres a sloped edge covers), in the last
// bit of filtered texels and in blending round-off; a wrong transform, texture
// or blend changes whole surfaces. So the frames are compared in 8 x 8 blocks:
// a block differs when its mean absolute difference over the three channels
// passes kBlockTolerance (out of 255), and the frames match while at most
// kMaxDifferingBlocks of the blocks differ. Edges alone move a block's mean
// by a few levels; a translucent bottle drawn opaque, a picture in the wrong
// channel order or a view off by a degree moves hundreds of blocks by tens.
'use strict';
const fs = require('fs');
const {PNG} = require('pngjs');

const kBlock = 8;
const kBlockTolerance = 12;
const kMaxDifferingBlocks = 0.01;

// {width, height, rgba} of a PNG file.
function readPng(file) {
  const png = PNG.sync.read(fs.readFileSync(file));
  return {width: png.width, height: png.height, rgba: png.data};
}

function writePng(file, frame) {
  const png = new PNG({width: frame.width, height: frame.height});
  Buffer.from(frame.rgba).copy(png.data);
  fs.writeFileSync(file, PNG.sync.write(png));
}

// The share of differing blocks and the mean difference of the whole frame.
function compareFrames(a, b) {
  if (a.width != b.width || a.height != b.height)
    return {differingBlocks: 1, meanDifference: 255, match: false};
  const columns = Math.ceil(a.width / kBlock), rows = Math.ceil(a.height / kBlock);
  const sums = new Float64Array(columns * rows), counts = new Uint32Array(columns * rows);
  let total = 0;
  for (let y = 0; y < a.height; y++) {
    for (let x = 0; x < a.width; x++) {
      const i = (y * a.width + x) * 4;
      const d = (Math.abs(a.rgba[i] - b.rgba[i]) + Math.abs(a.rgba[i + 1] - b.rgba[i + 1]) +
                 Math.abs(a.rgba[i + 2] - b.rgba[i + 2])) / 3;
      const block = Math.floor(y / kBlock) * columns + Math.floor(x / kBlock);
      sums[block] += d;
      counts[block]++;
      total += d;
    }
  }
  let differing = 0;
  for (let i = 0; i < sums.length; i++) if (sums[i] / counts[i] > kBlockTolerance) differing++;
  const differingBlocks = differing / sums.length;
  return {differingBlocks, meanDifference: total / (a.width * a.height),
          match: differingBlocks <= kMaxDifferingBlocks};
}

// The frame with red and blue exchanged: what a BGR picture read as RGB shows.
function swapRedAndBlue(frame) {
  const rgba = Buffer.from(frame.rgba);
  for (let i = 0; i < rgba.length; i += 4) { const r = rgba[i]; rgba[i] = rgba[i + 2]; rgba[i + 2] = r; }
  return {width: frame.width, height: frame.height, rgba};
}

module.exports = {readPng, writePng, compareFrames, swapRedAndBlue};
