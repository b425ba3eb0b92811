#pragma once
// A test shop with one button that buys the test product through the purchase service. A purchase
// result only writes a log line.
#include <string_view>

#include "ui/game/ScreenDialog.h"

namespace Zorvo {

class ScreenShopTest : public ScreenDialog {
public:
    ZORVO_SCREEN(ScreenShopTest)
    static constexpr std::string_view TEST_PRODUCT_ID = "com.zorvo.test.product";

    ScreenShopTest() = default;
    ~ScreenShopTest() override = default;

    // --- set in the scene
    engine::Ref<engine::ui::Button> btnTestPurchase;

    static constexpr auto CloneFields() {
        return std::tuple{ScreenDialog::CloneFields(),
                          engine::Field{"btnTestPurchase", &ScreenShopTest::btnTestPurchase}};
    }

    // Registers ReceivePurchaseItem with the purchase service as the receiver of the test product.
    // The purchase controller calls it at its awake stage.
    void SetCallbackIAP();
    // Logs the warning "ReceivePurchaseItem <product> <restore>".
    void ReceivePurchaseItem(bool isRestore);

    // The screen with its layout under `parent` (a canvas object), hidden.
    static ScreenShopTest& Build(engine::GameObject& parent);

private:
    engine::Ref<engine::ui::Button>& DialogButton() override { return btnTestPurchase; }
    // Adds the purchase handler beside whatever else the scene put on the button.
    void WireButton(engine::ui::Button& button) override;
};

}  // namespace Zorvo
