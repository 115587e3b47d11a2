// Web backend, the browser's side: the page's events, the WebGL drawing of
// the fixed-function layer's batches, Web Audio, the modal message box, the
// clocks and the way back to the setup page. Linked into the game with
// --js-library; the C++ side declares these calls in web_backend.h.
//
// Tests steer it through window.KelvadroTest, set before the page's scripts
// run: seedSeconds (the clock the seed is taken from), frameSeconds (a fake
// counter that advances that much at every frame), runFrames (after that many
// frames the fake counter stands still), stayAfterEnd (the page does not go
// back to the setup page) and capture (the next frame's pixels are kept in
// KelvadroStats.capture). What the page did is kept in window.KelvadroStats.
var LibraryKelvadro = {
  $KdWeb__deps: ['$Asyncify'],
  $KdWeb: {
    started: false,
    events: [],
    wakeOnEvent: null,
    boxOpen: false,
    mouseButtons: 0,
    wantFullscreen: false,
    test: null,
    stats: null,
    fakeTicks: 0,
    paints: 0,
    gl: null,
    glx: null,
    audio: null,
    soundGeneration: 0,
    playing: null,
    defaultBuffer: null,
    sounds: {},
    soundsAskedFor: false,

    canvas: function() { return Module['canvas']; },

    push: function(event) {
      KdWeb.events.push(event);
      if (KdWeb.wakeOnEvent) { var wake = KdWeb.wakeOnEvent; KdWeb.wakeOnEvent = null; wake(); }
    },

    keyFlags: function(e) { return (e.altKey ? 1 : 0) | (e.ctrlKey ? 2 : 0); },

    // Keys the browser would otherwise act on (scrolling, moving the focus).
    ownsKey: function(e) {
      if (e.ctrlKey || e.metaKey) return false;
      return !/^F\d+$/.test(e.code);
    },

    onKey: function(e, down) {
      if (KdWeb.boxOpen) return;
      if (down) KdWeb.gesture();
      if (KdWeb.ownsKey(e)) e.preventDefault();
      KdWeb.push({kind: down ? 1 : 2, code: e.code, flags: KdWeb.keyFlags(e)});
    },

    drawingPoint: function(e) {
      var c = KdWeb.canvas(), r = c.getBoundingClientRect();
      return [Math.floor((e.clientX - r.left) * c.width / Math.max(1, r.width)),
              Math.floor((e.clientY - r.top) * c.height / Math.max(1, r.height))];
    },

    onMouse: function(e, kind) {
      KdWeb.mouseButtons = e.buttons;
      if (KdWeb.boxOpen) return;
      if (kind == 6) KdWeb.gesture();
      var p = KdWeb.drawingPoint(e);
      if (kind != 5 && e.button != 0 && e.button != 2) return;
      KdWeb.push({kind: kind, x: p[0], y: p[1], flags: e.button == 2 ? 8 : 0});
    },

    start: function() {
      if (KdWeb.started) return;
      KdWeb.started = true;
      KdWeb.test = window['KelvadroTest'] || null;
      KdWeb.stats = window['KelvadroStats'] = window['KelvadroStats'] ||
          {'frames': 0, 'firstFrameMs': 0, 'sounds': [], 'boxes': [], 'canvas': [0, 0]};
      window.addEventListener('keydown', function(e) { KdWeb.onKey(e, true); }, true);
      window.addEventListener('keyup', function(e) { KdWeb.onKey(e, false); }, true);
      window.addEventListener('blur', function() { KdWeb.push({kind: 4}); });
      window.addEventListener('focus', function() {
        KdWeb.push({kind: 3, flags: KdWeb.mouseButtons ? 4 : 0});
      });
      document.addEventListener('visibilitychange', function() {
        KdWeb.push({kind: document.hidden ? 4 : 3, flags: 0});
      });
      var c = KdWeb.canvas();
      c.addEventListener('mousemove', function(e) { KdWeb.onMouse(e, 5); });
      c.addEventListener('mousedown', function(e) { KdWeb.onMouse(e, 6); });
      c.addEventListener('mouseup', function(e) { KdWeb.onMouse(e, 7); });
      c.addEventListener('contextmenu', function(e) { e.preventDefault(); });
      window.addEventListener('mousedown', function(e) { KdWeb.mouseButtons = e.buttons; }, true);
      window.addEventListener('mouseup', function(e) { KdWeb.mouseButtons = e.buttons; }, true);
      window.addEventListener('resize', KdWeb.fit);
      KdWeb.fit();
    },

    // The canvas shown as large as the window allows, its aspect kept; the
    // page's black background makes the bars.
    fit: function() {
      var c = KdWeb.canvas();
      var scale = Math.min(window.innerWidth / c.width, window.innerHeight / c.height);
      c.style.width = Math.floor(c.width * scale) + 'px';
      c.style.height = Math.floor(c.height * scale) + 'px';
    },

    // Browsers grant full screen, keyboard lock and sound only while the
    // player is pressing a key or a button.
    gesture: function() {
      KdWeb.startAudio();
      if (!KdWeb.wantFullscreen || document.fullscreenElement) return;
      var target = document.documentElement;
      if (!target.requestFullscreen) return;
      target.requestFullscreen().then(function() {
        // Escape then reaches the game; holding it leaves full screen.
        if (navigator.keyboard && navigator.keyboard.lock) navigator.keyboard.lock(['Escape']).catch(function() {});
      }, function() {});
    },

    // ---- sound ----
    startAudio: function() {
      if (KdWeb.audio) { if (KdWeb.audio.state == 'suspended') KdWeb.audio.resume(); return; }
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      KdWeb.audio = new Context();
      KdWeb.defaultBuffer = KdWeb.makeDefaultSound(KdWeb.audio);
    },

    // A short falling two-tone chime with soft edges, 0.15 s.
    makeDefaultSound: function(audio) {
      var rate = 44100, frames = Math.floor(rate * 0.15);
      var buffer = audio.createBuffer(1, frames, rate), data = buffer.getChannelData(0);
      for (var i = 0; i < frames; i++) {
        var tone = i < frames / 2 ? 988 : 740;
        var edge = Math.min(1, Math.min(i, frames - i) / 400);
        data[i] = 9000 / 32768 * edge * Math.sin(2 * Math.PI * tone * i / rate);
      }
      return buffer;
    },

    // A sound file fetched and decoded once, its buffer kept for every later
    // request; a file that cannot be had or decoded is the default sound.
    loadSound: function(file) {
      if (!KdWeb.sounds[file]) {
        var audio = KdWeb.audio;
        KdWeb.sounds[file] = fetch(file).then(function(response) {
          if (!response.ok) throw new Error(file);
          return response.arrayBuffer();
        }).then(function(bytes) {
          return audio.decodeAudioData(bytes);
        }).then(function(buffer) {
          return {buffer: buffer, kind: 'file'};
        }, function() {
          return {buffer: KdWeb.defaultBuffer, kind: 'default'};
        });
      }
      return KdWeb.sounds[file];
    },

    stopSound: function() {
      if (KdWeb.playing) { try { KdWeb.playing.stop(); } catch (e) {} KdWeb.playing = null; }
    },

    playBuffer: function(buffer, generation, file, kind) {
      if (generation != KdWeb.soundGeneration) return;  // a newer request cut it off
      KdWeb.stopSound();
      var source = KdWeb.audio.createBufferSource();
      source.buffer = buffer;
      source.connect(KdWeb.audio.destination);
      source.start();
      KdWeb.playing = source;
      KdWeb.stats['sounds'].push({'file': file, 'played': kind});
    },

    // ---- WebGL ----
    compile: function(gl, type, text) {
      var shader = gl.createShader(type);
      gl.shaderSource(shader, text);
      gl.compileShader(shader);
      return shader;
    },

    openGl: function(vertexCapacity, indexCapacity) {
      var c = KdWeb.canvas();
      var attributes = {alpha: false, depth: true, stencil: false, antialias: false,
                        premultipliedAlpha: false, preserveDrawingBuffer: false};
      var gl = c.getContext('webgl2', attributes), webgl2 = !!gl;
      if (!gl) gl = c.getContext('webgl', attributes);
      if (!gl) return null;
      // WebGL 2 draws a command's instances in one call, each with its matrix
      // (gl_InstanceID picks it); WebGL 1 draws them one by one.
      var program = gl.createProgram(), instances = webgl2 ? 32 : 1;
      gl.attachShader(program, KdWeb.compile(gl, gl.VERTEX_SHADER, webgl2 ?
          '#version 300 es\nuniform mat4 m[' + instances + ']; in vec3 p; in vec2 t; in vec4 c; out vec2 vt; out vec4 vc;' +
          'void main() { gl_Position = m[gl_InstanceID] * vec4(p, 1.0); vt = t; vc = c; }' :
          'uniform mat4 m[1]; attribute vec3 p; attribute vec2 t; attribute vec4 c; varying vec2 vt; varying vec4 vc;' +
          'void main() { gl_Position = m[0] * vec4(p, 1.0); vt = t; vc = c; }'));
      gl.attachShader(program, KdWeb.compile(gl, gl.FRAGMENT_SHADER, webgl2 ?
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
      gl.bufferData(gl.ARRAY_BUFFER, vertexCapacity * 24, gl.STATIC_DRAW);
      gl.bindBuffer(gl.ELEMENT_ARRAY_BUFFER, x.indices);
      gl.bufferData(gl.ELEMENT_ARRAY_BUFFER, indexCapacity * 2, gl.STATIC_DRAW);
      gl.enableVertexAttribArray(0);
      gl.enableVertexAttribArray(1);
      gl.enableVertexAttribArray(2);
      gl.vertexAttribPointer(0, 3, gl.FLOAT, false, 24, 0);
      gl.vertexAttribPointer(1, 2, gl.FLOAT, false, 24, 12);
      gl.vertexAttribPointer(2, 4, gl.UNSIGNED_BYTE, true, 24, 20);
      gl.pixelStorei(gl.UNPACK_COLORSPACE_CONVERSION_WEBGL, gl.NONE);
      KdWeb.gl = gl;
      KdWeb.glx = x;
      return gl;
    },

    // A texture name of the game's (any number, 0 included) as a WebGL texture.
    texture: function(name) {
      var x = KdWeb.glx, t = x.textures[name];
      if (!t) t = x.textures[name] = {handle: KdWeb.gl.createTexture(), width: 0, height: 0,
                                      wrapS: 0x2901, wrapT: 0x2901, min: 0x2702, mag: 0x2601};
      return t;
    },

    isPowerOfTwo: function(n) { return n > 0 && (n & (n - 1)) == 0; },

    // GL_CLAMP (0x2900) has no WebGL counterpart: the edge texel is the
    // nearest. WebGL 1 repeats only pictures whose sides are powers of two.
    wrapOf: function(t, mode) {
      var gl = KdWeb.gl;
      if (mode == 0x2901 && (KdWeb.glx.webgl2 || (KdWeb.isPowerOfTwo(t.width) && KdWeb.isPowerOfTwo(t.height))))
        return gl.REPEAT;
      if (mode == 0x8370) return gl.MIRRORED_REPEAT;
      return gl.CLAMP_TO_EDGE;
    },

    applyTextureParams: function(t) {
      var gl = KdWeb.gl;
      gl.bindTexture(gl.TEXTURE_2D, t.handle);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, KdWeb.wrapOf(t, t.wrapS));
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, KdWeb.wrapOf(t, t.wrapT));
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, t.min);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, t.mag);
      KdWeb.glx.state.texture = undefined;
    },

    setState: function(key, value, apply) {
      var s = KdWeb.glx.state;
      if (s[key] === value) return;
      s[key] = value;
      apply(value);
    },

    capture: function() {
      var gl = KdWeb.gl, c = KdWeb.canvas(), w = c.width, h = c.height;
      var pixels = new Uint8Array(w * h * 4);
      gl.readPixels(0, 0, w, h, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
      // Rows top first, as a picture file stores them.
      var rows = new Uint8Array(w * h * 4);
      for (var y = 0; y < h; y++) rows.set(pixels.subarray((h - 1 - y) * w * 4, (h - y) * w * 4), y * w * 4);
      var text = '';
      for (var i = 0; i < rows.length; i += 0x8000) text += String.fromCharCode.apply(null, rows.subarray(i, i + 0x8000));
      KdWeb.stats['capture'] = {'width': w, 'height': h, 'frame': KdWeb.stats['frames'], 'rgba': btoa(text)};
    },

    // ---- the message box ----
    showBox: function(text, caption, done) {
      KdWeb.boxOpen = true;
      KdWeb.stats['boxes'].push({'caption': caption, 'text': text});
      var shade = document.createElement('div');
      shade.className = 'kd-box-shade';
      shade.innerHTML = '<div class="kd-box" role="alertdialog" aria-modal="true" aria-labelledby="kd-box-caption" aria-describedby="kd-box-text">' +
          '<div class="kd-box-caption" id="kd-box-caption"></div><div class="kd-box-body">' +
          '<div class="kd-box-icon" aria-hidden="true">\u2715</div><div class="kd-box-text" id="kd-box-text"></div></div>' +
          '<div class="kd-box-buttons"><button type="button" class="kd-box-ok">OK</button></div></div>';
      shade.querySelector('.kd-box-caption').textContent = caption;
      shade.querySelector('.kd-box-text').textContent = text;
      var ok = shade.querySelector('.kd-box-ok');
      ok.addEventListener('click', function() {
        document.body.removeChild(shade);
        KdWeb.boxOpen = false;
        done();
      });
      shade.addEventListener('keydown', function(e) {
        if (e.key == 'Escape') { e.preventDefault(); ok.click(); }
      });
      document.body.appendChild(shade);
      ok.focus();
    },
  },

  kd_web_start__deps: ['$KdWeb'],
  kd_web_start: function() { KdWeb.start(); },

  kd_web_next_event__deps: ['$KdWeb'],
  kd_web_next_event: function(kind, x, y, flags, code, codeSize) {
    var e = KdWeb.events.shift();
    if (!e) return 0;
    HEAP32[kind >> 2] = e.kind;
    HEAP32[x >> 2] = e.x || 0;
    HEAP32[y >> 2] = e.y || 0;
    HEAP32[flags >> 2] = e.flags || 0;
    stringToUTF8(e.code || '', code, codeSize);
    return 1;
  },

  kd_web_wait_frame__deps: ['$KdWeb', '$Asyncify'],
  kd_web_wait_frame: function(idle) {
    Asyncify.handleSleep(function(wakeUp) {
      if (!idle) { requestAnimationFrame(function() { wakeUp(); }); return; }
      var timer = setTimeout(function() { KdWeb.wakeOnEvent = null; wakeUp(); }, 100);
      KdWeb.wakeOnEvent = function() { clearTimeout(timer); setTimeout(wakeUp, 0); };
    });
  },

  kd_web_error_box__deps: ['$KdWeb', '$Asyncify'],
  kd_web_error_box: function(text, caption) {
    var t = UTF8ToString(text), c = UTF8ToString(caption);
    KdWeb.start();
    Asyncify.handleSleep(function(wakeUp) { KdWeb.showBox(t, c, function() { wakeUp(); }); });
  },

  kd_web_show_cursor__deps: ['$KdWeb'],
  kd_web_show_cursor: function(show) { KdWeb.canvas().style.cursor = show ? 'default' : 'none'; },

  kd_web_has_focus: function() { return document.hasFocus() ? 1 : 0; },

  // The Gamepad API's standard layout: the button numbers of the d-pad, the
  // face buttons, Start, Back and the shoulders, and the bits they become
  // (platform/gamepad_keys.h). A stick's axis runs from -1 to 1.
  kd_web_read_gamepads: function(states, slots) {
    var bits = [[12, 1], [13, 2], [14, 4], [15, 8], [0, 16], [1, 32], [9, 64], [8, 128],
                [4, 256], [5, 512]];
    var pads = navigator.getGamepads ? navigator.getGamepads() : [];
    var axis = function(v) { return Math.max(-32768, Math.min(32767, Math.round((v || 0) * 32767))); };
    for (var i = 0; i < slots; i++) {
      var pad = pads && pads[i], at = (states >> 2) + 4 * i, buttons = 0;
      if (pad && pad.connected) {
        for (var k = 0; k < bits.length; k++) {
          var b = pad.buttons[bits[k][0]];
          if (b && (b.pressed || b.value > 0.5)) buttons |= bits[k][1];
        }
      }
      HEAP32[at] = pad && pad.connected ? 1 : 0;
      HEAP32[at + 1] = buttons;
      HEAP32[at + 2] = pad && pad.connected ? axis(pad.axes[0]) : 0;
      HEAP32[at + 3] = pad && pad.connected ? axis(pad.axes[1]) : 0;
    }
  },

  kd_web_query: function(buffer, size) {
    return stringToUTF8(window.location.search, buffer, size);
  },

  kd_web_preferred_language: function(buffer, size) {
    var languages = navigator.languages || [];
    return stringToUTF8(languages[0] || navigator.language || '', buffer, size);
  },

  kd_web_page_language: function(code) { document.documentElement.lang = UTF8ToString(code); },

  kd_web_leave__deps: ['$KdWeb'],
  kd_web_leave: function(exitCode) {
    KdWeb.start();
    KdWeb.stats['exitCode'] = exitCode;
    KdWeb.stopSound();
    if (navigator.keyboard && navigator.keyboard.unlock) navigator.keyboard.unlock();
    if (document.fullscreenElement && document.exitFullscreen) document.exitFullscreen().catch(function() {});
    if (KdWeb.test && KdWeb.test['stayAfterEnd']) return;
    window.location.replace('index.html');
  },

  kd_web_counter__deps: ['$KdWeb'],
  kd_web_counter: function() {
    if (KdWeb.test && KdWeb.test['frameSeconds']) return KdWeb.fakeTicks;
    return Math.round(performance.now() * 1e6);
  },

  kd_web_time_seconds__deps: ['$KdWeb'],
  kd_web_time_seconds: function() {
    var test = window['KelvadroTest'];
    if (test && test['seedSeconds'] !== undefined) return test['seedSeconds'];
    return Math.floor(Date.now() / 1000);
  },

  kd_web_paint_begins__deps: ['$KdWeb'],
  kd_web_paint_begins: function() {
    KdWeb.paints++;
    var test = KdWeb.test;
    if (!test || !test['frameSeconds']) return;
    if (test['runFrames'] === undefined || KdWeb.paints <= test['runFrames'])
      KdWeb.fakeTicks += Math.round(1e9 * test['frameSeconds']);
  },

  kd_web_frame_shown__deps: ['$KdWeb'],
  kd_web_frame_shown: function() {
    var stats = KdWeb.stats;
    if (stats['frames']++ == 0) stats['firstFrameMs'] = performance.now();
    stats['paints'] = KdWeb.paints;
    if (KdWeb.test && KdWeb.test['capture']) { KdWeb.test['capture'] = false; KdWeb.capture(); }
  },

  kd_web_canvas_size__deps: ['$KdWeb'],
  kd_web_canvas_size: function(width, height) {
    var c = KdWeb.canvas();
    if (!c) return 0;
    if (c.width != width) c.width = width;
    if (c.height != height) c.height = height;
    KdWeb.stats['canvas'] = [width, height];
    KdWeb.wantFullscreen = true;
    KdWeb.fit();
    return 1;
  },

  kd_web_leave_fullscreen__deps: ['$KdWeb'],
  kd_web_leave_fullscreen: function() {
    KdWeb.wantFullscreen = false;
    if (document.fullscreenElement && document.exitFullscreen) document.exitFullscreen().catch(function() {});
  },

  kd_web_screen_width: function() { return screen.width; },
  kd_web_screen_height: function() { return screen.height; },

  kd_web_play_sound__deps: ['$KdWeb'],
  kd_web_play_sound: function(fileName) {
    var file = UTF8ToString(fileName);
    if (!KdWeb.audio) {
      KdWeb.stats['sounds'].push({'file': file, 'played': 'none'});
      return 0;
    }
    // The first request tells that sound is on: the page's other sounds are
    // asked for too, so each one is ready when the game first wants it.
    if (!KdWeb.soundsAskedFor) {
      KdWeb.soundsAskedFor = true;
      (Module['kelvadroSounds'] || []).forEach(KdWeb.loadSound);
    }
    var generation = ++KdWeb.soundGeneration;
    KdWeb.stopSound();
    KdWeb.loadSound(file).then(function(sound) {
      KdWeb.playBuffer(sound.buffer, generation, file, sound.kind);
    });
    return 1;
  },

  kd_gl_open__deps: ['$KdWeb'],
  kd_gl_open: function(vertexCapacity, indexCapacity) {
    return KdWeb.openGl(vertexCapacity, indexCapacity) ? 1 : 0;
  },

  kd_gl_close__deps: ['$KdWeb'],
  kd_gl_close: function() { KdWeb.gl = null; KdWeb.glx = null; },

  kd_gl_texture_image__deps: ['$KdWeb'],
  kd_gl_texture_image: function(name, width, height, pixels, alignment, mipmaps) {
    var gl = KdWeb.gl;
    if (!gl) return;
    var t = KdWeb.texture(name);
    t.width = width;
    t.height = height;
    gl.bindTexture(gl.TEXTURE_2D, t.handle);
    gl.pixelStorei(gl.UNPACK_ALIGNMENT, alignment);
    if (width > 0 && height > 0) {
      var row = (width * 3 + alignment - 1) & ~(alignment - 1);
      var bytes = pixels ? HEAPU8.subarray(pixels, pixels + row * (height - 1) + width * 3) : null;
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGB, width, height, 0, gl.RGB, gl.UNSIGNED_BYTE, bytes);
      if (mipmaps && (KdWeb.glx.webgl2 || (KdWeb.isPowerOfTwo(width) && KdWeb.isPowerOfTwo(height))))
        gl.generateMipmap(gl.TEXTURE_2D);
    }
    KdWeb.applyTextureParams(t);
  },

  kd_gl_texture_params__deps: ['$KdWeb'],
  kd_gl_texture_params: function(name, wrapS, wrapT, minFilter, magFilter) {
    if (!KdWeb.gl) return;
    var t = KdWeb.texture(name);
    t.wrapS = wrapS; t.wrapT = wrapT; t.min = minFilter; t.mag = magFilter;
    KdWeb.applyTextureParams(t);
  },

  kd_gl_clear__deps: ['$KdWeb'],
  kd_gl_clear: function(mask, r, g, b, a, depth) {
    var gl = KdWeb.gl;
    if (!gl) return;
    gl.clearColor(r, g, b, a);
    gl.clearDepth(depth);
    // Clearing the depth buffer needs depth writes, which stay on throughout.
    gl.clear(mask & (gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT));
  },

  kd_gl_viewport__deps: ['$KdWeb'],
  kd_gl_viewport: function(x, y, width, height) { if (KdWeb.gl) KdWeb.gl.viewport(x, y, width, height); },

  kd_gl_upload__deps: ['$KdWeb'],
  kd_gl_upload: function(vertexOffset, vertices, vertexCount, firstIndex, indices, indexCount) {
    var gl = KdWeb.gl;
    if (!gl) return;
    gl.bufferSubData(gl.ARRAY_BUFFER, vertexOffset * 24, HEAPU8.subarray(vertices, vertices + vertexCount * 24));
    gl.bufferSubData(gl.ELEMENT_ARRAY_BUFFER, firstIndex * 2, HEAPU8.subarray(indices, indices + indexCount * 2));
  },

  kd_gl_draw__deps: ['$KdWeb'],
  kd_gl_draw: function(commands, commandCount, matrices) {
    var gl = KdWeb.gl, x = KdWeb.glx;
    if (!gl) return;
    var m = matrices >> 2;
    for (var i = 0; i < commandCount; i++) {
      var c = (commands >> 2) + i * 8;
      var first = HEAP32[c], count = HEAP32[c + 1], instances = HEAP32[c + 7];
      var texture = HEAP32[c + 2];
      KdWeb.setState('texture', texture, function(name) {
        gl.bindTexture(gl.TEXTURE_2D, name < 0 ? x.white : KdWeb.texture(name).handle);
      });
      KdWeb.setState('blend', HEAP32[c + 3], function(on) { on ? gl.enable(gl.BLEND) : gl.disable(gl.BLEND); });
      KdWeb.setState('factors', HEAP32[c + 4] * 65536 + HEAP32[c + 5], function() { gl.blendFunc(HEAP32[c + 4], HEAP32[c + 5]); });
      KdWeb.setState('depth', HEAP32[c + 6], function(on) { on ? gl.enable(gl.DEPTH_TEST) : gl.disable(gl.DEPTH_TEST); });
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

autoAddDeps(LibraryKelvadro, '$KdWeb');
mergeInto(LibraryManager.library, LibraryKelvadro);
