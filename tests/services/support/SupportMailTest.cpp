// The support mail: the log file's content (its protected parts decoded with the storage module's own
// codec and the shipped keys), the mailto link the desktop opens, "Log file is in use" when the file
// cannot be written, and the privacy page.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/base/Pool.h"
#include "core/data/PlayerSecret.h"
#include "core/data/storage/JsonModule.h"
#include "core/data/storage/JsonRecords.h"
#include "core/data/storage/SecureCodec.h"
#include "platform/engine/FileText.h"
#include "platform/sdk/device/MailComposer.h"
#include "services/revenue/ServiceData.h"
#include "services/support/SupportMail.h"
#include "support/TempFolder.h"
#include "tests/services/ServicesTestSupport.h"

using namespace Zorvo;

namespace {

// Fixed text for the log part of the file. Build hands it out in place of the real captured log,
// so the expected file content does not depend on what was logged or when.
constexpr const char* LOG_JSON = R"([{"condition":"hello","stackTrace":"","type":3,"dateTime":"2024-03-05 14:07:09"}])";

// The text between `start` and `end` (or the end of the text).
std::string Between(const std::string& text, const std::string& start, const std::string& end = {}) {
    // A missing marker comes back as visible text such as "<no &>", which makes the comparison
    // that follows fail readably instead of throwing from substr.
    const size_t from = text.find(start);
    if (from == std::string::npos) return "<no " + start + ">";
    const size_t begin = from + start.size();
    const size_t until = end.empty() ? text.size() : text.find(end, begin);
    // An end marker that is not found gives the rest of the text. For "?subject=Hi&body=x" between
    // "?subject=" and "&", begin is 9 and until is 11, so the two characters "Hi" are returned.
    return text.substr(begin, until == std::string::npos ? std::string::npos : until - begin);
}

// Each test gets its own temporary folder and a launcher that only records the command lines, so
// no mail program or browser opens.
class SupportMailTest : public svctest::HubTest {
protected:
    SupportMailTest() {
        // LogFile() builds its path from the same folder. The two have to agree, or the tests
        // would look for a file that the mail wrote elsewhere.
        rt.application().persistentDataPath = folder.path;
        rt.application().launcher = [this](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            // Reports a successful launch for each command.
            return true;
        };
    }

    // MAILTO and the privacy test spell out the address and page set here, so a change to either
    // has to be made in both places.
    ServicesController& Build() {
        auto config = MakeConfig();
        config->emailSupport = "support@zorvo.games";
        config->privacyPolicy = "https://zorvo.games/privacy";
        ServicesController& services = BuildScene(config);
        services.capturedLogJson = [](const IJsonService&) { return std::string(LOG_JSON); };
        return services;
    }
    std::string LogFile() const { return folder / "log.txt"; }
    // A failed decode is recorded with EXPECT, since ASSERT cannot be used in a function that
    // returns a value. The caller still gets the text and its own comparison runs too.
    std::string Decoded(const std::string& stored) const {
        SecureCodec::Decoded d = SecureCodec::For(support::ShippedParams())->Decode(stored);
        EXPECT_EQ(d.failure, SecureCodec::Failure::None);
        return d.text;
    }

    support::TempFolder folder;
    std::vector<std::vector<std::string>> launched;
    JsonModule json;
};

// The body is "Unwind version: 0.1.0\n\nHello, \n" once encoded: each of its three line ends
// becomes %0D%0A, and the space after the comma stays as %20 before the last one.
const std::string MAILTO =
    "mailto:support@zorvo.games?subject=Unwind%20Android%20Support"
    "&body=Unwind%20version%3A%200.1.0%0D%0A%0D%0AHello%2C%20%0D%0A";

}  // namespace

