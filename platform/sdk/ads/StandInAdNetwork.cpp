/*
 * Simulates an ad network without contacting one: a load draws its outcome at once from a seeded
 * generator and announces it after a delay. Calls change the units and the banner under m_lock,
 * then queue notices through Later, and Send delivers them to the subscribers. Frame runs on the
 * runtime's input stage, where it steps the full-screen ad, advances the notice clock and copies
 * banner changes to the AdScreen. A key must be set before InitializeSdk, loads fail until
 * initialisation has finished, and a full-screen ad can be shown only after its load has filled.
 */
#include "platform/sdk/ads/StandInAdNetwork.h"

#include <cstdio>
#include <iterator>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/sdk/ads/AdScreen.h"

namespace sdk::ads {

namespace {

// A landing page opened by a banner click closes this long after.
constexpr double BANNER_LANDING_SECONDS = 1.0;

// What the stand-in's ads advertise, drawn per fill.
struct Creative {
    const char* name;
    engine::Color accent;
};
// DrawLoad takes the array's size from std::size, so entries can be added here alone, though that
// changes which creative a given seed yields.
constexpr Creative CREATIVES[] = {
    {"Bubble Farm", {0.95f, 0.55f, 0.25f, 1}}, {"Word Garden", {0.35f, 0.7f, 0.35f, 1}},
    {"Tile Harbor", {0.25f, 0.55f, 0.9f, 1}},  {"Sky Kitchen", {0.8f, 0.35f, 0.7f, 1}},
    {"Paper Planes", {0.9f, 0.75f, 0.2f, 1}},
};

// The number is used directly as an index, so the names must stay in the order of UnitState's
// values, and the argument must lie between 0 and 4.
const char* StateName(int state) {
    static const char* const NAMES[] = {"idle", "loading", "ready", "showing", "failed"};
    return NAMES[state];
}

// Four decimals keep the small sums of single impressions visible: 0.0125 becomes "$0.0125", where
// two decimals would lose part of it.
std::string Dollars(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "$%.4f", v);
    return text;
}

}  // namespace

// Held by the runtime: the frame hook, and the link that is cut when the runtime goes.
class StandInAdNetwork::Attachment {
public:
    Attachment(engine::Runtime& runtime, const std::shared_ptr<StandInAdNetwork>& network)
        : m_runtime(runtime), m_network(network) {
        // The hook holds only a weak pointer, so the runtime does not keep the network alive after
        // its owner has let go of it.
        std::weak_ptr<StandInAdNetwork> weak = network;
        m_hook = runtime.AddHook(engine::FrameStage::Input, [weak, &runtime] {
            if (std::shared_ptr<StandInAdNetwork> n = weak.lock()) n->Frame(runtime);
        });
    }
    ~Attachment() {
        // The hook goes first, so no further frame can reach the network through it once Detach
        // has cleared its pointers.
        m_runtime.RemoveHook(m_hook);
        if (std::shared_ptr<StandInAdNetwork> n = m_network.lock()) n->Detach();
    }

private:
    engine::Runtime& m_runtime;
    std::weak_ptr<StandInAdNetwork> m_network;
    int m_hook = 0;
};

// The network must be owned by a shared_ptr before anything is scheduled, because Later depends on
// weak_from_this. The screen pointer is set before the first Frame, which steps the full-screen ad
// and fills in the banner through it. The caller holds the network, while the runtime holds only
// the attachment.
std::shared_ptr<StandInAdNetwork> StandInAdNetwork::Attach(engine::Runtime& runtime, StandInAdSettings settings) {
    std::shared_ptr<StandInAdNetwork> network(new StandInAdNetwork(std::move(settings)));
    network->m_runtime = &runtime;
    network->m_screen = &AdScreen::Of(runtime);
    std::weak_ptr<StandInAdNetwork> weak = network;
    network->m_screen->onBannerClick = [weak] {
        if (std::shared_ptr<StandInAdNetwork> n = weak.lock()) n->ClickBanner();
    };
    auto attachment = std::make_shared<Attachment>(runtime, network);
    // The attachment's own address is its key, so each attached network gets a separate entry in
    // the runtime.
    runtime.AddService(attachment.get(), attachment);
    network->Frame(runtime);  // the device's density and network from the start
    return network;
}

