/*
 * Lets the GUI layer's clients draw with ImGui, giving each a borderless window over the whole
 * area. Draw opens the window, points the shared Gui at it and calls the client's OnGUI; the Gui's
 * calls then become ImGui items and draw-list shapes. A stack of scopes translates GUI positions
 * into the window or scroll view being filled. RequestFonts has to run before the font cache is
 * built for the layer's sizes to be baked in time.
 */
#include "platform/backend/GuiDrawer.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backend/DrawContext.h"
#include "platform/backend/FontCache.h"
#include "platform/engine/gui/GuiLayer.h"

namespace engine::backend {

namespace {

constexpr float ROUNDING = 4.0f;
constexpr float FIELD_PADDING_X = 6.0f;
// Faces that stay readable over any picture of the game.
constexpr ImGuiCol FACE_COLORS[] = {ImGuiCol_Button,  ImGuiCol_ButtonHovered,  ImGuiCol_ButtonActive,
                                    ImGuiCol_FrameBg, ImGuiCol_FrameBgHovered, ImGuiCol_FrameBgActive};
// Paired with FACE_COLORS by index, so both tables need the same order and length.
const ImVec4 FACES[] = {{0.20f, 0.27f, 0.38f, 0.94f}, {0.27f, 0.37f, 0.52f, 0.96f}, {0.35f, 0.49f, 0.70f, 1.0f},
                        {0.10f, 0.12f, 0.16f, 0.94f}, {0.14f, 0.17f, 0.23f, 0.96f}, {0.16f, 0.20f, 0.28f, 1.0f}};

// At least one pixel each way: ImGui rejects an invisible button of zero size and reads a zero
// child size as "use the space left".
ImVec2 Size(const gui::Rect& r) { return {std::max(r.width, 1.0f), std::max(r.height, 1.0f)}; }

// ImGui calls this when the edited text needs a different length. Resizing may move the string's
// storage, so Buf has to be pointed at the new address before ImGui writes on.
int InputTextResize(ImGuiInputTextCallbackData* data) {
    if (data->EventFlag == ImGuiInputTextFlags_CallbackResize) {
        auto* text = static_cast<std::string*>(data->UserData);
        text->resize(static_cast<size_t>(data->BufTextLen));
        data->Buf = text->data();
    }
    return 0;
}

}  // namespace

// The engine's immediate GUI on ImGui: rectangles in GUI space become cursor positions in the window
// (or scroll child) that holds them.
class GuiDrawer::Gui final : public gui::IGui {
public:
    void Begin(const FontCache& fonts, bool takesInput) {
        m_fonts = &fonts;
        m_noInputs = takesInput ? 0 : ImGuiWindowFlags_NoInputs;
        m_scopes.clear();
        // The window itself is the bottom scope, with its origin at 0, 0 and no scroll to write
        // back. Place relies on the stack never being empty.
        m_scopes.push_back({0, 0, nullptr, 0});
    }

    float TextWidth(std::string_view text, int fontSize) override {
        ImFont* font = m_fonts->Pick(static_cast<float>(fontSize));
        if (!font || text.empty()) return 0;
        return font->CalcTextSizeA(static_cast<float>(fontSize), FLT_MAX, 0, text.data(), text.data() + text.size()).x;
    }

    // Paints without submitting an ImGui item, so a box takes no clicks from the controls around
    // it.
    void Box(const gui::Rect& r, Color fill) override {
        const ImVec2 p = Place(r);
        ImGui::GetWindowDrawList()->AddRectFilled(p, {p.x + r.width, p.y + r.height}, ToImColor(fill));
    }

    void Label(const gui::Rect& r, std::string_view text, const gui::Style& style) override {
        DrawText(Place(r), r, text, style);
    }

    // The id comes from the caption, so buttons with equal captions in one window need different
    // PushId scopes to be told apart.
    bool Button(const gui::Rect& r, std::string_view text, const gui::Style& style) override {
        const ImVec2 p = Place(r);
        ImGui::PushID(text.data(), text.data() + text.size());
        const bool clicked = ImGui::InvisibleButton("##button", Size(r));
        // These queries refer to the last submitted item, so they must directly follow the button.
        // A pressed button is usually hovered too, hence active is tested first.
        const ImGuiCol face = ImGui::IsItemActive()    ? ImGuiCol_ButtonActive
                              : ImGui::IsItemHovered() ? ImGuiCol_ButtonHovered
                                                       : ImGuiCol_Button;
        ImGui::PopID();
        ImGui::GetWindowDrawList()->AddRectFilled(p, {p.x + r.width, p.y + r.height}, ImGui::GetColorU32(face),
                                                  ROUNDING);
        gui::Rect inner = r;
        inner.x += FIELD_PADDING_X;
        inner.width -= 2 * FIELD_PADDING_X;
        DrawText({p.x + FIELD_PADDING_X, p.y}, inner, text, style);
        return clicked;
    }

