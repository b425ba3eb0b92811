#pragma once
// An ad mediation SDK whose start-up answer the test gives, when and on the thread it chooses. Only
// the start-up is recorded; everything else does nothing.
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/ads/AdNetworkSdk.h"

namespace consenttest {

class FakeAdNetwork final : public sdk::ads::IAdNetworkSdk {
public:
    std::string sdkKey;
    int initializeCalls = 0;
    std::vector<InitializedCallback> pending;

    // Every callback given so far hears `configuration`, on the calling thread.
    void Answer(const sdk::ads::SdkConfiguration& configuration) const {
        for (const InitializedCallback& cb : pending)
            if (cb) cb(configuration);
    }
    void Answer(sdk::ads::ConsentDialogState state) const { Answer({"DE", state}); }

    void SetSdkKey(std::string_view key) override { sdkKey = std::string(key); }
    void SetVerboseLogging(bool) override {}
    void InitializeSdk(InitializedCallback onInitialized) override {
        ++initializeCalls;
        pending.push_back(std::move(onInitialized));
    }
    bool IsInitialized() const override { return false; }
    void SetHasUserConsent(bool) override {}
    SubscriptionId Subscribe(sdk::ads::AdNotices) override { return 1; }
    void Unsubscribe(SubscriptionId) override {}
    void CreateBanner(const std::string&, sdk::ads::BannerPosition) override {}
    void SetBannerBackgroundColor(const std::string&, engine::Color) override {}
    void ShowBanner(const std::string&) override {}
    void HideBanner(const std::string&) override {}
    float GetAdaptiveBannerHeight(float) const override { return 50; }
    float GetScreenDensity() const override { return 1; }
    void LoadInterstitial(const std::string&) override {}
    bool IsInterstitialReady(const std::string&) const override { return false; }
    void ShowInterstitial(const std::string&, const std::string&) override {}
    void LoadRewardedAd(const std::string&) override {}
    bool IsRewardedAdReady(const std::string&) const override { return false; }
    void ShowRewardedAd(const std::string&, const std::string&) override {}
    void ShowMediationDebugger() override {}
};

}  // namespace consenttest
