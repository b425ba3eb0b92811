#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "services/deployment/DeploymentSettingsLoader.h"
#include "support/LogCapture.h"
#include "tests/services/ServicesTestSupport.h"
#include "tests/support/WebFixture.h"

using namespace Zorvo;

namespace {

constexpr const char* TOKEN = "papertowel7351";

// Good settings with `members` added; `token` is the relay token's JSON value.
std::string Settings(const std::string& members, const std::string& token = '"' + std::string(TOKEN) + '"') {
    return R"({"timeServerHost": "http://time.example", "geolocationHost": "http://geo.example",
               "trackingAuthorizationHost": "https://att.example", "sheetRelayHost": "https://relay.example",
               "relayToken": )" +
           token + R"(, "privacyPolicy": "https://example/privacy")" + members + "}";
}

void ExpectNoLineHoldsTheToken(const support::LogCapture& log, const engine::AssetReport& report) {
    for (const auto& [type, line] : log.lines) EXPECT_EQ(line.find(TOKEN), std::string::npos) << line;
    for (const auto* lines : {&report.errors, &report.warnings})
        for (const std::string& line : *lines) EXPECT_EQ(line.find(TOKEN), std::string::npos) << line;
}

}  // namespace

TEST(DeploymentSettings, ShippedAssetNamesEveryEndpoint) {
    support::LogCapture log;
    DeploymentLoadResult r = LoadDeploymentFile(svctest::AssetPath(DEPLOYMENT_FILE));
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r.warnings.empty());
    const DeploymentSettings& s = *r.settings;
    EXPECT_EQ(s.TimeServerUrl(), "http://time.zorvo.games/helper/get_time_utc");
    EXPECT_EQ(s.GeolocationUrl(), "http://ip.zorvo.games/json/");
    EXPECT_EQ(s.TrackingAuthorizationUrl(), "https://analytics.zorvo.games/sendAnalyticEvent.php");
    EXPECT_EQ(s.SheetRelayUrl(), "https://sheets.zorvo.games/google-middle-man");
    EXPECT_EQ(s.relayToken.reveal().size(), 14u);
    EXPECT_EQ(s.privacyPolicy, "https://zorvo.games/privacy");
    // A fresh installation follows the saved record's mode.
    EXPECT_FALSE(s.timeCheckType.has_value());
    EXPECT_TRUE(s.backend.empty());
    EXPECT_TRUE(log.lines.empty());
}

TEST(DeploymentSettings, BrokenAssetsAreRefusedWithTheFieldNamedAndNeverTheToken) {
    struct Case {
        std::string text;
        const char* error;  // the one error line
    };
    const std::string token(TOKEN);
    const Case cases[] = {
        // The parser's own message would quote the text around the fault, which is the token here.
        {R"({"relayToken": ")" + token,
         "d.json: (root): not valid JSON near byte 31 (the text is not shown: "
         "this file holds a secret)"},
        {R"({"relayToken": ")" + token + "\x01\"}",
         "d.json: (root): not valid JSON near byte 31 (the text is not "
         "shown: this file holds a secret)"},
        {Settings(R"(, "relayToken": "other")"),
         "d.json: relayToken: given twice in the same object; one of the values would be lost"},
        {Settings(R"(, "timeCheckType": "Sometimes")"),
         "d.json: timeCheckType: expected \"AllOffline\", \"AllOnline\" or \"Mix\", got \"Sometimes\""},
        {R"({"timeServerHost": "ftp://time.example", "relayToken": ")" + token + "\"}",
         "d.json: timeServerHost: \"ftp://time.example\" must start with http:// or https://"},
        {Settings("", "[\"" + token + "\"]"), "d.json: relayToken: expected a text, got a list of 1"},
        {Settings("", "73517351"), "d.json: relayToken: expected a text, got number"},
    };
    for (const Case& c : cases) {
        support::LogCapture log;
        DeploymentLoadResult r = LoadDeploymentText(c.text, "d.json");
        EXPECT_FALSE(r.ok()) << c.text;
        ASSERT_FALSE(r.errors.empty()) << c.text;
        EXPECT_EQ(r.errors.front(), c.error);
        ExpectNoLineHoldsTheToken(log, r);
    }
}

