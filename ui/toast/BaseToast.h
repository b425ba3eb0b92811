#pragma once
// A short message on screen: shown until its own animation ends or it is hidden.
#include "core/base/_BaseBehaviour.h"

namespace Zorvo {

class BaseToast : public _BaseBehaviour {
public:
    ENGINE_CLONEABLE(BaseToast)
    BaseToast() = default;
    ~BaseToast() override = default;

    virtual bool IsShowing() const { return m_IsShowing; }
    virtual void Show();
    virtual void Hide();

public:
    // A template copy.
    BaseToast(const BaseToast& o) : _BaseBehaviour(o) {}

private:
    bool m_IsShowing = false;
};

}  // namespace Zorvo
