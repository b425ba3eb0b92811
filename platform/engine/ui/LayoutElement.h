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

    static constexpr auto CloneFields() {
        return std::tuple{Field{"ignoreLayout", &LayoutElement::ignoreLayout},
                          Field{"minWidth", &LayoutElement::minWidth},
                          Field{"minHeight", &LayoutElement::minHeight},
                          Field{"preferredWidth", &LayoutElement::preferredWidth},
                          Field{"preferredHeight", &LayoutElement::preferredHeight},
                          Field{"flexibleWidth", &LayoutElement::flexibleWidth},
                          Field{"flexibleHeight", &LayoutElement::flexibleHeight},
                          Field{"layoutPriority", &LayoutElement::layoutPriority}};
    }
};

}  // namespace engine::ui
