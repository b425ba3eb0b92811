/*
 * Loads deployment settings from text or from a file in two passes: a syntax check that keeps only
 * the position of a break, then the real parse into a settings object. Both public functions end
 * in Load, which hands the settings over only when the asset reader succeeds. The check comes
 * first because the text holds the relay token, which a JSON parser's own error message could
 * quote.
 */
#include "services/deployment/DeploymentSettingsLoader.h"

#include <array>
#include <cstddef>
#include <nlohmann/json.hpp>

#include "platform/engine/AssetReader.h"
#include "platform/engine/FileText.h"
#include "platform/engine/Log.h"

namespace Zorvo {

namespace {

using Json = nlohmann::json;
using R = engine::AssetReader;

// Checks the syntax and builds nothing; remembers where it broke, never what it read there.
struct SyntaxCheck final : nlohmann::json_sax<Json> {
    size_t errorByte = 0;
    bool broken = false;

    // Returning true from an event lets the parse go on; the values themselves are ignored.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    // The message and the exception stay unnamed and unused, since the library's wording can
    // include the text it last read.
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
        broken = true;
        errorByte = position;
        return false;
    }
};

const std::array<engine::EnumName<TimeCheckType>, 3> CHECK_TYPES{{
    {"AllOffline", TimeCheckType::AllOffline},
    {"AllOnline", TimeCheckType::AllOnline},
    {"Mix", TimeCheckType::Mix},
}};

// `out` keeps its value when the key gives no string or ParseHost refuses the text; a refusal is
// reported under the key with the reason from `why`.
void ReadHost(R& r, const Json& root, std::string_view key, std::string& out) {
    std::string text;
    if (!r.ReadString(root, "", key, text)) return;
    std::string why;
    if (std::optional<std::string> host = ParseHost(text, why))
        out = std::move(*host);
    else
        r.Error(key, "\"" + text + "\" " + why);
}

void ReadSettings(R& r, const Json& root, DeploymentSettings& s) {
    if (!r.ExpectObject(root, "")) return;
    ReadHost(r, root, "timeServerHost", s.timeServerHost);
    ReadHost(r, root, "geolocationHost", s.geolocationHost);
    ReadHost(r, root, "trackingAuthorizationHost", s.trackingAuthorizationHost);
    ReadHost(r, root, "sheetRelayHost", s.sheetRelayHost);
    std::string token;
    if (r.ReadString(root, "", "relayToken", token)) {
        // Only a warning, so the other settings still load and the empty token is stored.
        if (token.empty()) r.Warning("relayToken", "is empty: the sheet relay will refuse every request");
        s.relayToken = SecretText(std::move(token));
    }
    r.ReadString(root, "", "privacyPolicy", s.privacyPolicy);
    TimeCheckType type{};
    // Assigned only when a mode was read; otherwise the optional stays empty, which leaves
    // UseBackend free to choose Mix.
    if (r.ReadEnum(root, "", "timeCheckType", CHECK_TYPES, type, false)) s.timeCheckType = type;
}

DeploymentLoadResult Load(const std::string& name, std::string_view text) {
    DeploymentLoadResult result;
    SyntaxCheck check;
    // The outcome is taken from `check`, not from the return value. Parsing is strict by default,
    // so extra text after the root value counts as broken too.
    Json::sax_parse(text.begin(), text.end(), &check);
    if (check.broken) {
        result.errors.push_back(name + ": (root): not valid JSON near byte " + std::to_string(check.errorByte) +
                                " (the text is not shown: this file holds a secret)");
        engine::Log::Error(result.errors.back());
        return result;
    }
    // Filled aside and moved into the result only on success, so a caller does not receive
    // half-read settings.
    auto settings = std::make_shared<DeploymentSettings>();
    if (engine::LoadJsonAsset(engine::AssetSource::Text(text, name), result,
                              [&](R& r, const Json& root) { ReadSettings(r, root, *settings); }))
        result.settings = std::move(settings);
    return result;
}

}  // namespace

DeploymentLoadResult LoadDeploymentText(std::string_view text, const std::string& sourceName) {
    return Load(sourceName, text);
}

DeploymentLoadResult LoadDeploymentFile(const std::string& path) {
    engine::FileText file = engine::ReadFileText(path);
    // An unreadable file gives the same shape of result as bad JSON: one logged error and no
    // settings.
    if (!file.ok()) {
        DeploymentLoadResult result;
        result.errors.push_back(path + ": cannot read (" + file.error + ")");
        engine::Log::Error(result.errors.back());
        return result;
    }
    // The path doubles as the source name that error messages begin with.
    return Load(path, file.text);
}

}  // namespace Zorvo
