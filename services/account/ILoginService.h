#pragma once
// The player's account on the store's game service. Nothing in the game signs in yet; the hub hands
// out whichever implementation it bound.
#include <functional>
#include <string>

namespace Zorvo {

class ILoginService {
public:
    using Callback = std::function<void(bool success)>;

    virtual ~ILoginService() = default;
    // Signs in; `callback` (may be empty) hears whether it worked.
    virtual void Login(Callback callback) = 0;
    virtual bool IsLoggedIn() const = 0;
    // The signed-in player's id; empty while signed out.
    virtual std::string UserId() const = 0;
};

}  // namespace Zorvo
