#pragma once
// `unwind import-sheet TABLE FILE.csv [--asset FILE.json]`: puts a spreadsheet's CSV export into the
// table's configuration asset (the level table of game_config.json, the revenue-event sheet of
// services_config.json) and prints what changed, for designers who keep the tables in a spreadsheet.
#include <iosfwd>

#include "app/CommandLine.h"

namespace Zorvo::App {

// Exit status 0 when the asset was written or nothing changed, with the changes on `out`; 2 when the
// table is unknown or the sheet has bad rows (each named with its line on `err`, nothing written); 1 when
// a file cannot be read or the asset cannot be written.
int RunImportSheetCommand(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace Zorvo::App
