#include "devtools/log/LogHelper.h"

#include "core/data/storage/NumberText.h"
#include "platform/engine/Log.h"

namespace Zorvo::LogHelper {

void Log(engine::Vec2 value, std::string_view label) {
    Log(value.x, value.y, label);
}

void Log(float x, float y, std::string_view label) {
    engine::Log::Info(label);
    engine::Log::Info("x: " + NumberText::Float(x));
    engine::Log::Info("y: " + NumberText::Float(y));
}

std::string Log(engine::Vec2 value) {
    return "(" + NumberText::Float(value.x) + ", " + NumberText::Float(value.y) + ")";
}

std::string Log(engine::Vec3 value) {
    return "(" + NumberText::Float(value.x) + ", " + NumberText::Float(value.y) + ", " + NumberText::Float(value.z) +
           ")";
}

}  // namespace Zorvo::LogHelper
