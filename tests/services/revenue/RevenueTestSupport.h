#pragma once
// What the revenue tests share: a push action that records every event, and an event sheet made from
// a list of names.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "services/revenue/AdjustAnalyticEventConfig.h"
#include "services/revenue/ServiceData.h"

namespace revtest {

struct Pushed {
    std::string name;
    float value = 0;
    bool hasParams = false;
};

class Pushes {
public:
    Zorvo::ServiceData::PushEventAction Action() {
        return [this](std::string_view name, float value, const Zorvo::ParamMap* param) {
            list.push_back({std::string(name), value, param != nullptr});
        };
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Pushed& p : list) names.push_back(p.name);
        return names;
    }

    std::vector<Pushed> list;
};

// One entry per name, with a stand-in Android token.
inline Zorvo::AdjustAnalyticEventConfig Sheet(std::initializer_list<const char*> names) {
    Zorvo::AdjustAnalyticEventConfig config;
    for (const char* name : names) {
        Zorvo::AdjustAnalyticEventConfig::Param p;
        p.gameEvent = name;
        p.android.adjustEventId = std::string("tok_") + name;
        config.listData.push_back(p);
    }
    return config;
}

}  // namespace revtest
