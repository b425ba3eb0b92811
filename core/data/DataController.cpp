/*
 * Moves the player record between the hub's protected store and Pool, and decides when to write
 * it. The awake stage registers the configuration, then loads the record; later a save event only
 * sets a flag, which LateUpdate turns into one SaveData. A save ends in NoteFlush, which asks the
 * store whether data still waits and, if so, sets the time for RetryFlush. Pausing and quitting
 * call SaveData directly, without waiting for the end of the frame.
 */
#include "core/data/DataController.h"

#include <algorithm>

#include "core/base/Controllers.h"
#include "core/data/Game.h"
#include "core/data/PlayerSecret.h"
#include "core/data/storage/JsonRecords.h"
#include "core/event/EventController.h"
#include "core/event/EventList.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace Zorvo {

DataController::DataController() = default;
DataController::~DataController() = default;

void DataController::LocateController() { Controllers::Add<DataController>(this); }

bool DataController::IsActive() const { return gameObject() && gameObject()->activeSelf(); }

void DataController::OnEventRaise(std::string_view gameEvent, const EventParam&) {
    if (gameEvent.empty()) return;
    if (gameEvent == EventList::SAVE_DATA) {
        m_IsNeedSaveData = true;
    } else if (gameEvent == EventList::GamePlay::APPLY_AB_TEST) {
        // Takes the Game record Pool holds now, as the one fetched at the awake stage may have
        // been replaced.
        m_GameData = Pool::GetShared<Zorvo::Game>();
    }
}

void DataController::BehaviourAwake() {
    if (m_GameConfig)
        Pool::Set<GameConfig>(m_GameConfig);
    else
        engine::Log::Error("DataController: no GameConfig assigned; Config stays unregistered");
    m_GameData = Pool::GetShared<Zorvo::Game>();
    LoadData();
}

void DataController::BehaviourStart() { EventController::RaiseEvent(EventList::NONE); }

void DataController::BehaviourPauseApp(bool isPause) {
    if (isPause) SaveData();
}

void DataController::BehaviourQuitApp() { SaveData(); }

void DataController::LateUpdate() {
    // One step per frame, with a requested save first: SaveData also flushes and reschedules, so a
    // due retry need not run beside it.
    if (m_IsNeedSaveData) {
        SaveData();
    } else if (m_IsSaveWaiting && engine::Time::Get().realtimeSinceStartup >= m_NextSaveRetry) {
        RetryFlush();
    } else {
        WatchFlush();
    }
}

void DataController::WatchFlush() {
    // A store that saves in the background learns how a flush went frames after it was asked for.
    IServicesHub* hub = IServicesHub::Current();
    // Acts only when the store's state differs from the one noted. Calling NoteFlush in every
    // waiting frame would keep doubling the delay and pushing the retry time ahead, so the retry
    // would not come due.
    if (hub && !IsDebugReset() && hub->DataSecure().IsWaitingToSave() != m_IsSaveWaiting) NoteFlush(*hub);
}

void DataController::OnDestroy() {
    if (m_IsNeedSaveData) SaveData();
}

IServicesHub* DataController::Hub(const std::string& what) {
    IServicesHub* hub = IServicesHub::Current();
    if (!hub) engine::Log::Error("DataController: no services hub; cannot " + what);
    return hub;
}

void DataController::LoadData() {
    IServicesHub* hub = Hub("load the player record; it starts fresh");
    // The default is Pool's own record (a new one, registered by this call, on a first load).
    PlayerSecret* current = Pool::Get<PlayerSecret>();
    PlayerSecret record = hub ? hub->DataSecure().GetObject<PlayerSecret>(PLAYER_DATA_KEY, *current) : *current;
    if (std::string changed = record.ClampToValidRange(); !changed.empty())
        engine::Log::Warning(
            "DataController: the saved \"PlayerData\" had values out of range, set to the nearest "
            "valid ones: " +
            changed);
    // This registers a new object, so m_PlayerSecret is fetched afterwards and `current` is not
    // used again.
    Pool::Set(std::make_shared<PlayerSecret>(std::move(record)));
    m_PlayerSecret = Pool::GetShared<PlayerSecret>();

    const std::string& version = engine::Application::Get().version;
    // A fresh record goes from 0 to 1 here, which is what makes IsFirstTime() true. The new count
    // stays in memory until the next save.
    if (m_PlayerSecret->session < PlayerSecret::MAX_COUNT) m_PlayerSecret->session += 1;
    m_PlayerSecret->lastVersion = version;
    engine::Log::Info("Application.version " + version);
}

bool DataController::IsDebugReset() const {
    // The flag may sit on the record this controller holds or on one registered since.
    const Zorvo::Game* current = Pool::Get<Zorvo::Game>();
    return (current && current->isDebugReset) || (m_GameData && m_GameData->isDebugReset);
}

void DataController::SaveData() {
    // Cleared before the early returns, so a request made during a debug reset or without a hub is
    // dropped instead of being repeated every frame.
    m_IsNeedSaveData = false;
    if (IsDebugReset()) return;
    IServicesHub* hub = Hub("save the player record");
    if (!hub) return;

    PlayerSecret* player = Pool::Get<PlayerSecret>();
    // Must come before SetObject, or the stored record would carry the previous save times.
    player->SaveLastPlayTime();
    IDataService& store = hub->DataSecure();
    store.SetObject(PLAYER_DATA_KEY, *player);
    for (auto& [key, write] : m_DictAutoSave) write(store, key);
    // Comes after the player and extra records are in the store, so that this flush covers them
    // too.
    hub->SaveData();
    NoteFlush(*hub);
}

void DataController::NoteFlush(IServicesHub& hub) {
    const bool wasWaiting = m_IsSaveWaiting;
    m_IsSaveWaiting = hub.DataSecure().IsWaitingToSave();
    if (!m_IsSaveWaiting) {
        m_SaveRetryDelay = SAVE_RETRY_SECONDS;
        return;
    }
    // The first failure waits 1 second; further ones in a row wait 2, 4, 8, 16 and then 30, since
    // 32 is over the limit. A successful flush puts the delay back to 1.
    if (wasWaiting) m_SaveRetryDelay = std::min(m_SaveRetryDelay * 2, SAVE_RETRY_LONGEST_SECONDS);
    m_NextSaveRetry = engine::Time::Get().realtimeSinceStartup + m_SaveRetryDelay;
}

void DataController::RetryFlush() {
    // Nothing is written afresh: the store still holds everything the failed save put in it.
    IServicesHub* hub = Hub("save the player record");
    if (!hub || IsDebugReset()) {
        // Left set, this would bring LateUpdate back here each frame. WatchFlush picks the retries
        // up again if a hub is present, the reset is off and its store still waits.
        m_IsSaveWaiting = false;
        return;
    }
    hub->DataSecure().Save();
    NoteFlush(*hub);
}

void DataController::PutAutoSave(std::string key, AutoSave write) {
    // A linear search over a vector keeps the writing order; replacing a record leaves its key in
    // the same place.
    auto it = std::find_if(m_DictAutoSave.begin(), m_DictAutoSave.end(), [&](auto& e) { return e.first == key; });
    if (it != m_DictAutoSave.end())
        it->second = std::move(write);
    else
        m_DictAutoSave.emplace_back(std::move(key), std::move(write));
}

void DataController::RemoveAutoSave(const std::string& key) {
    engine::Log::Warning("DataController: null record given for auto-save key \"" + key + "\"; key removed");
    std::erase_if(m_DictAutoSave, [&](auto& e) { return e.first == key; });
}

}  // namespace Zorvo
