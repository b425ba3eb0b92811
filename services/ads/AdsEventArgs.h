#pragma once
// The result of an ad load or show. A rewarded ad is earned only on a success that was not skipped.
#include <string>

namespace Zorvo {

struct AdsEventArgs {
    std::string message;
    bool isSuccess = false;
    bool isSkip = true;

    AdsEventArgs(bool isSuccess_, std::string message_) : message(std::move(message_)), isSuccess(isSuccess_) {}
    AdsEventArgs(bool isSuccess_, std::string message_, bool isSkip_)
        : message(std::move(message_)), isSuccess(isSuccess_), isSkip(isSkip_) {}

    bool IsEarned() const { return isSuccess && !isSkip; }

    static const AdsEventArgs FAIL;
    static const AdsEventArgs FAIL_NO_ID;
    static const AdsEventArgs FAIL_NOT_LOADED;
    static const AdsEventArgs DONE;
    static const AdsEventArgs DONE_SKIP;
    static const AdsEventArgs DONE_NO_SKIP;
};

}  // namespace Zorvo
