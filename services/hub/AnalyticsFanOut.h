#pragma once
// The hub's analytics fan-out: every pushed event is counted, given the parameters every event carries,
// and handed to each analytics module in the order they were added.
//
//   AnalyticsFanOut fanOut(dataNormal);
//   fanOut.Add(std::make_unique<AnalyticEventMock>());
//   fanOut.Push("show_full_ad", "level_end", 1, nullptr, serviceData);
//
// Policy: the count goes up before the modules see the event, so the first push carries count 1; a
// module still caching gets the chance to flush before each push. Failure: none of its own; a module
// reports its own. Thread: main thread.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/base/ParamMap.h"

namespace Zorvo {

class IAnalyticEvent;
class IDataService;
class EventCountModule;
class ServiceData;

class AnalyticsFanOut {
public:
    explicit AnalyticsFanOut(IDataService& counterStore);
    ~AnalyticsFanOut();
    AnalyticsFanOut(const AnalyticsFanOut&) = delete;
    AnalyticsFanOut& operator=(const AnalyticsFanOut&) = delete;

    void Add(std::unique_ptr<IAnalyticEvent> module);
    // Init() on every module, in the order added.
    void InitAll();
    void Push(std::string_view eventName, std::string_view position, float value, const ParamMap* param,
              const ServiceData& serviceData);
    void PushCachedEvents();
    void SetUserProperty(std::string_view name, std::string_view property);
    int32_t GetCount(std::string_view eventName) const;

private:
    std::unique_ptr<EventCountModule> m_EventCount;
    std::vector<std::unique_ptr<IAnalyticEvent>> m_ListAnalytics;
};

}  // namespace Zorvo
