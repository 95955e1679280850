#pragma once
#include <cstdint>

// Numbers of the X protocol and of the conventions over it (ICCCM, EWMH)
// that the program reads off the wire or writes on it, named once for every
// part that meets X.
namespace x11 {

// An event's first byte: its kind in the low seven bits, and the high bit set
// on an event that a client sent (SendEvent), as a window manager sends a
// window its synthetic ConfigureNotify, and as the program sends held keys to
// itself.
constexpr uint8_t kSentEventBit = 0x80;
constexpr uint8_t kEventKindBits = 0x7f;

// WM_NORMAL_HINTS, of type WM_SIZE_HINTS (ICCCM 4.1.2.3): eighteen 32-bit
// fields, the first the flags that say which of the others are given, the
// last the window's gravity.
constexpr uint32_t kSizeHintsFields = 18;
constexpr int kSizeHintsFlagsField = 0;
constexpr int kSizeHintsGravityField = 17;
// The flag that says the gravity is given (PWinGravity).
constexpr uint32_t kGravityGivenFlag = 1U << 9;
// The gravity by which a window manager places the client itself where it is
// asked to go (StaticGravity); by any other it places the frame's corner.
constexpr uint32_t kStaticGravity = 10;

// _NET_FRAME_EXTENTS (EWMH): four 32-bit widths, left, right, top, bottom.
constexpr uint32_t kFrameExtentsFields = 4;

}  // namespace x11
