#pragma once
// The attribution SDK's ad-revenue report: one call per paid impression, with where the money came
// from. The attribution stand-in of the analytics SDKs may take this role; until one is given, the
// ad module reports to StandInAdjustAdRevenue.
//
// Thread: main thread. Failure: never an exception; a report the SDK cannot take is its log line.
#include <cstddef>
#include <deque>
#include <string>

namespace sdk::ads {

struct AdRevenueReport {
    std::string source;  // "applovin_max_sdk"
    double amount = 0;
    std::string currency;  // "USD"
    std::string network;
    std::string adUnit;
    std::string placement;
};

class IAdjustAdRevenue {
public:
    virtual ~IAdjustAdRevenue() = default;
    virtual void TrackAdRevenue(const AdRevenueReport& report) = 0;
};

// Sends nothing: keeps the newest reports (for the developer menu and tests) and writes one line each.
class StandInAdjustAdRevenue final : public IAdjustAdRevenue {
public:
    static constexpr size_t MAX_KEPT = 64;

    void TrackAdRevenue(const AdRevenueReport& report) override;

    const std::deque<AdRevenueReport>& reports() const { return m_reports; }
    size_t reportCount() const { return m_count; }

private:
    std::deque<AdRevenueReport> m_reports;
    size_t m_count = 0;
};

}  // namespace sdk::ads
