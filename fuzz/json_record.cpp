// The JSON record reader on the entries a store may hold: the player record and the services record,
// from any text. A record it reads must write out as text it reads again without a problem.
#include "FuzzInput.h"
#include "core/data/PlayerSecret.h"
#include "core/data/storage/JsonModule.h"
#include "core/data/storage/JsonRecords.h"
#include "services/revenue/ServiceData.h"

namespace {

template <class Record>
void ReadBackAndForth(const Zorvo::JsonModule& json, std::string_view text) {
    std::string problem;
    std::optional<Record> record = json.FromJson<Record>(text, "fuzz", problem);
    if (!record) return;
    std::string again;
    std::optional<Record> reread = json.FromJson<Record>(json.ToJson(*record), "fuzz", again);
    fuzz::Require(reread.has_value() && again.empty(), "a record read writes out as text that reads again");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Zorvo::JsonModule json;
    const std::string_view text = fuzz::Text(data, size);
    ReadBackAndForth<Zorvo::PlayerSecret>(json, text);
    ReadBackAndForth<Zorvo::ServiceData>(json, text);
    return 0;
}
