// The OpenGL 1.1 layer over WebGL, as the rest of the web backend and the
// page's JavaScript (gl.js) see it: opening and flushing it, and the calls it
// makes on WebGL's side. The OpenGL calls themselves are <GL/gl.h>'s and
// <GL/glu.h>'s, defined in gl_layer.cpp.
#pragma once

#include <cstdint>

// Opens the canvas's WebGL context with an empty geometry cache; false when
// the browser has no WebGL.
bool WebGlOpen();
// Sends what immediate mode has gathered to WebGL; called before a swap and
// before anything reads pixels.
void WebGlFlush();

// The numbers gl.js shares with this side (the build writes them into
// gl_shared.js): a draw command of kd_gl_draw is kGlCommandInts ints, in the
// order of the kGlCommand fields; a vertex is kGlVertexBytes bytes with its
// parts at these offsets.
constexpr int kGlCommandInts = 10;
constexpr int kGlCommandFirstIndex = 0;
constexpr int kGlCommandIndexCount = 1;
constexpr int kGlCommandTexture = 2;
constexpr int kGlCommandBlend = 3;
constexpr int kGlCommandSrcFactor = 4;
constexpr int kGlCommandDstFactor = 5;
constexpr int kGlCommandDepthTest = 6;
constexpr int kGlCommandInstances = 7;
constexpr int kGlCommandDepthWrite = 8;
constexpr int kGlCommandCullFace = 9;
constexpr int kGlMaxInstances = 32;  // matrices per draw command at most
constexpr int kGlVertexBytes = 24;
constexpr int kGlVertexPosition = 0;   // x, y, z as floats
constexpr int kGlVertexTexCoord = 12;  // s, t as floats
constexpr int kGlVertexColor = 20;     // RGBA bytes
// The geometry cache's buffers on the graphics side, in vertices and indices.
constexpr int kGlArenaVertices = 65536;
constexpr int kGlArenaIndices = 3 * 65536;

extern "C" {
// WebGL (the fixed-function layer's back end).
// The canvas's WebGL context, with the geometry cache's two buffers of these
// capacities (vertices of 24 bytes, 16-bit indices).
int kd_gl_open(int vertexCapacity, int indexCapacity);
void kd_gl_close();
void kd_gl_texture_image(int name, int width, int height, const void* pixels, int alignment,
                         int mipmaps);
void kd_gl_texture_params(int name, int wrapS, int wrapT, int minFilter, int magFilter);
void kd_gl_clear(int mask, float r, float g, float b, float a, float depth);
void kd_gl_viewport(int x, int y, int width, int height);
// Writes vertices (model-space x, y, z and s, t as floats, then the colour
// as RGBA bytes: 24 bytes each) into the vertex buffer from vertexOffset, and
// 16-bit indices into the index buffer from firstIndex.
void kd_gl_upload(int vertexOffset, const void* vertices, int vertexCount, int firstIndex,
                  const uint16_t* indices, int indexCount);
// Draws triangles from the index buffer: commands of kGlCommandInts ints
// each (first index, index count, texture name, -1 drawing untextured as
// white, blending on, source and destination factor, depth test on, number
// of instances, depth writes on, the faces culled: GL_FRONT, GL_BACK or 0
// for none), and for each instance, in order, a column-major 4 x 4 matrix
// taking its vertices to clip space. Instances are drawn one after another.
void kd_gl_draw(const int32_t* commands, int commandCount, const float* matrices);
}