StandInAdNetwork::StandInAdNetwork(StandInAdSettings settings)
    : m_settings(std::move(settings)), m_random(m_settings.seed) {}

StandInAdNetwork::~StandInAdNetwork() {
    m_notices.Stop();
    // Null after Detach, when the runtime is going away. Otherwise the banner and the click
    // handler are cleared here, because no later Frame will do it for a network that is gone.
    if (m_screen) {
        m_screen->banner = {};
        m_screen->onBannerClick = nullptr;
    }
}

// A network may outlive its runtime. From here on ShowFullScreen refuses with AdDisplayFailed,
// ShowMediationDebugger only logs, and the destructor leaves the screen alone.
void StandInAdNetwork::Detach() {
    m_runtime = nullptr;
    m_screen = nullptr;
}

// The device values are written under m_lock because loads read m_online, and a banner refresh
// loads from the notice thread. The lock is then released before Step, since a closing ad calls
// FinishShow, which takes the same non-recursive mutex.
void StandInAdNetwork::Frame(engine::Runtime& runtime) {
    const engine::Application& app = runtime.application();
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // A positive setting overrides the device. Otherwise 480 dpi gives 480 / 160 = 3, and a
        // device that reports 0 dpi falls back to 1, so that later divisions by the density are
        // valid.
        m_density = m_settings.screenDensity > 0 ? m_settings.screenDensity : app.dpi / 160.0f;
        if (m_density <= 0) m_density = 1;
        m_screenWidthPixels = static_cast<float>(app.screenWidth);
        m_online = app.internetReachability != engine::NetworkReachability::NotReachable;
    }
    const double now = runtime.time().unscaledTime;
    // Stepped before the notices advance, so the notices of an ad that closes in this frame are
    // already queued when AdvanceTo runs.
    if (m_screen) m_screen->fullScreen.Step(now);
    m_notices.AdvanceTo(now);
    if (!m_screen) return;
    std::lock_guard<std::mutex> lock(m_lock);
    // Banner calls raise m_bannerVersion instead of touching the screen, which belongs to the main
    // thread. The copy is skipped while the version is unchanged, so a change to m_banner that
    // does not raise it stays invisible.
    if (m_shownBannerVersion == m_bannerVersion) return;
    m_shownBannerVersion = m_bannerVersion;
    AdScreen::Banner& shown = m_screen->banner;
    shown.visible = m_banner.created && m_banner.visible;
    shown.loaded = m_banner.loaded;
    shown.position = m_banner.position;
    shown.background = m_banner.background;
    shown.density = m_density;
    shown.adUnitId = m_banner.adUnitId;
    auto unit = m_units.find(m_banner.adUnitId);
    if (unit == m_units.end()) return;
    shown.networkName = unit->second.ad.networkName;
    shown.creative = unit->second.creative;
    shown.accent = unit->second.accent;
}

// ---------------------------------------------------------------- start-up

void StandInAdNetwork::SetSdkKey(std::string_view sdkKey) {
    std::lock_guard<std::mutex> lock(m_lock);
    // Copied, because a string_view does not own its characters and the caller's buffer may go
    // away.
    m_sdkKey = std::string(sdkKey);
}

void StandInAdNetwork::SetVerboseLogging(bool enabled) {
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_verbose = enabled;
    }
    // Outside the block because Verbose takes m_lock itself. When logging has just been switched
    // off, Verbose finds the flag false and prints nothing.
    Verbose("verbose logging on");
}

bool StandInAdNetwork::verboseLogging() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_verbose;
}

