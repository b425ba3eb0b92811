#pragma once
// The confetti of a won level: each child's particle burst is played in turn, half a second apart,
// at a random spot of the area that keeps clear of the earlier bursts. The particles themselves are
// what a renderer draws, read from the children's particle systems.
#include <vector>

#include "core/base/_BaseBehaviour.h"
#include "core/event/EventInterfaces.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"

namespace Zorvo {

class ConfettiGroup : public _BaseBehaviour, public IGroup {
public:
    ENGINE_CLONEABLE(ConfettiGroup)
    static constexpr int CANDIDATES = 10;
    static constexpr float BURST_Z = 5;
    static constexpr float BURST_INTERVAL = 0.5f;  // seconds of game time

    ConfettiGroup() = default;
    ~ConfettiGroup() override = default;

    // --- set in the scene: lowest and highest x and y, least distance between two bursts
    engine::Vec2 areaX{-2, 2};
    engine::Vec2 areaY{-2, 2};
    float radiusNoOverlap = 1;

    static constexpr auto CloneFields() {
        return std::tuple{engine::Field{"areaX", &ConfettiGroup::areaX}, engine::Field{"areaY", &ConfettiGroup::areaY},
                          engine::Field{"radiusNoOverlap", &ConfettiGroup::radiusNoOverlap}};
    }

    void LocateGroup() override;

    // Starts one more show; several run side by side.
    void ShowConfetti();
    // Ends every show and stops every child's particles.
    void StopConfetti();

    // Shows still running.
    int runningShows() const { return m_Running; }

private:
    engine::Routine ShowRoutine();
    engine::Vec3 PickPosition(const std::vector<engine::Vec3>& taken) const;

    int m_Running = 0;
    int m_Generation = 0;  // moves on at every stop
};

}  // namespace Zorvo
