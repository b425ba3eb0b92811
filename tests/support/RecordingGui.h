#pragma once
// The immediate GUI as tests stand it in: a drawing pass records every widget with the rectangle the
// caller gave (inside a scroll view, in its content space) and its text; a test presses a button by
// its text, or types into a field, for the next pass. Every character is PIXELS_PER_CHAR pixels wide.
//
//   support::RecordingGui gui;
//   gui.Press("Close");
//   gui.Draw(*menu);        // the menu sees "Close" clicked
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/gui/ImmediateGui.h"

namespace support {

class RecordingGui final : public engine::gui::IGui {
public:
    enum class Kind { Box, Label, Button, InvisibleButton, TextField, ScrollView };
    struct Widget {
        Kind kind;
        engine::gui::Rect rect;
        std::string text;
        engine::gui::Style style;
        int depth;  // scroll views around it
    };
    static constexpr float PIXELS_PER_CHAR = 10;

    // One pass of `client`'s drawing; what was pressed or typed for it is used up.
    void Draw(engine::gui::IGuiClient& client) {
        widgets.clear();
        m_fields = 0;
        client.OnGUI(*this);
        m_press.reset();
        m_pressArea = false;
        m_type.reset();
    }
    void Press(std::string text) { m_press = std::move(text); }
    void PressArea() { m_pressArea = true; }
    // The field drawn `index`-th in the pass (from 0) takes `text`.
    void Type(size_t index, std::string text) { m_type = {index, std::move(text)}; }

    const Widget* Find(Kind kind, std::string_view text) const {
        for (const Widget& w : widgets)
            if (w.kind == kind && w.text == text) return &w;
        return nullptr;
    }
    std::vector<const Widget*> All(Kind kind) const {
        std::vector<const Widget*> out;
        for (const Widget& w : widgets)
            if (w.kind == kind) out.push_back(&w);
        return out;
    }
    std::vector<std::string> Texts(Kind kind, int depth) const {
        std::vector<std::string> out;
        for (const Widget& w : widgets)
            if (w.kind == kind && w.depth == depth) out.push_back(w.text);
        return out;
    }

    std::vector<Widget> widgets;

    // --- IGui
    float TextWidth(std::string_view text, int) override { return PIXELS_PER_CHAR * static_cast<float>(text.size()); }
    void Box(const engine::gui::Rect& r, engine::Color) override { Add(Kind::Box, r, {}, {}); }
    void Label(const engine::gui::Rect& r, std::string_view text, const engine::gui::Style& s) override {
        Add(Kind::Label, r, text, s);
    }
    bool Button(const engine::gui::Rect& r, std::string_view text, const engine::gui::Style& s) override {
        Add(Kind::Button, r, text, s);
        if (!m_press || *m_press != text) return false;
        m_press.reset();
        return true;
    }
    bool InvisibleButton(const engine::gui::Rect& r) override {
        Add(Kind::InvisibleButton, r, {}, {});
        return std::exchange(m_pressArea, false);
    }
    bool TextField(const engine::gui::Rect& r, std::string& text, const engine::gui::Style& s) override {
        const size_t index = m_fields++;
        bool changed = false;
        if (m_type && m_type->first == index) {
            text = m_type->second;
            changed = true;
        }
        Add(Kind::TextField, r, text, s);
        return changed;
    }
    void BeginScrollView(const engine::gui::Rect& view, engine::Vec2&, const engine::gui::Rect&, float) override {
        Add(Kind::ScrollView, view, {}, {});
        ++m_depth;
    }
    void EndScrollView() override { --m_depth; }
    void PushId(std::string_view) override {}
    void PopId() override {}

private:
    void Add(Kind kind, const engine::gui::Rect& r, std::string_view text, const engine::gui::Style& s) {
        widgets.push_back({kind, r, std::string(text), s, m_depth});
    }

    std::optional<std::string> m_press;
    bool m_pressArea = false;
    std::optional<std::pair<size_t, std::string>> m_type;
    size_t m_fields = 0;
    int m_depth = 0;
};

}  // namespace support
