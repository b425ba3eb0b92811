/*
 * Each update turns the object by its rate times the frame time; the order of the quaternion
 * product chooses local or world axes.
 */
#include "ui/widget/AutoRotate.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace Zorvo {

void AutoRotate::Update() {
    engine::Quat step = engine::Quat::Euler(rotateVector * engine::Time::Get().deltaTime);
    engine::Transform& tr = *transform();
    if (rotateSpace == spaceEnum::Local)
        tr.SetLocalRotation(tr.localRotation() * step);
    else
        tr.SetRotation(step * tr.rotation());
}

}  // namespace Zorvo
