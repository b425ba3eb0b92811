#pragma once
// The tray as a designer lays it out (assets/tray_layout.json): where the tray and each slot sit, the
// slot's background, tints, tap box and icons, and the display roll's rest pose inside a slot. The
// loader checks the asset and names the file and field of every problem; the builder turns a layout
// into a detached tray template with one display roll, cloned from the roll template, per slot.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/AssetReport.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace Zorvo {

class Tray;

constexpr const char* TRAY_LAYOUT_FILE = "tray_layout.json";

struct TraySpriteLayout {
    std::string sprite;
    engine::Vec3 position;  // in the slot
    engine::Vec2 size{1, 1};
    int sortingOrder = 0;
};

struct TrayLayout {
    // The view the positions are laid out for: an orthographic camera of this half height (world
    // units) on a screen of this size in pixels.
    float viewOrthographicSize = 5;
    int viewWidth = 540;
    int viewHeight = 960;

    std::string name = "Tray";
    engine::Vec3 position;  // world

    // Every slot looks alike.
    TraySpriteLayout background;
    engine::Color color = engine::Color::white();
    engine::Color colorDown{0.8f, 0.8f, 0.8f, 1};
    engine::Vec3 colliderCenter;
    engine::Vec3 colliderSize{1, 1, 1};
    engine::Vec3 rollPosition;  // in the slot
    engine::Vec3 rollScale{1, 1, 1};
    TraySpriteLayout iconAdd;
    TraySpriteLayout iconRA;

    // Slot positions in the tray, left to right; the last is the extra slot.
    std::vector<engine::Vec3> slots;
};

struct TrayLayoutLoadResult : engine::AssetReport {
    TrayLayout layout;
    bool valid = false;  // false when the asset had errors; `layout` is then not to be used

    bool ok() const { return valid; }
};

// `path` names the file in every message.
TrayLayoutLoadResult LoadTrayLayoutFile(const std::string& path);
TrayLayoutLoadResult LoadTrayLayoutText(std::string_view text, const std::string& sourceName);

struct TrayTemplate {
    // Detached (never updated, found by no scene look-up); Instantiate it where the tray belongs.
    std::unique_ptr<engine::GameObject> root;
    Tray* tray = nullptr;  // on `root`
};

// Needs a current runtime (the display rolls are clones). The display rolls take no taps: their
// colliders are switched off so a tap reaches the slot.
TrayTemplate BuildTrayTemplate(const TrayLayout& layout, const engine::GameObject& rollTemplate);

}  // namespace Zorvo
