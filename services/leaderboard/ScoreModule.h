#pragma once
// Best scores in the protected store ("Score.<board id>"), each new best also reported to a board.
//
//   ScoreModule score(dataSecure, leaderBoard);
//   score.SubmitScore("levels", 51);        // true: kept and reported
//
// Policy: only a better score is kept and reported; the store is written at its next flush. The best
// is kept as text, so a 64-bit score survives whole. Failure: a kept value that is not a number
// counts as no score, with an error line naming the key. Thread: main thread.
#include <string>

#include "services/leaderboard/IScoreService.h"

namespace Zorvo {

class IDataService;
class ILeaderBoardService;

class ScoreModule final : public IScoreService {
public:
    static constexpr std::string_view KEY_PREFIX = "Score.";

    ScoreModule(IDataService& store, ILeaderBoardService& leaderBoard);

    bool SubmitScore(std::string_view boardId, int64_t score) override;
    int64_t GetBestScore(std::string_view boardId) const override;

private:
    static std::string Key(std::string_view boardId);

    IDataService& m_Store;
    ILeaderBoardService& m_LeaderBoard;
};

}  // namespace Zorvo
