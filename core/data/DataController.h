#pragma once
// Loads the player record at start-up and saves it, with any registered extra records and the
// services hub's own record, at the end of a frame in which "SAVE_DATA" was raised (however many
// times), when the application goes to the background and when it quits. Everything goes through
// the hub's protected store; the live hub is IServicesHub::Current().
//
// A saved record with values out of range (a level below 1, ...) is brought into range on load,
// with a warning. A save the store could not flush (a locked file, a full disk, a read-only folder)
// never waits: its changes stay pending and the flush is tried again at the end of later frames,
// at growing intervals, until it goes through. With a store that saves in the background the frame
// only hands the changes over; a failure it learns of later starts the same retries.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/base/Pool.h"
#include "core/base/_BaseBehaviour.h"
#include "core/data/IServicesHub.h"
#include "core/data/storage/IDataService.h"
#include "core/event/EventInterfaces.h"

namespace Zorvo {

class GameConfig;
class Game;
class PlayerSecret;

class DataController : public _BaseBehaviour,
                       public IController,
                       public IEventListener,
                       public IEventAwake,
                       public IEventStart,
                       public IEventPauseApp,
                       public IEventQuitApp {
public:
    static constexpr std::string_view PLAYER_DATA_KEY = "PlayerData";

    DataController();
    ~DataController() override;

    // Set in the scene: the root configuration asset, registered in Pool at the awake stage.
    void SetGameConfig(std::shared_ptr<GameConfig> gameConfig) { m_GameConfig = std::move(gameConfig); }

    void LocateController() override;
    bool IsActive() const override;
    void OnEventRaise(std::string_view gameEvent, const EventParam& param) override;
    void BehaviourAwake() override;
    void BehaviourStart() override;
    void BehaviourPauseApp(bool isPause) override;
    void BehaviourQuitApp() override;

    // Loads "PlayerData" into Pool (a new record when there is none or it cannot be read), counts
    // this start and notes the application version.
    void LoadData();
    // Writes the player record, the extra records and the hub's record, and flushes; nothing at all
    // while the Game record has isDebugReset set.
    void SaveData();
    bool isNeedSaveData() const { return m_IsNeedSaveData; }
    // The last save could not be flushed; a later frame tries again.
    bool isSaveWaiting() const { return m_IsSaveWaiting; }

    // Seconds of real time before the first retry of a failed flush; each failure doubles it, up to
    // the longest.
    static constexpr double SAVE_RETRY_SECONDS = 1.0;
    static constexpr double SAVE_RETRY_LONGEST_SECONDS = 30.0;

    // Adds or replaces an extra record written at every save under `saveDataKey`. A null record
    // removes the key.
    template <class T>
    void SetAutoSaveObject(std::string saveDataKey, std::shared_ptr<T> obj) {
        if (!obj) return RemoveAutoSave(saveDataKey);
        PutAutoSave(std::move(saveDataKey),
                    [obj = std::move(obj)](IDataService& store, std::string_view key) { store.SetObject(key, *obj); });
    }

    // The record stored under `saveDataKey`, or a copy of Pool's T when there is none or it cannot
    // be read; registers nothing.
    template <class T>
    T LoadData(std::string_view saveDataKey) const {
        T* current = Pool::Get<T>();
        T fallback = current ? *current : T{};
        IServicesHub* hub = Hub("load \"" + std::string(saveDataKey) + "\"");
        return hub ? hub->DataSecure().GetObject<T>(saveDataKey, std::move(fallback)) : fallback;
    }

protected:
    // The end-of-frame save check: the engine calls it after the frame's other work, while this
    // object is active; it does not go through the event bus.
    void LateUpdate() override;
    // A save asked for in this frame is not lost when the controller goes before its check.
    void OnDestroy() override;

private:
    using AutoSave = std::function<void(IDataService& store, std::string_view key)>;

    // The live hub, or null with an error line saying what could not be done.
    static IServicesHub* Hub(const std::string& what);
    void PutAutoSave(std::string key, AutoSave write);
    void RemoveAutoSave(const std::string& key);
    bool IsDebugReset() const;
    // Schedules the next flush when the store still waits to save.
    void NoteFlush(IServicesHub& hub);
    void RetryFlush();
    void WatchFlush();

    std::shared_ptr<GameConfig> m_GameConfig;
    std::shared_ptr<Zorvo::Game> m_GameData;  // qualified: Game() is also an accessor here
    std::shared_ptr<PlayerSecret> m_PlayerSecret;
    bool m_IsNeedSaveData = false;
    bool m_IsSaveWaiting = false;
    double m_NextSaveRetry = 0;  // real time since start-up
    double m_SaveRetryDelay = SAVE_RETRY_SECONDS;
    std::vector<std::pair<std::string, AutoSave>> m_DictAutoSave;  // in the order first added
};

}  // namespace Zorvo
