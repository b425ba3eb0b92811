/*
 * Loads the reminder data from the shipped asset and from short texts, and checks the messages,
 * the delays and the reported problems. Bad input gives a result that isn't ok, with errors naming
 * the file and the field; a member that nothing reads gives only a warning.
 */
#include <gtest/gtest.h>

#include <string>

#include "services/notification/NotificationDataLoader.h"
#include "support/ShippedAssets.h"

namespace {

using namespace Zorvo;

TEST(NotificationDataLoader, TheShippedRemindersLoadCleanAndEachHasAMessage) {
    const NotificationDataLoadResult r = LoadNotificationDataFile(support::AssetPath(NOTIFICATION_DATA_FILE));
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r.errors.empty());
    EXPECT_TRUE(r.warnings.empty());
    ASSERT_FALSE(r.data->listInfo.empty());
    // Each reminder is addressed by its position in the list. The message has to exist and the
    // delay has to be above zero.
    for (size_t id = 0; id < r.data->listInfo.size(); ++id) {
        ASSERT_NE(r.data->GetMessage(id), nullptr) << id;
        EXPECT_GT(r.data->GetTimeSpan(id).count(), 0) << id;
    }
}

TEST(NotificationDataLoader, BadInputIsNamedByFileAndField) {
    struct Case {
        std::string text;
        std::string line;  // the first error, after "n.json: "
    } cases[] = {
        {R"({"listMgs": "hi", "listInfo": []})", "listMgs: expected a list"},
        {R"({"listMgs": [3], "listInfo": []})", "listMgs[0]: expected a text"},
        {R"({"listMgs": []})", "listInfo: missing"},
        {R"({"listMgs": [], "listInfo": [{"time": 1, "timeType": "Week"}]})", "listInfo[0].timeType: "},
        {R"({"listMgs": [], "listInfo": [{"time": -1, "timeType": "Hour"}]})", "listInfo[0].time: "},
        {R"({"listMgs": [], "listInfo": [{"time": 366, "timeType": "Day"}]})",
         "listInfo[0].time: makes a delay longer than 365 days"},
        {R"({"listMgs": [], "listInfo": [{"time": 1e30, "timeType": "Second"}]})",
         "listInfo[0].time: makes a delay longer than 365 days"},
        {R"({"listMgs": [], "listInfo": [{"message": "x", "timeType": "Day"}]})", "listInfo[0].time: missing"},
        {R"({"listMgs": [], "listInfo": [7]})", "listInfo[0]: expected an object"},
    };
    // Only the start of the first error is compared, so entries ending in a colon and a space
    // leave the reason open. The limit is 365 days, so 366 is refused. A time of 1e30 seconds
    // would not fit a 64-bit count of milliseconds, yet it has to end in the same error and not in
    // an overflowed delay.
    for (const Case& c : cases) {
        const NotificationDataLoadResult r = LoadNotificationDataText(c.text, "n.json");
        EXPECT_FALSE(r.ok()) << c.text;
        ASSERT_FALSE(r.errors.empty()) << c.text;
        EXPECT_EQ(r.errors[0].rfind("n.json: " + c.line, 0), 0u) << r.errors[0];
    }
}

TEST(NotificationDataLoader, DelaysAreInTheirUnitRoundedToTheMillisecond) {
    const NotificationDataLoadResult r = LoadNotificationDataText(
        R"({"listMgs": [], "listInfo": [{"message": "a", "time": 1.5, "timeType": "Hour"},
              {"message": "b", "time": 0.0015, "timeType": "Second"}, {"message": "c", "time": 2, "timeType": "Day"}],
            "extra": 1})",
        "n.json");
    ASSERT_TRUE(r.ok());
    // Delays are counted in milliseconds: 1.5 hours are 90 minutes, or 5,400,000. 0.0015 seconds
    // are 1.5 ms and round up to 2, where cutting off would give 1.
    EXPECT_EQ(r.data->GetTimeSpan(0).count(), 90 * 60'000);
    EXPECT_EQ(r.data->GetTimeSpan(1).count(), 2);
    EXPECT_EQ(r.data->GetTimeSpan(2).count(), 2 * 86'400'000);
    ASSERT_EQ(r.warnings.size(), 1u) << "a member nothing reads";
    EXPECT_NE(r.warnings[0].find("extra"), std::string::npos) << r.warnings[0];
}

}  // namespace
