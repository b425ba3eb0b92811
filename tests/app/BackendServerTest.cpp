// The project's backend, in this process and as the `unwind serve` executable, talked to with the
// game's own web requests.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "app/backend/BackendServer.h"
#include "app/backend/RelaySheets.h"
#include "platform/engine/FileText.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/WallClock.h"
#include "platform/engine/WebRequest.h"
#include "platform/engine/WebRequests.h"
#include "services/deployment/DeploymentSettings.h"
#include "services/time/TimeAnswer.h"
#include "services/time/TimeServerModule.h"
#include "tests/app/RunUnwind.h"
#include "tests/support/LoopbackServer.h"

using namespace Zorvo;
using namespace Zorvo::App;
namespace fs = std::filesystem;

namespace {

// The wrong tokens below include one that differs from this in its last character only and one
// that is a single character longer, so a comparison of just the beginning would be caught.
constexpr const char* TOKEN = "rollcore123456";
// This is 2023-11-14 22:13:20 UTC, the text the autoplay test looks for in the game's output.
constexpr int64_t NOW_SECONDS = 1700000000;

// A wall clock that stands still; safe to read from the server's threads.
struct FixedWallClock final : engine::IWallClock {
    int64_t UtcTicksNow() const override {
        // DateTime ticks do not start in 1970, so the epoch's own tick count is added to the Unix
        // seconds.
        return engine::DateTime::UNIX_EPOCH_TICKS + NOW_SECONDS * engine::DateTime::TICKS_PER_SECOND;
    }
    // A zero offset makes local time equal to UTC, whatever time zone the machine is set to.
    int64_t LocalOffsetSeconds(int64_t) const override { return 0; }
};

// An export the way a spreadsheet writes one: a byte-order mark, CRLF, quoted commas, a line break
// and doubled quotes inside cells, an empty cell at the end of a row.
const std::string LEVELS_CSV =
    "\xEF\xBB\xBF"
    "Level (number),Event Name,Note\r\n"
    "1,\"level_start, first\",\r\n"
    "2,\"two\nlines\",\"say \"\"hi\"\"\"\r\n";
// What the relay must make of LEVELS_CSV: the byte-order mark gone, the quoting undone and the
// empty last cell kept. The header counts as a row, hence the "3 rows" expected in the request
// line.
const std::vector<std::vector<std::string>> LEVELS_ROWS = {
    {"Level (number)", "Event Name", "Note"},
    {"1", "level_start, first", ""},
    {"2", "two\nlines", "say \"hi\""},
};

// Runs a BackendServer on a thread of its own over a temporary folder, while the test's thread
// steps a Runtime to drive the web requests. A test calls Serve first, since that is what points
// the deployment's addresses at the server, and then Fetch or Relay.
class BackendTest : public ::testing::Test {
protected:
    BackendTest() {
        // Clears what an earlier process with the same id may have left behind.
        fs::remove_all(folder);
        fs::create_directories(folder / "sheets");
        std::ofstream(folder / "sheets" / "levels.csv", std::ios::binary) << LEVELS_CSV;
        std::ofstream(folder / "sheets" / "broken.csv", std::ios::binary) << "a,b\n\"open,c\n";
        // Lies beside the sheets folder, not in it: a sheet name that climbed out would be
        // answered with this text instead of a 404.
        std::ofstream(folder / "secret.csv", std::ios::binary) << "outside,the,folder\n";
    }
    ~BackendTest() override {
        if (server) {
            // Stop has to come before join, which waits for Run to return. The join in turn has to
            // come before the members go, because the server's print callback uses the mutex and
            // the list of lines.
            server->Stop();
            thread.join();
        }
        fs::remove_all(folder);
    }

    void Serve(BackendSettings settings = {}) {
        // Port 0 lets the system pick a free port, so runs side by side do not collide. The
        // address is therefore read only after Bind.
        settings.port = 0;
        settings.sheetsFolder = (folder / "sheets").string();
        // The posts folder is not created by the fixture, so the test that reads this file also
        // relies on the server making it.
        settings.postsFile = (folder / "posts" / "att.jsonl").string();
        settings.relayToken = SecretText(TOKEN);
        server = std::make_unique<BackendServer>(settings, [this](const std::string& line) {
            // The callback can run on the server's thread while the test reads the lines through
            // Printed.
            std::lock_guard lock(mutex);
            printed.push_back(line);
        });
        std::string error;
        ASSERT_TRUE(server->Bind(error)) << error;
        thread = std::thread([this] { server->Run(); });
        deployment.UseBackend(server->url());
    }