// Without a key the callback is never called. With one, each call schedules its own delayed
// callback, even if the SDK is already initialised.
void StandInAdNetwork::InitializeSdk(InitializedCallback onInitialized) {
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_sdkKey.empty()) {
            engine::Log::Error("stand-in ad network: InitializeSdk without an SDK key; the SDK does not start");
            return;
        }
    }
    Verbose("InitializeSdk");
    Later(m_settings.noticeDelaySeconds, [cb = std::move(onInitialized)](StandInAdNetwork& n) {
        SdkConfiguration configuration{n.m_settings.countryCode, n.m_settings.consentDialogState};
        {
            std::lock_guard<std::mutex> lock(n.m_lock);
            // Set before the callback runs, so a load started from inside it is not refused as
            // uninitialised. The lock is released first because such a load takes it too.
            n.m_initialized = true;
        }
        if (cb) cb(configuration);
    });
}

bool StandInAdNetwork::IsInitialized() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_initialized;
}

void StandInAdNetwork::SetHasUserConsent(bool hasUserConsent) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_hasUserConsent = hasUserConsent;
}

bool StandInAdNetwork::hasUserConsent() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_hasUserConsent;
}

// ---------------------------------------------------------------- notices

IAdNetworkSdk::SubscriptionId StandInAdNetwork::Subscribe(AdNotices notices) {
    std::lock_guard<std::mutex> lock(m_lock);
    const SubscriptionId id = m_nextSubscription++;
    // Shared ownership lets Send copy the list cheaply and keep a subscriber's handlers alive
    // while they run, even if it is erased meanwhile.
    m_subscribers.emplace(id, std::make_shared<const AdNotices>(std::move(notices)));
    return id;
}

// Erasing stops later deliveries, but a Send under way may already have copied this entry. The
// wait is skipped on the notice thread, where a handler that unsubscribes would wait for the lock
// its own delivery holds. Elsewhere, the caller must not hold a lock that a handler needs, or the
// two would wait for each other.
void StandInAdNetwork::Unsubscribe(SubscriptionId id) {
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_subscribers.erase(id);
    }
    // A delivery under way may still be running this subscriber's handler: wait it out.
    if (!m_notices.IsNoticeThread()) std::lock_guard<std::mutex> wait(m_deliveryLock);
}

template <class Pick, class... Args>
void StandInAdNetwork::Send(Pick pick, const Args&... args) {
    // Held until the last handler returns, so deliveries do not overlap and Unsubscribe can wait
    // for this one to end.
    std::lock_guard<std::mutex> delivery(m_deliveryLock);
    std::vector<std::shared_ptr<const AdNotices>> subscribers;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Copied under m_lock and called after its release, so a handler can start a load or
        // change the subscriptions without blocking on that mutex.
        for (const auto& [id, notices] : m_subscribers) subscribers.push_back(notices);
    }
    for (const auto& notices : subscribers) {
        const auto& handler = pick(*notices);
        if (handler) handler(args...);
    }
}

// `fn(network)` on the notice thread after the delay, unless the network has gone by then.
template <class Fn>
void StandInAdNetwork::Later(double delaySeconds, Fn fn) {
    // A pending notice must not prolong the network's life. Once it runs, the locked pointer keeps
    // the network alive until fn returns.
    std::weak_ptr<StandInAdNetwork> weak = weak_from_this();
    m_notices.Schedule(delaySeconds, [weak, fn = std::move(fn)]() mutable {
        if (std::shared_ptr<StandInAdNetwork> n = weak.lock()) fn(*n);
    });
}

// Takes m_lock through verboseLogging, so it must not be called with that mutex held.
void StandInAdNetwork::Verbose(const std::string& line) const {
    if (verboseLogging()) engine::Log::Info("[stand-in ad network] " + line);
}

// ---------------------------------------------------------------- loads

