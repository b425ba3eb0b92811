#pragma once
// Verification of store receipts with the maker's server. This build verifies nothing: the purchase
// service's own answer is trusted, so the interface has no operations yet.
namespace Zorvo {

class IReceiptVerifyService {
public:
    virtual ~IReceiptVerifyService() = default;
};

class ReceiptMock final : public IReceiptVerifyService {};

}  // namespace Zorvo