    // Sends the request and steps frames until its answer is delivered.
    void Fetch(engine::WebRequest& request) {
        // Fetch has to stay a void function, because the ASSERT macros return without a value; the
        // answer is read from the caller's request.
        request.Send();
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!request.isDone() && std::chrono::steady_clock::now() < end) {
            // The wait sleeps in real time until an answer is there or 100 ms are over, and the
            // step after it delivers the answer. Stepping alone would spin through frames while
            // the server is still working.
            web.WaitForAnswer(std::chrono::milliseconds(100));
            rt.Step(1.0f / 16);
        }
        ASSERT_TRUE(request.isDone());
    }
    engine::WebRequest Relay(const std::string& body) {
        engine::WebRequest request = engine::WebRequest::Post(deployment.SheetRelayUrl(), body, "application/json");
        Fetch(request);
        return request;
    }
    static std::string RelayBody(const std::string& token, const std::string& sheetUrl,
                                 const std::string& format = "jsonarray") {
        return nlohmann::ordered_json{{"token", token}, {"sheetUrl", sheetUrl}, {"format", format}}.dump();
    }
    // Returns a copy made under the lock, so a test can go through the lines while the server
    // prints more.
    std::vector<std::string> Printed() {
        std::lock_guard lock(mutex);
        return printed;
    }

    const fs::path folder = fs::temp_directory_path() / ("unwind-backend-" + std::to_string(getpid()));
    // Members are destroyed in reverse order, so the fixed clock, declared before the runtime and
    // the server, outlives both. The runtime must likewise precede the web reference taken from
    // it.
    engine::ScopedWallClock wallClock{std::make_shared<FixedWallClock>()};
    engine::Runtime rt;
    engine::WebRequests& web = engine::WebRequests::Of(rt);
    DeploymentSettings deployment;
    std::unique_ptr<BackendServer> server;
    std::thread thread;
    std::mutex mutex;
    std::vector<std::string> printed;
};

// Adds no behaviour; it only gives the time module's routines a component to run on.
struct Runner final : engine::Component {};

// Stops and collects a child process of the test however the test ends.
struct ChildProcess {
    pid_t pid = 0;
    ~ChildProcess() {
        // The test sets pid back to 0 after its own waitpid. Signalling a collected id could hit
        // an unrelated process that has been given the same number.
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
};

}  // namespace

