// Shared state of the web backend's files and the JavaScript calls they make
// (platform/web/library_kelvadro.js). Not part of the platform contract; game
// code never includes it.
#pragma once

#include <cstdint>

#include "platform/platform.h"

struct PlatformDC {
    PlatformWindow* window;
};

struct PlatformWindow {
    PlatformDC dc;
    bool pixelFormatSet;
    bool invalid;    // the update region: a paint is due while visible
    bool visible;
    bool minimized;
    bool active;
};

struct PlatformGLContext {
    int canvasContext;  // 1 once the canvas's WebGL context is ours
};

// The game's window, or null before creation and after destruction.
PlatformWindow* WebWindow();

// The fixed-function layer (web_gl.cpp): opens the canvas's WebGL context
// with an empty geometry cache; false when the browser has no WebGL.
bool WebGlOpen();
// Sends what immediate mode has
// gathered to WebGL; called before a swap and before anything reads pixels.
void WebGlFlush();
// The display mode's side of a new canvas size: the window takes it and the
// game hears of it through a size message.
void WebCanvasResized(int width, int height);
// The message loop's side of a swap: the next paint waits for the browser.
void WebFrameShown();

constexpr int kGlCommandInts = 8;   // ints per draw command of kd_gl_draw
constexpr int kGlMaxInstances = 32;  // matrices per draw command at most
// The geometry cache's buffers on the graphics side, in vertices and indices.
constexpr int kGlArenaVertices = 65536;
constexpr int kGlArenaIndices = 3 * 65536;

extern "C" {
// Page and events.
void kd_web_start();
// Fills the next browser event; 0 when there is none. kind: 1 key down,
// 2 key up, 3 focus gained, 4 focus lost, 5 mouse move, 6 button down,
// 7 button up. For keys `code` receives KeyboardEvent.code.
int kd_web_next_event(int* kind, int* x, int* y, int* flags, char* code, int codeSize);
// Waits (the game's stack suspended) until the browser has shown a frame and
// handled its events; with `idle` set, until an event arrives or 100 ms pass.
void kd_web_wait_frame(int idle);
// The modal in-page box; returns once the player has pressed OK.
void kd_web_error_box(const char* text, const char* caption);
void kd_web_show_cursor(int show);
int kd_web_has_focus();
// The browser's controllers, slot by slot: connected (0 or 1), the buttons
// (GamepadButton bits) and the left stick's x and y (-32768 to 32767).
void kd_web_read_gamepads(int32_t* states, int slots);
// The query string of the page, UTF-8, into buffer; its length.
int kd_web_query(char* buffer, int size);
// The browser's first preferred language (navigator.languages), into buffer.
int kd_web_preferred_language(char* buffer, int size);
// The language of the page's texts: the code of <html lang>.
void kd_web_page_language(const char* code);
// Hands the page back to the setup page once the game has ended.
void kd_web_leave(int exitCode);

// Time.
double kd_web_counter();         // nanoseconds, monotonic
double kd_web_time_seconds();    // the wall clock
void kd_web_paint_begins();      // a frame is about to be drawn
void kd_web_frame_shown();       // the frame has been swapped

// Display.
int kd_web_canvas_size(int width, int height);  // the drawing size; 0 when refused
void kd_web_leave_fullscreen();
int kd_web_screen_width();
int kd_web_screen_height();

// Sound.
int kd_web_play_sound(const char* fileName);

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
// of instances), and for each instance, in order, a column-major 4 x 4 matrix
// taking its vertices to clip space. Instances are drawn one after another.
void kd_gl_draw(const int32_t* commands, int commandCount, const float* matrices);
}
