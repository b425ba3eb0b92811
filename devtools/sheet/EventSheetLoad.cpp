/*
 * Fetches the event sheet through the relay and loads its rows into the config. LoadEventSheet
 * empties the list, registers the completion handler and sends; ReadAnswer later checks the
 * transport, then the relay's format, and then lets the config judge the rows.
 */
#include "devtools/sheet/EventSheetLoad.h"

#include "devtools/sheet/RelayAnswer.h"
#include "platform/engine/Log.h"

namespace Zorvo {

namespace {

bool ReadAnswer(AdjustAnalyticEventConfig& config, const engine::WebRequest& request) {
    if (!request.succeeded()) {
        engine::Log::Error("Download Error");
        engine::Log::Error("Downloading: " + engine::LoggableUrl(config.adjustEventConfigUrl));
        return false;
    }
    engine::Log::Info("Data downloaded:\n" + request.text());
    RelayRows answer = ReadRelayAnswer(request.text());
    if (!answer.ok()) {
        engine::Log::Error("Event sheet: the relay's answer is not the sheet's rows: " + answer.error);
        return false;
    }
    return config.LoadRows(answer.rows);
}

}  // namespace

engine::WebRequest LoadEventSheet(std::shared_ptr<AdjustAnalyticEventConfig> config, const SheetRelaySettings& relay,
                                  std::function<void(bool ok)> onDone) {
    if (!config) {
        engine::Log::Error("Event sheet: no config to load into");
        if (onDone) onDone(false);
        return {};
    }
    config->listData.clear();
    engine::WebRequest request = EditorHelper::GetWebRequestCsvFromAuthUrl(config->adjustEventConfigUrl, relay);
    // The shared pointer keeps the config alive until the answer arrives. The handler reads the
    // request it is passed, because the local one has been returned to the caller by then.
    request.OnComplete([config, onDone = std::move(onDone)](const engine::WebRequest& answer) {
        const bool ok = ReadAnswer(*config, answer);
        if (onDone) onDone(ok);
    });
    // Sent after the handler is registered, so a completion cannot come before there is anyone to
    // hear it.
    request.Send();
    return request;
}

}  // namespace Zorvo
