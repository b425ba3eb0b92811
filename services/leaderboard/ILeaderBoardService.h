#pragma once
// Score boards on the store's game service, by board id.
#include <cstdint>
#include <optional>
#include <string_view>

namespace Zorvo {

class ILeaderBoardService {
public:
    virtual ~ILeaderBoardService() = default;
    virtual void ReportScore(std::string_view boardId, int64_t score) = 0;
    // The best score reported to `boardId`; none before the first report.
    virtual std::optional<int64_t> GetBestScore(std::string_view boardId) const = 0;
};

}  // namespace Zorvo
