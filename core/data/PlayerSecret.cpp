#include "core/data/PlayerSecret.h"

#include <algorithm>

namespace Zorvo {

void PlayerSecret::AddUserVersion(std::string_view version, std::string_view abVersion, bool isForceSet) {
    if (isForceSet)
        dictUserVersion.insert_or_assign(std::string(version), std::string(abVersion));
    else
        dictUserVersion.try_emplace(std::string(version), abVersion);
}

void PlayerSecret::SaveLastPlayTime() {
    lastTickPlayTime = std::max(lastTickPlayTime, startTickPlayTime);
    startTickPlayTime = std::max(lastTickPlayTime, DateTime::Now().ticks);
}

DateTime PlayerSecret::GetLastPlayDateTime() const {
    return lastTickPlayTime != 0 ? DateTime::FromTicks(lastTickPlayTime) : DateTime::Now();
}

}  // namespace Zorvo