TEST_F(SupportMailTest, TheLogFileHoldsTheIdTheLogAndTheRecordsWhichDecodeBack) {
    ServicesController& services = Build();
    Pool::Get<PlayerSecret>()->level = 37;
    Pool::Get<PlayerSecret>()->dictUserVersion["1.0.0"] = "AB_1";
    services.GetServiceData().isNoAds = true;
    // 1.25 has an exact binary form, so the trip through JSON and back loses nothing.
    services.GetServiceData().revTotalAd = 1.25f;
    // Drops the lines logged while the scene was built, so the counts and the empty warnings below
    // speak of the mail alone.
    log.Clear();
    services.SendEmail();

    engine::FileText file = engine::ReadFileText(LogFile());
    ASSERT_TRUE(file.ok()) << file.error;
    const std::string& text = file.text;
    // rfind with position 0 can match only at the start, which makes this a prefix check.
    EXPECT_EQ(text.rfind("IDFA:" + services.UserIDFA() + "\n\nLog:\n" + LOG_JSON + "\n\nPlayerData:\n2", 0), 0u)
        << text;
    // The "2" belongs to the start marker, so `player` holds just the text that is handed to the
    // codec.
    const std::string player = Between(text, "\n\nPlayerData:\n2", "\n\nServiceData:\n");
    // No end marker is given: the service part runs to the end of the file.
    const std::string service = Between(text, "\n\nServiceData:\n2");

    // The protected parts are protected-store values of the records' JSON.
    EXPECT_EQ(Decoded(player), json.ToJson(*Pool::Get<PlayerSecret>()));
    EXPECT_EQ(Decoded(service), json.ToJson(services.GetServiceData()));
    // Comparing the JSON alone would also pass if a field were left out on both sides. Reading the
    // records back shows that the values set above really are in the file.
    std::optional<PlayerSecret> readPlayer = json.FromJson<PlayerSecret>(Decoded(player));
    ASSERT_TRUE(readPlayer);
    EXPECT_EQ(readPlayer->level, 37);
    EXPECT_EQ(readPlayer->dictUserVersion.at("1.0.0"), "AB_1");
    std::optional<ServiceData> readService = json.FromJson<ServiceData>(Decoded(service));
    ASSERT_TRUE(readService);
    EXPECT_TRUE(readService->isNoAds);
    EXPECT_FLOAT_EQ(readService->revTotalAd, 1.25f);
    // Rebuilding the whole text from its parts shows that nothing else stands between them or
    // after the last one.
    EXPECT_EQ(text, "IDFA:" + services.UserIDFA() + "\n\nLog:\n" + LOG_JSON + "\n\nPlayerData:\n2" + player +
                        "\n\nServiceData:\n2" + service);

    // The encoded texts are logged; the keys never are.
    EXPECT_EQ(log.Count(engine::LogType::Log, "serviceDataEncrypt:\n" + service), 1);
    EXPECT_EQ(log.Count(engine::LogType::Log, "playerDataEncrypt:\n" + player), 1);
    const SecureStoreParams keys = support::ShippedParams();
    for (const support::LogLine& line : log.lines) {
        EXPECT_EQ(line.message.find(keys.keyPassPhrase), std::string::npos) << line.message;
        EXPECT_EQ(line.message.find(keys.valuePassPhrase), std::string::npos) << line.message;
    }
    // A failed write would have left the "Log file is in use" warning here.
    EXPECT_TRUE(log.warnings.empty());

    // The file is replaced by the next mail, not added to.
    Pool::Get<PlayerSecret>()->level = 38;
    services.SendEmail();
    const std::string again = engine::ReadFileText(LogFile()).text;
    EXPECT_EQ(again.rfind("IDFA:", 0), 0u);
    // The search starts at 1 to skip the heading at 0, so a hit would mean the first mail's
    // content is still there.
    EXPECT_EQ(again.find("IDFA:", 1), std::string::npos);
    EXPECT_EQ(json.FromJson<PlayerSecret>(Decoded(Between(again, "\n\nPlayerData:\n2", "\n\nServiceData:\n")))->level,
              38);
}

TEST_F(SupportMailTest, TheMailOpensAsAMailtoLinkWithSubjectAndBody) {
    ServicesController& services = Build();
    log.Clear();
    services.SendEmail();
    EXPECT_EQ(launched, (std::vector<std::vector<std::string>>{{"xdg-open", MAILTO}}));
    // The log gets the body as plain text with bare line feeds; the encoding shows only in the
    // link.
    EXPECT_EQ(log.Count(engine::LogType::Log, "message SendEmail: Unwind version: 0.1.0\n\nHello, \n"), 1);
    EXPECT_EQ(log.Count(engine::LogType::Log, "Support: attach " + LogFile() + " to the mail"), 1);

    // Where the content is iOS's, so is the subject.
    rt.application().platform = engine::RuntimePlatform::IPhonePlayer;
    services.SendEmail();
    // Stops the test before launched[1] is read if the second mail did not open.
    ASSERT_EQ(launched.size(), 2u);
    EXPECT_EQ(Between(launched[1][1], "?subject=", "&"), "Unwind%20IOS%20Support");
    rt.application().platform = engine::RuntimePlatform::Android;
    services.SendEmail();
    // Switching back gives the first link again, so the subject follows the platform at the time
    // of each mail.
    EXPECT_EQ(launched[2][1], MAILTO);
}

