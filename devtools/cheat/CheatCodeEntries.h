#pragma once
// The developer menu's entries: the visible list in order, and the field groups whose entries are
// put away while their group is collapsed. Any part of the game adds entries by text at run time.
//
//   entries.Add(CheatCodeType::Button, "Set LEVEL_WIN").action = [](CheatCodeParam&) { Win(); };
//   entries.AddFieldGroup("Game", record, fields, onChange);   // "Toggle Game Params" + one per field
//   entries.Shown("level", list);                              // what the search shows
//
// Policy: an entry is known by its text: adding one removes every visible entry of that text and
// appends the new one, so it moves to the end. Entries are shared, so an action may add, replace or
// remove entries (its own too) while it runs. A field group's entries are those whose text begins with
// the group name and "/". A group starts collapsed behind its toggle button, and adding the group
// again (to show a new record) replaces its entries and its toggle, keeping whether it was collapsed.
// Failure: none. Thread: main thread only.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "devtools/cheat/CheatCodeParam.h"
#include "devtools/cheat/FieldText.h"

namespace Zorvo {

class CheatCodeEntries {
public:
    using Entry = std::shared_ptr<CheatCodeParam>;
    struct Field {
        std::string name;
        FieldPointer member;
    };

    CheatCodeParam& Add(CheatCodeType type, std::string_view buttonText);
    // The first visible entry with that text, or null.
    CheatCodeParam* Get(std::string_view buttonText) const;
    Entry GetShared(std::string_view buttonText) const;
    void Remove(std::string_view buttonText);

    // The group's toggle button and one entry per field of `record` (kept alive by `owner`). A boolean
    // field is a button that flips it; any other one a button with one input holding its value, that
    // stores the parsed input. `onChange` runs after each change.
    void AddFieldGroup(std::string_view className, std::shared_ptr<void> owner, std::vector<Field> fields,
                       std::function<void()> onChange);
    // Shows a collapsed group at the end of the list (true), or collapses a shown one (false).
    bool ToggleGroup(std::string_view className);
    bool IsCollapsed(std::string_view className) const;

    // The visible entries whose text holds `search`, ignoring case (all when it is empty), in order.
    void Shown(std::string_view search, std::vector<CheatCodeParam*>& out) const;
    const std::vector<Entry>& visible() const { return m_visible; }

    static std::string ToggleText(std::string_view className);

private:
    std::vector<Entry> m_visible;
    std::map<std::string, std::vector<Entry>, std::less<>> m_collapsed;
};

}  // namespace Zorvo
