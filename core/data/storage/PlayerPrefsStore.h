#pragma once
// What both stores over the engine's preferences share: the JSON service their records go through,
// and the flush.
#include "core/data/storage/IDataService.h"

namespace Zorvo {

class PlayerPrefsStore : public IDataService {
public:
    bool Save() override;
    const IJsonService& jsonService() const override { return m_JsonService; }

protected:
    explicit PlayerPrefsStore(const IJsonService& jsonService) : m_JsonService(jsonService) {}

private:
    const IJsonService& m_JsonService;
};

}  // namespace Zorvo
