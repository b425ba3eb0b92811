/*
 * Draws a chart by building a temporary scene and rendering it to an image file. DrawToPng sets up
 * a camera and a canvas, and the caller's `draw` fills that canvas through Fill and Label. Both
 * place their content with Box, which turns a lower-left corner and a size into a positioned
 * rectangle.
 */
#include "app/ChartCanvas.h"

#include <cstdio>

#include "platform/backend/Offscreen.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"

namespace Zorvo::App::Chart {

namespace {

engine::GameObject& Box(engine::GameObject& canvas, float x, float y, float w, float h) {
    engine::GameObject& go = canvas.AddChild("box");
    auto& rect = go.AddComponent<engine::ui::RectTransform>();
    // With both anchors on the same point the size delta is the full size, not an addition to the
    // parent's.
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetSizeDelta({w, h});
    // The position is that of the box's centre: x 10 with w 40 is placed at 30.
    rect.SetAnchoredPosition({x + w / 2, y + h / 2});
    return go;
}

}  // namespace

void Fill(engine::GameObject& canvas, float x, float y, float w, float h, engine::Color color) {
    Box(canvas, x, y, w, h).AddComponent<engine::ui::Image>().color = color;
}

void Label(engine::GameObject& canvas, float x, float y, float w, std::string text, engine::ui::TextAnchor alignment,
           int size, engine::Color color) {
    // The box height follows the font, 28.8 pixels for size 18, so `y` is the bottom of that box,
    // not the text's baseline.
    auto& label = Box(canvas, x, y, w, size * 1.6f).AddComponent<engine::ui::Text>();
    label.text = std::move(text);
    label.fontSize = size;
    label.alignment = alignment;
    label.color = color;
    label.richText = false;
}

std::string Number(const char* format, double value) {
    // Output is cut to 47 characters plus the terminator. The format must take exactly one double,
    // such as "%.1f".
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

bool DrawToPng(const std::string& sceneName, int width, int height,
               const std::function<void(engine::GameObject& canvas)>& draw, const std::string& pngPath) {
    // The runtime is local, so `draw` must not keep references to objects it adds beyond this
    // call.
    engine::Runtime rt;
    rt.LoadScene(sceneName, [&](engine::Scene& scene) {
        engine::GameObject& camera = scene.CreateRoot("Main Camera");
        camera.tag = engine::Camera::MAIN_CAMERA_TAG;
        camera.AddComponent<engine::Camera>().backgroundColor = BACKDROP;
        engine::GameObject& canvas = scene.CreateRoot("Canvas");
        canvas.AddComponent<engine::ui::Canvas>();
        draw(canvas);
    });
    return engine::backend::RenderToPng(rt, width, height, pngPath);
}

}  // namespace Zorvo::App::Chart
