#pragma once
// Window messages to a widget of this thread, delivered at once as Qt events.

#include <cstdint>

class QWidget;

// The capture names its steps by these message numbers, the ones its logs and
// its description of the sequence use, so that code and log read alike.
namespace WindowMessage {
inline constexpr std::uint32_t MouseMove = 0x0200;
inline constexpr std::uint32_t LeftButtonDown = 0x0201;
inline constexpr std::uint32_t LeftButtonUp = 0x0202;
} // namespace WindowMessage

// Delivers a mouse message to the widget before returning. wParam holds the
// button and key flags (1 left, 2 right, 4 Shift, 8 Ctrl, 0x10 middle), lParam
// the point in the widget, x in the low and y in the high 16 bits, signed.
// Other messages are ignored.
void sendWindowMessage(QWidget* target, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);
