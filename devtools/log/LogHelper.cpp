/*
 * Formats engine vectors as debug text. The overloads that take a label write to the engine log as
 * info lines, while those without one return a string and log nothing.
 */
#include "devtools/log/LogHelper.h"

#include <initializer_list>

#include "core/data/storage/NumberText.h"
#include "platform/engine/Log.h"

namespace Zorvo::LogHelper {

void Log(engine::Vec2 value, std::string_view label) { Log(value.x, value.y, label); }

void Log(float x, float y, std::string_view label) {
    engine::Log::Info(label);
    engine::Log::Info("x: " + NumberText::Float(x));
    engine::Log::Info("y: " + NumberText::Float(y));
}

namespace {

// Appended piece by piece: GCC 12 warns falsely about a literal + std::string chain here.
std::string Components(std::initializer_list<float> values) {
    std::string text = "(";
    for (float v : values) {
        // A size above 1 means a number already follows the bracket, so 1 and 2 grow the text from
        // "(" to "(1" to "(1, 2".
        if (text.size() > 1) text += ", ";
        text += NumberText::Float(v);
    }
    text += ')';
    return text;
}

}  // namespace

std::string Log(engine::Vec2 value) { return Components({value.x, value.y}); }

std::string Log(engine::Vec3 value) { return Components({value.x, value.y, value.z}); }

}  // namespace Zorvo::LogHelper
