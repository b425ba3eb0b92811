/*
 * Reads the events report, prints its table and then draws the plot if a file was named. A read
 * error ends the run before any output, while a failed plot also returns 1 but leaves the table
 * already printed.
 */
#include "app/EventsCommand.h"

#include "app/EventsPlot.h"
#include "devtools/analytics/EventSinks.h"

namespace Zorvo::App {

int RunEventsCommand(const Options& options, std::ostream& out, std::ostream& err) {
    const EventSinks::Report report = EventSinks::Read(options.eventsDir, {options.eventsService, options.eventsSince});
    if (!report.error.empty()) {
        err << "unwind events: " << report.error << "\n";
        return 1;
    }
    EventSinks::WriteTable(report, out);
    if (options.eventsPlot.empty()) return 0;
    if (!DrawEventsPlot(report, options.eventsPlot)) {
        err << "unwind events: the plot could not be written to " << options.eventsPlot << " (see the log)\n";
        return 1;
    }
    out << "plot: " << options.eventsPlot << "\n";
    return 0;
}

}  // namespace Zorvo::App
