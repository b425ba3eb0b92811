#pragma once
// The request that fetches a spreadsheet through the maker's sheet relay, which answers with the sheet's
// rows as JSON (RelayAnswer.h reads them).
//
//   engine::WebRequest request = EditorHelper::GetWebRequestCsvFromAuthUrl(sheetUrl, deployment.sheetRelay);
//   co_await request.Send(this);
//   RelayRows rows = ReadRelayAnswer(request.text());
//
// Policy: a POST to <host>/google-middle-man with the body {"token","sheetUrl","format":"jsonarray"} (in
// that order, compact UTF-8 JSON) and "Content-Type: application/json"; the answer is buffered whole. The
// host and the token are deployment settings handed in; the token is a secret: it goes into the body
// and nowhere else, never into a log line.
// Failure: the request is made even from poor settings (a missing host or token is an error line), so the
// caller meets the failure where it reads the answer, like any network error.
// Thread: main thread (web requests are made and sent there).
#include <string>
#include <string_view>

#include "platform/engine/WebRequest.h"

namespace Zorvo {

struct SheetRelaySettings {
    // Scheme, host and optional port: "https://relay.example.com" (a trailing '/' is fine).
    std::string host;
    // Checked by the relay. Secret.
    std::string token;
};

namespace EditorHelper {

constexpr std::string_view RELAY_PATH = "/google-middle-man";
constexpr std::string_view RELAY_FORMAT = "jsonarray";

// Built, not sent.
engine::WebRequest GetWebRequestCsvFromAuthUrl(std::string_view url, const SheetRelaySettings& relay);

// The relay's address for a host setting.
std::string RelayUrl(std::string_view host);

// Marks an asset changed where an editor keeps assets; the running game keeps none, so nothing happens.
template <class Asset>
void SetDirtyAndSave(Asset&) {}

}  // namespace EditorHelper

}  // namespace Zorvo
