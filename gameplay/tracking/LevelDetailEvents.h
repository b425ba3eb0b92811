#pragma once
// Level events with the level type, and the "prm_" events whose callers fill in what happened.
#include <string>

#include "gameplay/tracking/LevelEvents.h"

namespace Zorvo::TrackingEvent {

class LevelDetail : public Level {
public:
    std::string_view Name() const override { return "level_detail"; }
    // Adds "level_type": the level type's name in lower case.
    ParamMap GetParams() const override;
};

class PrmPlayLevelDetail : public LevelDetail {
public:
    std::string result;  // "win" or "lose"

    std::string_view Name() const override { return "prm_play_level_detail"; }
    // Adds "time", "result", "move_count".
    ParamMap GetParams() const override;
};

class PrmClickBtn : public LevelDetail {
public:
    std::string btnName;

    std::string_view Name() const override { return "prm_click_btn"; }
    // Adds "btn_name".
    ParamMap GetParams() const override;
};

// Rewarded ad watched to its reward.
class PrmSRA : public LevelDetail {
public:
    std::string position;

    std::string_view Name() const override { return "prm_sra"; }
    // Adds "position".
    ParamMap GetParams() const override;
};

// Interstitial shown at the end of a level.
class PrmSFA : public LevelDetail {
public:
    std::string position;

    std::string_view Name() const override { return "prm_sfa"; }
    // Adds "position".
    ParamMap GetParams() const override;
};

// Kept for a purchase flow; nothing pushes it yet.
class PrmBuySuccess : public LevelDetail {
public:
    std::string id;

    std::string_view Name() const override { return "prm_buy_success"; }
    // Adds "id".
    ParamMap GetParams() const override;
};

class PrmUseItem : public LevelDetail {
public:
    std::string itemType;
    std::string currency;

    std::string_view Name() const override { return "prm_use_item"; }
    // Adds "item_type", "currency".
    ParamMap GetParams() const override;
};

}  // namespace Zorvo::TrackingEvent
