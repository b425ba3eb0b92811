/*
 * Keeps one maximum per board: the first report is stored whatever its value, even a negative one,
 * and later reports can only raise it.
 */
#include "services/leaderboard/LeaderBoardMock.h"

namespace Zorvo {

void LeaderBoardMock::ReportScore(std::string_view boardId, int64_t score) {
    auto it = m_Best.find(boardId);
    if (it == m_Best.end())
        m_Best.emplace(std::string(boardId), score);
    else if (score > it->second)
        it->second = score;
}

std::optional<int64_t> LeaderBoardMock::GetBestScore(std::string_view boardId) const {
    auto it = m_Best.find(boardId);
    if (it == m_Best.end()) return std::nullopt;
    return it->second;
}

}  // namespace Zorvo
