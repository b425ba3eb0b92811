// Entries known by their text, the search, and the field groups that edit a record live.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/data/Game.h"
#include "devtools/cheat/CheatCode.h"
#include "devtools/cheat/MenuFixture.h"
#include "support/LogCapture.h"

using namespace Zorvo;
using namespace menutest;

namespace {

class Entries : public MenuFixture {
protected:
    Entries() {
        // Start from a menu of the test's own entries.
        for (const std::string& text : EntryTexts()) menu->RemoveCheatCodeButtonByName(text);
        menu->OpenForDeveloper();
        rt.Step(1.0f / 60);
    }
    void Press(const std::string& text) {
        gui.Press(text);
        gui.Draw(*menu);
    }
    // Types into the field of the entry with this text (its first input), then presses the entry.
    void Enter(const std::string& text, const std::string& value) {
        gui.Draw(*menu);
        const auto fields = gui.All(support::RecordingGui::Kind::TextField);
        const auto* button = gui.Find(support::RecordingGui::Kind::Button, text);
        ASSERT_NE(button, nullptr) << text;
        size_t index = 0;
        for (; index < fields.size(); ++index)
            if (fields[index]->rect.y == button->rect.y && fields[index]->depth == 1) break;
        ASSERT_LT(index, fields.size());
        gui.Type(index, value);
        gui.Press(text);
        gui.Draw(*menu);
    }
};

}  // namespace

TEST_F(Entries, AnEntryAddedAgainReplacesTheOldOneAtTheEnd) {
    int pressedA = 0;
    menu->AddCheatCodeButton("A", [&](CheatCodeParam&) { pressedA = 1; });
    menu->AddCheatCodeButton("B", nullptr);
    menu->AddCheatCodeButton("C", nullptr);
    CheatCodeParam& again =
        menu->AddCheatCodeButtonWithInput("A", [&](CheatCodeParam&) { pressedA = 2; }, {{"n", "4"}});
    EXPECT_EQ(EntryTexts(), (std::vector<std::string>{"B", "C", "A"}));
    EXPECT_EQ(menu->GetCheatCodeParam("A"), &again);
    EXPECT_EQ(again.type, CheatCodeType::ButtonWithInputText);
    Press("A");
    EXPECT_EQ(pressedA, 2);
    menu->RemoveCheatCodeButtonByName("B");
    EXPECT_EQ(menu->GetCheatCodeParam("B"), nullptr);
    EXPECT_EQ(EntryTexts(), (std::vector<std::string>{"C", "A"}));
}

TEST_F(Entries, TheSearchShowsEntriesHoldingItsTextInAnyCase) {
    for (const char* text : {"Set Level", "Show FPS", "Set LEVEL_WIN", "Set LEVEL_LOSE", "Toggle NoAds"})
        menu->AddCheatCodeButton(text, nullptr);
    menu->searchInput() = "level";
    EXPECT_EQ(ListTexts(), (std::vector<std::string>{"Set Level", "Set LEVEL_WIN", "Set LEVEL_LOSE"}));
    menu->searchInput() = "";
    EXPECT_EQ(ListTexts().size(), 5u);
}

TEST_F(Entries, AnActionMayReplaceItsOwnEntryWhileTheMenuDraws) {
    menu->AddCheatCodeButton("Again", [this](CheatCodeParam&) {
        menu->AddCheatCodeButton("Again", nullptr);
        menu->AddCheatCodeButton("New", nullptr);
    });
    menu->AddCheatCodeButton("After", nullptr);
    Press("Again");
    EXPECT_EQ(EntryTexts(), (std::vector<std::string>{"After", "Again", "New"}));
}

