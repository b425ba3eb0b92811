#pragma once
// The player's best scores by board id, kept across runs.
#include <cstdint>
#include <string_view>

namespace Zorvo {

class IScoreService {
public:
    virtual ~IScoreService() = default;
    // Keeps `score` when it beats the best so far and reports it to the board. False when it did not.
    virtual bool SubmitScore(std::string_view boardId, int64_t score) = 0;
    // The best score kept for `boardId`; 0 before the first.
    virtual int64_t GetBestScore(std::string_view boardId) const = 0;
};

}  // namespace Zorvo
