/*
 * Copies the live board, tray and player record into plain values that no longer depend on the
 * game objects they were read from.
 */
#include "app/PlayEndState.h"

#include "core/base/Pool.h"
#include "core/data/PlayerSecret.h"
#include "core/data/storage/JsonConvert.h"
#include "gameplay/play/GamePlayGroup.h"
#include "gameplay/roll/ToiletRoll.h"
#include "gameplay/tray/Tray.h"
#include "gameplay/tray/TraySlot.h"

namespace Zorvo::App {

PlayEndState CapturePlayEndState(const GamePlayGroup& play, std::string result) {
    PlayEndState state;
    // A missing roll still adds an empty entry to both lists, so indices keep matching the board
    // order.
    for (const auto& roll : play.listToiletRolls) {
        state.rollColors.emplace_back(roll ? roll->listColorIDs : std::vector<int32_t>{});
        state.rollLayers.emplace_back(roll ? roll->listLayerColorIDs : std::vector<int32_t>{});
    }
    if (play.tray) {
        for (int i = 0; i < play.tray->slotCount(); ++i) {
            const TraySlot* slot = play.tray->slot(i);
            // Locked is tested before free, so a locked slot reads as LOCKED_SLOT whatever its
            // isFree says; a missing slot reads as free.
            state.tray.push_back(!slot            ? PlayEndState::FREE_SLOT
                                 : slot->isLocked ? PlayEndState::LOCKED_SLOT
                                 : slot->isFree   ? PlayEndState::FREE_SLOT
                                                  : slot->colorID);
        }
    }
    state.result = std::move(result);
    state.moves = play.moveCount;
    // Without a player record the text stays empty.
    if (const PlayerSecret* player = Pool::Get<PlayerSecret>()) state.player = JsonConvert::ToValue(*player).dump();
    return state;
}

}  // namespace Zorvo::App