TEST(RelaySheets, SheetNamesComeFromTheAddressAndStayInTheFolder) {
    struct Case {
        const char* url;
        std::optional<std::string> name;
    };
    // Two ways of naming are covered: the part after /d/ in a spreadsheet address, and otherwise
    // the last part of the path without its query and .csv ending. Names that start with a dot or
    // contain a space give no name.
    const Case cases[] = {
        {"levels", "levels"},
        {"levels.csv", "levels"},
        {"https://docs.google.com/spreadsheets/d/1AbC-x_9/edit#gid=0", "1AbC-x_9"},
        {"https://docs.google.com/spreadsheets/d/1AbC/export?format=csv&gid=4", "1AbC"},
        {"https://sheets.example/exports/revenue_events.csv?x=1", "revenue_events"},
        {"../secret", "secret"},  // the folder's own secret.csv, never the one above it
        {"..", std::nullopt},
        {".hidden", std::nullopt},
        {"https://docs.google.com/spreadsheets/d/../edit", std::nullopt},
        {"a b", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(RelaySheets::SheetName(c.url), c.name) << c.url;
}

TEST_F(BackendTest, TimeIsTheWallClocksUnixSecondsAndTheGamesClockTakesIt) {
    Serve();
    engine::WebRequest request = engine::WebRequest::Get(deployment.TimeServerUrl());
    Fetch(request);
    EXPECT_EQ(request.statusCode(), 200);
    EXPECT_EQ(request.text(), "1700000000");

    Runner& runner = rt.activeScene().CreateRoot("Hub").AddComponent<Runner>();
    TimeServerModule time(runner, deployment.TimeServerUrl());
    // AllOnline is the mode that hands on the real result; with Mix the callback would hear true
    // even if the request had failed.
    time.SetCheckType(TimeCheckType::AllOnline);
    std::vector<bool> results;
    time.RequestTimeNow([&](bool ok) { results.push_back(ok); });
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The module owns its request, so Fetch cannot wait for it; the loop ends when the callback
    // has run.
    while (results.empty() && std::chrono::steady_clock::now() < end) {
        web.WaitForAnswer(std::chrono::milliseconds(100));
        rt.Step(1.0f / 16);
    }
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(time.GetTimeNow(), *engine::DateTime::FromUnixSeconds(NOW_SECONDS));
}

TEST_F(BackendTest, GeolocationAnswersTheConfiguredObject) {
    for (const std::string& configured : {std::string(), std::string(R"({"countryCode":"NO"})")}) {
        BackendSettings settings;
        settings.geolocationAnswer = configured;
        Serve(settings);
        engine::WebRequest request = engine::WebRequest::Get(deployment.GeolocationUrl());
        Fetch(request);
        EXPECT_EQ(request.statusCode(), 200);
        // With exceptions turned off a malformed body gives a discarded value, which fails the
        // checks below instead of throwing out of the test.
        const nlohmann::json answer = nlohmann::json::parse(request.text(), nullptr, false);
        if (configured.empty()) {
            for (const char* key : {"ipAddress", "countryCode", "countryName", "region"})
                EXPECT_TRUE(answer.contains(key) && answer[key].is_string()) << key;
        } else {
            EXPECT_EQ(answer, nlohmann::json::parse(configured));
        }
        // Serve assigns a new thread in the next round, and assigning over one that is still
        // joinable ends the process. The reset keeps the fixture's destructor from joining a
        // second time.
        server->Stop();
        thread.join();
        server.reset();
    }
}

TEST_F(BackendTest, RelayAnswersSheetsToTheTokenOnly) {
    Serve();
    const std::string rows = nlohmann::json(LEVELS_ROWS).dump();
    struct Case {
        std::string body;
        long status;
        std::string answer;  // the whole body, or its start followed by '*'
    };
    // A body without a token counts as malformed and gets 400, while a token that is present but
    // wrong gets 401. The "../secret" case ends in 404 because only the name "secret" is looked
    // up, inside the sheets folder.
    const Case cases[] = {
        {RelayBody(TOKEN, "levels"), 200, rows},
        {RelayBody(TOKEN, "https://docs.google.com/spreadsheets/d/levels/edit#gid=0"), 200, rows},
        {RelayBody("rollcore123457", "levels"), 401, "wrong token"},
        {RelayBody("", "levels"), 401, "wrong token"},
        {RelayBody(std::string(TOKEN) + "0", "levels"), 401, "wrong token"},
        {R"({"sheetUrl":"levels","format":"jsonarray"})", 400, "the body must be a JSON object*"},
        {"not json", 400, "the body must be a JSON object*"},
        {RelayBody(TOKEN, "levels", "csv"), 400, "the only format is jsonarray"},
        {RelayBody(TOKEN, "missing"), 404, "no sheet missing*"},
        {RelayBody(TOKEN, "../secret"), 404, "no sheet secret*"},
        {RelayBody(TOKEN, "a b"), 400, "the sheet address names no sheet file*"},
        {RelayBody(TOKEN, "broken"), 500, "*broken.csv: line 2: a quoted cell is never closed"},
    };
    for (const Case& c : cases) {
        engine::WebRequest request = Relay(c.body);
        EXPECT_EQ(request.statusCode(), c.status) << c.body;
        const std::string& got = request.text();
        // A leading '*' compares only the end, which leaves open the folder path in front of
        // broken.csv. No expected answer is empty, so front and back are valid.
        if (c.answer.front() == '*')
            EXPECT_TRUE(got.ends_with(c.answer.substr(1))) << got;
        else if (c.answer.back() == '*')
            EXPECT_TRUE(got.starts_with(c.answer.substr(0, c.answer.size() - 1))) << got;
        else
            EXPECT_EQ(got, c.answer);
    }
}

TEST_F(BackendTest, EachRequestIsOneLineWithoutTheToken) {
    Serve();
    Relay(RelayBody(TOKEN, "levels"));
    Relay(RelayBody("rollcore123457", "levels"));
    // %0A is a line feed and %1B an escape character; printed raw, the first would split the line
    // and the second could steer a terminal.
    engine::WebRequest odd = engine::WebRequest::Get(server->url() + "/a%0Ab%1B" + TOKEN);
    Fetch(odd);
    // Read right after the last answer, so this counts on the server printing a request's line
    // before the client has its answer.
    const std::vector<std::string> lines = Printed();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "POST /google-middle-man 200 sheet levels: 3 rows");
    EXPECT_EQ(lines[1], "POST /google-middle-man 401 wrong token");
    EXPECT_EQ(lines[2].find('\n'), std::string::npos);
    EXPECT_EQ(lines[2].find('\x1b'), std::string::npos);
    // The text searched for begins both the right and the wrong token, so a trace of either is
    // found.
    for (size_t i = 0; i < 2; ++i) EXPECT_EQ(lines[i].find("rollcore"), std::string::npos) << lines[i];
}

TEST_F(BackendTest, TrackingAuthorizationPostsAreAppendedAsJsonLines) {
    Serve();
    engine::WebForm form;
    // The brackets in the names and the space and '&' in "Desk & Chair" have to survive
    // url-encoding and decoding; an unescaped '&' would split the field in two.
    const std::vector<std::pair<std::string, std::string>> fields = {{"data[bundleId]", "com.zorvo.unwind"},
                                                                     {"data[eventName]", "ATT_ALLOW"},
                                                                     {"data[deviceModel]", "Desk & Chair"},
                                                                     {"data[deviceVersion]", "Linux 6.1"},
                                                                     {"data[appVersion]", "0.1.0"}};
    for (const auto& [name, value] : fields) form.AddField(name, value);
    engine::WebRequest post = engine::WebRequest::Post(deployment.TrackingAuthorizationUrl(), form);
    Fetch(post);
    EXPECT_EQ(post.statusCode(), 200);
    // Not a form, so it is expected back as the raw body with its content type instead of as
    // separate fields.
    engine::WebRequest json =
        engine::WebRequest::Post(deployment.TrackingAuthorizationUrl(), R"({"a":1})", "application/json");
    Fetch(json);

    engine::FileText file = engine::ReadFileText((folder / "posts" / "att.jsonl").string());
    ASSERT_TRUE(file.ok()) << file.error;
    // The ordered type keeps the keys as they stand in the file, so the comparison with fields
    // checks their order too.
    std::vector<nlohmann::ordered_json> lines;
    size_t start = 0;
    // Only text closed by a line feed counts, so a last record without one would make the size
    // check fail.
    for (size_t end; (end = file.text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(nlohmann::ordered_json::parse(file.text.substr(start, end - start)));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["time"], NOW_SECONDS);
    EXPECT_EQ(lines[0]["path"], "/sendAnalyticEvent.php");
    std::vector<std::pair<std::string, std::string>> stored;
    for (const auto& [name, value] : lines[0]["fields"].items()) stored.emplace_back(name, value);
    EXPECT_EQ(stored, fields);
    EXPECT_EQ(lines[1]["body"], R"({"a":1})");
    EXPECT_EQ(lines[1]["contentType"], "application/json");
    EXPECT_EQ(Printed().front(),
              "POST /sendAnalyticEvent.php 200 ATT_ALLOW appended to " + (folder / "posts" / "att.jsonl").string());
}

TEST_F(BackendTest, ListensOnTheLoopbackAddressOnlyAndNeverSharesAPort) {
    Serve();
    // The whole 127/8 block is loopback; a server bound to every address would answer 127.0.0.2.
    const std::string other = "http://127.0.0.2:" + std::to_string(server->port());
    engine::WebRequest request = engine::WebRequest::Get(other + std::string(DeploymentSettings::TIME_SERVER_PATH));
    Fetch(request);
    EXPECT_EQ(request.result(), engine::WebResult::ConnectionError);

    // A second server on the port already taken must fail in Bind; it is never run, so the
    // remaining settings do not matter.
    BackendSettings second;
    second.port = server->port();
    BackendServer again(second, [](const std::string&) {});
    std::string error;
    EXPECT_FALSE(again.Bind(error));
    EXPECT_EQ(error, "cannot listen on 127.0.0.1:" + std::to_string(server->port()) + " (Address already in use)");
}

// The executable as a developer runs it in a second terminal.
TEST(ServeCommand, ServesUntilSigtermAndPrintsEachRequest) {
    const std::string dir = apptest::TempDataDir("serve");
    fs::create_directories(dir);
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the write end of the pipe; the read end is of no use to
    // it and is closed there.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string posts = dir + "/posts.jsonl";
    std::vector<std::string> args = {UNWIND_EXE, "serve", "--port", "0", "--posts", posts};
    std::vector<char*> argv;
    // The pointers lead into the strings of args, which must stay unchanged until the spawn; the
    // null pointer marks the end of the list.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ChildProcess child;
    ASSERT_EQ(posix_spawn(&child.pid, UNWIND_EXE, &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end has to go, or the reading loop below would never meet the
    // end of the file after the child exits.
    close(out[1]);
    FILE* lines = fdopen(out[0], "r");
    char buffer[512];
    // Blocks until the child has printed its first line, which carries the address with the port
    // the system chose, so no request is sent too early.
    std::string first = fgets(buffer, sizeof buffer, lines) ? buffer : "";
    const std::string prefix = "unwind serve: listening on ";
    ASSERT_EQ(first.rfind(prefix, 0), 0u) << first;
    // Cuts out the text between the prefix and the next space.
    const std::string url = first.substr(prefix.size(), first.find(' ', prefix.size()) - prefix.size());

    {
        engine::Runtime rt;
        engine::WebRequests& web = engine::WebRequests::Of(rt);
        engine::WebRequest request = engine::WebRequest::Get(url + std::string(DeploymentSettings::TIME_SERVER_PATH));
        request.Send();
        while (!request.isDone() && web.WaitForAnswer(std::chrono::seconds(5))) rt.Step(1.0f / 16);
        ASSERT_TRUE(request.isDone());
        EXPECT_EQ(request.statusCode(), 200);
        // The child reads the real clock, not the fixed one of the fixture, so only the form of
        // the answer can be checked.
        EXPECT_TRUE(ParseUnixSecondsAnswer(request.text()).has_value()) << request.text();
    }
    kill(child.pid, SIGTERM);
    // Reading to the end of the file comes before waitpid, so a child with much left to print
    // cannot get stuck on a full pipe while the parent waits for it.
    std::string rest;
    while (fgets(buffer, sizeof buffer, lines)) rest += buffer;
    fclose(lines);
    int status = 0;
    ASSERT_EQ(waitpid(child.pid, &status, 0), child.pid);
    child.pid = 0;
    // A normal exit with status 0 shows that the signal was handled; a process killed by SIGTERM
    // would fail WIFEXITED.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_NE(rest.find("\nGET /helper/get_time_utc 200 "), std::string::npos) << rest;
    EXPECT_NE(rest.find("unwind serve: stopped"), std::string::npos) << rest;
    fs::remove_all(dir);
}

// Two terminals: the backend here, the game in a child process pointed at it.
TEST_F(BackendTest, AutoplayWithTheBackendUsesTheServerTime) {
    Serve();
    const std::string dir = apptest::TempDataDir("backend-autoplay");
    apptest::RunResult r =
        apptest::RunUnwind("--headless --autoplay 5 --data-dir " + dir + " --backend " + server->url());
    EXPECT_EQ(r.status, 0) << r.output;
    // The game runs on the machine's own clock in a process of its own, so this date in 2023 can
    // only have come from the server here.
    EXPECT_NE(r.output.find("Time Server now:2023-11-14 22:13:20 UTC"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("The server time is used: "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("autoplay: 5 levels"), std::string::npos) << r.output;
    // Only the first line is compared, because the game may send other requests after asking for
    // the time.
    EXPECT_EQ(Printed().front(), "GET /helper/get_time_utc 200 1700000000");
    fs::remove_all(dir);
}

TEST(BackendOption, ABackendThatFailsLeavesTheGameOnTheDeviceTime) {
    web_test::LoopbackServer garbage;  // answers the time path with 404
    web_test::RefusingPort refusing;
    // Two kinds of failure: a host that answers with an HTTP error and one that refuses the
    // connection.
    const std::string hosts[] = {garbage.Url(""), refusing.Url("")};
    for (const std::string& host : hosts) {
        const std::string dir = apptest::TempDataDir("backend-failing");
        apptest::RunResult r = apptest::RunUnwind("--headless --autoplay 2 --data-dir " + dir + " --backend " + host);
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_NE(r.output.find("Error get time server: "), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("The server time is used"), std::string::npos) << r.output;
        // Both levels must still be won, so the failed time request may cost the run nothing but
        // the error line.
        EXPECT_NE(r.output.find("autoplay: 2 levels, 2 wins"), std::string::npos) << r.output;
        fs::remove_all(dir);
    }
}
