// What the benchmark's own pages (floor, empty, limit) share: the game page's
// canvas with the game's WebGL context, one shader program, and the frame
// loop that counts frames in KelvadroStats as the test site's game does.
'use strict';
window.KelvadroStats = {frames: 0, firstFrameMs: 0};
const KdBenchPage = {
  // The WebGL 2 context of the page's only canvas, with the program of these
  // two shaders (attributes bound in the order named) in use.
  open(vertexShader, fragmentShader, attributes) {
    const gl = document.querySelector('canvas').getContext('webgl2', {alpha: false, depth: true, stencil: false,
        antialias: false, premultipliedAlpha: false, preserveDrawingBuffer: false});
    const program = gl.createProgram();
    for (const [type, text] of [[gl.VERTEX_SHADER, vertexShader], [gl.FRAGMENT_SHADER, fragmentShader]]) {
      const shader = gl.createShader(type);
      gl.shaderSource(shader, text);
      gl.compileShader(shader);
      gl.attachShader(program, shader);
    }
    attributes.forEach((name, index) => gl.bindAttribLocation(program, index, name));
    gl.linkProgram(program);
    gl.useProgram(program);
    return gl;
  },

  // Calls draw at every animation frame; a frame where it returns false
  // drew nothing and is not counted.
  run(draw) {
    const frame = () => {
      if (draw() !== false && KelvadroStats.frames++ == 0) KelvadroStats.firstFrameMs = performance.now();
      requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
  },
};
