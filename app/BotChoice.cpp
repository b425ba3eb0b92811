/*
 * Converts the live board into the planner's plain picture and turns the planner's answer back
 * into a roll. PictureOf adds to `rolls` and `picture.rolls` in step, and ChooseRoll relies on
 * that when it uses an index from one in the other.
 */
#include "app/BotChoice.h"

#include "gameplay/play/GamePlayGroup.h"
#include "gameplay/roll/ToiletRoll.h"
#include "gameplay/tray/Tray.h"
#include "gameplay/tray/TraySlot.h"
#include "platform/engine/GameObject.h"

namespace Zorvo::App {

namespace {

bool HasPaper(const ToiletRoll* roll) {
    return roll && roll->gameObject() && roll->gameObject()->activeInHierarchy() && !roll->listColorIDs.empty();
}

}  // namespace

BoardPicture PictureOf(const GamePlayGroup& play, std::vector<ToiletRoll*>& rolls, bool keepEmpty) {
    BoardPicture picture;
    rolls.clear();
    for (const auto& ref : play.listToiletRolls) {
        ToiletRoll* roll = ref.get();
        const bool paper = HasPaper(roll);
        if (!paper && !keepEmpty) continue;
        // With `keepEmpty` this entry can be null or an inactive roll, so use it only where the
        // picture shows layers.
        rolls.push_back(roll);
        picture.rolls.emplace_back();
        if (paper) picture.rolls.back().assign(roll->listColorIDs.begin(), roll->listColorIDs.end());
    }
    if (const Tray* tray = play.tray.get()) {
        for (int i = 0; i < tray->slotCount(); ++i) {
            const TraySlot* slot = tray->slot(i);
            if (!slot || slot->isLocked) continue;
            // Locked slots are left out of the capacity: five slots with one locked and two
            // occupied give `traySlots` 4 and two colours.
            ++picture.traySlots;
            if (slot->IsOccupied()) picture.tray.push_back(slot->colorID);
        }
    }
    return picture;
}

ToiletRoll* ChooseRoll(const GamePlayGroup& play) {
    std::vector<ToiletRoll*> rolls;
    const int index = ChooseTap(PictureOf(play, rolls));
    return index < 0 ? nullptr : rolls[static_cast<size_t>(index)];
}

}  // namespace Zorvo::App