double StandInAdNetwork::NextUnit() {
    // splitmix64: the same draws from the same seed on every machine.
    uint64_t z = (m_random += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The shift keeps the top 53 bits, as many as a double holds exactly, and the factor is 1 /
    // 2^53. The result therefore runs from 0 up to but not including 1, which DrawLoad's
    // comparison and index both rely on.
    return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
}

double StandInAdNetwork::RevenueOf(AdFormat format) const {
    switch (format) {
        case AdFormat::Banner: return m_settings.bannerRevenue;
        case AdFormat::Interstitial: return m_settings.interstitialRevenue;
        case AdFormat::Rewarded: return m_settings.rewardedRevenue;
    }
    return 0;
}

float StandInAdNetwork::CountdownOf(AdFormat format) const {
    return format == AdFormat::Rewarded ? m_settings.rewardedCountdownSeconds : m_settings.interstitialCountdownSeconds;
}

// The caller must hold m_lock, which guards the flags and the generator's state. The outcome is
// fixed at the time of the call and only its announcement is delayed, so losing the network
// afterwards does not change it. The two early refusals use up no random draws.
StandInAdNetwork::LoadOutcome StandInAdNetwork::DrawLoad(AdFormat format, const std::string& adUnitId) {
    LoadOutcome out;
    if (!m_initialized) {
        out.error = {ErrorCode::AdLoadFailed, "the SDK is not initialised"};
        return out;
    }
    if (!m_online) {
        out.error = {ErrorCode::NoNetwork, "no network connection"};
        return out;
    }
    // Both draws are taken before the fill test, so a load that gets no ad uses up as many as one
    // that does, and changing the fill rate does not shift the later draws.
    const double fill = NextUnit();
    // With five creatives, a draw of 0.5 gives 2.5, cut to index 2, "Tile Harbor". The remainder
    // keeps the index inside the array.
    const Creative& creative = CREATIVES[static_cast<size_t>(NextUnit() * std::size(CREATIVES)) % std::size(CREATIVES)];
    // Since a draw is below 1, a rate of 1 fills each time and a rate of 0 never does. At 0.9, a
    // draw of 0.93 is a no-fill.
    if (fill >= m_settings.fillRate) {
        out.error = {ErrorCode::NoFill, "no ad to show"};
        return out;
    }
    out.filled = true;
    // The placement stays empty here because it is known only when the ad is shown.
    out.ad = {adUnitId, AdFormatLabel(format), m_settings.networkName, {}, RevenueOf(format)};
    out.creative = creative.name;
    out.accent = creative.accent;
    return out;
}

void StandInAdNetwork::LoadFullScreen(AdFormat format, const std::string& adUnitId) {
    const char* what = format == AdFormat::Rewarded ? "LoadRewardedAd " : "LoadInterstitial ";
    if (adUnitId.empty()) {
        engine::Log::Error(std::string("stand-in ad network: ") + what + "without an ad-unit id ignored");
        return;
    }
    uint64_t generation = 0;
    LoadOutcome outcome;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        Unit& unit = m_units[adUnitId];
        // One load or ad per unit at a time: a repeated call returns without a notice. An idle or
        // failed unit goes on to load again.
        if (unit.state == UnitState::Loading || unit.state == UnitState::Ready || unit.state == UnitState::Showing)
            return;
        unit.format = format;
        unit.state = UnitState::Loading;
        ++unit.counts.loads;
        // The unit and the pending notice carry the same number, which lets FinishLoad recognise a
        // result that a newer load has replaced.
        generation = unit.generation = ++m_lastGeneration;
        outcome = DrawLoad(format, adUnitId);
    }
    Verbose(what + adUnitId);
    Later(m_settings.noticeDelaySeconds,
          [adUnitId, generation, outcome](StandInAdNetwork& n) { n.FinishLoad(adUnitId, generation, outcome); });
}

// The unit is updated before the notice goes out, so a handler told of a loaded ad also finds it
// ready. Send comes after the locked block because it takes m_lock to copy the subscribers.
void StandInAdNetwork::FinishLoad(const std::string& adUnitId, uint64_t generation, const LoadOutcome& outcome) {
    AdFormat format;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        Unit& unit = m_units[adUnitId];
        if (unit.generation != generation || unit.state != UnitState::Loading) return;
        format = unit.format;
        unit.Take(outcome);
    }
    auto notices = [format](const AdNotices& a) -> const FullScreenAdNotices& {
        return format == AdFormat::Rewarded ? a.rewarded : a.interstitial;
    };
    if (outcome.filled)
        Send(
            [&](const AdNotices& a) -> const auto& { return notices(a).loaded; }, adUnitId, outcome.ad);
    else
        Send(
            [&](const AdNotices& a) -> const auto& { return notices(a).loadFailed; }, adUnitId, outcome.error);
}

