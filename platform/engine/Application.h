#pragma once
// What the operating system tells a game about itself and its device.
#include <string>

namespace engine {

enum class RuntimePlatform { Desktop, Android, IPhonePlayer };

const char* RuntimePlatformName(RuntimePlatform p);

struct Application {
    std::string version = "0.1.0";
    std::string identifier = "com.zorvo.unwind";
    std::string productName = "Unwind";
    RuntimePlatform platform = RuntimePlatform::Desktop;
    bool isEditor = false;
    std::string systemLanguage = "English";
    bool multiTouchEnabled = true;
    bool isPaused = false;
    bool isFocused = true;
    int screenWidth = 1080;
    int screenHeight = 1920;
    float dpi = 160;
    // Where the game keeps its files (preferences, analytics lines, logs): the folder DataPaths set up
    // in this runtime; empty before.
    std::string persistentDataPath;

    bool quitRequested() const { return m_quitRequested; }
    // Asks the main loop to stop after this frame; quit notices go out before it ends.
    void Quit() { m_quitRequested = true; }

    static Application& Get();

private:
    bool m_quitRequested = false;
};

}  // namespace engine
