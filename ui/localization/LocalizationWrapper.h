#pragma once
// The seam where translations would plug in. Texts are put together from parts marked for
// translation or not; today every term reads as itself.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Object.h"

namespace engine::ui {
class Text;
}

namespace Zorvo {

struct LocalizeContent {
    std::string content;
    bool isLocalize = false;
};

class LocalizationWrapper {
public:
    LocalizationWrapper() = delete;

    struct TextTransInfo {
        engine::Ref<engine::ui::Text> textTrans;
        std::vector<LocalizeContent> listContent;
    };

    // The device's language name.
    static std::string CurrentLanguage();
    static void ChangeLanguage(std::string_view /*language*/) {}
    static std::string GetTranslation(std::string_view term) { return std::string(term); }
    // prefix (as is) + term (translated) + suffix (as is).
    static void Translation(engine::ui::Text* text, std::string_view term, std::string_view suffix = {},
                            std::string_view prefix = {});
    static void Translation(engine::ui::Text* text, std::vector<LocalizeContent> contents);
    static void LocalizeAll(bool /*isForce*/) {}

    // The texts put together so far (records of destroyed texts are dropped as they are found).
    static std::vector<TextTransInfo>& listTextTransInfo();
};

}  // namespace Zorvo