// The caller must hold m_lock. A failure leaves the previous ad and creative in place, which a
// banner needs because its old ad stays up when a refresh does not fill.
void StandInAdNetwork::Unit::Take(const LoadOutcome& outcome) {
    if (!outcome.filled) {
        state = UnitState::Failed;
        ++counts.failures;
        return;
    }
    state = UnitState::Ready;
    ad = outcome.ad;
    creative = outcome.creative;
    accent = outcome.accent;
    ++counts.fills;
}

// The format must match too, so a unit loaded as rewarded is not ready as an interstitial. Using
// find avoids creating a unit for an unknown id.
bool StandInAdNetwork::IsReady(AdFormat format, const std::string& adUnitId) const {
    std::lock_guard<std::mutex> lock(m_lock);
    auto it = m_units.find(adUnitId);
    return it != m_units.end() && it->second.format == format && it->second.state == UnitState::Ready;
}

void StandInAdNetwork::LoadInterstitial(const std::string& adUnitId) {
    LoadFullScreen(AdFormat::Interstitial, adUnitId);
}
bool StandInAdNetwork::IsInterstitialReady(const std::string& adUnitId) const {
    return IsReady(AdFormat::Interstitial, adUnitId);
}
void StandInAdNetwork::ShowInterstitial(const std::string& adUnitId, const std::string& placement) {
    ShowFullScreen(AdFormat::Interstitial, adUnitId, placement);
}
void StandInAdNetwork::LoadRewardedAd(const std::string& adUnitId) { LoadFullScreen(AdFormat::Rewarded, adUnitId); }
bool StandInAdNetwork::IsRewardedAdReady(const std::string& adUnitId) const {
    return IsReady(AdFormat::Rewarded, adUnitId);
}
void StandInAdNetwork::ShowRewardedAd(const std::string& adUnitId, const std::string& placement) {
    ShowFullScreen(AdFormat::Rewarded, adUnitId, placement);
}

// ---------------------------------------------------------------- full-screen ads

void StandInAdNetwork::ShowFullScreen(AdFormat format, const std::string& adUnitId, const std::string& placement) {
    Verbose(std::string(format == AdFormat::Rewarded ? "ShowRewardedAd " : "ShowInterstitial ") + adUnitId);
    ErrorInfo refusal;
    // These details serve a refusal: the revenue is 0 because nothing was displayed. An accepted
    // show replaces them with the loaded ad's.
    AdInfo ad{adUnitId, AdFormatLabel(format), m_settings.networkName, placement, 0};
    AdPresentation::Ad shown;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        auto it = m_units.find(adUnitId);
        // Checked and changed to Showing under one hold of the lock, so the same loaded ad cannot
        // be taken twice. A refusal for want of a screen, or because another ad is up, leaves the
        // unit Ready for another attempt.
        if (it == m_units.end() || it->second.format != format || it->second.state != UnitState::Ready) {
            refusal = {ErrorCode::FullscreenAdNotReady, "no ad is ready for " + adUnitId};
        } else if (!m_screen) {
            refusal = {ErrorCode::AdDisplayFailed, "no screen to show it on"};
        } else if (m_screen->fullScreen.isShowing()) {
            refusal = {ErrorCode::FullscreenAdAlreadyShowing, "another ad is on screen"};
        } else {
            Unit& unit = it->second;
            unit.state = UnitState::Showing;
            ++unit.counts.impressions;
            unit.counts.revenue += unit.ad.revenue;
            // A copy, so the placement of this show is not written into the unit's stored ad.
            ad = unit.ad;
            ad.placement = placement;
            shown = {format, adUnitId, placement, ad.networkName, unit.creative, unit.accent, CountdownOf(format)};
        }
    }
    auto notices = [format](const AdNotices& a) -> const FullScreenAdNotices& {
        return format == AdFormat::Rewarded ? a.rewarded : a.interstitial;
    };
    // The code is still Unspecified if no refusal was set above. A refusal is queued with no delay
    // instead of sent here, so its handlers do not run inside the caller's show call.
    if (refusal.code != ErrorCode::Unspecified) {
        Later(0, [notices, adUnitId, refusal, ad](StandInAdNetwork& n) {
            n.Send(
                [&](const AdNotices& a) -> const auto& { return notices(a).displayFailed; }, adUnitId, refusal, ad);
        });
        return;
    }
    std::weak_ptr<StandInAdNetwork> weak = weak_from_this();
    // Begin takes its ad because isShowing was false above and the presentation is used on the
    // main thread alone. The ad's details are captured by value, so FinishShow reports what was
    // shown whatever happens to the unit.
    m_screen->fullScreen.Begin(std::move(shown), [weak, format, adUnitId, ad](bool rewardEarned) {
        if (std::shared_ptr<StandInAdNetwork> n = weak.lock()) n->FinishShow(format, adUnitId, ad, rewardEarned);
    });
    // Paid at display.
    Later(0, [notices, adUnitId, ad](StandInAdNetwork& n) {
        n.Send(
            [&](const AdNotices& a) -> const auto& { return notices(a).revenuePaid; }, adUnitId, ad);
    });
}

