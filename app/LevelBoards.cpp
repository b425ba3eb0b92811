/*
 * Builds single levels without the game scene and reduces them to plain lists of colour IDs. The
 * constructor makes an engine runtime, loads the content under it and puts the config in the pool;
 * if loading fails, the stored error is what later builds answer with. Build loads a scene holding
 * just a generator and runs it, and Picture copies the resulting rolls out. ParseLevelNumber
 * stands apart and turns text into a level of 1 or more.
 */
#include "app/LevelBoards.h"

#include <charconv>

#include "core/base/Pool.h"
#include "gameplay/config/GameConfig.h"
#include "gameplay/level/LevelContent.h"
#include "gameplay/level/LevelGenerator.h"
#include "gameplay/roll/ToiletRoll.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

#ifndef UNWIND_ASSETS_DIR
#define UNWIND_ASSETS_DIR "assets"
#endif

namespace Zorvo::App {

namespace {

// Keeps the first error line written while it lives: the reason a build was refused.
class FirstError {
public:
    // The callback holds this, so the object must not be copied, and m_message is declared ahead
    // of m_token so that it exists before a line can arrive.
    FirstError()
        : m_token(engine::Log::Subscribe([this](const std::string& message, const std::string&, engine::LogType type) {
              if (m_message.empty() && (type == engine::LogType::Error || type == engine::LogType::Exception))
                  m_message = message;
          })) {}
    ~FirstError() { engine::Log::Unsubscribe(m_token); }
    FirstError(const FirstError&) = delete;
    FirstError& operator=(const FirstError&) = delete;
    const std::string& message() const { return m_message; }

private:
    std::string m_message;
    int m_token;
};

}  // namespace

bool ParseLevelNumber(const std::string& text, int& level, std::string& why) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    // from_chars rejects a leading plus, so it is skipped by hand: "+7" reads as 7.
    if (begin != end && *begin == '+') ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, level);
    // An overflowing number such as 99999999999 still consumes all its digits, so ptr equals end
    // and it falls through to the range message, while "12abc" stops early and is refused here.
    if (begin == end || ec == std::errc::invalid_argument || ptr != end) {
        why = "LEVEL must be a whole number, got \"" + text + "\"";
        return false;
    }
    if (ec == std::errc::result_out_of_range) {
        why = "LEVEL " + text + " is out of range";
        return false;
    }
    if (level < 1) {
        why = "LEVEL must be 1 or more, got " + text;
        return false;
    }
    return true;
}

LevelBoards::LevelBoards(const std::string& assetsDir) : m_runtime(std::make_unique<engine::Runtime>()) {
    const std::string assets = assetsDir.empty() ? std::string(UNWIND_ASSETS_DIR) : assetsDir;
    m_content = std::make_unique<LevelContent>(LoadLevelContent(assets));
    if (!m_content->ok()) {
        m_error = "cannot load the assets: " +
                  (m_content->errors.empty() ? std::string("unknown problem") : m_content->errors.front());
        return;
    }
    Pool::Set(m_content->config);
}

LevelBoards::~LevelBoards() = default;

const LevelGenerator* LevelBoards::Build(int level, std::string& why) {
    if (!ok()) {
        why = m_error;
        return nullptr;
    }
    LevelGenerator* gen = nullptr;
    m_runtime->LoadScene("Board", [&](engine::Scene& scene) {
        gen = &scene.CreateRoot("LevelGenerator").AddComponent<LevelGenerator>();
    });
    // The same two steps level play takes, with the level as the seed.
    FirstError buildError;
    // Listening starts after the scene load, so only errors from these two steps can become the
    // reason. CreateLevelV2 is not run when Init fails.
    if (!gen->Init(level, level) || !gen->CreateLevelV2()) {
        why =
            buildError.message().empty() ? "level " + std::to_string(level) + " cannot be built" : buildError.message();
        return nullptr;
    }
    return gen;
}

bool LevelBoards::Picture(int level, int traySlots, BoardPicture& picture, std::string& why) {
    const LevelGenerator* gen = Build(level, why);
    if (!gen) return false;
    picture = BoardPicture{};
    picture.traySlots = traySlots;
    for (const auto& ref : gen->listToiletRolls) {
        const ToiletRoll* roll = ref.get();
        picture.rolls.emplace_back();
        // The entry is added before this null check, so a missing roll stays as an empty list and
        // the indexes match the generator's: roll, null, roll gives three entries.
        if (roll) picture.rolls.back().assign(roll->listColorIDs.begin(), roll->listColorIDs.end());
    }
    return true;
}

}  // namespace Zorvo::App
