#pragma once

#include <optional>

namespace tonelark {

// Whether the Wayland compositor draws window title bars itself: it offers the
// zxdg_decoration_manager_v1 global, through which a client asks for server-side
// decorations. Asked on a short connection of our own (one registry round trip) to the
// display named `displayName`, or to the one WAYLAND_DISPLAY names when null. Empty when
// no compositor answers, and on platforms built without the Wayland client library.
std::optional<bool> compositorDrawsTitleBars(const char* displayName = nullptr);

}  // namespace tonelark
