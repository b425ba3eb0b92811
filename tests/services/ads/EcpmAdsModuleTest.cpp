// The composite that picks the best-paying network per kind.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Runtime.h"
#include "services/ads/EcpmAdsModule.h"
#include "support/LogCapture.h"

using namespace Zorvo;

namespace {

using Lines = std::vector<std::string>;
constexpr AdsEnum INTER = AdsEnum::INTERSTITIAL;

// A network with one id and one eCPM for every kind; what it was asked lands in a shared journal.
class PricedAds final : public IAdsService {
public:
    // The journal is kept by reference, so several networks write into one list and the order of
    // calls between them can be compared. The list has to outlive each network built on it.
    PricedAds(std::string name, std::string id, double ecpm, Lines& journal)
        : m_name(std::move(name)), m_id(std::move(id)), m_ecpm(ecpm), m_journal(journal) {}
    bool loaded = false;

    // One id answers for each kind. An empty id, as B has, is what makes a load pass over the
    // network.
    std::string GetInfo(AdsEnum) const override { return m_id; }
    bool IsAcceptGDPR() const override { return true; }
    void Load(AdsEnum, ResultCallback) override { m_journal.push_back(m_name + ".Load"); }
    void Show(AdsEnum, ResultCallback) override { m_journal.push_back(m_name + ".Show"); }
    void SetOnClick(AdsEnum, ClickCallback) override { m_journal.push_back(m_name + ".SetOnClick"); }
    bool IsLoaded(AdsEnum) const override { return loaded; }
    void Hide(AdsEnum) override { m_journal.push_back(m_name + ".Hide"); }
    double GetEcpm(AdsEnum) const override { return m_ecpm; }
    float GetBannerHeight() const override { return 7; }

private:
    std::string m_name, m_id;
    double m_ecpm;
    Lines& m_journal;
};

// What runs the loading routine.
class Runner : public engine::Component {};

// Builds a module over three priced networks and a default, with eCPM selection switched on for
// INTER alone. Tests set `loaded` on the networks, drive the module, then compare the journal of
// calls with the log lines.
class EcpmAds : public ::testing::Test {
protected:
    // Networks A (eCPM 30), B (20, no id) and C (10), by descending eCPM; the default pays 5.
    EcpmAds() {
        runner = &rt.activeScene().CreateRoot("runner").AddComponent<Runner>();
        def = std::make_shared<PricedAds>("default", "d", 5, journal);
        a = std::make_shared<PricedAds>("A", "a", 30, journal);
        b = std::make_shared<PricedAds>("B", "", 20, journal);
        c = std::make_shared<PricedAds>("C", "c", 10, journal);
        ads = std::make_unique<EcpmAdsModule>(*runner, def, std::vector<std::shared_ptr<IAdsService>>{a, b, c});
        ads->SetUseEcpm(INTER, true);
    }
    Lines Logged() const {
        Lines out;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test: lines that merely mention the kind further on are left out.
        for (const auto& l : log.lines)
            if (l.message.rfind("INTERSTITIAL", 0) == 0) out.push_back(l.message);
        return out;
    }

    // Members are destroyed in reverse order, so the module goes first, while the runner's runtime
    // and the journal its networks refer to still exist. Keep `rt` at the top and `ads` at the
    // bottom.
    engine::Runtime rt;
    support::LogCapture log;
    engine::Component* runner = nullptr;
    Lines journal;
    std::shared_ptr<PricedAds> def, a, b, c;
    std::unique_ptr<EcpmAdsModule> ads;
};

}  // namespace

TEST_F(EcpmAds, APlainKindIsTheDefaultsAlone) {
    EXPECT_FALSE(ads->IsUseEcpm(AdsEnum::REWARD));
    // A is ready and pays more than the default, yet the checks below expect the default's calls
    // only and IsLoaded to be false. REWARD was never switched to eCPM, so the list must not be
    // consulted.
    a->loaded = true;
    ads->Load(AdsEnum::REWARD, nullptr);
    ads->Show(AdsEnum::REWARD, nullptr);
    ads->Hide(AdsEnum::REWARD);
    ads->SetOnClick(AdsEnum::REWARD, nullptr);
    EXPECT_FALSE(ads->IsLoaded(AdsEnum::REWARD));
    EXPECT_EQ(journal, (Lines{"default.Load", "default.Show", "default.Hide", "default.SetOnClick"}));
    // Even for a kind that uses eCPM, the id and the price come from the default: "d" and 5, not
    // A's "a" and 30.
    EXPECT_EQ(ads->GetInfo(INTER), "d");
    EXPECT_EQ(ads->GetEcpm(INTER), 5);
    EXPECT_FLOAT_EQ(ads->GetBannerHeight(), 7);
}

