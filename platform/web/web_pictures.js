// Web backend: a picture that travels as a smaller copy (the page's
// Module.kelvadroTransfers names it, e.g. 'air.bmp': 'air.webp', made by
// tools/web/make_webp.js) is decoded by the browser and written back as the
// BMP the game reads: the same 54-byte header as the generator writes, rows
// bottom first, each B, G, R and brought up to a multiple of 4 bytes. The
// page asks for the copy and, when the host has none, for the BMP itself;
// a copy the browser cannot decode is replaced by the BMP too, so the game
// always reads a BMP or finds none.

// The bytes the game reads for `name`, from the bytes the page got for it.
function kdPictureBytes(name, bytes) {
  if (!(Module['kelvadroTransfers'] || {})[name]) return Promise.resolve(bytes);
  // (the copy is told from the BMP by its RIFF ... WEBP header)
  var head = String.fromCharCode.apply(null, new Uint8Array(bytes, 0, Math.min(12, bytes.byteLength)));
  if (head.slice(0, 4) != 'RIFF' || head.slice(8, 12) != 'WEBP') return Promise.resolve(bytes);
  return createImageBitmap(new Blob([bytes]), {colorSpaceConversion: 'none', premultiplyAlpha: 'none'})
      .then(kdBmpFromImage).catch(function() {
        // (through the page's loading bar where there is one, which checks it)
        if (typeof KdLoad == 'object') return KdLoad.need(name);
        return fetch(name).then(function(bmp) { return bmp.ok ? bmp.arrayBuffer() : null; });
      });
}

// The BMP's bytes of a decoded picture.
function kdBmpFromImage(image) {
  var width = image.width, height = image.height, canvas;
  if (typeof OffscreenCanvas != 'undefined') {
    canvas = new OffscreenCanvas(width, height);
  } else {
    canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
  }
  var context = canvas.getContext('2d', {willReadFrequently: true});
  context.drawImage(image, 0, 0);
  if (image.close) image.close();
  return kdBmpFromRgba(width, height, context.getImageData(0, 0, width, height).data).buffer;
}

// A 24-bit BMP of RGBA pixels given top row first.
function kdBmpFromRgba(width, height, rgba) {
  var rowBytes = (width * 3 + 3) & ~3, imageBytes = rowBytes * height;
  var bmp = new Uint8Array(54 + imageBytes), view = new DataView(bmp.buffer);
  bmp[0] = 0x42;
  bmp[1] = 0x4D;
  view.setUint32(2, 54 + imageBytes, true);
  view.setUint32(10, 54, true);
  view.setUint32(14, 40, true);
  view.setInt32(18, width, true);
  view.setInt32(22, height, true);
  view.setUint16(26, 1, true);          // planes
  view.setUint16(28, 24, true);         // bits per pixel
  view.setUint32(34, imageBytes, true);  // uncompressed
  view.setUint32(38, 2835, true);       // 72 dpi
  view.setUint32(42, 2835, true);
  for (var y = 0; y < height; y++) {
    var from = (height - 1 - y) * width * 4, to = 54 + y * rowBytes;
    for (var x = 0; x < width; x++, from += 4, to += 3) {
      bmp[to] = rgba[from + 2];
      bmp[to + 1] = rgba[from + 1];
      bmp[to + 2] = rgba[from];
    }
  }
  return bmp;
}
