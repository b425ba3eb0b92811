#pragma once
// The pieces the developer charts are drawn from with the game's own offscreen drawing: filled
// boxes and labels on a UI canvas, placed in pixels from the picture's lower-left corner, and the
// canvas drawn into a PNG. Main thread (it builds a scene on a runtime of its own).
#include <functional>
#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/ui/Text.h"

namespace engine {
class GameObject;
}

namespace Zorvo::App::Chart {

inline constexpr engine::Color BACKDROP{0.10f, 0.11f, 0.16f, 1};
inline constexpr engine::Color PANEL{0.16f, 0.18f, 0.25f, 1};
inline constexpr engine::Color LABEL{0.90f, 0.91f, 0.95f, 1};

void Fill(engine::GameObject& canvas, float x, float y, float w, float h, engine::Color color);
void Label(engine::GameObject& canvas, float x, float y, float w, std::string text, engine::ui::TextAnchor alignment,
           int size = 18, engine::Color color = LABEL);
// printf-style formatting of one number.
std::string Number(const char* format, double value);

// Builds a canvas with `draw` and writes it as a width x height PNG; false, logged, when the
// picture could not be drawn or written.
bool DrawToPng(const std::string& sceneName, int width, int height,
               const std::function<void(engine::GameObject& canvas)>& draw, const std::string& pngPath);

}  // namespace Zorvo::App::Chart