    // With no caption to name it, the area is identified by its corner cut to whole pixels: 12.7,
    // 40 gives 12 and 40. An area that moves to another pixel becomes a new item to ImGui.
    bool InvisibleButton(const gui::Rect& r) override {
        Place(r);
        ImGui::PushID(static_cast<int>(r.x));
        ImGui::PushID(static_cast<int>(r.y));
        const bool clicked = ImGui::InvisibleButton("##area", Size(r));
        ImGui::PopID();
        ImGui::PopID();
        return clicked;
    }

    bool TextField(const gui::Rect& r, std::string& text, const gui::Style& style) override {
        Place(r);
        ImFont* font = m_fonts->Pick(static_cast<float>(style.fontSize));
        if (font) ImGui::PushFont(font);
        // InputText draws at the window's current font size, so the baked font is scaled to the
        // requested one: size 20 from a font baked at 22 gives about 0.91.
        if (font) ImGui::SetWindowFontScale(static_cast<float>(style.fontSize) / font->FontSize);
        // The padding centres the line and makes the frame as high as the rectangle: height 30
        // with font size 18 leaves 6 above and 6 below.
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                            {FIELD_PADDING_X, std::max(0.0f, (r.height - static_cast<float>(style.fontSize)) * 0.5f)});
        ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, ROUNDING);
        ImGui::PushStyleColor(ImGuiCol_Text, ToImColor(style.textColor));
        ImGui::SetNextItemWidth(std::max(r.width, 1.0f));
        // Two fields of one screen never share an id, so one's edit state never passes to the other.
        ImGui::PushID(static_cast<int>(r.x));
        ImGui::PushID(static_cast<int>(r.y));
        // The buffer size includes the terminator, for which a string keeps room beyond its
        // capacity. Longer text goes through InputTextResize.
        const bool changed = ImGui::InputText("##field", text.data(), text.capacity() + 1,
                                              ImGuiInputTextFlags_CallbackResize, InputTextResize, &text);
        ImGui::PopID();
        ImGui::PopID();
        ImGui::PopStyleColor();
        ImGui::PopStyleVar(2);
        if (font) {
            // The scale belongs to the window and has no stack, so it is reset by hand.
            ImGui::SetWindowFontScale(1.0f);
            ImGui::PopFont();
        }
        return changed;
    }

    // Leaves two ids, a style variable and a child window open for EndScrollView to close. The
    // caller's scroll is kept by pointer and must live until then.
    void BeginScrollView(const gui::Rect& view, Vec2& scroll, const gui::Rect& content, float scrollbarWidth) override {
        Place(view);
        ImGui::PushID(static_cast<int>(view.x));
        ImGui::PushID(static_cast<int>(view.y));
        ImGui::SetNextWindowContentSize({content.width, content.height});
        ImGui::PushStyleVar(ImGuiStyleVar_ScrollbarSize, std::max(scrollbarWidth, 1.0f));
        ImGuiWindowFlags flags = ImGuiWindowFlags_NoSavedSettings | m_noInputs;
        // Hides the bar only; the view can still be scrolled with the wheel.
        if (scrollbarWidth <= 0) flags |= ImGuiWindowFlags_NoScrollbar;
        ImGui::BeginChild("##scroll", Size(view), false, flags);
        const ImGuiID id = ImGui::GetID("##scroll");
        // The caller moved the scroll itself (not ImGui's wheel or bar since the last frame): follow it.
        auto last = m_writtenScroll.find(id);
        // If 120 was written back last frame and the caller passes 120, ImGui keeps control; if it
        // passes 0, the difference exceeds 0.5 and the view jumps there. A view seen for the first
        // time takes the caller's value.
        if (last == m_writtenScroll.end() || std::fabs(last->second - scroll.y) > 0.5f) ImGui::SetScrollY(scroll.y);
        m_scopes.push_back({content.x, content.y, &scroll, id});
    }

    void EndScrollView() override {
        // The bottom scope is the window, not a scroll view, so an unmatched call does nothing.
        if (m_scopes.size() < 2) return;
        const Scope scope = m_scopes.back();
        m_scopes.pop_back();
        // Read before EndChild, while the child is still the current window.
        scope.scroll->y = ImGui::GetScrollY();
        scope.scroll->x = ImGui::GetScrollX();
        m_writtenScroll[scope.id] = scope.scroll->y;
        // Closed in the reverse order of opening; the ids were pushed on the parent's stack, so
        // the child has to end first.
        ImGui::EndChild();
        ImGui::PopStyleVar();
        ImGui::PopID();
        ImGui::PopID();
    }

    void PushId(std::string_view id) override { ImGui::PushID(id.data(), id.data() + id.size()); }
    void PopId() override { ImGui::PopID(); }

    // Closes what a client left open.
    void End() {
        while (m_scopes.size() > 1) EndScrollView();
    }

