/*
 * Each submit reads the kept best back from the store, and that value, not the board's, decides
 * whether the score is written and reported.
 */
#include "services/leaderboard/ScoreModule.h"

#include <charconv>

#include "core/data/storage/IDataService.h"
#include "platform/engine/Log.h"
#include "services/leaderboard/ILeaderBoardService.h"

namespace Zorvo {

ScoreModule::ScoreModule(IDataService& store, ILeaderBoardService& leaderBoard)
    : m_Store(store), m_LeaderBoard(leaderBoard) {}

std::string ScoreModule::Key(std::string_view boardId) { return std::string(KEY_PREFIX) + std::string(boardId); }

int64_t ScoreModule::GetBestScore(std::string_view boardId) const {
    const std::string key = Key(boardId);
    const std::string text = m_Store.GetString(key, "");
    if (text.empty()) return 0;
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must parse: "51x" stops at the x and is refused, as is a number too large for
    // 64 bits.
    if (ec != std::errc{} || end != text.data() + text.size()) {
        engine::Log::Error("ScoreModule: the score kept under " + key + " is not a number; counted as none");
        return 0;
    }
    return value;
}

bool ScoreModule::SubmitScore(std::string_view boardId, int64_t score) {
    // An equal score is refused, and so is a first score of 0 or less, since an empty board reads
    // as 0.
    if (score <= GetBestScore(boardId)) return false;
    m_Store.SetString(Key(boardId), std::to_string(score));
    m_LeaderBoard.ReportScore(boardId, score);
    return true;
}

}  // namespace Zorvo