// Called back from AdPresentation::Close, which may happen within Frame's Step or a player's
// press. The unit returns to Idle and is not reloaded here: unlike a banner, a full-screen ad
// needs another load call before its next show.
void StandInAdNetwork::FinishShow(AdFormat format, const std::string& adUnitId, const AdInfo& ad, bool rewardEarned) {
    {
        std::lock_guard<std::mutex> lock(m_lock);
        Unit& unit = m_units[adUnitId];
        if (unit.state == UnitState::Showing) unit.state = UnitState::Idle;
    }
    Verbose(std::string("closed ") + AdFormatLabel(format) + " " + adUnitId + (rewardEarned ? " (reward earned)" : ""));
    // The reward is queued ahead of the hidden notice. A rewarded ad closed early, say with 2
    // seconds left, skips this and sends only hidden.
    if (format == AdFormat::Rewarded && rewardEarned)
        Later(0, [adUnitId, ad](StandInAdNetwork& n) {
            n.Send(
                [](const AdNotices& a) -> const auto& { return a.rewarded.rewardReceived; }, adUnitId,
                Reward{"reward", 1}, ad);
        });
    Later(0, [format, adUnitId, ad](StandInAdNetwork& n) {
        n.Send(
            [format](const AdNotices& a) -> const auto& {
                return format == AdFormat::Rewarded ? a.rewarded.hidden : a.interstitial.hidden;
            },
            adUnitId, ad);
    });
}

// ---------------------------------------------------------------- banner

void StandInAdNetwork::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    if (adUnitId.empty()) {
        engine::Log::Error("stand-in ad network: CreateBanner without an ad-unit id ignored");
        return;
    }
    Verbose("CreateBanner " + adUnitId);
    bool isNew = false;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // The same id again only moves the banner and keeps its ad. A different id discards the
        // old banner's state and starts a load of its own.
        isNew = !m_banner.created || m_banner.adUnitId != adUnitId;
        if (isNew) {
            m_banner = {};
            m_banner.created = true;
            m_banner.adUnitId = adUnitId;
            m_units[adUnitId].format = AdFormat::Banner;
        }
        m_banner.position = position;
        ++m_bannerVersion;
    }
    // Called after the locked block because LoadBanner takes m_lock itself.
    if (isNew) LoadBanner();
}

// Unlike LoadFullScreen, this does not stop at a unit that is already Ready, because a refresh is
// meant to replace a filled ad. It also runs while the banner is hidden.
void StandInAdNetwork::LoadBanner() {
    std::string adUnitId;
    uint64_t generation = 0;
    LoadOutcome outcome;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (!m_banner.created) return;
        adUnitId = m_banner.adUnitId;
        Unit& unit = m_units[adUnitId];
        unit.state = UnitState::Loading;
        ++unit.counts.loads;
        generation = unit.generation = ++m_lastGeneration;
        outcome = DrawLoad(AdFormat::Banner, adUnitId);
    }
    Later(m_settings.noticeDelaySeconds,
          [generation, outcome](StandInAdNetwork& n) { n.FinishBannerLoad(generation, outcome); });
}

