#pragma once
// A fresh runtime with its tween manager, stepped on the virtual clock.
#include <gtest/gtest.h>

#include "platform/engine/Runtime.h"
#include "platform/tween/Tweens.h"

class TweenTest : public ::testing::Test {
protected:
    engine::Runtime rt;
    tween::Tweens& tw = tween::Tweens::Of(rt);
    engine::GameObject& go = rt.activeScene().CreateRoot("mover");
    engine::Transform& tr = go.transform();
};
