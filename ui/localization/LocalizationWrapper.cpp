/*
 * Builds a text from parts and remembers those parts per text object in one static list. The
 * overload with prefix and suffix only packs its arguments into three parts; the vector overload
 * does the work.
 */
#include "ui/localization/LocalizationWrapper.h"

#include <algorithm>

#include "platform/engine/Application.h"
#include "platform/engine/ui/Text.h"

namespace Zorvo {

std::vector<LocalizationWrapper::TextTransInfo>& LocalizationWrapper::listTextTransInfo() {
    static std::vector<TextTransInfo> s_List;
    return s_List;
}

std::string LocalizationWrapper::CurrentLanguage() { return engine::Application::Get().systemLanguage; }

void LocalizationWrapper::Translation(engine::ui::Text* text, std::string_view term, std::string_view suffix,
                                      std::string_view prefix) {
    Translation(text, {{std::string(prefix), false}, {std::string(term), true}, {std::string(suffix), false}});
}

void LocalizationWrapper::Translation(engine::ui::Text* text, std::vector<LocalizeContent> contents) {
    if (!text) return;
    auto& list = listTextTransInfo();
    // Records of destroyed texts go first, so the list doesn't keep growing and the search below
    // meets live texts only.
    std::erase_if(list, [](const TextTransInfo& info) { return !info.textTrans; });
    auto it = std::find_if(list.begin(), list.end(),
                           [text](const TextTransInfo& info) { return info.textTrans.get() == text; });
    // One record per text: a later call for the same text replaces its parts.
    if (it == list.end()) it = list.insert(list.end(), TextTransInfo{engine::Ref<engine::ui::Text>(text), {}});
    it->listContent = std::move(contents);
    std::string joined;
    for (const LocalizeContent& c : it->listContent) joined += c.isLocalize ? GetTranslation(c.content) : c.content;
    text->text = std::move(joined);
}

}  // namespace Zorvo
