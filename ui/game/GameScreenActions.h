#pragma once
// What the game screens' buttons have in common: the level play's click lock, the button-name
// tracking push, the end-of-level event that leads to the next level, and binding a button that
// can be pressed once per showing of its screen.
#include <functional>
#include <string>
#include <string_view>

namespace engine::ui {
class Button;
}

namespace Zorvo {

class ScreenUI;

namespace GameScreenActions {

// The level play holds board input (a tap, shuffle or undo still animating). False while no level
// play is registered: the screens then act as if nothing were running.
bool IsPlayClickLocked();
// Pushes "prm_click_btn" with this button name.
void PushClickBtn(std::string_view btnName);
// Raises "GamePlay.END_LEVEL_ADS" with `placement` as p0 (text) and the screen as sender.
void RaiseEndLevelAds(ScreenUI* sender, std::string placement);
// Puts the button into the screen's hide-on-click list (once), then binds `action` to it.
void BindOncePerShowing(ScreenUI& screen, engine::ui::Button* button, std::function<void()> action);

}  // namespace GameScreenActions
}  // namespace Zorvo
