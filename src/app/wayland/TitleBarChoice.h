#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tonelark {

// What the user has set for Qt's Wayland decorations: the values of QT_WAYLAND_DECORATION
// and QT_WAYLAND_DISABLE_WINDOWDECORATION, empty when unset.
struct DecorationSettings {
    std::string decorationPlugin;
    std::string disableDecorations;
};

// Whether the main window draws its own title bar instead of the one Qt's Wayland plugin
// would draw. Qt's plugin draws maximize (and resize edges) on every window, whatever its
// flags, so a fixed window on a compositor that leaves decorations to the client draws its
// own. Only on the "wayland" platform, only when the user has not chosen Qt's decoration
// behaviour through the environment, and only when the compositor is known not to draw
// title bars itself (it offers no server-side decorations; Qt 6.4 asks for them exactly
// when it does). `compositorDecorates` answers that, or is empty when it cannot tell; it is
// called only when the answer decides.
bool drawsOwnTitleBar(std::string_view platformName, const DecorationSettings& settings,
                      const std::function<std::optional<bool>()>& compositorDecorates);

}  // namespace tonelark
