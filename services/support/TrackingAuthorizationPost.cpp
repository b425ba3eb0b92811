/*
 * Posts one analytics event, with the app's and device's details, as a web form. SendATTAnalytic
 * builds the form first and then starts a routine on the runner that sends it and waits.
 */
#include "services/support/TrackingAuthorizationPost.h"

#include "platform/engine/Application.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace Zorvo {

namespace {

// Takes the address and form by value, so the routine owns them after the caller returns.
engine::Routine Post(std::string url, engine::WebForm form, engine::Component* owner) {
    engine::WebRequest request = engine::WebRequest::Post(std::move(url), form);
    request.Send(owner);
    // Keeps the request alive until it ends; the outcome is not read.
    co_await request;
}

}  // namespace

engine::WebForm TrackingAuthorizationForm(std::string_view eventName) {
    const engine::Application& app = engine::Application::Get();
    engine::WebForm form;
    form.AddField("data[bundleId]", app.identifier);
    form.AddField("data[eventName]", eventName);
    form.AddField("data[deviceModel]", app.deviceModel());
    form.AddField("data[deviceVersion]", app.operatingSystem());
    form.AddField("data[appVersion]", app.version);
    return form;
}

void SendATTAnalytic(engine::Component& runner, std::string url, std::string_view eventName) {
    runner.StartCoroutine(Post(std::move(url), TrackingAuthorizationForm(eventName), &runner));
}

}  // namespace Zorvo
