#pragma once
// The score boards of a build without a store game service: the best score per board, kept for the
// run only (nothing is sent anywhere). Thread: main thread.
#include <map>
#include <string>

#include "services/leaderboard/ILeaderBoardService.h"

namespace Zorvo {

class LeaderBoardMock final : public ILeaderBoardService {
public:
    void ReportScore(std::string_view boardId, int64_t score) override;
    std::optional<int64_t> GetBestScore(std::string_view boardId) const override;

private:
    std::map<std::string, int64_t, std::less<>> m_Best;
};

}  // namespace Zorvo
