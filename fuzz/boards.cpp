// The boards loader on any text, with the shipped roll template, in a running engine as the game
// has one (the loader makes its templates with Runtime::Instantiate).
#include "FuzzInput.h"
#include "gameplay/level/BoardsLoader.h"
#include "gameplay/roll/RollTemplateLoader.h"
#include "platform/engine/Runtime.h"

namespace {

engine::Runtime* g_runtime = nullptr;
Zorvo::RollTemplateLoadResult* g_roll = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    g_runtime = new engine::Runtime();  // lives for the whole run
    g_roll = new Zorvo::RollTemplateLoadResult(
        Zorvo::LoadRollTemplateText(fuzz::Asset(Zorvo::ROLL_TEMPLATE_FILE), Zorvo::ROLL_TEMPLATE_FILE));
    fuzz::Require(g_roll->ok(), "the shipped roll template loads");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Zorvo::BoardsLoadResult result = Zorvo::LoadBoardsText(fuzz::Text(data, size), "fuzz.json", *g_roll->roll);
    fuzz::RequireHonestReport(result);
    fuzz::Require(result.ok() || result.boards.empty(), "a boards file with an error hands out no boards");
    return 0;
}
