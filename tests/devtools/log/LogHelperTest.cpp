/*
 * Checks the text LogHelper gives numbers and vectors: a call with a label logs the label, then x
 * and y as separate lines, while a vector without a label comes back as one string in parentheses.
 */
#include <gtest/gtest.h>

#include "devtools/log/LogHelper.h"
#include "tests/devtools/LogLines.h"

using namespace Zorvo;

TEST(LogHelper, PrintsTheLabelThenEachComponentOnItsOwnLine) {
    devtools_test::LogLines log;
    LogHelper::Log(engine::Vec2{1.5f, -2.0f}, "roll");
    LogHelper::Log(0.1f, 3.0f, "tray");
    EXPECT_EQ(log.Texts(engine::LogType::Log),
              (std::vector<std::string>{"roll", "x: 1.5", "y: -2", "tray", "x: 0.1", "y: 3"}));
}

TEST(LogHelper, WritesVectorsAsTheirComponentsInParentheses) {
    EXPECT_EQ(LogHelper::Log(engine::Vec2{0.25f, -1.0f}), "(0.25, -1)");
    EXPECT_EQ(LogHelper::Log(engine::Vec3{1.0f, 2.5f, -0.125f}), "(1, 2.5, -0.125)");
}