void StandInAdNetwork::FinishBannerLoad(uint64_t generation, const LoadOutcome& outcome) {
    std::string adUnitId;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        Unit& unit = m_units[m_banner.adUnitId];
        if (unit.generation != generation) return;  // another banner unit since
        adUnitId = m_banner.adUnitId;
        unit.Take(outcome);
        // Only a fill touches these flags. A failed refresh leaves loaded as it was, so the
        // earlier ad stays on screen and is not paid for twice, while a new ad owes a new
        // impression.
        if (outcome.filled) {
            m_banner.loaded = true;
            m_banner.impressionPaid = false;
        }
        ++m_bannerVersion;
    }
    if (outcome.filled) {
        Send(
            [](const AdNotices& a) -> const auto& { return a.banner.loaded; }, adUnitId, outcome.ad);
        // After the loaded notice, so subscribers hear of an ad before its revenue. It does
        // nothing while the banner is hidden.
        PayBannerImpression();
    } else {
        Send(
            [](const AdNotices& a) -> const auto& { return a.banner.loadFailed; }, adUnitId, outcome.error);
    }
    // The SDK refreshes (or retries) on its own.
    Later(m_settings.bannerRefreshSeconds, [](StandInAdNetwork& n) { n.LoadBanner(); });
}

// A loaded banner on screen is paid for once per ad; a hidden one waits until it is shown.
void StandInAdNetwork::PayBannerImpression() {
    std::string adUnitId;
    AdInfo ad;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Reached from both a finished load and ShowBanner, whichever completes the pair of loaded
        // and visible. Testing and setting impressionPaid under one lock makes only one of them
        // pay. Hiding and showing the same ad again pays nothing more.
        if (!m_banner.loaded || !m_banner.visible || m_banner.impressionPaid) return;
        m_banner.impressionPaid = true;
        Unit& unit = m_units[m_banner.adUnitId];
        ++unit.counts.impressions;
        unit.counts.revenue += unit.ad.revenue;
        adUnitId = m_banner.adUnitId;
        ad = unit.ad;
    }
    if (m_notices.IsNoticeThread()) {
        Send(
            [](const AdNotices& a) -> const auto& { return a.banner.revenuePaid; }, adUnitId, ad);
        return;
    }
    Later(0, [adUnitId, ad](StandInAdNetwork& n) {
        n.Send(
            [](const AdNotices& a) -> const auto& { return a.banner.revenuePaid; }, adUnitId, ad);
    });
}

void StandInAdNetwork::SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color) {
    std::lock_guard<std::mutex> lock(m_lock);
    // A colour for any other unit is dropped silently. An accepted one reaches the screen with the
    // next Frame.
    if (!m_banner.created || m_banner.adUnitId != adUnitId) return;
    m_banner.background = color;
    ++m_bannerVersion;
}

void StandInAdNetwork::ShowBanner(const std::string& adUnitId) {
    Verbose("ShowBanner " + adUnitId);
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (!m_banner.created || m_banner.adUnitId != adUnitId) {
            engine::Log::Warning("stand-in ad network: ShowBanner for " + adUnitId + ", which has no banner yet");
            return;
        }
        // May be set before an ad has arrived. The payment below then returns early, and
        // FinishBannerLoad makes it when the ad fills.
        m_banner.visible = true;
        ++m_bannerVersion;
    }
    PayBannerImpression();
}

void StandInAdNetwork::HideBanner(const std::string& adUnitId) {
    // Logged before the lock is taken, because Verbose needs the same mutex.
    Verbose("HideBanner " + adUnitId);
    std::lock_guard<std::mutex> lock(m_lock);
    if (!m_banner.created || m_banner.adUnitId != adUnitId) return;
    m_banner.visible = false;
    ++m_bannerVersion;
}

