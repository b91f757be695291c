#include "app/wayland/TitleBarChoice.h"

#include "app/wayland/WaylandPlatform.h"

namespace tonelark {

bool drawsOwnTitleBar(std::string_view platformName, const DecorationSettings& settings,
                      const std::function<std::optional<bool>()>& compositorDecorates) {
    if (!isWaylandPlatform(platformName)) return false;
    // The user chose a decoration plugin, or none at all: Qt's behaviour is theirs.
    if (!settings.decorationPlugin.empty() || !settings.disableDecorations.empty()) return false;
    // Not known: keep Qt's decoration, which works everywhere.
    return compositorDecorates() == std::optional<bool>(false);
}

}  // namespace tonelark