private:
    // One level of nesting: the window or an open scroll view.
    struct Scope {
        float contentX, contentY;  // GUI position shown at the window's corner (before scrolling)
        Vec2* scroll;
        ImGuiID id;
    };

    // Moves the cursor to the rectangle's corner; returns it in screen pixels.
    ImVec2 Place(const gui::Rect& r) {
        const Scope& s = m_scopes.back();
        // In a view whose content starts at y 200, a rectangle at 250 goes to 50. ImGui subtracts
        // the scroll offset itself.
        ImGui::SetCursorPos({r.x - s.contentX, r.y - s.contentY});
        return ImGui::GetCursorScreenPos();
    }

    // Aligns the text inside the rectangle and cuts off what sticks out. A 40-pixel text centred
    // in 100 pixels moves right by 30; one wider than the rectangle moves left and loses both
    // ends.
    void DrawText(ImVec2 at, const gui::Rect& r, std::string_view text, const gui::Style& style) {
        if (text.empty()) return;
        const float px = static_cast<float>(style.fontSize);
        ImFont* font = m_fonts->Pick(px);
        if (!font) return;
        const char* b = text.data();
        const char* e = b + text.size();
        const ImVec2 size = font->CalcTextSizeA(px, FLT_MAX, 0, b, e);
        ImVec2 pos = at;
        switch (style.align) {
            case gui::TextAlign::UpperLeft: break;
            case gui::TextAlign::MiddleLeft: pos.y += (r.height - size.y) * 0.5f; break;
            case gui::TextAlign::MiddleCenter:
                pos.x += (r.width - size.x) * 0.5f;
                pos.y += (r.height - size.y) * 0.5f;
                break;
            case gui::TextAlign::MiddleRight:
                pos.x += r.width - size.x;
                pos.y += (r.height - size.y) * 0.5f;
                break;
        }
        // Whole pixels keep glyphs drawn at their baked size aligned with the texture's texels.
        pos = {std::round(pos.x), std::round(pos.y)};
        ImDrawList* dl = ImGui::GetWindowDrawList();
        // The last argument intersects this with the current clip, so text in a scroll view stays
        // inside the view.
        dl->PushClipRect(at, {at.x + r.width, at.y + r.height}, true);
        if (style.outline) {
            const ImU32 black = IM_COL32(0, 0, 0, 255);
            // Eight black copies, one pixel off in every direction, lie under the coloured text
            // drawn afterwards.
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (dx || dy) dl->AddText(font, px, {pos.x + dx, pos.y + dy}, black, b, e);
        }
        dl->AddText(font, px, pos, ToImColor(style.textColor), b, e);
        dl->PopClipRect();
    }

    const FontCache* m_fonts = nullptr;
    // Scroll children get this flag as well, since it is set per window.
    ImGuiWindowFlags m_noInputs = 0;
    std::vector<Scope> m_scopes;
    // Outlives the frame, unlike the scopes: BeginScrollView compares against what the previous
    // EndScrollView stored.
    std::unordered_map<ImGuiID, float> m_writtenScroll;
};

GuiDrawer::GuiDrawer() : m_gui(std::make_unique<Gui>()) {}
// Defined here because destroying m_gui needs the complete Gui type.
GuiDrawer::~GuiDrawer() = default;

void GuiDrawer::RequestFonts(FontCache& fonts) {
    if (const gui::GuiLayer* layer = gui::GuiLayer::Find())
        for (int px : layer->fontSizes()) fonts.Request(static_cast<float>(px));
}

void GuiDrawer::Draw(const FontCache& fonts, float width, float height) {
    const gui::GuiLayer* layer = gui::GuiLayer::Find();
    if (!layer || layer->clients().empty()) return;
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    ImGui::PushStyleVar(ImGuiStyleVar_ChildBorderSize, 0);
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {0, 0});
    ImGui::PushStyleColor(ImGuiCol_ChildBg, IM_COL32(0, 0, 0, 0));
    for (size_t c = 0; c < std::size(FACE_COLORS); ++c) ImGui::PushStyleColor(FACE_COLORS[c], FACES[c]);
    // A client may add or remove clients while it draws; walk by index over the list as it is then.
    for (size_t i = 0; i < layer->clients().size(); ++i) {
        gui::IGuiClient* client = layer->clients()[i];
        const bool takesInput = client->CapturesPointer();
        ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                 ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBackground |
                                 ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoScrollWithMouse;
        // Lets the pointer pass through to whatever lies beneath a client that does not capture
        // it.
        if (!takesInput) flags |= ImGuiWindowFlags_NoInputs;
        ImGui::SetNextWindowPos({0, 0});
        ImGui::SetNextWindowSize({width, height});
        // Window names are global in ImGui: one per client.
        char name[40];
        std::snprintf(name, sizeof name, "##gui%p", static_cast<void*>(client));
        ImGui::Begin(name, nullptr, flags);
        m_gui->Begin(fonts, takesInput);
        // The client may remove itself during this call, so its pointer is not used afterwards.
        client->OnGUI(*m_gui);
        // Scroll views left open must be closed before ImGui::End, which expects the client's own
        // window to be current.
        m_gui->End();
        ImGui::End();
    }
    // The counts must match the pushes above: ChildBg plus six faces, and four style variables.
    ImGui::PopStyleColor(1 + static_cast<int>(std::size(FACE_COLORS)));
    ImGui::PopStyleVar(4);
}

}  // namespace engine::backend