void StandInAdNetwork::ClickBanner() {
    std::string adUnitId;
    AdInfo ad;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // AdScreen takes a press on a visible banner even before an ad fills it, so an empty one
        // ends here without a notice.
        if (!m_banner.loaded || !m_banner.visible) return;
        adUnitId = m_banner.adUnitId;
        ad = m_units[adUnitId].ad;
    }
    Verbose("banner clicked " + adUnitId);
    // Both notices go in one task, so clicked is delivered before expanded. The ad is captured by
    // value, so the later collapsed notice names the same ad even if the banner has refreshed
    // meanwhile.
    Later(0, [adUnitId, ad](StandInAdNetwork& n) {
        n.Send(
            [](const AdNotices& a) -> const auto& { return a.banner.clicked; }, adUnitId, ad);
        n.Send(
            [](const AdNotices& a) -> const auto& { return a.banner.expanded; }, adUnitId, ad);
    });
    Later(BANNER_LANDING_SECONDS, [adUnitId, ad](StandInAdNetwork& n) {
        n.Send(
            [](const AdNotices& a) -> const auto& { return a.banner.collapsed; }, adUnitId, ad);
    });
}

// A negative width means the full screen: 1600 pixels at density 2 are 800 units, which gives a
// height of 90. Attach runs one Frame before returning, so the density is already above zero here.
float StandInAdNetwork::GetAdaptiveBannerHeight(float widthDp) const {
    // m_density and the width are written on the main thread only, where this is asked.
    return AdaptiveBannerHeightDp(widthDp >= 0 ? widthDp : m_screenWidthPixels / m_density);
}

float StandInAdNetwork::GetScreenDensity() const { return m_density; }

// ---------------------------------------------------------------- developer page

StandInAdNetwork::UnitCounts StandInAdNetwork::Counts(const std::string& adUnitId) const {
    std::lock_guard<std::mutex> lock(m_lock);
    auto it = m_units.find(adUnitId);
    // An unknown id gives zero counts and is not added to the units.
    return it == m_units.end() ? UnitCounts{} : it->second.counts;
}

std::vector<std::string> StandInAdNetwork::DebuggerLines() const {
    // Held for the whole page, so its lines agree with one another. Nothing called in here may
    // take m_lock again.
    std::lock_guard<std::mutex> lock(m_lock);
    std::vector<std::string> lines;
    lines.push_back("Mediation debugger: " + m_settings.networkName + " (stand-in)");
    lines.push_back(std::string("SDK key: ") + (m_sdkKey.empty() ? "(none)" : m_sdkKey) + " | initialised: " +
                    (m_initialized ? "yes" : "no") + " | user consent: " + (m_hasUserConsent ? "given" : "not given") +
                    " | verbose: " + (m_verbose ? "on" : "off"));
    char fill[32];
    std::snprintf(fill, sizeof fill, "%.0f%%", m_settings.fillRate * 100);
    lines.push_back("country: " + m_settings.countryCode +
                    " | consent dialog: " + ConsentDialogStateName(m_settings.consentDialogState) +
                    " | fill rate: " + fill + " | network: " + (m_online ? "reachable" : "none"));
    if (m_units.empty()) lines.push_back("no ad units yet");
    for (const auto& [id, unit] : m_units) {
        const UnitCounts& c = unit.counts;
        lines.push_back(std::string(AdFormatLabel(unit.format)) + " " + id + ": " +
                        StateName(static_cast<int>(unit.state)) + ", loads " + std::to_string(c.loads) + ", fills " +
                        std::to_string(c.fills) + ", failures " + std::to_string(c.failures) + ", impressions " +
                        std::to_string(c.impressions) + ", revenue " + Dollars(c.revenue));
    }
    return lines;
}

void StandInAdNetwork::ShowMediationDebugger() {
    std::vector<std::string> lines = DebuggerLines();
    // Logged before the lines are moved to the screen, which leaves the local list unusable. The
    // page is a snapshot that does not update while open, and AdScreen clears it at the next
    // press.
    for (const std::string& line : lines) engine::Log::Info(line);
    if (m_screen) m_screen->debuggerLines = std::move(lines);
}

}  // namespace sdk::ads
