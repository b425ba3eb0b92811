#pragma once
// Starts the server clock at the awake stage, after the services hub has bound its stores: the address
// kept under "ServerUrl" in the protected store, else the deployment's (a --backend always wins); the
// check mode of the hub's saved record unless the deployment names one; a request every 60 real
// seconds. Each time the server's answer is taken, one line says so.
//
// The hub owns this binding once it binds the time server itself; until then this controller sits
// under the run-long controllers, after the hub, and runs the requests on its own object.
//
// Failure: without a hub or deployment settings it logs why and asks nothing; request failures are
// the time server's own lines. Thread: main thread.
#include <memory>

#include "core/base/_BaseBehaviour.h"
#include "core/event/EventInterfaces.h"

namespace Zorvo {
struct DeploymentSettings;
class ITimeServer;
class TimeServerModule;
}  // namespace Zorvo

namespace Zorvo::App {

class TimeServerStarter : public _BaseBehaviour, public IController, public IEventAwake {
public:
    static constexpr float REQUEST_PERIOD_SECONDS = 60;

    TimeServerStarter();
    ~TimeServerStarter() override;

    // Set before the awake stage.
    std::shared_ptr<const DeploymentSettings> deployment;

    // Null before the awake stage, or when it could not start.
    ITimeServer* timeServer() const;

    void LocateController() override;
    bool IsActive() const override;
    void BehaviourAwake() override;

private:
    void OnTime(bool success);

    std::unique_ptr<TimeServerModule> m_TimeServer;
};

}  // namespace Zorvo::App
