// Where the menu puts its widgets on a 540 x 960 screen: font size 540 / 27 = 20, rows 40 high
// standing 48 apart from y = 96; a text is 10 pixels per character in these tests.
#include <gtest/gtest.h>

#include "devtools/cheat/CheatCodeLayout.h"
#include "devtools/cheat/MenuFixture.h"

using namespace Zorvo;
using namespace menutest;
using Kind = support::RecordingGui::Kind;
using engine::gui::Rect;

namespace {

class Layout : public MenuFixture {
protected:
    const support::RecordingGui::Widget& Widget(Kind kind, const std::string& text) {
        const auto* w = gui.Find(kind, text);
        EXPECT_NE(w, nullptr) << text;
        static const support::RecordingGui::Widget none{};
        return w ? *w : none;
    }
};

}  // namespace

TEST_F(Layout, TheCodeInput) {
    Tap(TOP_RIGHT, 8);
    gui.Draw(*menu);
    EXPECT_EQ(gui.All(Kind::TextField).at(0)->rect, (Rect{135, 50, 270, 300}));
    // Centred, its width the text's plus 50, half a row below the field.
    EXPECT_EQ(Widget(Kind::Button, "Send").rect, (Rect{225, 370, 90, 40}));
    EXPECT_EQ(gui.All(Kind::InvisibleButton).at(0)->rect, (Rect{0, 240, 540, 720}));
}

TEST_F(Layout, TheMenuFrameAndItsRows) {
    menu->OpenForDeveloper();
    rt.Step(1.0f / 60);
    gui.Draw(*menu);
    EXPECT_EQ(gui.All(Kind::Box).at(0)->rect, (Rect{0, 0, 540, 960}));
    EXPECT_EQ(Widget(Kind::Button, "Close").rect, (Rect{20, 20, 100, 40}));
    EXPECT_EQ(gui.All(Kind::TextField).at(0)->rect, (Rect{220, 20, 300, 40}));
    EXPECT_EQ(Widget(Kind::Label, "Search").rect, (Rect{70, 20, 150, 40}));
    EXPECT_EQ(gui.All(Kind::ScrollView).at(0)->rect, (Rect{0, 96, 540, 864}));

    // Row 0: "Show Reporter", centred, 13 characters.
    EXPECT_EQ(Widget(Kind::Button, "Show Reporter").rect, (Rect{(540 - 180) / 2.0f, 96, 180, 40}));
    // Row 1.
    EXPECT_EQ(Widget(Kind::Button, "Show FPS").rect.y, 96 + 48);
    // Row 3, one input: the button from the middle + 10, the field right to left from the middle.
    EXPECT_EQ(Widget(Kind::Button, "Time Scale").rect, (Rect{280, 96 + 3 * 48, 150, 40}));
    EXPECT_EQ(Widget(Kind::TextField, "2").rect, (Rect{135, 96 + 3 * 48, 135, 40}));
    // Row 5, a drop-down: its label right-aligned against the middle, the button as wide as the widest
    // option ("PureVirtualFunction", 190) within 3 rows (120) and 0.45 W (243).
    const auto& label = Widget(Kind::Label, "Force Crash!!!!!: ");
    EXPECT_EQ(label.rect, (Rect{0, 96 + 5 * 48, 270, 40}));
    EXPECT_EQ(label.style.align, engine::gui::TextAlign::MiddleRight);
    EXPECT_EQ(Widget(Kind::Button, "AccessViolation").rect, (Rect{270, 96 + 5 * 48, 190, 40}));

    const CheatCodeLayout::MenuFrame frame = CheatCodeLayout::Menu(menu->Metrics(), 50, 30);
    EXPECT_FLOAT_EQ(frame.scrollbarWidth, 27);
    EXPECT_FLOAT_EQ(frame.content.height, 48 * 37);  // above 0.9 H once there are many rows
    EXPECT_FLOAT_EQ(CheatCodeLayout::Menu(menu->Metrics(), 50, 3).content.height, 864);
}

TEST_F(Layout, SeveralInputsShareTheLeftTwoThirdsRightToLeft) {
    const CheatCodeMetrics m = CheatCodeMetrics::Of(540, 960, 0, 20);
    CheatCodeLayout::InputRow row;
    const float labels[] = {30, 0, 40};  // "x: ", no label, "yz: "
    CheatCodeLayout::Inputs(m, 100, 60, labels, row);
    // Middle 360; each field min(135, (360 - 70) / 3) wide.
    const float fw = 290.0f / 3;
    EXPECT_EQ(row.button, (Rect{370, 100, 110, 40}));
    EXPECT_FLOAT_EQ(row.fields[2].x, 360 - fw);
    EXPECT_FLOAT_EQ(row.labels[2].x, 360 - fw - 40);
    EXPECT_FLOAT_EQ(row.fields[1].x, 360 - 2 * fw - 40);
    EXPECT_EQ(row.labels[1], Rect{});
    EXPECT_NEAR(row.fields[0].x, 30, 1e-3);
    EXPECT_NEAR(row.labels[0].x, 0, 1e-3);
}

TEST_F(Layout, AnOpenDropdownListHangsUnderItsButton) {
    const CheatCodeMetrics m = CheatCodeMetrics::Of(540, 960, 0, 20);
    const CheatCodeLayout::DropdownRow few = CheatCodeLayout::Dropdown(m, 200, 10, 3);
    EXPECT_EQ(few.button, (Rect{270, 200, 120, 40}));  // at least three rows wide
    EXPECT_EQ(few.list, (Rect{270, 240, 120, 3 * 36}));
    const CheatCodeLayout::DropdownRow many = CheatCodeLayout::Dropdown(m, 200, 900, 25);
    EXPECT_FLOAT_EQ(many.button.width, 243);  // at most 0.45 W
    EXPECT_FLOAT_EQ(many.list.height, 10 * 36);
    EXPECT_FLOAT_EQ(many.listContent.height, 25 * 36);
    EXPECT_FLOAT_EQ(CheatCodeLayout::DropdownOption(many, 4).y, 240 + 4 * 36);
}

TEST_F(Layout, TheFontSizeIsFixedAtTheFirstDrawing) {
    menu->OpenForDeveloper();
    rt.Step(1.0f / 60);
    gui.Draw(*menu);
    rt.application().screenWidth = 1080;
    EXPECT_EQ(menu->Metrics().fontSize, 20);
    EXPECT_FLOAT_EQ(menu->Metrics().width, 1080);
}
