/*
 * Keeps a list of GUI clients as a service of the runtime, so that other code can ask whether one
 * of them captures the pointer. Of creates the layer when it is missing, while Find only looks it
 * up and may return null. GuiBehaviour adds itself when enabled and leaves when disabled or
 * destroyed; the list holds plain pointers, so a client must be removed before it dies.
 */
#include "platform/engine/gui/GuiLayer.h"

#include <algorithm>
#include <memory>

#include "platform/engine/Runtime.h"

namespace engine::gui {

namespace {
// Its address names the layer among the runtime's services.
const char s_serviceKey = 0;
}  // namespace

GuiLayer& GuiLayer::Of(Runtime& runtime) {
    if (void* found = runtime.FindService(&s_serviceKey)) return *static_cast<GuiLayer*>(found);
    auto made = std::make_shared<GuiLayer>();
    GuiLayer& ref = *made;
    ref.m_clients.reserve(8);
    runtime.AddService(&s_serviceKey, std::move(made));
    return ref;
}

GuiLayer* GuiLayer::Find() {
    Runtime* rt = Runtime::TryCurrent();
    return rt ? static_cast<GuiLayer*>(rt->FindService(&s_serviceKey)) : nullptr;
}

void GuiLayer::Add(IGuiClient* client) {
    if (client && std::find(m_clients.begin(), m_clients.end(), client) == m_clients.end()) m_clients.push_back(client);
}

void GuiLayer::Remove(IGuiClient* client) { std::erase(m_clients, client); }

bool GuiLayer::CapturesPointer() const {
    return std::any_of(m_clients.begin(), m_clients.end(), [](const IGuiClient* c) { return c->CapturesPointer(); });
}

bool GuiLayer::PointerCaptured() {
    const GuiLayer* layer = Find();
    return layer && layer->CapturesPointer();
}

// Keeps the sizes sorted and without duplicates: with 12 and 20 held, 16 goes between them and
// another 20 changes nothing.
void GuiLayer::RequestFontSize(int pixels) {
    auto it = std::lower_bound(m_fontSizes.begin(), m_fontSizes.end(), pixels);
    if (it == m_fontSizes.end() || *it != pixels) m_fontSizes.insert(it, pixels);
}

void GuiBehaviour::OnEnable() {
    if (m_added) return;
    GuiLayer::Of(Runtime::Current()).Add(this);
    m_added = true;
}

void GuiBehaviour::OnDisable() {
    if (!m_added) return;
    // Find rather than Of, so that disabling without a current runtime or layer does not create
    // one.
    if (GuiLayer* layer = GuiLayer::Find()) layer->Remove(this);
    m_added = false;
}

void GuiBehaviour::OnDestroy() { OnDisable(); }

}  // namespace engine::gui
