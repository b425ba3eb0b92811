#pragma once
// What the operating system tells a game about itself and its device, and the one thing the game
// asks of it: to open a link. Main thread only, except SetDesktopNetwork (any thread).
//
// Platform: `platform` says which device the game runs on. Configuration entries that hold an
// Android and an iOS value (ad ids, app tokens, sheet columns) are read for ConfigPlatform(platform):
// desktop builds read the Android entries, because Android is the platform the content is authored
// and tuned for, so a desktop run plays what phones play.
//
// Desktop values: the network is reachable by local area unless the run was started offline
// (SetDesktopNetwork, the `--offline` switch); device model and operating system come from the host
// (DMI product name or uname, /etc/os-release), read once per process; the safe area is the whole
// screen. Tests set each of them directly.
//
// OpenURL opens http, https and mailto links with the desktop's opener (xdg-open), passed as one
// argument with no shell between. Anything else, a link with a control character or a space, or a
// missing opener, is a log line and false; the game goes on.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class RuntimePlatform { Desktop, Android, IPhonePlayer };

const char* RuntimePlatformName(RuntimePlatform p);
// The platform whose ids and sheet columns are read: Android or IPhonePlayer, never Desktop.
RuntimePlatform ConfigPlatform(RuntimePlatform p);

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// In screen pixels, from the bottom-left corner.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

// Starts argv[0] (looked up on PATH) with exactly these arguments and does not wait for it; false,
// with errno set, when it could not be started.
using ProgramLauncher = std::function<bool(const std::vector<std::string>& argv)>;
bool LaunchDetached(const std::vector<std::string>& argv);

// Why a link may not be opened; empty when it may.
std::string UrlRefusal(std::string_view url);

// The operating-system text from the contents of /etc/os-release (PRETTY_NAME, else NAME and
// VERSION) and uname's system name and release; either part may be missing.
std::string OperatingSystemText(std::string_view osRelease, std::string_view kernelName,
                                std::string_view kernelRelease);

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
    // What the device's network allows now; a new runtime starts from the desktop setting.
    NetworkReachability internetReachability = DesktopNetwork();
    // Opens links; tests put a recorder here so no browser starts.
    ProgramLauncher launcher = LaunchDetached;
    std::string urlOpener = "xdg-open";

    bool quitRequested() const { return m_quitRequested; }
    // Asks the main loop to stop after this frame; quit notices go out before it ends.
    void Quit() { m_quitRequested = true; }

    // The whole process's desktop network setting: reachable by local area unless set otherwise.
    static void SetDesktopNetwork(NetworkReachability reachability);
    static NetworkReachability DesktopNetwork();

    // Never empty: the host's text unless a test set its own.
    const std::string& deviceModel() const;
    const std::string& operatingSystem() const;
    void SetDeviceText(std::string model, std::string operatingSystem);

    // The part of the screen nothing covers, inside the screen: the whole screen unless set.
    PixelRect safeArea() const;
    void SetSafeArea(std::optional<PixelRect> area) { m_safeArea = area; }

    // False, with a log line, when the link is refused or could not be handed to the opener.
    bool OpenURL(const std::string& url) const;

    static Application& Get();

private:
    bool m_quitRequested = false;
    std::optional<PixelRect> m_safeArea;
    std::optional<std::string> m_deviceModel;
    std::optional<std::string> m_operatingSystem;
};

}  // namespace engine
