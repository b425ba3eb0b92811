#pragma once
// The boards that levels yield, built the way level play builds them (the level as the seed), for
// the commands that read boards rather than play them: `board`, `solve`, `report`.
//
// Usage: construct once (it loads the assets and owns a windowless runtime), check ok(), then
// Build() any number of levels. Main thread only: the runtime and the config pool it fills are
// process-wide.
#include <memory>
#include <string>

#include "app/AutoplayPlanner.h"

namespace engine {
class Runtime;
}
namespace Zorvo {
class LevelGenerator;
struct LevelContent;
}  // namespace Zorvo

namespace Zorvo::App {

// The whole text must be a whole number of 1 or more; otherwise false with the reason in `why`.
bool ParseLevelNumber(const std::string& text, int& level, std::string& why);

class LevelBoards {
public:
    explicit LevelBoards(const std::string& assetsDir);
    ~LevelBoards();
    LevelBoards(const LevelBoards&) = delete;
    LevelBoards& operator=(const LevelBoards&) = delete;

    // False when the assets could not be loaded; error() names the first problem.
    bool ok() const { return m_error.empty(); }
    const std::string& error() const { return m_error; }

    // Builds the level's board; null with the reason in `why` when it cannot be built. The
    // generator stays valid until the next Build.
    const LevelGenerator* Build(int level, std::string& why);
    // The built board as the bot and the solver see it: every roll in board order (empty ones
    // too, so indices are those of `--taps`), an empty tray of `traySlots` usable slots.
    bool Picture(int level, int traySlots, BoardPicture& picture, std::string& why);

private:
    std::unique_ptr<engine::Runtime> m_runtime;
    std::unique_ptr<LevelContent> m_content;  // the templates the boards are dealt from
    std::string m_error;
};

}  // namespace Zorvo::App
