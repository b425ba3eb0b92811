/*
 * Asks the mock ad service to load and show each kind of ad, once with readiness off and once with
 * it on. Loading reports the fixed readiness, while showing counts as earned in both rounds.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/engine/Runtime.h"
#include "services/ads/AdsMock.h"

using namespace Zorvo;

TEST(AdsMock, ReadinessIsFixedAndEveryShownAdIsEarned) {
    engine::Runtime rt;
    rt.application().dpi = 320;
    for (bool loaded : {false, true}) {
        AdsMock ads(loaded);
        for (AdsEnum kind : {AdsEnum::BANNER_TOP, AdsEnum::BANNER_BOTTOM, AdsEnum::INTERSTITIAL, AdsEnum::REWARD}) {
            EXPECT_EQ(ads.IsLoaded(kind), loaded);
            // Both start empty, so the assertion below also proves that the callbacks ran before
            // Load and Show returned.
            std::optional<AdsEventArgs> load, show;
            ads.Load(kind, [&](const AdsEventArgs& r) { load = r; });
            ads.Show(kind, [&](const AdsEventArgs& r) { show = r; });
            ASSERT_TRUE(load && show);
            EXPECT_EQ(load->isSuccess, loaded);
            EXPECT_TRUE(show->IsEarned());
        }
        ads.Load(AdsEnum::REWARD, nullptr);  // no callback: nothing to deliver
        EXPECT_EQ(ads.GetInfo(AdsEnum::REWARD), "AdsMock");
        EXPECT_FLOAT_EQ(ads.GetBannerHeight(), 100.0f);
    }
    EXPECT_FALSE(AdsEventArgs::DONE_SKIP.IsEarned());
    EXPECT_FALSE(AdsEventArgs::FAIL.IsEarned());
}
