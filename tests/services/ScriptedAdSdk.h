/*
 * Acts as an ad network that decides nothing: calls that load, show, hide or configure are written
 * to a text log, and nothing is answered until the test does so. The module under test hands over
 * its callbacks through InitializeSdk and Subscribe; the test then calls ReportInitialized or
 * takes a callback from notices() and runs it. Readiness is a separate table that the test fills
 * per ad unit, so loading an ad does not make it ready. The second class records revenue reports
 * together with the calling thread.
 */
#pragma once
// An ad SDK whose every answer the test gives: readiness per ad unit, the initialised notice and each
// ad notice, sent when and from which thread the test likes. It records the calls made to it.
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdk/ads/AdNetworkSdk.h"
#include "platform/sdk/ads/AdjustAdRevenue.h"

namespace svctest {

class ScriptedAdSdk final : public sdk::ads::IAdNetworkSdk {
public:
    // --- what the module did, in order ("LoadInterstitial inter", "SetSdkKey key", ...)
    std::vector<std::string> calls;
    // Matches the whole entry, ad unit included: "LoadInterstitial inter" does not count a load of
    // another unit.
    int Count(const std::string& call) const {
        int n = 0;
        for (const std::string& c : calls) n += c == call;
        return n;
    }

    // --- the test's answers
    void SetReady(const std::string& adUnitId, bool ready) {
        // Shares its lock with Ready, so readiness can be changed while another thread asks for
        // it.
        std::lock_guard<std::mutex> lock(m_lock);
        m_ready[adUnitId] = ready;
    }
    // The initialised notice, as the SDK would send it.
    void ReportInitialized(sdk::ads::SdkConfiguration configuration = {"US", sdk::ads::ConsentDialogState::Unknown}) {
        // Does nothing before InitializeSdk has supplied a callback. The callback is kept, so the
        // notice can be sent more than once.
        if (m_onInitialized) m_onInitialized(configuration);
    }
    bool subscribed() const { return m_subscribed; }
    // Still holds the callbacks after Unsubscribe, so a test can send a notice that arrives late.
    const sdk::ads::AdNotices& notices() const { return m_notices; }
    static sdk::ads::AdInfo Info(const std::string& adUnitId, double revenue = 0, const std::string& format = "INTER") {
        return {adUnitId, format, "Net", "place", revenue};
    }

    void SetSdkKey(std::string_view key) override { calls.push_back("SetSdkKey " + std::string(key)); }
    void SetVerboseLogging(bool on) override { calls.push_back(std::string("SetVerboseLogging ") + (on ? "1" : "0")); }
    // Stores the callback without calling it, so the module stays in its starting phase until the
    // test reports.
    void InitializeSdk(InitializedCallback cb) override {
        calls.push_back("InitializeSdk");
        m_onInitialized = std::move(cb);
    }
    // Stays false even after ReportInitialized, so code that uses this class has to go by the
    // notice.
    bool IsInitialized() const override { return false; }
    void SetHasUserConsent(bool c) override { calls.push_back(std::string("SetHasUserConsent ") + (c ? "1" : "0")); }
    // Holds one subscription: a second call replaces the notices and returns the same id.
    SubscriptionId Subscribe(sdk::ads::AdNotices n) override {
        calls.push_back("Subscribe");
        m_notices = std::move(n);
        m_subscribed = true;
        return 1;
    }
    // Ignores the id and clears the flag alone.
    void Unsubscribe(SubscriptionId) override {
        calls.push_back("Unsubscribe");
        m_subscribed = false;
    }
    void CreateBanner(const std::string& id, sdk::ads::BannerPosition p) override {
        // Any position other than TopCenter is logged as bottom.
        calls.push_back("CreateBanner " + id + (p == sdk::ads::BannerPosition::TopCenter ? " top" : " bottom"));
    }
    void SetBannerBackgroundColor(const std::string& id, engine::Color c) override {
        calls.push_back("SetBannerBackgroundColor " + id + (c == engine::Color::white() ? " white" : " other"));
    }
    void ShowBanner(const std::string& id) override { calls.push_back("ShowBanner " + id); }
    void HideBanner(const std::string& id) override { calls.push_back("HideBanner " + id); }
    // Answers 50 for any width. Queries such as this one are not logged, so `calls` lists actions
    // alone.
    float GetAdaptiveBannerHeight(float) const override { return 50; }
    float GetScreenDensity() const override { return density; }
    void LoadInterstitial(const std::string& id) override { calls.push_back("LoadInterstitial " + id); }
    bool IsInterstitialReady(const std::string& id) const override { return Ready(id); }
    // Logs the unit but not the second argument, and sends no notice; the test plays the ad's
    // course through notices().
    void ShowInterstitial(const std::string& id, const std::string&) override {
        calls.push_back("ShowInterstitial " + id);
    }
    void LoadRewardedAd(const std::string& id) override { calls.push_back("LoadRewardedAd " + id); }
    bool IsRewardedAdReady(const std::string& id) const override { return Ready(id); }
    void ShowRewardedAd(const std::string& id, const std::string&) override { calls.push_back("ShowRewardedAd " + id); }
    void ShowMediationDebugger() override { calls.push_back("ShowMediationDebugger"); }

    float density = 2;

private:
    // Looks up with find because operator[] would insert an entry and cannot be used in a const
    // method. A unit that was never set counts as not ready.
    bool Ready(const std::string& id) const {
        std::lock_guard<std::mutex> lock(m_lock);
        auto it = m_ready.find(id);
        return it != m_ready.end() && it->second;
    }
    // Mutable so that the const readiness queries can lock it.
    mutable std::mutex m_lock;
    std::map<std::string, bool> m_ready;
    InitializedCallback m_onInitialized;
    sdk::ads::AdNotices m_notices;
    std::atomic<bool> m_subscribed{false};
};

// The attribution report, kept with the thread it was made on.
class RecordingAdjust final : public sdk::ads::IAdjustAdRevenue {
public:
    // Both vectors grow together, so threads[i] is the thread that made reports[i].
    std::vector<sdk::ads::AdRevenueReport> reports;
    std::vector<std::thread::id> threads;
    void TrackAdRevenue(const sdk::ads::AdRevenueReport& r) override {
        reports.push_back(r);
        threads.push_back(std::this_thread::get_id());
    }
};

}  // namespace svctest
