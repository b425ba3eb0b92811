/*
 * Answers a login with false before Login itself returns; an empty callback is skipped.
 */
#include "services/account/LoginMock.h"

#include "platform/engine/Log.h"

namespace Zorvo {

void LoginMock::Login(Callback callback) {
    engine::Log::Warning("Login: no account service in this build; staying signed out");
    if (callback) callback(false);
}

}  // namespace Zorvo
