#pragma once
// The frame-time display of the developer menu: the smoothed frame time and the frame rate it makes,
// "16.7 ms (60 fps)", in white with a black outline along the top of the screen.
//
// Policy: the frame time follows the unscaled frame time with a smoothing of 0.1 per frame (so time
// scale does not change it); it is measured only while the display is on (enabled). Text height is
// 2 % of the screen height. Allocation: none per frame.
// Thread: main thread only.
#include <array>
#include <string_view>

#include "platform/engine/gui/GuiLayer.h"

namespace Zorvo {

class FpsDisplay : public engine::gui::GuiBehaviour {
public:
    static constexpr float SMOOTHING = 0.1f;

    // The part of the screen height kept free at the top.
    float topOffset = 0;

    // Seconds.
    float smoothedFrameTime() const { return m_deltaTime; }
    // What it shows now.
    std::string_view Text() const { return {m_text.data(), m_length}; }
    static int TextHeight(int screenHeight) { return 2 * screenHeight / 100; }

    void OnEnable() override;
    void Update() override;
    void OnGUI(engine::gui::IGui& gui) override;

private:
    void Format();

    float m_deltaTime = 0;
    std::array<char, 48> m_text{};
    size_t m_length = 0;
};

}  // namespace Zorvo
