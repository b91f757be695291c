#pragma once

#include <string_view>

namespace tonelark {

// Whether Qt runs on its native Wayland platform, where the compositor alone places,
// stacks and sizes windows. Only the plugin named "wayland" counts: the one Qt picks on a
// Wayland session.
inline bool isWaylandPlatform(std::string_view platformName) {
    return platformName == "wayland";
}

}  // namespace tonelark
