#pragma once
// The test devices on which the developer menu opens without the code: the "PrebuildData" resource,
// a JSON array of advertising-id texts, prepared outside the game.
//
//   if (DeviceAllowList::Holds(path, hubAdvertisingId)) Unlock();
//
// Policy: an id matches when equal after trimming white space on both sides; a blank id (the device's
// or a list entry) never matches, so a device that has no id yet is not let in by a blank entry.
// Failure: a missing, unreadable or malformed resource is one warning line naming it and why; the
// menu then stays locked until the code is typed. Non-text entries are skipped with a warning.
// Thread: any; blocking I/O.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zorvo::DeviceAllowList {

// The ids of the resource at `path`, or none (logged).
std::optional<std::vector<std::string>> Read(const std::string& path);
bool Holds(const std::vector<std::string>& ids, std::string_view deviceId);
bool Holds(const std::string& path, std::string_view deviceId);

}  // namespace Zorvo::DeviceAllowList
