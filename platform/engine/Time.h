#pragma once
// The frame loop's clock readings, and the clocks it can be driven by.
#include <chrono>
#include <cstdint>

namespace engine {

struct Time {
    float deltaTime = 0;          // scaled seconds of this frame
    float unscaledDeltaTime = 0;  // real seconds of this frame (capped by maximumDeltaTime)
    double time = 0;              // scaled seconds since start-up
    double unscaledTime = 0;      // unscaled seconds since start-up
    double realtimeSinceStartup = 0;
    float timeScale = 1;
    int64_t frameCount = 0;
    int targetFrameRate = -1;  // -1: as fast as the platform draws
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    double fixedTime = 0;

    // The clock readings of the current runtime.
    static const Time& Get();
};

// Seconds since an arbitrary start; injected into the frame loop.
class IClock {
public:
    virtual ~IClock() = default;
    virtual double Now() const = 0;
};

class RealClock : public IClock {
public:
    double Now() const override {
        using namespace std::chrono;
        return duration<double>(steady_clock::now() - m_start).count();
    }

private:
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

// Moves only when told: tests and headless runs step exact amounts.
class VirtualClock : public IClock {
public:
    double Now() const override { return m_now; }
    void Advance(double seconds) { m_now += seconds; }

private:
    double m_now = 0;
};

}  // namespace engine
