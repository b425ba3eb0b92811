/*
 * Stands in for the attribution SDK by logging each revenue report and keeping the newest ones in
 * a bounded queue.
 */
#include "platform/sdk/ads/AdjustAdRevenue.h"

#include <cstdio>

#include "platform/engine/Log.h"

namespace sdk::ads {

void StandInAdjustAdRevenue::TrackAdRevenue(const AdRevenueReport& report) {
    // Counts reports already dropped from the queue too, so it can exceed the queue's size.
    ++m_count;
    m_reports.push_back(report);
    if (m_reports.size() > MAX_KEPT) m_reports.pop_front();
    char amount[32];
    std::snprintf(amount, sizeof amount, "%.6f", report.amount);
    engine::Log::Info("attribution stand-in: ad revenue from " + report.source + " " + amount + " " + report.currency +
                      " (" + report.network + ", " + report.adUnit + ", placement '" + report.placement + "')");
}

}  // namespace sdk::ads
