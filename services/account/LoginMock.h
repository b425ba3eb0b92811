#pragma once
// The account service of a build without a store game service: a sign-in is refused at once, with a
// log line, and the player stays signed out. Thread: main thread.
#include "services/account/ILoginService.h"

namespace Zorvo {

class LoginMock final : public ILoginService {
public:
    void Login(Callback callback) override;
    bool IsLoggedIn() const override { return false; }
    std::string UserId() const override { return {}; }
};

}  // namespace Zorvo
