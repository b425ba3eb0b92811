// The sheet relay over a real loopback connection: what the request carries, that the token stays out of
// every log line, and how the answer's rows are read and imported.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <csignal>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "devtools/sheet/EditorHelper.h"
#include "devtools/sheet/EventSheetLoad.h"
#include "devtools/sheet/RelayAnswer.h"
#include "gameplay/config/LevelConfig.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/WebRequests.h"
#include "support/LoopbackServer.h"
#include "tests/devtools/LogLines.h"

using namespace Zorvo;
using devtools_test::LogLines;

namespace {

constexpr const char* TOKEN = "paperrolls1234";

// Answers the relay path like the relay does: the rows when the token is right, 401 otherwise.
class RelayServer {
public:
    // Copies of the request's fields, because the request belongs to the handler call while a test
    // reads these later from its own thread.
    struct Arrival {
        std::string method;
        std::string path;
        std::string contentType;
        std::string body;
    };

    // The order matters: the handler first, then the port, then the thread that serves it. The
    // port is known before the thread exists, so Host() is valid once the constructor returns and
    // reads m_port without a lock.
    explicit RelayServer(std::string answer) : m_answer(std::move(answer)) {
        // Without this, writing to a connection the other end has closed would raise SIGPIPE,
        // whose default action ends the whole process. The setting is process-wide and outlives
        // the server.
        std::signal(SIGPIPE, SIG_IGN);
        // One request per connection, so no idle kept-alive connection holds up the destructor's
        // stop and join.
        m_server.set_keep_alive_max_count(1);
        m_server.Post(std::string(EditorHelper::RELAY_PATH),
                      [this](const httplib::Request& req, httplib::Response& res) {
                          // The handler runs off the test's thread, so the lock guards m_arrivals
                          // against a call to arrivals() at the same moment.
                          std::lock_guard lock(m_mutex);
                          // Recorded before the token check, so refused requests are listed as
                          // well.
                          m_arrivals.push_back({req.method, req.path, req.get_header_value("Content-Type"), req.body});
                          // A plain text search for the exact bytes: a body with a space after the
                          // colon would get 401 even with the right token.
                          if (req.body.find(std::string("\"token\":\"") + TOKEN + "\"") == std::string::npos) {
                              res.status = 401;
                              return res.set_content("unauthorised", "text/plain");
                          }
                          res.set_content(m_answer, "application/json");
                      });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
    }
    // stop() makes listen_after_bind return, which lets join() finish. The join must come before
    // the members go: the handler uses the mutex and the list, and destroying a thread that is
    // still joinable terminates the process.
    ~RelayServer() {
        m_server.stop();
        m_thread.join();
    }

    std::string Host() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    // Returns a copy taken under the lock, so a test can walk it while the server goes on
    // recording.
    std::vector<Arrival> arrivals() const {
        std::lock_guard lock(m_mutex);
        return m_arrivals;
    }

private:
    httplib::Server m_server;
    std::string m_answer;
    int m_port = -1;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::vector<Arrival> m_arrivals;
};

// A level table as the relay hands a Google Sheets tab over: the header as typed, every cell text.
const char* const LEVEL_SHEET_ANSWER =
    R"json([["Index","Number Max Layers Per Roll","Number Of Colors (palette size)","Number Of Each Colors","Board","Roll Count","Designer note"],)json"
    R"json(["1","2","2","1","board_01","3","tutorial"],)json"
    R"json(["2","3","3","1","board_02","4",""],)json"
    R"json(["","","","","","",""],)json"
    R"json(["3","3","3","2","board_03","6","first real one"]])json";

// Member order counts: web is a reference obtained from rt, so rt comes before it, and server
// comes first so that it is destroyed last, after the runtime whose requests talk to it.
class SheetRelay : public ::testing::Test {
protected:
    // Drives the runtime by hand until the request is done. The five seconds are real time on a
    // steady clock, so a request that never finishes gives false instead of hanging the test. A
    // request already done returns true without a step.
    bool StepUntilDone(const engine::WebRequest& request) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!request.isDone()) {
            if (std::chrono::steady_clock::now() > end) return false;
            web.WaitForAnswer(std::chrono::milliseconds(100));
            rt.Step(1.0f / 16.0f);
        }
        return true;
    }

    RelayServer server{LEVEL_SHEET_ANSWER};
    engine::Runtime rt;
    engine::WebRequests& web = engine::WebRequests::Of(rt);
};

}  // namespace

