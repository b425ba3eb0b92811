/*
 * Turns the finished level's move count into stars and a summary line, and sends the Next press on
 * to the end-of-level ads. The figures are read from the current level play each time the card is
 * shown, so that play must still exist then; without it the stars all take the missed colour and
 * the text is empty.
 */
#include "ui/game/ScreenLevelWin.h"

#include <string>

#include "core/base/MainAccess.h"
#include "core/data/PlayerSecret.h"
#include "gameplay/play/GamePlayGroup.h"
#include "gameplay/play/StarRating.h"
#include "gameplay/tracking/LevelEvents.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "ui/game/GameScreenActions.h"
#include "ui/game/LevelResultText.h"

namespace Zorvo {

void ScreenLevelWin::OnResultClick() {
    TrackingEvent::ClickBtnNext().Push();
    GameScreenActions::RaiseEndLevelAds(this, std::string(PLACEMENT));
}

int ScreenLevelWin::EarnedStars() const {
    const GamePlayGroup* play = MainAccess::GamePlay();
    if (!play) return 0;
    const PlayerSecret* player = MainAccess::PlayerData();
    const int level = player ? player->level : 0;
    return StarRating::Stars(play->moveCount, StarRating::ReferenceMoves(level, play->boardLayerCount()));
}

std::string ScreenLevelWin::Summary() const {
    const int stars = EarnedStars();
    // Star i is lit when i < stars: with 2 earned, indexes 0 and 1 get STAR_EARNED and later ones
    // STAR_MISSED. Both colours are written because the same images serve every showing.
    for (size_t i = 0; i < listStars.size(); ++i)
        if (engine::ui::Image* star = listStars[i].get())
            star->color = static_cast<int>(i) < stars ? STAR_EARNED : STAR_MISSED;
    const GamePlayGroup* play = MainAccess::GamePlay();
    return play ? LevelResultText::WinSummary(play->moveCount, play->levelSeconds()) : std::string();
}

ScreenLevelWin& ScreenLevelWin::Build(engine::GameObject& parent) {
    using B = GameScreensBuilder;
    using P = B::Palette;
    ScreenLevelWin& screen =
        BuildOn<ScreenLevelWin>(parent, "ScreenLevelWin", "LEVEL COMPLETE!", P::WIN_TITLE, "BtnNext", "NEXT", P::NEXT);
    engine::GameObject& panel = *screen.btnNext->gameObject()->parent();
    for (int i = 0; i < StarRating::MAX_STARS; ++i) {
        // x is (i - 1) * 64, so stars 0, 1 and 2 sit at -64, 0 and 64. The fixed 1 centres the row
        // for three stars only.
        engine::GameObject& star =
            B::Rect(panel, "Star" + std::to_string(i), {0.5f, 0.5f}, {static_cast<float>(i - 1) * 64, 40}, {56, 56});
        screen.listStars.emplace_back(&B::AddImage(star, STAR_MISSED, B::SPRITE_STAR));
    }
    AddSummary(screen, panel, -14, 40);
    return screen;
}

}  // namespace Zorvo
