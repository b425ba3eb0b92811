/*
 * Shows and hides the screens and tracks which one is in front. ShowScreen first hides what the
 * new screen asks to have hidden, then calls its Show; the screen's onShow event comes back to
 * OnScreenShow, which ranks it and takes the focus from the others. When a hide is done,
 * OnScreenHideDone hands focus and game state to the highest-ranked screen still showing.
 */
#include "ui/screen/UIGroup.h"

#include "gameplay/play/GamePlayGroup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Text.h"
#include "ui/screen/PlayScreensLink.h"
#include "ui/screen/ScreenUI.h"

namespace Zorvo {

namespace {

using ScreenList = std::vector<engine::Ref<ScreenUI>>;

// The level play learns the front screen once it offers SetGameState.
template <class G>
void ReportGameState(G* gamePlay, ScreenUI* screen) {
    // If the level play has no SetGameState that takes a screen, this branch is dropped at compile
    // time. The check has to sit in a template, where the failed expression counts as false
    // instead of as an error.
    if constexpr (requires { gamePlay->SetGameState(screen); }) {
        if (gamePlay) gamePlay->SetGameState(screen);
    }
}

}  // namespace

UIGroup::UIGroup() = default;
UIGroup::~UIGroup() = default;

const ScreenList& UIGroup::ListScreen() {
    return *SingleCreateIfNotExist<ScreenList>("ListScreen", [this] {
        std::vector<ScreenUI*> found;
        if (gameObject()) gameObject()->GetComponentsInChildren(found, true);
        return ScreenList(found.begin(), found.end());
    });
}

void UIGroup::LocateGroup() {
    Pool::Set<UIGroup>(this);
    // A repeated call keeps the link it already has and registers it again.
    if (!m_PlayLink) m_PlayLink = std::make_unique<PlayScreensLink>(*this);
    m_PlayLink->Register();
    for (auto& screen : ListScreen())
        if (screen) screen->LocateScreen();
}

void UIGroup::Start() { WireScreens(); }

void UIGroup::WireScreens() {
    // Also done on the first show: a screen shown before this object's Start (the first new game
    // comes from the bus's start stage) must already be ranked.
    if (m_IsWired) return;
    // A second pass would add every listener twice, and each show would then be handled twice.
    m_IsWired = true;
    engine::Ref<UIGroup> self(this);
    for (auto& screen : ListScreen()) {
        if (!screen) continue;
        engine::Ref<ScreenUI> ref = screen;
        screen->onShow.AddListener([self, ref] {
            if (self && ref) self->OnScreenShow(ref.get());
        });
        screen->onHideDone.AddListener([self] {
            if (self) self->OnScreenHideDone();
        });
    }
}

void UIGroup::OnScreenShow(ScreenUI* screen) {
    // The rank is the number of screens showing at this moment; OnScreenHideDone compares these
    // ranks to find the front one.
    screen->SetShowOrder(CountScreenShowing());
    SetGameState(screen);
    for (auto& other : ListScreen())
        if (other && other.get() != screen && other->IsShow()) other->LostFocus();
}

void UIGroup::OnScreenHideDone() {
    ScreenUI* top = nullptr;
    for (auto& s : ListScreen())
        if (s && s->IsShow() && (!top || s->ShowOrder() > top->ShowOrder())) top = s.get();
    // With no screen left showing, the last reported game state stays in place.
    if (!top) return;
    SetGameState(top);
    top->HaveFocus();
}

void UIGroup::SetGameState(ScreenUI* screen) {
    m_GameState = screen;
    ReportGameState(GamePlay(), screen);
}

void UIGroup::ShowScreen(ScreenUI* screen) {
    if (!screen) return;
    WireScreens();
    // HideAllScreens also reaches the requested screen: if it is already showing, it is hidden
    // without effect and then shown again.
    if (screen->isHideAllOtherScreen) {
        HideAllScreens();
    } else {
        // Copies: hiding may run handlers that edit the lists.
        ScreenList noEffect = screen->listHideNoEffect;
        ScreenList withEffect = screen->listHideHaveEffect;
        for (auto& s : noEffect) HideScreen(s.get(), false);
        for (auto& s : withEffect) HideScreen(s.get(), true);
    }
    screen->Show();
}

void UIGroup::HideScreen(ScreenUI* screen, bool isUseEffect) {
    if (!screen || screen->IsHide()) return;
    WireScreens();
    if (isUseEffect)
        screen->Hide();
    else
        screen->SetActive(false);
    // Cleared as soon as the hide is requested, without waiting for onHideDone, so a screen with a
    // positive order is picked over this one.
    screen->SetShowOrder(0);
}

void UIGroup::HideAllScreens() {
    for (auto& s : ListScreen()) HideScreen(s.get(), false);
}

int UIGroup::CountScreenShowing() {
    int count = 0;
    for (auto& s : ListScreen())
        if (s && s->IsShow()) ++count;
    return count;
}

bool UIGroup::IsPauseGame() {
    for (auto& s : ListScreen())
        if (s && s->IsShow() && s->IS_PAUSE_GAME()) return true;
    return false;
}

ScreenUI* UIGroup::ScreenRegisteredAs(TypeId type) {
    // Compares the type the screen registered under, not its dynamic type; the first match in list
    // order wins.
    for (auto& s : ListScreen())
        if (s && s->locatedType() == type) return s.get();
    return nullptr;
}

}  // namespace Zorvo
