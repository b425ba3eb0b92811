#pragma once
// The revenue and analytics event sheet: one row per event name with its Adjust token and switches,
// per platform. The milestone numbers live in the names ("rev_inter_5", "rev_all_ad_10_cent",
// "play_level_20"), and are read out of them here.
//
//   std::map<RevAdType, std::vector<int32_t>> counts = config.GetListMilestone();  // INTER -> {5, 10}
//   std::vector<RevMilestone> cents = config.GetListRevAllAdCentMilestone();      // step 0.01, 0.05 ...
//
// Policy: names are matched ordinally and case-sensitively; a name whose number does not parse is
// skipped silently. Milestone numbers must be above 0 (a multiple of 0 means nothing, and a step of 0
// would never be reached): a revenue row numbered 0 or below is skipped with a warning.
// Failure: LoadRows keeps the rows read before a row with no cells, and reports that row as an error line.
// Thread: main thread (log lines); the reads hold no state of their own.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/data/storage/Fields.h"
#include "services/revenue/RevAdType.h"
#include "services/revenue/RevMilestone.h"

namespace Zorvo {

// Rows of text cells as a spreadsheet hands them over; row 0 is the header.
using SheetTextRows = std::vector<std::vector<std::string>>;

struct AdjustAnalyticEventConfig {
    struct PlatformParam {
        std::string adjustEventId;
        bool isPushEventFirebase = false;
        bool isAdjustRev = false;

        static constexpr auto Fields() {
            return std::tuple{Field{"adjustEventId", &PlatformParam::adjustEventId},
                              Field{"isPushEventFirebase", &PlatformParam::isPushEventFirebase},
                              Field{"isAdjustRev", &PlatformParam::isAdjustRev}};
        }
    };
    struct Param {
        std::string gameEvent;
        PlatformParam android;
        PlatformParam iOS;

        static constexpr auto Fields() {
            return std::tuple{Field{"gameEvent", &Param::gameEvent}, Field{"android", &Param::android},
                              Field{"iOS", &Param::iOS}};
        }
    };

    std::string adjustEventConfigUrl;
    std::vector<Param> listData;

    static constexpr auto Fields() {
        return std::tuple{Field{"adjustEventConfigUrl", &AdjustAnalyticEventConfig::adjustEventConfigUrl},
                          Field{"listData", &AdjustAnalyticEventConfig::listData}};
    }

    // The sheet's rows (as the sheet relay answers) in place of listData (EventSheetRows.h reads them).
    // False, with an error line, when a row has no cells; the rows before it stay.
    bool LoadRows(const SheetTextRows& rows);

    // Event name -> Android Adjust token, for every entry with both; a later entry replaces an earlier
    // one. The Android token serves every platform.
    std::map<std::string, std::string, std::less<>> GetDictEvent() const;

    // The numbers of the entries whose name contains `prefix` (and not `ignore`, when one is given),
    // read between the prefix and `end` (or the name's end when `end` is empty), in sheet order.
    std::vector<int32_t> GetListValueEvent(std::string_view prefix, std::string_view end,
                                           std::string_view ignore) const;
    // The text of `origin` after the first `first` and before the next `end` (to the end when `end` is
    // empty), as a 32-bit decimal integer: white space around it and a leading sign are allowed.
    static bool TryGetValueEvent(std::string_view origin, std::string_view first, std::string_view end,
                                 int32_t& result);

    // The level milestone lists of the game flow: "play_level_<n>", "play_level_first_time_<n>" and
    // "inter_<n>" (the revenue rows "rev_inter..." left out).
    std::vector<int32_t> GetListPlayLevel() const;
    std::vector<int32_t> GetListPlayLevelFirstTime() const;
    std::vector<int32_t> GetListInter() const;

    // The ad-count milestones per class, from "rev_inter_<n>", "rev_banner_<n>", "rev_reward_<n>" and
    // "rev_inter_n_reward_<n>"; each class's list is logged as a warning ("INTER:5,10").
    std::map<RevAdType, std::vector<int32_t>> GetListMilestone() const;
    // The cumulative milestones, from "rev_all_ad_<n>_cent": named "rev_all_ad_<n>_cent" with n as
    // written by a computer ("05" gives "5"), step n / 100 dollars; each logged as a warning.
    std::vector<RevMilestone> GetListRevAllAdCentMilestone() const;

    // The trimmed cell `index` of the row; empty when the index lies outside it.
    static std::string GetValue(int index, const std::vector<std::string>& row);
};

}  // namespace Zorvo
