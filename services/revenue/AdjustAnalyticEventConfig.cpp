/*
 * Fills the event list from sheet rows and reads milestone numbers back out of the event names.
 * The typed lists all go through GetListValueEvent, which filters names by text and leaves the
 * number to TryGetValueEvent. The two revenue lists also drop numbers of 0 or below. AdMilestones
 * takes the ad-count lists and ServiceData the cent milestones, and both get copies, so a later
 * LoadRows reaches them only when they are initialised again.
 */
#include "services/revenue/AdjustAnalyticEventConfig.h"

#include "core/data/storage/NumberText.h"
#include "platform/engine/Log.h"
#include "services/revenue/EventSheetRows.h"
#include "util/TextTrim.h"

namespace Zorvo {

namespace {

constexpr std::string_view PLAY_LEVEL = "play_level_";
constexpr std::string_view PLAY_LEVEL_FIRST_TIME = "play_level_first_time_";
constexpr std::string_view INTER = "inter_";
// "rev_inter_5" also contains "inter_", so without this exclusion the revenue numbers would show
// up in the list of GetListInter.
constexpr std::string_view INTER_IGNORE = "rev_inter";
constexpr std::string_view REV_ALL_AD = "rev_all_ad_";
constexpr std::string_view CENT = "_cent";

struct CountMilestoneRow {
    RevAdType type;
    std::string_view prefix;
};
// In the order they are read and logged.
constexpr CountMilestoneRow COUNT_MILESTONE_ROWS[] = {{RevAdType::INTER, "rev_inter_"},
                                                      {RevAdType::BANNER, "rev_banner_"},
                                                      {RevAdType::REWARD, "rev_reward_"},
                                                      {RevAdType::INTER_N_REWARD, "rev_inter_n_reward_"}};

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

void WarnSkipped(const std::string& name) {
    engine::Log::Warning("Event sheet: \"" + name + "\" is skipped: a milestone number must be above 0");
}

}  // namespace

bool AdjustAnalyticEventConfig::LoadRows(const SheetTextRows& rows) {
    // The old entries go first, so an empty sheet leaves an empty list and still counts as
    // success.
    listData.clear();
    if (rows.empty()) return true;
    EventSheetRead read = ReadEventSheetRows(rows);
    listData = std::move(read.listData);
    if (read.ok()) return true;
    // errorRow counts from 0 with the header as row 0, while the message counts from 1 as a
    // spreadsheet does: errorRow 3 is reported as row 4.
    engine::Log::Error("Event sheet: row " + std::to_string(read.errorRow + 1) + ": " + read.error +
                       "; the sheet is read up to it (" + std::to_string(listData.size()) + " events)");
    return false;
}

std::map<std::string, std::string, std::less<>> AdjustAnalyticEventConfig::GetDictEvent() const {
    std::map<std::string, std::string, std::less<>> events;
    for (const Param& p : listData)
        if (!p.gameEvent.empty() && !p.android.adjustEventId.empty())
            events.insert_or_assign(p.gameEvent, p.android.adjustEventId);
    return events;
}

// For "rev_all_ad_10_cent" with first "rev_all_ad_" and end "_cent", start is 11 and stop is 13,
// which leaves "10" to parse.
bool AdjustAnalyticEventConfig::TryGetValueEvent(std::string_view origin, std::string_view first, std::string_view end,
                                                 int32_t& result) {
    const size_t at = origin.find(first);
    if (at == std::string_view::npos) return false;
    const size_t start = at + first.size();
    const size_t stop = end.empty() ? origin.size() : origin.find(end, start);
    // Reached when `end` is given but does not follow the number: "rev_all_ad_10" yields nothing
    // for the end "_cent".
    if (stop == std::string_view::npos) return false;
    return NumberText::Parse(TrimWhiteSpace(origin.substr(start, stop - start)), result);
}

std::vector<int32_t> AdjustAnalyticEventConfig::GetListValueEvent(std::string_view prefix, std::string_view end,
                                                                  std::string_view ignore) const {
    std::vector<int32_t> numbers;
    for (const Param& p : listData) {
        // An empty text is found in every name, so the emptiness test keeps an unset `ignore` from
        // excluding the whole sheet.
        if (!ignore.empty() && Contains(p.gameEvent, ignore)) continue;
        if (!Contains(p.gameEvent, prefix)) continue;
        int32_t n = 0;
        if (TryGetValueEvent(p.gameEvent, prefix, end, n)) numbers.push_back(n);
    }
    return numbers;
}

std::vector<int32_t> AdjustAnalyticEventConfig::GetListPlayLevel() const {
    // "play_level_first_time_3" contains this prefix too, but what follows is "first_time_3",
    // which does not parse, so first-time rows stay out without an `ignore`.
    return GetListValueEvent(PLAY_LEVEL, "", "");
}

std::vector<int32_t> AdjustAnalyticEventConfig::GetListPlayLevelFirstTime() const {
    return GetListValueEvent(PLAY_LEVEL_FIRST_TIME, "", "");
}

std::vector<int32_t> AdjustAnalyticEventConfig::GetListInter() const {
    return GetListValueEvent(INTER, "", INTER_IGNORE);
}

std::map<RevAdType, std::vector<int32_t>> AdjustAnalyticEventConfig::GetListMilestone() const {
    std::map<RevAdType, std::vector<int32_t>> milestones;
    for (const CountMilestoneRow& row : COUNT_MILESTONE_ROWS) {
        // The entry is made before any number is read, so a class without rows still gets a key
        // with an empty list.
        std::vector<int32_t>& list = milestones[row.type];
        std::string text = std::string(RevAdTypeName(row.type)) + ":";
        // "rev_inter_n_reward_10" also matches "rev_inter_", but "n_reward_10" is no number, so it
        // counts only for INTER_N_REWARD.
        for (int32_t n : GetListValueEvent(row.prefix, "", "")) {
            if (n <= 0) {
                WarnSkipped(std::string(row.prefix) + std::to_string(n));
                continue;
            }
            text += (list.empty() ? "" : ",") + std::to_string(n);
            list.push_back(n);
        }
        engine::Log::Warning(text);
    }
    return milestones;
}

std::vector<RevMilestone> AdjustAnalyticEventConfig::GetListRevAllAdCentMilestone() const {
    std::vector<RevMilestone> milestones;
    for (int32_t n : GetListValueEvent(REV_ALL_AD, CENT, "")) {
        // The name is rebuilt from the number, so text around the matched part of the sheet's name
        // is not carried into the pushed event.
        std::string name = std::string(REV_ALL_AD) + std::to_string(n) + std::string(CENT);
        if (n <= 0) {
            WarnSkipped(name);
            continue;
        }
        // ServiceData looks up its marks by this step. Dividing as double and then narrowing gives
        // 5 the same float as the literal 0.05f of the default milestones, so both find the same
        // mark.
        const float step = static_cast<float>(n / 100.0);
        engine::Log::Warning(name + ":" + NumberText::Float(step));
        // The name is moved away here, so the log line has to come before.
        milestones.emplace_back(std::move(name), step);
    }
    return milestones;
}

std::string AdjustAnalyticEventConfig::GetValue(int index, const std::vector<std::string>& row) {
    // Covers the -1 that ReadEventSheetRows uses for a missing column as well as rows shorter than
    // the header.
    if (index < 0 || static_cast<size_t>(index) >= row.size()) return {};
    return std::string(TrimWhiteSpace(row[static_cast<size_t>(index)]));
}

}  // namespace Zorvo
