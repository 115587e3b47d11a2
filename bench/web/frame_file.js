// The frame file's layout (bench/render/frame_file.h), read where the browser
// draws it (limit.html) and where bench.js lists its batches. A batch keeps
// where its vertices lie in the file (offset, count); a texture its pixels as
// a view of the file's bytes.
'use strict';
const KdFrameFile = {
  kVertexBytes: 28,

  // bytes: the whole file as an ArrayBuffer.
  read(bytes) {
    const view = new DataView(bytes);
    let at = 8;
    const int = () => { const v = view.getInt32(at, true); at += 4; return v; };
    const float = () => { const v = view.getFloat32(at, true); at += 4; return v; };
    if (new TextDecoder().decode(new Uint8Array(bytes, 0, 8)) != 'KDFRAME1') throw new Error('not a frame file');
    const frame = {width: int(), height: int(), clearMask: int(), clear: [float(), float(), float(), float(), float()],
                   textures: [], batches: []};
    for (let n = int(); n > 0; n--) {
      const t = {name: int(), width: int(), height: int(), mipmapped: int(), wrapS: int(), wrapT: int(),
                 min: int(), mag: int()};
      t.rgb = new Uint8Array(bytes, at, t.width * t.height * 3);
      at += t.rgb.length;
      frame.textures.push(t);
    }
    for (let n = int(); n > 0; n--) {
      const b = {texture: int(), blend: int(), src: int(), dst: int(), depth: int(), count: int(), offset: 0};
      b.offset = at;
      at += b.count * KdFrameFile.kVertexBytes;
      frame.batches.push(b);
    }
    return frame;
  },
};
if (typeof module != 'undefined') module.exports = KdFrameFile;
