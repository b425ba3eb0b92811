/*
 * Reads a services configuration from JSON into a ServicesConfig, one small reader per kind of
 * nested value. ReadConfig walks the top-level fields and passes the AssetReader down, along with
 * the path of the current value, so that a problem can be named by its place. A bad list entry is
 * skipped and reading goes on, which lets one load find several problems. Load then hands out the
 * config only if the asset as a whole was accepted.
 */
#include "services/hub/ServicesConfigLoader.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/engine/AssetReader.h"
#include "services/abtest/ABTestConfigReader.h"

namespace Zorvo {

namespace {

using Json = nlohmann::json;
using R = engine::AssetReader;
using engine::Limits;

// An optional nested object or list: absent or null reads as nothing; anything but the kind
// `expect` checks for is an error.
const Json* Nested(R& r, const Json& obj, std::string_view path, std::string_view key,
                   bool (R::*expect)(const Json&, std::string_view)) {
    // The last argument marks the member as optional. An explicit null is treated like a missing
    // member, so callers have one null pointer to test for both and also for a value of the wrong
    // kind.
    const Json* v = r.Member(obj, path, key, false);
    if (!v || v->is_null()) return nullptr;
    return (r.*expect)(*v, R::Child(path, key)) ? v : nullptr;
}

const Json* Object(R& r, const Json& obj, std::string_view path, std::string_view key) {
    return Nested(r, obj, path, key, &R::ExpectObject);
}

const Json* Array(R& r, const Json& obj, std::string_view path, std::string_view key) {
    return Nested(r, obj, path, key, &R::ExpectArray);
}

// Optional texts of one object, each read into its field.
using TextFields = std::vector<std::pair<std::string_view, std::string*>>;

void ReadTexts(R& r, const Json& obj, std::string_view at, const TextFields& fields) {
    for (const auto& [name, out] : fields) r.ReadString(obj, at, name, *out, false);
}

// The list holds pointers into `out`, so it must be used while `out` is alive and has not moved.
// The readers here build it and use it within one call.
TextFields PlatformAdsFields(AdsPlatformConfig& out) {
    return {{"appID", &out.appID},
            {"interstitialID", &out.interstitialID},
            {"bannerID", &out.bannerID},
            {"rewardID", &out.rewardID}};
}

TextFields VersionFields(ServicesConfig::VersionConfig& out) {
    return {{"version", &out.version}, {"abTest", &out.abTest}};
}

TextFields PlatformIdFields(ServicesConfig::PlatformConfig& out) {
    return {{"androidID", &out.androidID}, {"iosID", &out.iosID}};
}

// A top-level object of optional texts.
void ReadTextsMember(R& r, const Json& root, std::string_view key, const TextFields& fields) {
    // The root's path is empty, so the key alone is the path for the texts inside.
    if (const Json* v = Object(r, root, "", key)) ReadTexts(r, *v, key, fields);
}

void ReadAdsConfig(R& r, const Json& value, const std::string& at, AdsConfig& out) {
    // ReadAdsMember passes a value already known to be an object, but the "Config" of an EcpmAds
    // entry comes straight from Member and has its kind checked here.
    if (!r.ExpectObject(value, at)) return;
    if (const Json* a = Object(r, value, at, "android"))
        ReadTexts(r, *a, R::Child(at, "android"), PlatformAdsFields(out.android));
    if (const Json* i = Object(r, value, at, "ios")) ReadTexts(r, *i, R::Child(at, "ios"), PlatformAdsFields(out.ios));
}

void ReadAdsMember(R& r, const Json& root, std::string_view key, AdsConfig& out) {
    if (const Json* v = Object(r, root, "", key)) ReadAdsConfig(r, *v, std::string(key), out);
}

void ReadOgury(R& r, const Json& root, OguryAdsConfig& out) {
    const Json* v = Object(r, root, "", "OguryConfig");
    if (!v) return;
    // Each pair couples a JSON key with the struct it fills. The pairs are copies, but the
    // pointers still lead to `out`.
    for (auto [key, target] : {std::pair{"android", &out.android}, std::pair{"ios", &out.ios}}) {
        const Json* p = Object(r, *v, "OguryConfig", key);
        if (!p) continue;
        TextFields fields = PlatformAdsFields(*target);
        // Ogury has one id more than the other networks, so the shared field list is extended
        // instead of repeated.
        fields.emplace_back("thumbnailID", &target->thumbnailID);
        ReadTexts(r, *p, R::Child("OguryConfig", key), fields);
    }
}

void ReadEcpmAds(R& r, const Json& root, std::vector<EcpmAdConfig>& out) {
    const Json* list = Array(r, root, "", "EcpmAds");
    if (!list) return;
    // Entries keep the file's order here; GetEcpmAdsWaterfall sorts them by eCPM later.
    for (size_t i = 0; i < list->size(); ++i) {
        std::string at = R::Element("EcpmAds", i);
        const Json& e = (*list)[i];
        if (!r.ExpectObject(e, at)) continue;
        EcpmAdConfig c;
        // Unlike most nested objects here, Config is required, and so is Ecpm below, which may be
        // zero but not negative.
        if (const Json* cfg = r.Member(e, at, "Config", true)) ReadAdsConfig(r, *cfg, R::Child(at, "Config"), c.Config);
        r.ReadDouble(e, at, "Ecpm", c.Ecpm, true, Limits::AtLeast(0));
        out.push_back(std::move(c));
    }
}

void ReadPlatformParam(R& r, const Json& obj, const std::string& at, AdjustAnalyticEventConfig::PlatformParam& out) {
    r.ReadString(obj, at, "adjustEventId", out.adjustEventId, false);
    r.ReadBool(obj, at, "isPushEventFirebase", out.isPushEventFirebase, false);
    r.ReadBool(obj, at, "isAdjustRev", out.isAdjustRev, false);
}

void ReadEventSheet(R& r, const Json& root, std::shared_ptr<AdjustAnalyticEventConfig>& out) {
    const char* key = "adjustEventConfig";
    const Json* v = Object(r, root, "", key);
    if (!v) return;
    // Filled apart from the config and stored at the end, so a missing sheet leaves `out` as it
    // was, which is null for a new config.
    auto sheet = std::make_shared<AdjustAnalyticEventConfig>();
    r.ReadString(*v, key, "adjustEventConfigUrl", sheet->adjustEventConfigUrl, false);
    if (const Json* rows = Array(r, *v, key, "listData")) {
        std::string listAt = R::Child(key, "listData");
        for (size_t i = 0; i < rows->size(); ++i) {
            std::string at = R::Element(listAt, i);
            const Json& row = (*rows)[i];
            // A row that is not an object adds nothing to listData, so positions there can differ
            // from the indexes in the reported paths.
            if (!r.ExpectObject(row, at)) continue;
            AdjustAnalyticEventConfig::Param p;
            r.ReadString(row, at, "gameEvent", p.gameEvent);
            if (const Json* a = Object(r, row, at, "android"))
                ReadPlatformParam(r, *a, R::Child(at, "android"), p.android);
            // The key is "iOS" here but "ios" in the ad configs, and JSON keys are case-sensitive.
            if (const Json* o = Object(r, row, at, "iOS")) ReadPlatformParam(r, *o, R::Child(at, "iOS"), p.iOS);
            sheet->listData.push_back(std::move(p));
        }
    }
    out = std::move(sheet);
}

// Returns null only when the value is not an object. A problem in a single field still yields an
// entry, and the reader keeps the report.
std::shared_ptr<RemoteConfigData> ReadRemote(R& r, const Json& value, const std::string& at) {
    if (!r.ExpectObject(value, at)) return nullptr;
    auto d = std::make_shared<RemoteConfigData>();
    r.ReadString(value, at, "keyName", d->keyName);
    r.ReadString(value, at, "remoteKeyAndroid", d->remoteKeyAndroid, false);
    r.ReadString(value, at, "remoteKeyIOS", d->remoteKeyIOS, false);
    r.ReadString(value, at, "testValue", d->testValue, false);
    return d;
}

void ReadRemotes(R& r, const Json& root, ServicesConfig& c) {
    // Must be read before the list, whose entries are compared with it by key name.
    if (const Json* v = Object(r, root, "", "remoteCustomEventFirebase"))
        c.remoteCustomEventFirebase = ReadRemote(r, *v, "remoteCustomEventFirebase");
    const Json* list = Array(r, root, "", "remoteConfigs");
    if (!list) return;
    // An empty list in the file gives an empty vector, while a missing one leaves the pointer null
    // until GetRemoteConfigs creates it.
    c.remoteConfigs = std::make_shared<std::vector<std::shared_ptr<RemoteConfigData>>>();
    for (size_t i = 0; i < list->size(); ++i) {
        // An entry naming the same key as the Firebase switch is that same asset.
        auto d = ReadRemote(r, (*list)[i], R::Element("remoteConfigs", i));
        if (!d) continue;
        // The entry is replaced by the switch's own pointer, and the other values it was written
        // with are dropped. If both say keyName "k", the list and remoteCustomEventFirebase share
        // one object, so GetRemoteConfigs finds it by pointer and does not add it a second time.
        if (c.remoteCustomEventFirebase && d->keyName == c.remoteCustomEventFirebase->keyName)
            d = c.remoteCustomEventFirebase;
        c.remoteConfigs->push_back(std::move(d));
    }
}

// Fills `c` field by field, most of them optional. Order matters little between the fields, except
// inside ReadRemotes and for the name, which Load has set beforehand.
void ReadConfig(R& r, const Json& root, ServicesConfig& c) {
    if (!r.ExpectObject(root, "")) return;
    r.ReadString(root, "", "name", c.name, false);
    // The two ad switches decide what the player sees; a config must state them.
    r.ReadBool(root, "", "IsNoAds", c.IsNoAds);
    r.ReadBool(root, "", "IsEditorAdsLoaded", c.IsEditorAdsLoaded);
    r.ReadString(root, "", "projectChecklistUrl", c.projectChecklistUrl, false);
    r.ReadInt(root, "", "bundleVersion", c.bundleVersion, false, Limits::AtLeast(0));
    r.ReadBool(root, "", "isVersionByPlatform", c.isVersionByPlatform, false);
    r.ReadString(root, "", "platform", c.platform, false);
    ReadTextsMember(r, root, "versionAndroid", VersionFields(c.versionAndroid));
    ReadTextsMember(r, root, "versionIOS", VersionFields(c.versionIOS));
    ReadAbTestConfigs(r, root, "abTestConfigs", c.abTestConfigs);
    r.ReadBool(root, "", "IsTestNoAnalytic", c.IsTestNoAnalytic, false);
    // Names a key that the config may hold but no reader handles, with the reason. IapConfig below
    // is treated the same way, so c.IapConfig keeps its defaults whatever the file says.
    r.NotReadYet(root, "", "dailyMissionConfigs", "daily missions are not built");
    ReadAdsMember(r, root, "AppodealConfig", c.AppodealConfig);
    ReadEcpmAds(r, root, c.EcpmAds);
    ReadAdsMember(r, root, "ApplovinConfig", c.ApplovinConfig);
    ReadAdsMember(r, root, "IronSourceConfig", c.IronSourceConfig);
    ReadOgury(r, root, c.OguryConfig);
    ReadAdsMember(r, root, "AmazonConfig", c.AmazonConfig);
    r.ReadBool(root, "", "IapTestFree", c.IapTestFree, false);
    r.NotReadYet(root, "", "IapConfig", "the purchase service is a mock that sells no products");
    r.ReadString(root, "", "DtaAppId", c.DtaAppId, false);
    r.ReadString(root, "", "SecretKey", c.SecretKey, false);
    r.ReadBool(root, "", "IsLoginOldNick", c.IsLoginOldNick, false);
    ReadTextsMember(r, root, "kochavaConfig", PlatformIdFields(c.kochavaConfig));
    ReadTextsMember(r, root, "adjustConfig", PlatformIdFields(c.adjustConfig));
    ReadEventSheet(r, root, c.adjustEventConfig);
    ReadRemotes(r, root, c);
    r.ReadBool(root, "", "isTestRemoteConfig", c.isTestRemoteConfig, false);
    r.ReadString(root, "", "emailSupport", c.emailSupport, false);
    r.ReadString(root, "", "privacyPolicy", c.privacyPolicy, false);
    r.ReadString(root, "", "firebaseSDKVersion", c.firebaseSDKVersion, false);
    r.ReadString(root, "", "firebaseRemoteSDKVersion", c.firebaseRemoteSDKVersion, false);
    r.ReadString(root, "", "GDPR_KEY", c.GDPR_KEY, false);
}

ServicesConfigLoadResult Load(const engine::AssetSource& source) {
    ServicesConfigLoadResult result;
    auto config = std::make_shared<ServicesConfig>();
    // The file name without its folder and extension serves as the name until the JSON gives one:
    // "configs/hub.json" becomes "hub". It has to be set before the read, or it would replace the
    // authored name.
    config->name = std::filesystem::path(source.name).stem().string();
    // The reader callback fills the config while LoadJsonAsset runs, and problems go into
    // `result`. The config moves into the result only when the call returns true, so a partly
    // filled one is not handed out.
    if (engine::LoadJsonAsset(source, result, [&](R& r, const Json& root) { ReadConfig(r, root, *config); }))
        result.config = std::move(config);
    return result;
}

}  // namespace

// The text is parsed before this returns, so the view has to stay valid only for the call.
ServicesConfigLoadResult LoadServicesConfigText(std::string_view text, const std::string& sourceName) {
    return Load(engine::AssetSource::Text(text, sourceName));
}

ServicesConfigLoadResult LoadServicesConfigFile(const std::string& path) {
    return Load(engine::AssetSource::File(path));
}

}  // namespace Zorvo
