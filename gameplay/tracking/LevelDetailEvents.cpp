#include "gameplay/tracking/LevelDetailEvents.h"

#include <cctype>
#include <string>

#include "core/data/Game.h"

namespace Zorvo::TrackingEvent {

namespace {
// The type's name as written in code; a value outside the type (a tuned setting gone wrong) is
// named by its number, so the event still says what was there.
std::string LevelTypeName(LevelType type) {
    switch (type) {
        case LevelType::Normal: return "Normal";
    }
    return std::to_string(static_cast<int32_t>(type));
}
}  // namespace

ParamMap LevelDetail::GetParams() const {
    ParamMap p = Level::GetParams();
    std::string type = LevelTypeName(DataGame()->levelType);
    for (char& c : type) c = char(std::tolower(static_cast<unsigned char>(c)));
    p.Set("level_type", std::move(type));
    return p;
}

ParamMap PrmPlayLevelDetail::GetParams() const {
    ParamMap p = LevelDetail::GetParams();
    p.Set("time", PlayTimeSeconds());
    p.Set("result", result);
    p.Set("move_count", MoveCount());
    return p;
}

ParamMap PrmClickBtn::GetParams() const {
    ParamMap p = LevelDetail::GetParams();
    p.Set("btn_name", btnName);
    return p;
}

ParamMap PrmSRA::GetParams() const {
    ParamMap p = LevelDetail::GetParams();
    p.Set("position", position);
    return p;
}

ParamMap PrmSFA::GetParams() const {
    ParamMap p = LevelDetail::GetParams();
    p.Set("position", position);
    return p;
}

ParamMap PrmBuySuccess::GetParams() const {
    ParamMap p = LevelDetail::GetParams();
    p.Set("id", id);
    return p;
}

ParamMap PrmUseItem::GetParams() const {
    ParamMap p = LevelDetail::GetParams();
    p.Set("item_type", itemType);
    p.Set("currency", currency);
    return p;
}

}  // namespace Zorvo::TrackingEvent
