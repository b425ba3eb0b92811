#pragma once
// The products a store-backed purchase service would sell, as authored in the services config. The
// local mock does not read them.
#include <cstdint>
#include <string>
#include <vector>

namespace Zorvo {

enum class IapType : int32_t { Consume = 0, NonConsume = 1, Subscription = 2 };

struct IapProduct {
    std::string Id;
    IapType Type = IapType::Consume;
    std::string AndroidId;  // the stores' own product ids
    std::string IosId;
};

struct IapConfig {
    std::vector<IapProduct> products;
};

}  // namespace Zorvo
