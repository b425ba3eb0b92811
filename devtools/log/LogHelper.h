#pragma once
// Debug prints of vectors, for chasing a position by hand.
//
//   LogHelper::Log(roll.transform().position2D(), "roll");  // "roll", "x: 1.5", "y: -2" as three lines
//   std::string text = LogHelper::Log(engine::Vec3{1, 2, 3}); // "(1, 2, 3)"
//
// Numbers are written in their shortest exact form. Thread: any (the engine log is).
#include <string>
#include <string_view>

#include "platform/engine/Math.h"

namespace Zorvo::LogHelper {

// The label, then "x: " and x, then "y: " and y, as three info lines.
void Log(engine::Vec2 value, std::string_view label);
void Log(float x, float y, std::string_view label);

// "(x, y)" and "(x, y, z)".
std::string Log(engine::Vec2 value);
std::string Log(engine::Vec3 value);

}  // namespace Zorvo::LogHelper
