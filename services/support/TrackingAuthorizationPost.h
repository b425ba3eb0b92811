#pragma once
// The tracking-authorization analytics post: one url-encoded form to the maker's analytics endpoint.
//
//   SendATTAnalytic(hub, deployment.TrackingAuthorizationUrl(), "ATT_ALLOW");
//
// The form's fields, in this order: "data[bundleId]" (the application identifier), "data[eventName]",
// "data[deviceModel]", "data[deviceVersion]" (the operating-system text) and "data[appVersion]".
// Policy: posted from a routine of the runner, which holds the request until it is answered; the
// answer and any error are ignored (the web requests log a failure as a warning).
// Thread: main thread.
#include <string>
#include <string_view>

#include "platform/engine/WebRequest.h"

namespace engine {
class Component;
}

namespace Zorvo {

engine::WebForm TrackingAuthorizationForm(std::string_view eventName);
void SendATTAnalytic(engine::Component& runner, std::string url, std::string_view eventName);

}  // namespace Zorvo