TEST_F(SheetRelay, PostsTheTokenTheSheetAndTheFormatAsJsonToTheRelayPath) {
    const std::string sheetUrl = "https://docs.google.com/spreadsheets/d/1AbC/edit#gid=0";
    // A host with a closing slash must reach the same path as one without; plain joining would
    // give "//google-middle-man" for the second.
    for (const std::string& host : {server.Host(), server.Host() + "/"}) {
        engine::WebRequest request = EditorHelper::GetWebRequestCsvFromAuthUrl(sheetUrl, {host, TOKEN});
        EXPECT_FALSE(request.isSent());
        request.Send();
        ASSERT_TRUE(StepUntilDone(request));
        EXPECT_TRUE(request.succeeded()) << request.error();
        EXPECT_EQ(request.text(), LEVEL_SHEET_ANSWER);
    }
    const auto arrivals = server.arrivals();
    // Checked before the loop, which would pass without testing anything on an empty list.
    ASSERT_EQ(arrivals.size(), 2u);
    for (const auto& a : arrivals) {
        EXPECT_EQ(a.method, "POST");
        EXPECT_EQ(a.path, "/google-middle-man");
        EXPECT_EQ(a.contentType, "application/json");
        // Comparing the whole body also pins the order of the keys and the absence of spaces.
        EXPECT_EQ(a.body,
                  std::string(R"({"token":")") + TOKEN + R"(","sheetUrl":")" + sheetUrl + R"(","format":"jsonarray"})");
    }
}

TEST_F(SheetRelay, TheTokenIsInNoLogLineWhateverGoesWrong) {
    LogLines log;
    web_test::RefusingPort refusing;
    // The token is planted in the sheet URL too, so a log line that quotes the URL in full is
    // caught as well as one that quotes the body.
    const std::string sheetUrl = "https://docs.google.com/spreadsheets/d/1AbC/edit?token=" + std::string(TOKEN);
    engine::WebRequest refused = EditorHelper::GetWebRequestCsvFromAuthUrl(sheetUrl, {refusing.Url(""), TOKEN});
    // The URL still holds the right token, but as "token=" in a query and not as the JSON member
    // the server searches for, so the answer is 401.
    engine::WebRequest wrongToken = EditorHelper::GetWebRequestCsvFromAuthUrl(sheetUrl, {server.Host(), "wrong"});
    engine::WebRequest noHost = EditorHelper::GetWebRequestCsvFromAuthUrl(sheetUrl, {"", TOKEN});
    for (engine::WebRequest* r : {&refused, &wrongToken, &noHost}) r->Send();
    for (engine::WebRequest* r : {&refused, &wrongToken, &noHost}) ASSERT_TRUE(StepUntilDone(*r));

    EXPECT_EQ(refused.result(), engine::WebResult::ConnectionError);
    EXPECT_EQ(wrongToken.statusCode(), 401);
    EXPECT_FALSE(noHost.succeeded());
    EXPECT_GE(log.Texts(engine::LogType::Warning).size(), 2u);
    EXPECT_TRUE(log.AnyHolds("no host is set"));
    for (const auto& line : log.lines()) EXPECT_EQ(line.text.find(TOKEN), std::string::npos) << line.text;
}

TEST_F(SheetRelay, ARealLookingSheetArrivesAsTheLevelTable) {
    engine::WebRequest request = EditorHelper::GetWebRequestCsvFromAuthUrl(
        "https://docs.google.com/spreadsheets/d/levels", {server.Host(), TOKEN});
    request.Send();
    ASSERT_TRUE(StepUntilDone(request));
    RelayRows answer = ReadRelayAnswer(request.text());
    ASSERT_TRUE(answer.ok()) << answer.error;

    LevelConfig levels;
    SheetImportResult result = GoogleSheetUtility::ParseCsvToAsset(answer.rows, levels, "LevelConfig");
    ASSERT_TRUE(result.imported) << result.error;
    // The answer has five rows: the header, three levels and one of empty cells. That last kind
    // adds no entry, so the level after it lands at position 2.
    ASSERT_EQ(levels.listLevelDatas.size(), 3u);
    const LevelData& third = levels.listLevelDatas[2];
    EXPECT_EQ(third.index, 3);
    EXPECT_EQ(third.numberMaxLayersPerRoll, 3);
    EXPECT_EQ(third.numberOfColors, 3);
    EXPECT_EQ(third.numberOfEachColors, 2);
    EXPECT_EQ(third.board, "board_03");
    EXPECT_EQ(third.rollCount, 6);
    EXPECT_EQ(levels.listLevelDatas[0].board, "board_01");
}

// The revenue-event sheet as the relay hands it over, with a row the sheet lost its cells in.
const char* const EVENT_SHEET_ANSWER =
    R"json([["Event Name","Adjust Android","Adjust iOS","Firebase Android","Adjust in app revenue Android"],)json"
    R"json(["rev_inter_5","a1b2c3","i1","TRUE","TRUE"],)json"
    R"json(["play_level_20","d4e5f6","i2","FALSE",false],)json"
    R"json([],)json"
    R"json(["never_read","x","","",""]])json";

// A row with no cells at all stops the import: the two rows before it stay, "never_read" is not
// reached, and the callback reports false although the download itself worked.
TEST_F(SheetRelay, LoadingTheEventSheetKeepsTheRowsBeforeARowWithNoCells) {
    LogLines log;
    RelayServer events{EVENT_SHEET_ANSWER};
    auto config = std::make_shared<AdjustAnalyticEventConfig>();
    config->adjustEventConfigUrl = "https://docs.google.com/spreadsheets/d/events";
    // An old entry, there to show that starting a load clears the list before any answer arrives.
    config->listData.push_back({"stale", {}, {}});
    std::optional<bool> done;
    engine::WebRequest load = LoadEventSheet(config, {events.Host(), TOKEN}, [&](bool ok) { done = ok; });
    EXPECT_TRUE(config->listData.empty());  // emptied at once
    ASSERT_TRUE(StepUntilDone(load));
    ASSERT_TRUE(done.has_value());
    EXPECT_FALSE(*done);
    ASSERT_EQ(config->listData.size(), 2u);
    EXPECT_EQ(config->listData[0].gameEvent, "rev_inter_5");
    EXPECT_TRUE(config->listData[0].android.isAdjustRev);
    EXPECT_EQ(config->listData[1].android.adjustEventId, "d4e5f6");
    // Only "play_level_20" yields a level number; the 5 in "rev_inter_5" is not taken for one.
    EXPECT_EQ(config->GetListPlayLevel(), (std::vector<int32_t>{20}));
    EXPECT_TRUE(log.AnyHolds(std::string("Data downloaded:\n") + EVENT_SHEET_ANSWER));
    EXPECT_EQ(log.Texts(engine::LogType::Error).size(), 1u);
}

TEST_F(SheetRelay, AFailedEventSheetDownloadSaysSoWithoutTheQueryAndLeavesTheListEmpty) {
    LogLines log;
    web_test::RefusingPort refusing;
    auto config = std::make_shared<AdjustAnalyticEventConfig>();
    config->adjustEventConfigUrl = "https://docs.google.com/spreadsheets/d/events?key=secret";
    config->listData.push_back({"stale", {}, {}});
    std::optional<bool> done;
    engine::WebRequest load = LoadEventSheet(config, {refusing.Url(""), TOKEN}, [&](bool ok) { done = ok; });
    ASSERT_TRUE(StepUntilDone(load));
    // Comparing with a filled optional also fails if the callback was never called.
    EXPECT_EQ(done, std::optional<bool>(false));
    EXPECT_TRUE(config->listData.empty());
    const std::vector<std::string> errors = log.Texts(engine::LogType::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "Download Error");
    // The URL is logged only up to the "?", so "key=secret" stays out of the log.
    EXPECT_EQ(errors[1], "Downloading: https://docs.google.com/spreadsheets/d/events");
}

namespace {

struct AnswerCase {
    const char* name;
    std::string text;
    SheetRows rows;
    std::string errorHas;  // empty: the answer reads
};
// GoogleTest finds this through the type's namespace and prints the case name instead of the raw
// contents of the struct.
void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class RelayAnswers : public ::testing::TestWithParam<AnswerCase> {};

// Rows in the reasons count from 1, so the second inner list is "row 2". The expected "-1.50"
// keeps its final zero, which a number parsed to a double and printed again would lose.
const AnswerCase ANSWER_CASES[] = {
    {"TextCells", R"([["a","b"],["1","x y"]])", {{"a", "b"}, {"1", "x y"}}, ""},
    {"ScalarsAsTheSheetShowsThem",
     R"([["n","f","t","z"],[5,-1.50,true,null],[false]])",
     {{"n", "f", "t", "z"}, {"5", "-1.50", "TRUE", ""}, {"FALSE"}},
     ""},
    {"RowWithNoCellsIsKept", R"([["a"],[]])", {{"a"}, {}}, ""},
    {"Empty", "", {}, "empty"},
    {"NotJson", "<html>502 Bad Gateway</html>", {}, "not JSON"},
    {"Object", R"({"error":"quota"})", {}, "an object"},
    {"RowIsNotAList", R"([["a"],"b"])", {}, "not a list of cells"},
    {"CellIsAList", R"([["a"],[["deep"]]])", {}, "row 2: a cell is a list"},
    {"CellIsAnObject", R"([["a"],[{"v":1}]])", {}, "row 2: an object"},
    {"CutOff", R"([["a"],["b")", {}, "not JSON"},
};

}  // namespace

TEST_P(RelayAnswers, ReadAsRowsOrRefusedWithAReason) {
    const AnswerCase& c = GetParam();
    RelayRows answer = ReadRelayAnswer(c.text);
    if (c.errorHas.empty()) {
        ASSERT_TRUE(answer.ok()) << answer.error;
        EXPECT_EQ(answer.rows, c.rows);
    } else {
        EXPECT_NE(answer.error.find(c.errorHas), std::string::npos) << answer.error;
        // No partial result: in "RowIsNotAList" the first row is good, yet it must not be handed
        // out.
        EXPECT_TRUE(answer.rows.empty());
    }
}

// The case name becomes part of the test name, so it must be unique and made of letters and digits
// only.
INSTANTIATE_TEST_SUITE_P(Shapes, RelayAnswers, ::testing::ValuesIn(ANSWER_CASES),
                         [](const auto& info) { return std::string(info.param.name); });
