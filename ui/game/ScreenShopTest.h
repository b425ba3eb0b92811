#pragma once
// A test shop with one button that buys the test product through the purchase service. A purchase
// result only writes a log line.
#include <string_view>

#include "platform/engine/Object.h"
#include "ui/screen/ScreenUI.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
}

namespace Zorvo {

class ScreenShopTest : public ScreenUI {
public:
    ZORVO_SCREEN(ScreenShopTest)
    static constexpr std::string_view TEST_PRODUCT_ID = "com.zorvo.test.product";

    ScreenShopTest() = default;
    ~ScreenShopTest() override = default;

    // --- set in the scene
    engine::Ref<engine::ui::Button> btnTestPurchase;

    // Registers ReceivePurchaseItem with the purchase service as the receiver of the test product.
    // The purchase controller calls it at its awake stage.
    void SetCallbackIAP();
    // Logs the warning "ReceivePurchaseItem <product> <restore>".
    void ReceivePurchaseItem(bool isRestore);

    // The screen with its layout under `parent` (a canvas object), hidden.
    static ScreenShopTest& Build(engine::GameObject& parent);

    // Adds the purchase handler to the button once, when the engine first starts the screen's object.
    void Start() override;
    void RemapReferences(const engine::CloneMap& map) override;

public:
    // A template copy.
    ScreenShopTest(const ScreenShopTest& o) : ScreenUI(o), btnTestPurchase(o.btnTestPurchase) {}

private:
    bool m_IsWired = false;
};

}  // namespace Zorvo