// A load walks the list one network every 2.5 s of real time, skipping a network without an id.
TEST_F(EcpmAds, ALoadAsksEachNetworkInTurnUntilAGoodEnoughAdIsReady) {
    struct Case {
        const char* what;
        bool defaultLoaded;
        double defaultEcpm;
        bool aLoaded;
        bool aLoadsMeanwhile;
        Lines journal;
        Lines logged;
    } cases[] = {
        {"nothing ready: every network with an id",
         false,
         5,
         false,
         false,
         {"A.Load", "C.Load"},
         {"INTERSTITIAL Load ads ecpm:30", "INTERSTITIAL Load ads ecpm:10"}},
        {"an earlier network came in meanwhile",
         false,
         5,
         false,
         true,
         {"A.Load"},
         {"INTERSTITIAL Load ads ecpm:30", "INTERSTITIAL Already Loaded ads ecpm: 30"}},
        {"the first one is ready", false, 5, true, false, {}, {"INTERSTITIAL Already Loaded ads ecpm: 30"}},
        {"the default pays more and is ready",
         true,
         50,
         false,
         false,
         {},
         {"INTERSTITIAL Already Loaded default ads better ecpm: 50"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        journal.clear();
        log.Clear();
        // The eCPM is fixed when a network is built, so a case with another default price needs a
        // new default and, with it, a new module. A, B and C are reused, which is why A's flag is
        // set afresh each time.
        def = std::make_shared<PricedAds>("default", "d", k.defaultEcpm, journal);
        def->loaded = k.defaultLoaded;
        a->loaded = k.aLoaded;
        ads = std::make_unique<EcpmAdsModule>(*runner, def, std::vector<std::shared_ptr<IAdsService>>{a, b, c});
        ads->SetUseEcpm(INTER, true);
        ads->Load(INTER, [](const AdsEventArgs&) { FAIL() << "an eCPM-driven load answers through its networks"; });
        rt.Step(0.02f);
        // Set after the load has started, so A has already been asked. The walk then finds it
        // ready at its next turn and stops: the journal holds A.Load but no C.Load.
        if (k.aLoadsMeanwhile) a->loaded = true;
        // 0.02 + 2.4 = 2.42 s, just short of the 2.5 s turn, so C must not have been asked yet.
        rt.StepSeconds(2.4);
        EXPECT_LE(journal.size(), 1u);  // the next network waits for its turn
        // Brings the total to 7.42 s, enough for the remaining turns, so the journal, the log and
        // the loading flag can be checked in their final state.
        rt.StepSeconds(5);
        EXPECT_EQ(journal, k.journal);
        EXPECT_EQ(Logged(), k.logged);
        EXPECT_FALSE(ads->isLoading());
    }
}

TEST_F(EcpmAds, ANewLoadStopsTheRunningOneAndStartsOver) {
    ads->Load(INTER, nullptr);
    rt.StepSeconds(1);
    ads->Load(INTER, nullptr);
    rt.StepSeconds(10);
    // The first load asked A and was replaced after 1 s, before its next turn; the second asked A
    // again and then C. Had the first one gone on, there would be a second C.Load.
    EXPECT_EQ(journal, (Lines{"A.Load", "A.Load", "C.Load"}));
    ads.reset();  // going with a routine running stops it
    ads = std::make_unique<EcpmAdsModule>(*runner, def, std::vector<std::shared_ptr<IAdsService>>{a, b, c});
    ads->SetUseEcpm(INTER, true);
    ads->Load(INTER, nullptr);
    ads.reset();
    rt.StepSeconds(5);
    // Three entries from before plus one A.Load, which the last load makes at once, since no time
    // passes before the reset. A fifth entry would mean the routine had outlived its module.
    EXPECT_EQ(journal.size(), 4u);
}

TEST_F(EcpmAds, AShowGoesToTheBestPayingNetworkWithAnAdReady) {
    struct Case {
        const char* what;
        bool defaultLoaded, aLoaded, cLoaded;
        std::string shown;
        std::string logged;
    } cases[] = {
        {"only the default", true, false, false, "default.Show", "INTERSTITIAL Show Best Ecpm: 5"},
        {"a better one than the default", true, false, true, "C.Show", "INTERSTITIAL Show Best Ecpm: 10"},
        {"the best of two", false, true, true, "A.Show", "INTERSTITIAL Show Best Ecpm: 30"},
        {"none ready: the default answers", false, false, false, "default.Show", "INTERSTITIAL Show Best Ecpm: 5"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        journal.clear();
        log.Clear();
        def->loaded = k.defaultLoaded;
        a->loaded = k.aLoaded;
        c->loaded = k.cLoaded;
        // For an eCPM kind, readiness is an "or" over the default and the list. B is never set
        // ready here, so it is left out of the sum.
        EXPECT_EQ(ads->IsLoaded(INTER), k.defaultLoaded || k.aLoaded || k.cLoaded);
        ads->Show(INTER, nullptr);
        EXPECT_EQ(journal, (Lines{k.shown}));
        EXPECT_EQ(Logged(), (Lines{k.logged}));
    }
    journal.clear();
    ads->Hide(INTER);
    ads->SetOnClick(INTER, [] {});
    // Unlike Show, these two go to every network, whether or not it has an ad ready or even an id
    // (B has none), in list order with the default last.
    EXPECT_EQ(journal, (Lines{"A.Hide", "B.Hide", "C.Hide", "default.Hide", "A.SetOnClick", "B.SetOnClick",
                              "C.SetOnClick", "default.SetOnClick"}));
}