TEST_F(SupportMailTest, ALogFileThatCannotBeWrittenIsInUseAndTheMailStillOpens) {
    ServicesController& services = Build();
    // A directory in the file's place makes opening it for writing fail whatever the user's rights
    // are, which a read-only file would not do for root.
    std::filesystem::create_directory(LogFile());
    log.Clear();
    services.SendEmail();
    EXPECT_EQ(log.errors, std::vector<std::string>{"Support mail: " + LogFile() + ": cannot write (Is a directory)"});
    EXPECT_EQ(log.warnings, std::vector<std::string>{"Log file is in use"});
    EXPECT_EQ(launched, (std::vector<std::vector<std::string>>{{"xdg-open", MAILTO}}));
    EXPECT_TRUE(std::filesystem::is_directory(LogFile()));

    // Without the protected-store keys the records cannot be encoded: nothing is written.
    std::filesystem::remove(LogFile());
    // The path is free again by now, so a missing file below can only come from the missing keys.
    services.secureStoreParams.reset();
    log.Clear();
    services.SendEmail();
    EXPECT_EQ(log.errors, std::vector<std::string>{"Support mail: the protected-store keys are not set, so the "
                                                   "records cannot be encoded"});
    EXPECT_EQ(log.warnings, std::vector<std::string>{"Log file is in use"});
    EXPECT_FALSE(std::filesystem::exists(LogFile()));
    // One launch from each of the two mails: the second also opens without its log file.
    EXPECT_EQ(launched.size(), 2u);
}

TEST(SupportMailLink, EveryByteOutsideTheUnreservedOnesIsPercentEncoded) {
    struct Case {
        std::string text;
        std::string encoded;
    };
    // A lone line feed and a CR LF pair both give one %0D%0A, so the carriage return is not
    // doubled. Characters beyond ASCII are encoded byte by byte, as in \xc3\xa9 to %C3%A9. The
    // last case passes its length of 8, since a plain literal would end at the NUL.
    const Case cases[] = {
        {"Unwind-1.0_beta~", "Unwind-1.0_beta~"},
        {"a b&c=d?e#f%g+h/i", "a%20b%26c%3Dd%3Fe%23f%25g%2Bh%2Fi"},
        {"line\nnext", "line%0D%0Anext"},
        {"line\r\nnext", "line%0D%0Anext"},
        {"\n", "%0D%0A"},
        {"caf\xc3\xa9 \xe2\x9c\x93", "caf%C3%A9%20%E2%9C%93"},
        {std::string("nul\0tab\t", 8), "nul%00tab%09"},
    };
    for (const Case& c : cases) EXPECT_EQ(sdk::PercentEncode(c.text), c.encoded) << c.text;
    // The '@' of the address stays as it is while its space is encoded. The empty fourth value
    // adds no field to the link, and the fifth leaves no trace in it.
    EXPECT_EQ(sdk::MailtoLink({"help desk@zorvo.games", "Hi?", "a&b", "", "Support"}),
              "mailto:help%20desk@zorvo.games?subject=Hi%3F&body=a%26b");
}

TEST_F(SupportMailTest, ThePrivacyPageOpensWhenOneIsSet) {
    ServicesController& services = Build();
    services.OpenPrivacyPolicyURL();
    EXPECT_EQ(launched, (std::vector<std::vector<std::string>>{{"xdg-open", "https://zorvo.games/privacy"}}));
    // Blanks alone count as no page. The config is changed after the scene was built, so the
    // address is looked up at each call.
    services.config->privacyPolicy = "  ";
    services.OpenPrivacyPolicyURL();
    EXPECT_EQ(launched.size(), 1u);
}
