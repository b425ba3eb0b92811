#pragma once
// Builds the roll template, the object hierarchy a designer authors once and every board clones,
// from assets/roll_template.json: the roll with its tap collider, its connector, front, outer and side
// sheets, inner carton, outer-down part and disappear effect. Every problem is a log line naming the
// file and the field; a template with any error is not handed out.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/AssetReport.h"
#include "platform/engine/GameObject.h"

namespace Zorvo {

class ToiletRoll;

constexpr const char* ROLL_TEMPLATE_FILE = "roll_template.json";

struct RollTemplateLoadResult : engine::AssetReport {
    // A detached object (never updated, found by no scene look-up); null when the asset had errors.
    std::unique_ptr<engine::GameObject> root;
    // The roll component on `root`.
    ToiletRoll* roll = nullptr;
    // The most layers the template can show: the side mesh's blend shapes, which every weight list
    // covers (entries 0 to maxLayers).
    int32_t maxLayers = 0;

    bool ok() const { return root != nullptr; }
};

// `path` names the file in every message.
RollTemplateLoadResult LoadRollTemplateFile(const std::string& path);
RollTemplateLoadResult LoadRollTemplateText(std::string_view text, const std::string& sourceName);

}  // namespace Zorvo