TEST_F(Entries, AFieldGroupEditsTheRecordAndStartsCollapsed) {
    auto game = std::make_shared<Game>();
    int changes = 0;
    menu->AddCheatCodeFromObject("Game", game, [&] { ++changes; });
    EXPECT_EQ(EntryTexts(), (std::vector<std::string>{"Toggle Game Params"}));

    Press("Toggle Game Params");
    // Every bool, integer, float, double and text member, in the record's order; the enum is left out.
    EXPECT_EQ(EntryTexts(), (std::vector<std::string>{"Toggle Game Params: True", "Game/isDebugReset: False",
                                                      "Game/emptyData", "Game/abVersion", "Game/timeDelayFullAds",
                                                      "Game/levelDifficult", "Game/numberRoll", "Game/maxLayerPerRoll",
                                                      "Game/numberColor", "Game/numberPerColor", "Game/levelUnlockUndo",
                                                      "Game/levelUnlockShuffle", "Game/levelUnlockExtraSlot"}));
    EXPECT_EQ(menu->GetCheatCodeParam("Game/numberRoll")->inputParams.at(0).value, "15");

    Enter("Game/numberRoll", " 7 ");
    EXPECT_EQ(game->numberRoll, 7);
    Enter("Game/timeDelayFullAds", "2.5");
    EXPECT_FLOAT_EQ(game->timeDelayFullAds, 2.5f);
    Press("Game/isDebugReset: False");
    EXPECT_TRUE(game->isDebugReset);
    EXPECT_NE(menu->GetCheatCodeParam("Game/isDebugReset: True"), nullptr);
    EXPECT_EQ(changes, 3);

    // A number that does not parse changes nothing and tells no one; the menu goes on.
    {
        support::LogCapture log;
        Enter("Game/numberRoll", "seven");
        Enter("Game/numberRoll", "99999999999");
        EXPECT_EQ(game->numberRoll, 7);
        EXPECT_EQ(changes, 3);
        EXPECT_EQ(log.Count(engine::LogType::Exception), 2);
    }

    // Added again for a new record while shown: stays shown, with the new values.
    auto fresh = std::make_shared<Game>();
    fresh->numberRoll = 21;
    menu->AddCheatCodeFromObject("Game", fresh, [&] { ++changes; });
    EXPECT_EQ(menu->GetCheatCodeParam("Game/numberRoll")->inputParams.at(0).value, "21");
    // One toggle, though the old one's text had changed when it was pressed.
    EXPECT_EQ(EntryTexts().front(), "Toggle Game Params");
    EXPECT_EQ(EntryTexts().size(), 13u);
    Press("Toggle Game Params");
    EXPECT_EQ(EntryTexts(), (std::vector<std::string>{"Toggle Game Params: False"}));
    // Added again while collapsed: stays collapsed.
    menu->AddCheatCodeFromObject("Game", game, nullptr);
    EXPECT_EQ(EntryTexts(), (std::vector<std::string>{"Toggle Game Params"}));
    EXPECT_TRUE(menu->entries().IsCollapsed("Game"));
}

TEST_F(Entries, ADropdownOpensPicksAndCallsItsAction) {
    std::string picked;
    menu->AddCheatCodeButtonWithDropdown(
        "Pick", [&](CheatCodeParam& self) { picked = self.dropdownParam.selected(); }, {"one", "two", "three"}, 1);
    gui.Draw(*menu);
    EXPECT_NE(gui.Find(support::RecordingGui::Kind::Button, "two"), nullptr);  // the selection shows
    Press("two");
    EXPECT_TRUE(menu->GetCheatCodeParam("Pick")->dropdownParam.isShowOption);
    gui.Draw(*menu);
    const std::vector<std::string> inList = gui.Texts(support::RecordingGui::Kind::Button, 1);
    EXPECT_EQ(inList.front(), "Close");  // the open list's button
    EXPECT_EQ(gui.Texts(support::RecordingGui::Kind::Button, 2), (std::vector<std::string>{"one", "two", "three"}));
    Press("three");
    EXPECT_EQ(picked, "three");
    EXPECT_FALSE(menu->GetCheatCodeParam("Pick")->dropdownParam.isShowOption);
}
