/*
 * Keeps a running average of the unscaled frame time and draws it as text. Update moves the
 * average and has Format rewrite m_text; OnGUI only draws the stored text. OnEnable formats once,
 * so there is a text before the first Update.
 */
#include "devtools/cheat/FpsDisplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/engine/Runtime.h"

namespace Zorvo {

void FpsDisplay::OnEnable() {
    GuiBehaviour::OnEnable();
    engine::gui::GuiLayer::Of(engine::Runtime::Current())
        .RequestFontSize(TextHeight(engine::Runtime::Current().application().screenHeight));
    Format();
}

void FpsDisplay::Update() {
    // The average starts at 0 and closes a tenth of the gap per frame: steady frames of 0.02 s
    // give 0.002, then 0.0038, so the first readings are too low.
    m_deltaTime += (engine::Runtime::Current().time().unscaledDeltaTime - m_deltaTime) * SMOOTHING;
    Format();
}

void FpsDisplay::Format() {
    // "{0:0.0} ms ({1:0.} fps)", halves rounded away from zero.
    const double ms = std::floor(static_cast<double>(m_deltaTime) * 10000.0 + 0.5) / 10.0;
    // A zero average, as before the first Update, shows 0 fps instead of dividing by zero.
    const double fps = m_deltaTime > 0 ? std::floor(1.0 / static_cast<double>(m_deltaTime) + 0.5) : 0.0;
    const int n = std::snprintf(m_text.data(), m_text.size(), "%.1f ms (%.0f fps)", ms, fps);
    // snprintf returns the full length even when it cuts the text, so the length is capped at the
    // 47 characters that fit.
    m_length = n < 0 ? 0 : std::min(static_cast<size_t>(n), m_text.size() - 1);
}

void FpsDisplay::OnGUI(engine::gui::IGui& gui) {
    const engine::Application& app = engine::Runtime::Current().application();
    const int h = TextHeight(app.screenHeight);
    engine::gui::Style style;
    style.fontSize = h;
    style.textColor = engine::Color::white();
    style.align = engine::gui::TextAlign::UpperLeft;
    style.outline = true;
    gui.Label({0, topOffset * static_cast<float>(app.screenHeight), static_cast<float>(app.screenWidth),
               static_cast<float>(h)},
              Text(), style);
}

}  // namespace Zorvo
