// OpenGL 1.1 over WebGL, the browser's side: the canvas's WebGL context
// (WebGL 2 where there is one), the one shader, the geometry cache's two
// buffers, textures by the game's names, and the draw commands of the C++
// half (gl_layer.cpp, gl_bridge.h) drawn with as few state changes as they
// allow. Linked with --js-library by whatever links the layer.
var LibraryKelvadroGl = {
  $KdGl: {
    gl: null,
    glx: null,

    compile: function(gl, type, text) {
      var shader = gl.createShader(type);
      gl.shaderSource(shader, text);
      gl.compileShader(shader);
      return shader;
    },

    openGl: function(vertexCapacity, indexCapacity) {
      var c = Module['canvas'];
      var attributes = {alpha: false, depth: true, stencil: false, antialias: false,
                        premultipliedAlpha: false, preserveDrawingBuffer: false};
      var gl = c.getContext('webgl2', attributes), webgl2 = !!gl;
      if (!gl) gl = c.getContext('webgl', attributes);
      if (!gl) return null;
      // WebGL 2 draws a command's instances in one call, each with its matrix
      // (gl_InstanceID picks it); WebGL 1 draws them one by one.
      var program = gl.createProgram(), instances = webgl2 ? kGlMaxInstances : 1;
      gl.attachShader(program, KdGl.compile(gl, gl.VERTEX_SHADER, webgl2 ?
          '#version 300 es\nuniform mat4 m[' + instances + ']; in vec3 p; in vec2 t; in vec4 c; out vec2 vt; out vec4 vc;' +
          'void main() { gl_Position = m[gl_InstanceID] * vec4(p, 1.0); vt = t; vc = c; }' :
          'uniform mat4 m[1]; attribute vec3 p; attribute vec2 t; attribute vec4 c; varying vec2 vt; varying vec4 vc;' +
          'void main() { gl_Position = m[0] * vec4(p, 1.0); vt = t; vc = c; }'));
      gl.attachShader(program, KdGl.compile(gl, gl.FRAGMENT_SHADER, webgl2 ?
          '#version 300 es\nprecision highp float; uniform sampler2D s; in vec2 vt; in vec4 vc; out vec4 color;' +
          'void main() { color = texture(s, vt) * vc; }' :
          'precision highp float; uniform sampler2D s; varying vec2 vt; varying vec4 vc;' +
          'void main() { gl_FragColor = texture2D(s, vt) * vc; }'));
      gl.bindAttribLocation(program, 0, 'p');
      gl.bindAttribLocation(program, 1, 't');
      gl.bindAttribLocation(program, 2, 'c');
      gl.linkProgram(program);
      if (!gl.getProgramParameter(program, gl.LINK_STATUS)) return null;
      gl.useProgram(program);
      var x = {webgl2: webgl2, instances: instances, textures: {}, white: gl.createTexture(),
               matrix: gl.getUniformLocation(program, 'm'),
               vertices: gl.createBuffer(), indices: gl.createBuffer(), state: {}};
      gl.bindTexture(gl.TEXTURE_2D, x.white);
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGB, 1, 1, 0, gl.RGB, gl.UNSIGNED_BYTE, new Uint8Array([255, 255, 255]));
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
      // The geometry cache's buffers: written in parts, drawn from many times.
      gl.bindBuffer(gl.ARRAY_BUFFER, x.vertices);
      gl.bufferData(gl.ARRAY_BUFFER, vertexCapacity * kGlVertexBytes, gl.STATIC_DRAW);
      gl.bindBuffer(gl.ELEMENT_ARRAY_BUFFER, x.indices);
      gl.bufferData(gl.ELEMENT_ARRAY_BUFFER, indexCapacity * 2, gl.STATIC_DRAW);
      gl.enableVertexAttribArray(0);
      gl.enableVertexAttribArray(1);
      gl.enableVertexAttribArray(2);
      gl.vertexAttribPointer(0, 3, gl.FLOAT, false, kGlVertexBytes, kGlVertexPosition);
      gl.vertexAttribPointer(1, 2, gl.FLOAT, false, kGlVertexBytes, kGlVertexTexCoord);
      gl.vertexAttribPointer(2, 4, gl.UNSIGNED_BYTE, true, kGlVertexBytes, kGlVertexColor);
      gl.pixelStorei(gl.UNPACK_COLORSPACE_CONVERSION_WEBGL, gl.NONE);
      KdGl.gl = gl;
      KdGl.glx = x;
      return gl;
    },

    // A texture name of the game's (any number, 0 included) as a WebGL texture.
    texture: function(name) {
      var x = KdGl.glx, t = x.textures[name];
      if (!t) t = x.textures[name] = {handle: KdGl.gl.createTexture(), width: 0, height: 0,
                                      wrapS: KdGl.gl.REPEAT, wrapT: KdGl.gl.REPEAT,
                                      min: KdGl.gl.NEAREST_MIPMAP_LINEAR, mag: KdGl.gl.LINEAR};
      return t;
    },

    isPowerOfTwo: function(n) { return n > 0 && (n & (n - 1)) == 0; },

    // GL_CLAMP (0x2900) has no WebGL counterpart: the edge texel is the
    // nearest. WebGL 1 repeats only pictures whose sides are powers of two.
    wrapOf: function(t, mode) {
      var gl = KdGl.gl;
      if (mode == gl.REPEAT && (KdGl.glx.webgl2 || (KdGl.isPowerOfTwo(t.width) && KdGl.isPowerOfTwo(t.height))))
        return gl.REPEAT;
      if (mode == gl.MIRRORED_REPEAT) return gl.MIRRORED_REPEAT;
      return gl.CLAMP_TO_EDGE;
    },

    applyTextureParams: function(t) {
      var gl = KdGl.gl;
      gl.bindTexture(gl.TEXTURE_2D, t.handle);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, KdGl.wrapOf(t, t.wrapS));
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, KdGl.wrapOf(t, t.wrapT));
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, t.min);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, t.mag);
      KdGl.glx.state.texture = undefined;
    },

    setState: function(key, value, apply) {
      var s = KdGl.glx.state;
      if (s[key] === value) return;
      s[key] = value;
      apply(value);
    },
  },

  kd_gl_open__deps: ['$KdGl'],
  kd_gl_open: function(vertexCapacity, indexCapacity) {
    return KdGl.openGl(vertexCapacity, indexCapacity) ? 1 : 0;
  },

  kd_gl_close__deps: ['$KdGl'],
  kd_gl_close: function() { KdGl.gl = null; KdGl.glx = null; },

  kd_gl_texture_image__deps: ['$KdGl'],
  kd_gl_texture_image: function(name, width, height, pixels, alignment, mipmaps) {
    var gl = KdGl.gl;
    if (!gl) return;
    var t = KdGl.texture(name);
    t.width = width;
    t.height = height;
    gl.bindTexture(gl.TEXTURE_2D, t.handle);
    gl.pixelStorei(gl.UNPACK_ALIGNMENT, alignment);
    if (width > 0 && height > 0) {
      var row = (width * 3 + alignment - 1) & ~(alignment - 1);
      var bytes = pixels ? HEAPU8.subarray(pixels, pixels + row * (height - 1) + width * 3) : null;
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGB, width, height, 0, gl.RGB, gl.UNSIGNED_BYTE, bytes);
      if (mipmaps && (KdGl.glx.webgl2 || (KdGl.isPowerOfTwo(width) && KdGl.isPowerOfTwo(height))))
        gl.generateMipmap(gl.TEXTURE_2D);
    }
    KdGl.applyTextureParams(t);
  },

  kd_gl_texture_params__deps: ['$KdGl'],
  kd_gl_texture_params: function(name, wrapS, wrapT, minFilter, magFilter) {
    if (!KdGl.gl) return;
    var t = KdGl.texture(name);
    t.wrapS = wrapS; t.wrapT = wrapT; t.min = minFilter; t.mag = magFilter;
    KdGl.applyTextureParams(t);
  },

  kd_gl_clear__deps: ['$KdGl'],
  kd_gl_clear: function(mask, r, g, b, a, depth) {
    var gl = KdGl.gl;
    if (!gl) return;
    gl.clearColor(r, g, b, a);
    gl.clearDepth(depth);
    // Clearing the depth buffer needs depth writes, whatever the last draw's.
    KdGl.setState('depthWrite', 1, function() { gl.depthMask(true); });
    gl.clear(mask & (gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT));
  },

  kd_gl_viewport__deps: ['$KdGl'],
  kd_gl_viewport: function(x, y, width, height) { if (KdGl.gl) KdGl.gl.viewport(x, y, width, height); },

  kd_gl_upload__deps: ['$KdGl'],
  kd_gl_upload: function(vertexOffset, vertices, vertexCount, firstIndex, indices, indexCount) {
    var gl = KdGl.gl;
    if (!gl) return;
    gl.bufferSubData(gl.ARRAY_BUFFER, vertexOffset * kGlVertexBytes,
                     HEAPU8.subarray(vertices, vertices + vertexCount * kGlVertexBytes));
    gl.bufferSubData(gl.ELEMENT_ARRAY_BUFFER, firstIndex * 2, HEAPU8.subarray(indices, indices + indexCount * 2));
  },

  kd_gl_draw__deps: ['$KdGl'],
  kd_gl_draw: function(commands, commandCount, matrices) {
    var gl = KdGl.gl, x = KdGl.glx;
    if (!gl) return;
    var m = matrices >> 2;
    for (var i = 0; i < commandCount; i++) {
      var c = (commands >> 2) + i * kGlCommandInts;
      var first = HEAP32[c + kGlCommandFirstIndex], count = HEAP32[c + kGlCommandIndexCount];
      var instances = HEAP32[c + kGlCommandInstances], texture = HEAP32[c + kGlCommandTexture];
      var src = HEAP32[c + kGlCommandSrcFactor], dst = HEAP32[c + kGlCommandDstFactor];
      KdGl.setState('texture', texture, function(name) {
        gl.bindTexture(gl.TEXTURE_2D, name < 0 ? x.white : KdGl.texture(name).handle);
      });
      KdGl.setState('blend', HEAP32[c + kGlCommandBlend], function(on) { on ? gl.enable(gl.BLEND) : gl.disable(gl.BLEND); });
      KdGl.setState('factors', src * 65536 + dst, function() { gl.blendFunc(src, dst); });
      KdGl.setState('depth', HEAP32[c + kGlCommandDepthTest], function(on) { on ? gl.enable(gl.DEPTH_TEST) : gl.disable(gl.DEPTH_TEST); });
      KdGl.setState('depthWrite', HEAP32[c + kGlCommandDepthWrite], function(on) { gl.depthMask(!!on); });
      KdGl.setState('cull', HEAP32[c + kGlCommandCullFace], function(faces) {
        if (faces) gl.enable(gl.CULL_FACE), gl.cullFace(faces);
        else gl.disable(gl.CULL_FACE);
      });
      for (var done = 0; done < instances; done += x.instances) {
        var n = Math.min(x.instances, instances - done);
        gl.uniformMatrix4fv(x.matrix, false, HEAPF32.subarray(m + done * 16, m + (done + n) * 16));
        if (x.webgl2) gl.drawElementsInstanced(gl.TRIANGLES, count, gl.UNSIGNED_SHORT, first * 2, n);
        else gl.drawElements(gl.TRIANGLES, count, gl.UNSIGNED_SHORT, first * 2);
      }
      m += instances * 16;
    }
  },
};

mergeInto(LibraryManager.library, LibraryKelvadroGl);
