// The numbers the web backend's C++ and its JavaScript share, written once
// here: the build makes web_shared.js from this header (and from the game
// controllers' bits in platform/gamepad_keys.h and the draw commands' layout
// in gl/gl_bridge.h), which the page's scripts read. Each is a
// `constexpr int kName = value;` line, the form the generator reads.
#pragma once

// The browser's events as kd_web_next_event hands them over: their kinds...
constexpr int kEventKeyDown = 1;
constexpr int kEventKeyUp = 2;
constexpr int kEventFocusIn = 3;
constexpr int kEventFocusOut = 4;
constexpr int kEventMouseMove = 5;
constexpr int kEventButtonDown = 6;
constexpr int kEventButtonUp = 7;
// ...and the bits of their flags.
constexpr int kEventAltHeld = 1;
constexpr int kEventCtrlHeld = 2;
constexpr int kEventButtonsHeld = 4;
constexpr int kEventRightButton = 8;

// A controller's state as kd_web_read_gamepads writes it: this many ints a
// slot, in this order.
constexpr int kPadStateInts = 4;
constexpr int kPadStateConnected = 0;
constexpr int kPadStateButtons = 1;
constexpr int kPadStateStickX = 2;
constexpr int kPadStateStickY = 3;
