#include "app/BoardCommand.h"

#include <charconv>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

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

constexpr int EXIT_ASSETS = 1;
constexpr int EXIT_REFUSED = 2;

// The whole text must be a whole number.
bool ParseLevel(const std::string& text, int& level, std::string& why) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+') ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, level);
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

// Colour IDs as letters: A is colour 0.
std::string Letters(const std::vector<int32_t>& colors) {
    std::string s;
    for (int32_t c : colors)
        s += c >= 0 && c < 26 ? std::string(1, static_cast<char>('A' + c)) : "(" + std::to_string(c) + ")";
    return s;
}

void PrintText(std::ostream& out, int level, const LevelGenerator& gen) {
    out << "level " << level << ": row " << gen.rowIndex() << ", " << gen.numberOfColors << " colours x "
        << gen.numberOfEachColors << " triples, at most " << gen.numberMaxLayersPerRoll << " layers per roll, "
        << gen.listToiletRolls.size() << " rolls (layers innermost first)\n";
    for (size_t i = 0; i < gen.listToiletRolls.size(); ++i) {
        const ToiletRoll& roll = *gen.listToiletRolls[i];
        out << "roll " << (i + 1 < 10 ? " " : "") << i + 1 << ": "
            << (roll.listColorIDs.empty() ? "(empty)" : Letters(roll.listColorIDs)) << "\n";
    }
}

void PrintJson(std::ostream& out, int level, const LevelGenerator& gen) {
    nlohmann::ordered_json doc;
    doc["level"] = level;
    doc["row"] = gen.rowIndex();
    doc["numberMaxLayersPerRoll"] = gen.numberMaxLayersPerRoll;
    doc["numberOfColors"] = gen.numberOfColors;
    doc["numberOfEachColors"] = gen.numberOfEachColors;
    nlohmann::ordered_json rolls = nlohmann::ordered_json::array();
    for (const auto& roll : gen.listToiletRolls) rolls.push_back(roll->listColorIDs);
    doc["rolls"] = std::move(rolls);
    out << doc.dump() << "\n";
}

// Keeps the first error line written while it lives: the reason a build was refused.
class FirstError {
public:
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

int RunBoardCommand(const Options& options, std::ostream& out, std::ostream& err) {
    int level = 0;
    std::string why;
    if (!ParseLevel(options.boardLevel, level, why)) {
        err << "unwind board: " << why << "\n";
        return EXIT_REFUSED;
    }

    engine::Runtime runtime;  // virtual clock, no window; the registries are its own
    const std::string assets = options.assetsDir.empty() ? std::string(UNWIND_ASSETS_DIR) : options.assetsDir;
    LevelContent content = LoadLevelContent(assets);
    if (!content.ok()) {
        err << "unwind board: cannot load the assets: "
            << (content.errors.empty() ? std::string("unknown problem") : content.errors.front()) << "\n";
        return EXIT_ASSETS;
    }
    Pool::Set(content.config);

    LevelGenerator* gen = nullptr;
    runtime.LoadScene("Board", [&](engine::Scene& scene) {
        gen = &scene.CreateRoot("LevelGenerator").AddComponent<LevelGenerator>();
    });
    // The same two steps level play takes, with the level as the seed.
    FirstError buildError;
    if (!gen->Init(level, level) || !gen->CreateLevelV2()) {
        err << "unwind board: "
            << (buildError.message().empty() ? "level " + options.boardLevel + " cannot be built"
                                             : buildError.message())
            << "\n";
        return EXIT_REFUSED;
    }
    if (options.json)
        PrintJson(out, level, *gen);
    else
        PrintText(out, level, *gen);
    return 0;
}

}  // namespace Zorvo::App
