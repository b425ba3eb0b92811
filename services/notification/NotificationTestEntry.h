#pragma once
// The developer menu's "Send Test Notification" entry: a button with one integer input ("Second",
// 10 at first). The notification module offers it when it initialises, to whatever the menu set as
// the sink; pressing the button hands the entered number to `onSend`, and from then on every pause or
// quit also schedules a test reminder that many seconds later (0 stops it). Main thread only.
#include <cstdint>
#include <functional>
#include <string_view>

namespace Zorvo {

struct NotificationTestEntry {
    static constexpr std::string_view BUTTON_TEXT = "Send Test Notification";
    static constexpr std::string_view INPUT_LABEL = "Second";
    static constexpr int32_t DEFAULT_SECONDS = 10;

    std::function<void(int32_t seconds)> onSend;
};

// Where the module offers the entry: the developer menu adds it as a button with that input.
using NotificationTestEntrySink = std::function<void(NotificationTestEntry entry)>;

}  // namespace Zorvo
