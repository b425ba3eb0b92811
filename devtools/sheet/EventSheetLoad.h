#pragma once
// The event sheet's authoring action (AdjustAnalyticEventConfig's LoadData): fetches the spreadsheet at
// the config's adjustEventConfigUrl through the sheet relay and reads its rows into listData.
//
//   engine::WebRequest load = LoadEventSheet(config, deployment.sheetRelay, [](bool ok) { ... });
//   // keep `load` until it is done: dropping it cancels the load
//
// Policy: listData is emptied at once; the answer is logged ("Data downloaded:\n" and its text) and read
// as the relay's rows (RelayAnswer.h), then by AdjustAnalyticEventConfig::LoadRows.
// Failure: a request that fails logs the errors "Download Error" and "Downloading: " with the address
// (without its query); an answer that is not rows is an error line; both leave listData empty. A row
// with no cells keeps the rows before it. `onDone` hears false in each case, true otherwise; it is not
// called when the load is cancelled.
// Thread: main thread.
#include <functional>
#include <memory>

#include "devtools/sheet/EditorHelper.h"
#include "platform/engine/WebRequest.h"
#include "services/revenue/AdjustAnalyticEventConfig.h"

namespace Zorvo {

[[nodiscard]] engine::WebRequest LoadEventSheet(std::shared_ptr<AdjustAnalyticEventConfig> config,
                                                const SheetRelaySettings& relay,
                                                std::function<void(bool ok)> onDone = {});

}  // namespace Zorvo
