// Shared state of the web backend's files and the JavaScript calls they make
// (platform/web/web_*.js). Not part of the platform contract; game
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
};

struct PlatformGLContext {
    int canvasContext;  // 1 once the canvas's WebGL context is ours
};

// The game's window, or null before creation and after destruction.
PlatformWindow* WebWindow();

// The display mode's side of a new canvas size: the window takes it and the
// game hears of it through a size message.
void WebCanvasResized(int width, int height);
// The message loop's side of a swap: the next paint waits for the browser.
void WebFrameShown();

extern "C" {
// Page and events.
void kd_web_start();
// Fills the next browser event; 0 when there is none. Its kind and flags are
// web_shared.h's kEvent numbers; for keys `code` receives KeyboardEvent.code.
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
// The end screen can close: its line over the picture, and a click or a tap
// from now on is Enter.
void kd_web_end_screen_closable(const char* line);
// Hands the page back to the setup page once the game has ended.
void kd_web_leave(int exitCode);
// The page's fragment (location.hash without its '#'), UTF-8, into buffer;
// its whole length in bytes, however much of it fitted (size 0: none).
int kd_web_fragment(char* buffer, int size);
// The game's texts the page shows itself (web_falls.js), as a JSON object.
void kd_web_game_texts(const char* json);
// The fall the page names cannot be watched (or raced): `message` in the
// page's place, with the way to the setup page.
void kd_web_refuse_watch(const char* message);
// The page watches a fall: a touch on the canvas is the mouse on the bar.
void kd_web_watching();
// The page races the fall its address names, whose bottle collected
// `ghostTanks` tanks (-1 when unknown): the end screen says so and races it
// again.
void kd_web_racing(int ghostTanks);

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

}