TEST(DeploymentSettings, EveryHostIsRequiredAndChecked) {
    for (const char* key : {"timeServerHost", "geolocationHost", "trackingAuthorizationHost", "sheetRelayHost"}) {
        std::string text = Settings("");
        const std::string member = std::string("\"") + key + "\": ";
        const size_t at = text.find(member) + member.size();
        text.replace(at, text.find('"', at + 1) + 1 - at, R"("http://h.example/path")");
        DeploymentLoadResult r = LoadDeploymentText(text, "d.json");
        EXPECT_FALSE(r.ok()) << key;
        ASSERT_EQ(r.errors.size(), 1u) << key;
        EXPECT_EQ(r.errors[0], std::string("d.json: ") + key +
                                   ": \"http://h.example/path\" must be only a scheme, a host and a port, with no "
                                   "path, query, user or white space");
    }
}

TEST(DeploymentSettings, HostsAreASchemeAndAnAuthority) {
    struct Case {
        const char* text;
        std::optional<std::string> host;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8765", "http://127.0.0.1:8765"},
        {"http://127.0.0.1:8765/", "http://127.0.0.1:8765"},
        {"https://time.zorvo.games", "https://time.zorvo.games"},
        {"127.0.0.1:8765", std::nullopt},
        {"ftp://host", std::nullopt},
        {"http://", std::nullopt},
        {"http:///", std::nullopt},
        {"http://host/time", std::nullopt},
        {"http://host?x=1", std::nullopt},
        {"http://user:pass@host", std::nullopt},
        {"http://ho st", std::nullopt},
        {"http://host\n", std::nullopt},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(ParseHost(c.text, why), c.host) << c.text;
        EXPECT_EQ(why.empty(), c.host.has_value()) << c.text;
    }
}

TEST(DeploymentSettings, ABackendTakesEveryHostAndAsksTheTimeInMixUnlessTheAssetSaysOtherwise) {
    DeploymentLoadResult plain = LoadDeploymentText(Settings(""), "d.json");
    DeploymentLoadResult online = LoadDeploymentText(Settings(R"(, "timeCheckType": "AllOnline")"), "d.json");
    ASSERT_TRUE(plain.ok() && online.ok());
    plain.settings->UseBackend("http://127.0.0.1:9");
    online.settings->UseBackend("http://127.0.0.1:9");
    const DeploymentSettings& s = *plain.settings;
    EXPECT_EQ(s.TimeServerUrl(), "http://127.0.0.1:9/helper/get_time_utc");
    EXPECT_EQ(s.GeolocationUrl(), "http://127.0.0.1:9/json/");
    EXPECT_EQ(s.TrackingAuthorizationUrl(), "http://127.0.0.1:9/sendAnalyticEvent.php");
    EXPECT_EQ(s.SheetRelayUrl(), "http://127.0.0.1:9/google-middle-man");
    EXPECT_EQ(s.timeCheckType, TimeCheckType::Mix);
    EXPECT_EQ(s.backend, "http://127.0.0.1:9");
    EXPECT_EQ(online.settings->timeCheckType, TimeCheckType::AllOnline);
    EXPECT_EQ(s.relayToken.reveal(), TOKEN);
    EXPECT_STREQ(s.relayToken.Describe(), "(set, not shown)");
}

// The relay request carries the token in its body; when it fails, the lines written name the address only.
class RelayTokenInFailures : public web_test::WebFixture {};

TEST_F(RelayTokenInFailures, AFailingRelayRequestWritesNoLineWithTheToken) {
    support::LogCapture log;
    DeploymentLoadResult r = LoadDeploymentText(Settings(""), "d.json");
    ASSERT_TRUE(r.ok());
    web_test::RefusingPort refusing;
    const std::string refusingHost = refusing.Url("");
    const std::string serverHost = server.Url("");  // answers the relay path with 404
    for (const std::string& host : {refusingHost, serverHost}) {
        r.settings->UseBackend(host);
        const std::string body =
            R"({"token":")" + r.settings->relayToken.reveal() + R"(","sheetUrl":"levels","format":"jsonarray"})";
        engine::WebRequest request = engine::WebRequest::Post(r.settings->SheetRelayUrl(), body, "application/json");
        request.Send();
        ASSERT_TRUE(StepUntilDone(request));
        EXPECT_FALSE(request.succeeded());
    }
    EXPECT_EQ(lines.size(), 2u);  // one failure line per request
    ExpectNoLineHoldsTheToken(log, r);
}
