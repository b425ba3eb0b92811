/*
 * Checks what the application object tells a game about its surroundings: links it agrees to open,
 * network state, device and system text, safe area and the platform used for configuration. Link
 * tests swap the launcher for one that records its arguments, or name a program that does not
 * exist, so no browser starts. Refusals are read from captured log lines, so the capture has to
 * exist before the call. The network setting is shared by the whole process, and its test restores
 * it on the way out.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Runtime.h"
#include "support/LogCapture.h"

namespace {

using engine::Application;
using engine::NetworkReachability;
using engine::PixelRect;

// An application whose links go to a list instead of a browser.
struct RecordedLinks {
    Application app;
    std::vector<std::vector<std::string>> launched;
    RecordedLinks() {
        // The launcher holds this object's address, so the object must not be copied or moved.
        // Returning true reports a successful start, which lets OpenURL succeed.
        app.launcher = [this](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return true;
        };
    }
};

struct LinkCase {
    const char* name;
    std::string url;
    bool opened;
};

// GoogleTest finds this by its name and prints the case's name in messages; otherwise it would
// dump the struct's raw bytes.
void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

class OpenUrlTest : public ::testing::TestWithParam<LinkCase> {};

TEST_P(OpenUrlTest, OpensOnlyCleanWebAndMailLinksAsOneArgument) {
    const LinkCase& c = GetParam();
    RecordedLinks links;
    support::LogCapture log;
    EXPECT_EQ(links.app.OpenURL(c.url), c.opened);
    if (c.opened) {
        ASSERT_EQ(links.launched.size(), 1u);
        // The link is one element of the argument list, exactly as given. Text such as $(...) or a
        // semicolon is therefore never split or run by a shell.
        EXPECT_EQ(links.launched[0], (std::vector<std::string>{"xdg-open", c.url}));
        EXPECT_TRUE(log.errors.empty());
    } else {
        EXPECT_TRUE(links.launched.empty());
        // A refusal leaves exactly one error line and starts nothing.
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find("OpenURL: not opened"), std::string::npos) << log.errors[0];
    }
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores. The nul case passes a length because a plain literal would end at the zero
// byte: 20 characters of link plus the zero make 21. The too_long link has 20 + 5000 = 5020
// characters.
INSTANTIATE_TEST_SUITE_P(
    Links, OpenUrlTest,
    ::testing::Values(
        LinkCase{"https", "https://example.com/privacy?lang=en&x=1#top", true},
        LinkCase{"http", "http://example.com", true}, LinkCase{"upper_case_scheme", "HTTPS://example.com/", true},
        LinkCase{"mailto", "mailto:support@example.com?subject=Unwind%20Support", true},
        LinkCase{"shell_text_stays_one_argument", "https://example.com/$(touch%20x);rm'`", true},
        LinkCase{"empty", "", false}, LinkCase{"file", "file:///etc/passwd", false},
        LinkCase{"javascript", "javascript:alert(1)", false},
        LinkCase{"intent", "intent://scan/#Intent;scheme=zxing;end", false},
        LinkCase{"no_scheme", "example.com/page", false}, LinkCase{"option_like", "--help", false},
        LinkCase{"scheme_only", "https:", false}, LinkCase{"no_host", "https:///etc/passwd", false},
        LinkCase{"mailto_without_address", "mailto:", false},
        LinkCase{"newline", "https://example.com/\nsecond line", false},
        LinkCase{"carriage_return", "https://example.com/\r", false}, LinkCase{"tab", "https://example.com/\tx", false},
        LinkCase{"nul", std::string("https://example.com/\0x", 21), false},
        LinkCase{"delete", "https://example.com/\x7f", false},
        LinkCase{"escape", "https://example.com/\x1b[31m", false}, LinkCase{"space", "https://example.com/a b", false},
        LinkCase{"non_ascii", "https://example.com/\xc3\xa9", false},
        LinkCase{"too_long", "https://example.com/" + std::string(5000, 'a'), false}),
    [](const ::testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

TEST(OpenUrl, AMissingOpenerIsALogLineNamingIt) {
    Application app;
    // The launcher is left as it is, so this goes through a real attempt to start a program that
    // is not there.
    app.urlOpener = "unwind-test-no-such-opener";
    support::LogCapture log;
    EXPECT_FALSE(app.OpenURL("https://example.com/"));
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("could not start unwind-test-no-such-opener"), std::string::npos) << log.errors[0];
    EXPECT_NE(log.errors[0].find("https://example.com/"), std::string::npos) << log.errors[0];
}

TEST(OpenUrl, TheLauncherStartsAProgramOnThePathAndReportsAMissingOne) {
    // The program true ignores its arguments and exits at once, so a successful start has no other
    // effect.
    EXPECT_TRUE(engine::LaunchDetached({"true", "https://example.com/"}));
    EXPECT_FALSE(engine::LaunchDetached({"unwind-test-no-such-program"}));
    EXPECT_FALSE(engine::LaunchDetached({}));
}

// The desktop network setting is the whole process's: put back whatever happens.
struct DesktopNetworkRestored {
    // Read when the guard is created, so the guard must be declared before the test changes the
    // setting. The destructor also runs when an assertion returns early.
    NetworkReachability saved = Application::DesktopNetwork();
    ~DesktopNetworkRestored() { Application::SetDesktopNetwork(saved); }
};

TEST(Reachability, ANewRuntimeFollowsTheDesktopNetworkSetting) {
    DesktopNetworkRestored restored;
    EXPECT_EQ(Application().internetReachability, NetworkReachability::ReachableViaLocalAreaNetwork);
    Application::SetDesktopNetwork(NetworkReachability::NotReachable);
    {
        engine::Runtime offline;
        // The setting is picked up when the application is constructed, which is why a new runtime
        // is made after each change.
        EXPECT_EQ(offline.application().internetReachability, NetworkReachability::NotReachable);
    }
    Application::SetDesktopNetwork(NetworkReachability::ReachableViaLocalAreaNetwork);
    engine::Runtime online;
    EXPECT_EQ(online.application().internetReachability, NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST(DeviceText, TheHostsTextIsPrintableAndATestsValueReplacesIt) {
    Application app;
    for (const std::string* text : {&app.deviceModel(), &app.operatingSystem()}) {
        EXPECT_FALSE(text->empty());
        // Without the cast, bytes from 0x80 up would be negative where char is signed, and
        // non-ASCII text would fail the check.
        for (const char c : *text) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << *text;
    }
    app.SetDeviceText("Pixel 7", "Android OS 14 / API-34");
    EXPECT_EQ(app.deviceModel(), "Pixel 7");
    EXPECT_EQ(app.operatingSystem(), "Android OS 14 / API-34");
    // Neither an empty text nor a lone line break is accepted as a value. The checks ask for
    // something usable in their place, without fixing which text that is.
    app.SetDeviceText("", "\n");
    EXPECT_FALSE(app.deviceModel().empty());
    EXPECT_FALSE(app.operatingSystem().empty());
    EXPECT_NE(app.operatingSystem(), "\n");
}

struct ReleaseCase {
    const char* name;
    // The first three are inputs: the release file's content and the kernel's name and release. An
    // empty string stands for a part that could not be had.
    std::string osRelease, kernelName, kernelRelease, expected;
};

class OperatingSystemTextTest : public ::testing::TestWithParam<ReleaseCase> {};

TEST_P(OperatingSystemTextTest, ReadsTheReleaseFileAndTheKernel) {
    const ReleaseCase& c = GetParam();
    EXPECT_EQ(engine::OperatingSystemText(c.osRelease, c.kernelName, c.kernelRelease), c.expected);
}

// The kernel goes in brackets after the system's name, or stands alone when there is no name. NAME
// and VERSION are joined when PRETTY_NAME is absent, with quotes and carriage returns removed. In
// the escapes case the backslashes go, the tab becomes a space and the escape character is
// dropped, leaving My "OS" one.
INSTANTIATE_TEST_SUITE_P(
    Releases, OperatingSystemTextTest,
    ::testing::Values(
        ReleaseCase{"pretty_name",
                    "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n", "Linux",
                    "6.1.0", "Debian GNU/Linux 12 (bookworm) (Linux 6.1.0)"},
        ReleaseCase{"name_and_version", "NAME=Fedora\r\nVERSION='39 (Workstation)'\r\n", "Linux", "6.5",
                    "Fedora 39 (Workstation) (Linux 6.5)"},
        ReleaseCase{"key_prefix_is_not_the_key", "PRETTY_NAME_X=wrong\nNAME=Arch\n", "", "", "Arch"},
        ReleaseCase{"escapes_and_control_characters", "PRETTY_NAME=\"My \\\"OS\\\"\tone\x1b\"\n", "Linux", "6",
                    "My \"OS\" one (Linux 6)"},
        ReleaseCase{"no_release_file", "", "Linux", "6.1.0", "Linux 6.1.0"},
        ReleaseCase{"nothing", "", "", "", "unknown operating system"}),
    [](const ::testing::TestParamInfo<ReleaseCase>& info) { return std::string(info.param.name); });

TEST(SafeArea, IsTheWholeScreenUnlessSetAndNeverLeavesTheScreen) {
    Application app;
    app.screenWidth = 1080;
    app.screenHeight = 1920;
    EXPECT_EQ(app.safeArea(), (PixelRect{0, 0, 1080, 1920}));
    app.SetSafeArea(PixelRect{0, 100, 1080, 1700});
    EXPECT_EQ(app.safeArea(), (PixelRect{0, 100, 1080, 1700}));
    // The window shrank after the area was set: the area is cut to the screen.
    app.screenWidth = 540;
    app.screenHeight = 960;
    // The area ran from 100 to 1800 upwards; cut at 960 it keeps 960 - 100 = 860 of height, and
    // its width drops from 1080 to 540.
    EXPECT_EQ(app.safeArea(), (PixelRect{0, 100, 540, 860}));
    // An area wholly off the screen would leave nothing to lay out in.
    app.SetSafeArea(PixelRect{2000, 3000, 10, 10});
    EXPECT_EQ(app.safeArea(), (PixelRect{0, 0, 540, 960}));
    // An empty optional takes the set area away, so the whole screen counts again.
    app.SetSafeArea(std::nullopt);
    EXPECT_EQ(app.safeArea(), (PixelRect{0, 0, 540, 960}));
}

TEST(Platform, DesktopReadsTheAndroidEntries) {
    // Desktop is the one value that changes here; the two mobile platforms map to themselves.
    EXPECT_EQ(engine::ConfigPlatform(engine::RuntimePlatform::Desktop), engine::RuntimePlatform::Android);
    EXPECT_EQ(engine::ConfigPlatform(engine::RuntimePlatform::Android), engine::RuntimePlatform::Android);
    EXPECT_EQ(engine::ConfigPlatform(engine::RuntimePlatform::IPhonePlayer), engine::RuntimePlatform::IPhonePlayer);
}

}  // namespace
