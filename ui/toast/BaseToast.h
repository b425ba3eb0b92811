#pragma once
// A short message on screen: shown until its own animation ends or it is hidden.
#include "core/base/_BaseBehaviour.h"

namespace Zorvo {

class BaseToast : public _BaseBehaviour {
public:
    ENGINE_CLONEABLE(BaseToast)
    static constexpr auto CloneFields() { return std::tuple{}; }
    BaseToast() = default;
    ~BaseToast() override = default;

    virtual bool IsShowing() const { return m_IsShowing; }
    virtual void Show();
    virtual void Hide();

private:
    bool m_IsShowing = false;
};

}  // namespace Zorvo
