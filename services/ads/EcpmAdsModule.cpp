/*
 * Spreads an ad kind over several ad services and shows the one with the highest reported eCPM. A
 * switch for each kind decides: when off, loads and shows go straight to the default service. When
 * on, Load starts a coroutine that asks the listed networks one after another, and Show later
 * picks among whatever is ready. One routine id is shared by all kinds, so a new load stops the
 * one still running.
 */
#include "services/ads/EcpmAdsModule.h"

#include <string>
#include <utility>

#include "core/data/storage/NumberText.h"
#include "platform/engine/Component.h"
#include "platform/engine/Log.h"

namespace Zorvo {

namespace {

std::string Ecpm(const IAdsService& ads, AdsEnum kind) { return NumberText::Double(ads.GetEcpm(kind)); }

}  // namespace

EcpmAdsModule::EcpmAdsModule(engine::Component& runner, std::shared_ptr<IAdsService> defaultAds,
                             std::vector<std::shared_ptr<IAdsService>> listAds)
    : m_ListEcpmAds(std::move(listAds)), m_DefaultAds(std::move(defaultAds)), m_LoadRunner(&runner) {}

EcpmAdsModule::~EcpmAdsModule() { StopLoading(); }

bool EcpmAdsModule::IsUseEcpm(AdsEnum adsType) const {
    // Looks up without inserting; a kind with no entry counts as off.
    auto it = m_IsUseEcpm.find(adsType);
    return it != m_IsUseEcpm.end() && it->second;
}

void EcpmAdsModule::StopLoading() {
    // Zero means no routine. The runner may already be gone, in which case only the id is cleared.
    if (m_LoadRoutine != 0)
        if (engine::Component* runner = m_LoadRunner.get()) runner->StopCoroutine(m_LoadRoutine);
    m_LoadRoutine = 0;
}

void EcpmAdsModule::Load(AdsEnum adsType, ResultCallback loadCallback) {
    if (!IsUseEcpm(adsType)) {
        m_DefaultAds->Load(adsType, std::move(loadCallback));
        return;
    }
    StopLoading();
    engine::Component* runner = m_LoadRunner.get();
    if (!runner) {
        engine::Log::Error(std::string("EcpmAdsModule: the loading routine's runner is gone; ") + AdsEnumName(adsType) +
                           " is not loaded");
        return;
    }
    // The routine's first step runs at once and may already end it.
    m_LoadEnded = false;
    const int id = runner->StartCoroutine(IE_LoadAdsOptions(adsType));
    // A routine that ended inside StartCoroutine has already cleared m_LoadRoutine; storing its id
    // now would mark a finished routine as running.
    m_LoadRoutine = m_LoadEnded ? 0 : id;
}

engine::Routine EcpmAdsModule::IE_LoadAdsOptions(AdsEnum adsType) {
    const std::string name = AdsEnumName(adsType);
    for (size_t i = 0; i < m_ListEcpmAds.size(); ++i) {
        IAdsService& network = *m_ListEcpmAds[i];
        if (network.GetInfo(adsType).empty()) continue;
        // With a loaded default at 5.0 and this network at 3.0 the walk ends; at equal values it
        // goes on.
        if (m_DefaultAds->IsLoaded(adsType) && m_DefaultAds->GetEcpm(adsType) > network.GetEcpm(adsType)) {
            engine::Log::Info(name + " Already Loaded default ads better ecpm: " + Ecpm(*m_DefaultAds, adsType));
            break;
        }
        const IAdsService* readyBefore = nullptr;
        // Looks back at networks asked in earlier steps, since one may have finished loading
        // during the wait.
        for (size_t j = 0; j < i && !readyBefore; ++j) {
            const IAdsService& earlier = *m_ListEcpmAds[j];
            if (!earlier.GetInfo(adsType).empty() && earlier.IsLoaded(adsType)) readyBefore = &earlier;
        }
        if (readyBefore) {
            engine::Log::Info(name + " Already Loaded ads ecpm: " + Ecpm(*readyBefore, adsType));
            break;
        }
        if (network.IsLoaded(adsType)) {
            engine::Log::Info(name + " Already Loaded ads ecpm: " + Ecpm(network, adsType));
            break;
        }
        engine::Log::Info(name + " Load ads ecpm:" + Ecpm(network, adsType));
        network.Load(adsType, nullptr);
        // Gives this network time to load before the next one is asked.
        co_await engine::WaitForSecondsRealtime{LOAD_STEP_SECONDS};
    }
    // Every break also leads here, so the id is cleared however the walk ends.
    m_LoadRoutine = 0;
    m_LoadEnded = true;
}

void EcpmAdsModule::Show(AdsEnum adsType, ResultCallback showCallback) {
    if (!IsUseEcpm(adsType)) {
        m_DefaultAds->Show(adsType, std::move(showCallback));
        return;
    }
    // Starts from the default if loaded, else the first loaded network. With nothing loaded it
    // stays the default, whose own Show then answers.
    IAdsService* candidate = m_DefaultAds.get();
    if (!candidate->IsLoaded(adsType))
        for (const auto& network : m_ListEcpmAds)
            if (network->IsLoaded(adsType)) {
                candidate = network.get();
                break;
            }
    // With a loaded default at 2 and networks at 3, 5 and an unloaded 9, the one at 5 wins. Ties
    // keep the earlier choice.
    for (const auto& network : m_ListEcpmAds)
        if (network->GetEcpm(adsType) > candidate->GetEcpm(adsType) && network->IsLoaded(adsType))
            candidate = network.get();
    engine::Log::Info(std::string(AdsEnumName(adsType)) + " Show Best Ecpm: " + Ecpm(*candidate, adsType));
    candidate->Show(adsType, std::move(showCallback));
}

bool EcpmAdsModule::IsLoaded(AdsEnum adsType) const {
    if (IsUseEcpm(adsType))
        for (const auto& network : m_ListEcpmAds)
            if (network->IsLoaded(adsType)) return true;
    return m_DefaultAds->IsLoaded(adsType);
}

void EcpmAdsModule::Hide(AdsEnum adsType) {
    // Reaches every service, as any of them may have been the one shown.
    if (IsUseEcpm(adsType))
        for (const auto& network : m_ListEcpmAds) network->Hide(adsType);
    m_DefaultAds->Hide(adsType);
}

void EcpmAdsModule::SetOnClick(AdsEnum adsType, ClickCallback clickCallback) {
    if (IsUseEcpm(adsType))
        for (const auto& network : m_ListEcpmAds) network->SetOnClick(adsType, clickCallback);
    // Moved only here, after the networks have received theirs.
    m_DefaultAds->SetOnClick(adsType, std::move(clickCallback));
}

}  // namespace Zorvo
