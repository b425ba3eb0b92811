/*
 * Stores menu entries in two places: the visible list, and a map holding those of collapsed
 * groups. Collapsing moves a group's shared pointers into the map and expanding moves them back,
 * so the entries themselves survive with their inputs and actions. Lookup, removal and search see
 * just the visible list. They compare the text an entry has now, which actions may rewrite, so a
 * group is recognised by the fixed beginning of its texts.
 */
#include "devtools/cheat/CheatCodeEntries.h"

#include <algorithm>
#include <cctype>

namespace Zorvo {

namespace {

// substr stops at the end of the text, so a text shorter than the prefix simply compares unequal.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
    if (part.empty()) return true;
    // std::tolower is undefined for negative values other than EOF, and a plain char may be
    // negative, hence the step through unsigned char.
    auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    return std::search(text.begin(), text.end(), part.begin(), part.end(),
                       [&](char a, char b) { return lower(a) == lower(b); }) != text.end();
}

// The slash keeps groups apart: "Game/" does not match "GamePlay/speed", which "Game" alone would.
std::string GroupPrefix(std::string_view className) { return std::string(className) + "/"; }

}  // namespace

std::string CheatCodeEntries::ToggleText(std::string_view className) {
    return "Toggle " + std::string(className) + " Params";
}

CheatCodeParam& CheatCodeEntries::Add(CheatCodeType type, std::string_view buttonText) {
    Remove(buttonText);
    auto entry = std::make_shared<CheatCodeParam>();
    entry->type = type;
    entry->buttonText = std::string(buttonText);
    m_visible.push_back(entry);
    // The entry lives on the heap, so this reference stays good when the list grows or is
    // reordered, until the last shared pointer to the entry is gone.
    return *entry;
}

CheatCodeEntries::Entry CheatCodeEntries::GetShared(std::string_view buttonText) const {
    for (const Entry& e : m_visible)
        if (e->buttonText == buttonText) return e;
    return nullptr;
}

CheatCodeParam* CheatCodeEntries::Get(std::string_view buttonText) const { return GetShared(buttonText).get(); }

void CheatCodeEntries::Remove(std::string_view buttonText) {
    std::erase_if(m_visible, [&](const Entry& e) { return e->buttonText == buttonText; });
}

void CheatCodeEntries::AddFieldGroup(std::string_view className, std::shared_ptr<void> owner, std::vector<Field> fields,
                                     std::function<void()> onChange) {
    const std::string group(className);
    const std::string prefix = GroupPrefix(className);
    // A group added again shows the new record and stays as collapsed as it was; a new one starts so.
    const bool collapse = !std::any_of(m_visible.begin(), m_visible.end(),
                                       [&](const Entry& e) { return StartsWith(e->buttonText, prefix); });
    // The toggle too, whatever state its text shows: pressed once, it no longer has the text it was
    // added with, and adding the group again must not leave a second one.
    const std::string toggle = ToggleText(className);
    std::erase_if(m_visible, [&](const Entry& e) {
        return StartsWith(e->buttonText, prefix) || e->buttonText == toggle || StartsWith(e->buttonText, toggle + ": ");
    });
    // Drops the put-away entries of the old record. If they stayed, ToggleGroup at the end would
    // find them and bring them back instead of collapsing the new ones.
    m_collapsed.erase(group);

    // The action keeps a pointer to this object, which therefore must not be moved or destroyed
    // while the button can still be pressed.
    Add(CheatCodeType::Button, ToggleText(className)).action = [this, group](CheatCodeParam& self) {
        const bool shown = ToggleGroup(group);
        self.buttonText = ToggleText(group) + ": " + BoolText(shown);
    };
    for (Field& field : fields) {
        const FieldPointer member = field.member;
        const std::string path = prefix + field.name;
        if (IsBoolField(member)) {
            // The value sits after the path, so the text still begins with the group's prefix
            // after each flip and the entry stays part of its group.
            CheatCodeParam& e = Add(CheatCodeType::Button, path + ": " + FieldValueText(member));
            // The owner is captured only to keep the record alive, because member is a bare
            // pointer into it.
            e.action = [owner, member, path, onChange](CheatCodeParam& self) {
                bool* flag = std::get<bool*>(member);
                *flag = !*flag;
                self.buttonText = path + ": " + BoolText(*flag);
                if (onChange) onChange();
            };
        } else {
            CheatCodeParam& e = Add(CheatCodeType::ButtonWithInputText, path);
            e.inputParams = {InputParam{"", FieldValueText(member)}};
            e.action = [owner, member, onChange](CheatCodeParam& self) {
                // If the text cannot be stored and this throws, onChange is not run.
                SetFieldFromText(member, self.inputParams.at(0).value);
                if (onChange) onChange();
            };
        }
    }
    // The group has to be in the visible list before it can be collapsed. The toggle stays, since
    // its text begins with "Toggle " and not with the prefix.
    if (collapse) ToggleGroup(group);
}

// An empty list counts as not collapsed. Toggling a group that has no entries leaves such a list
// behind.
bool CheatCodeEntries::IsCollapsed(std::string_view className) const {
    auto it = m_collapsed.find(className);
    return it != m_collapsed.end() && !it->second.empty();
}

bool CheatCodeEntries::ToggleGroup(std::string_view className) {
    auto it = m_collapsed.find(className);
    if (it != m_collapsed.end() && !it->second.empty()) {
        // The entries return in the order they had among themselves, but at the end of the list
        // and not where they were.
        for (Entry& e : it->second) m_visible.push_back(std::move(e));
        m_collapsed.erase(it);
        return true;
    }
    const std::string prefix = GroupPrefix(className);
    std::vector<Entry>& put = m_collapsed[std::string(className)];
    for (const Entry& e : m_visible)
        if (StartsWith(e->buttonText, prefix)) put.push_back(e);
    std::erase_if(m_visible, [&](const Entry& e) { return StartsWith(e->buttonText, prefix); });
    return false;
}

// The pointers are borrowed from the list, so use them before an entry is removed, or hold a
// shared one through GetShared.
void CheatCodeEntries::Shown(std::string_view search, std::vector<CheatCodeParam*>& out) const {
    out.clear();
    for (const Entry& e : m_visible)
        if (ContainsIgnoringCase(e->buttonText, search)) out.push_back(e.get());
}

}  // namespace Zorvo
