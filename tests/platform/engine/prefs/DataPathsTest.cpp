/*
 * Checks how DataPaths chooses the data folder from an explicit path and the environment, and how
 * a folder that was set up belongs to the current Runtime. ScopedEnv changes the variables for one
 * scope, so the cases do not affect each other or the process that runs them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/engine/DataPaths.h"
#include "platform/engine/Runtime.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

using engine::DataPaths;

namespace {

// Sets (or clears, for nullopt) an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : m_name(name) {
        // The old value is copied before the change, because setenv may invalidate the pointer
        // getenv returned.
        if (const char* old = std::getenv(name)) m_old = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    // A variable that was not set is removed again, not left empty.
    ~ScopedEnv() {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(DataPaths, ResolveOrder) {
    const std::string cwd = std::filesystem::current_path().string();
    // The rows go down the order of choice. An explicit folder wins, made absolute and without its
    // trailing slash; then an absolute XDG_DATA_HOME, then HOME. A relative or empty XDG_DATA_HOME
    // is passed over, and with nothing usable the result is empty.
    struct Case {
        const char* overrideDir;
        std::optional<std::string> xdg, home;
        std::string expected;
    } cases[] = {
        {"/tmp/chosen/", "/xdg", "/home/p", "/tmp/chosen"},
        {"rel/dir", std::nullopt, "/home/p", cwd + "/rel/dir"},
        {"", "/xdg/data", "/home/p", "/xdg/data/unwind"},
        {"", "not/absolute", "/home/p", "/home/p/.local/share/unwind"},
        {"", "", "/home/p/", "/home/p/.local/share/unwind"},
        {"", std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(DataPaths::Resolve(c.overrideDir), c.expected) << c.overrideDir << " " << c.xdg.value_or("-");
    }
}

TEST(DataPaths, SetupCreatesTheFolderAndTheApplicationFollows) {
    support::TempFolder dir;
    engine::Runtime live;
    EXPECT_EQ(DataPaths::Current(), "");  // a runtime starts without a folder
    const std::string expected = dir / "unwind";
    {
        ScopedEnv xdg("XDG_DATA_HOME", dir.path);
        ASSERT_TRUE(DataPaths::Setup());
        EXPECT_TRUE(std::filesystem::is_directory(expected));
        EXPECT_EQ(DataPaths::Current(), expected);
        EXPECT_EQ(engine::Application::Get().persistentDataPath, expected);
        engine::Runtime later;  // a runtime of its own: no folder until it sets one up
        EXPECT_EQ(DataPaths::Current(), "");
        EXPECT_EQ(engine::Application::Get().persistentDataPath, "");
    }

    // A plain file stands where the folder should go, so Setup cannot create it.
    std::ofstream(dir / "file") << "x";
    support::LogCapture log;
    EXPECT_FALSE(DataPaths::Setup(dir / "file"));
    ASSERT_EQ(log.Count(engine::LogType::Error), 1);
    EXPECT_NE(log.lines[0].message.find(dir / "file"), std::string::npos);
    // The inner runtime is gone, so the first one's folder is current again, and the failed Setup
    // has not replaced it.
    EXPECT_EQ(DataPaths::Current(), expected);
}

}  // namespace
