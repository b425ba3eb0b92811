#pragma once
// Size wishes of a UI object for whatever lays it out (a parent layout, a backdrop that grows with
// the banner). A negative value means "no wish".
#include "platform/engine/Component.h"

namespace engine::ui {

class LayoutElement : public Component {
public:
    ENGINE_CLONEABLE(LayoutElement)

    bool ignoreLayout = false;
    float minWidth = -1;
    float minHeight = -1;
    float preferredWidth = -1;
    float preferredHeight = -1;
    float flexibleWidth = -1;
    float flexibleHeight = -1;
    int layoutPriority = 1;
};

}  // namespace engine::ui
