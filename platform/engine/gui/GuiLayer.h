#pragma once
// The tools drawn with the immediate GUI over the game, in the order they came: the backend draws
// each client's OnGUI after the scene and the UI canvases, in the window and in offscreen pictures,
// and the pointer router asks CapturesPointer() before a press goes to the UI or the board.
//
//   class FpsDisplay : public engine::gui::GuiBehaviour { void OnGUI(engine::gui::IGui& gui) override; };
//
// Policy: a GuiBehaviour is a client while it is active and enabled. Font sizes a client will draw
// in are asked for ahead (RequestFontSize), so the backend bakes them before the first picture.
// Failure: none. Thread: main thread only. Allocation: none in steady state.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/gui/ImmediateGui.h"

namespace engine {
class Runtime;
}

namespace engine::gui {

class GuiLayer {
public:
    // The runtime's layer, made on first use.
    static GuiLayer& Of(Runtime& runtime);
    // The current runtime's layer if one was made, else null (nothing draws with the GUI).
    static GuiLayer* Find();

    void Add(IGuiClient* client);
    void Remove(IGuiClient* client);
    const std::vector<IGuiClient*>& clients() const { return m_clients; }

    // Whether some client takes every press now.
    bool CapturesPointer() const;
    // Whether presses are taken in the current runtime (false without a layer).
    static bool PointerCaptured();

    void RequestFontSize(int pixels);
    const std::vector<int>& fontSizes() const { return m_fontSizes; }

private:
    std::vector<IGuiClient*> m_clients;
    std::vector<int> m_fontSizes;
};

// A component that draws with the GUI while it is active and enabled.
class GuiBehaviour : public Component, public IGuiClient {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool m_added = false;
};

}  // namespace engine::gui
