// What comes back from a request, over a real loopback connection: results, statuses, bodies and the
// failure lines; and what arrives at the server: methods, headers and bodies as sent.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "tests/support/WebFixture.h"

using namespace engine;
using namespace web_test;

namespace {

struct AnswerCase {
    const char* name;
    std::function<WebRequest(const LoopbackServer&, const RefusingPort&)> make;
    size_t maxAnswerBytes;  // 0: the default
    WebResult result;
    long status;
    std::string text;
    std::string errorHas;  // empty: no error text expected
};
void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class WebAnswers : public WebFixture, public ::testing::WithParamInterface<AnswerCase> {};

const AnswerCase ANSWER_CASES[] = {
    {"Ok", [](auto& s, auto&) { return WebRequest::Get(s.Url("/ok")); }, 0, WebResult::Success, 200, "hello", ""},
    {"ServerError", [](auto& s, auto&) { return WebRequest::Get(s.Url("/fail")); }, 0, WebResult::ProtocolError, 500,
     "broken", "HTTP 500"},
    {"GarbagePassesThrough", [](auto& s, auto&) { return WebRequest::Get(s.Url("/garbage")); }, 0, WebResult::Success,
     200, GARBAGE, ""},
    {"SlowPastTheTimeLimit",
     [](auto& s, auto&) {
         WebRequest r = WebRequest::Get(s.Url("/hold/late"));
         r.SetTimeout(0.1f);
         return r;
     },
     0, WebResult::Timeout, 0, "", "imed out"},
    {"Refused", [](auto&, auto& p) { return WebRequest::Get(p.Url("/ok")); }, 0, WebResult::ConnectionError, 0, "",
     "onnect"},
    {"LargerThanAllowed", [](auto& s, auto&) { return WebRequest::Get(s.Url("/big")); }, 1024,
     WebResult::ConnectionError, 200, "", "larger than 1024 bytes"},
    {"FormPost",
     [](auto& s, auto&) {
         WebForm form;
         form.AddField("a", "1");
         return WebRequest::Post(s.Url("/ok"), form);
     },
     0, WebResult::Success, 200, "hello", ""},
};

}  // namespace

TEST_P(WebAnswers, DeliverResultStatusAndBodyOnce) {
    const AnswerCase& c = GetParam();
    ASSERT_TRUE(server.isListening());
    RefusingPort refusing;
    ASSERT_NE(refusing.port(), 0);
    if (c.maxAnswerBytes) web.SetMaxAnswerBytes(c.maxAnswerBytes);

    WebRequest request = c.make(server, refusing);
    int calls = 0;
    WebResult seen = WebResult::InProgress;
    request.OnComplete([&](const WebRequest& r) {
        ++calls;
        seen = r.result();
    });
    request.Send();
    EXPECT_FALSE(request.isDone());  // answers wait for a frame
    ASSERT_TRUE(StepUntilDone(request));

    EXPECT_EQ(request.result(), c.result) << WebResultName(request.result()) << ": " << request.error();
    EXPECT_EQ(request.statusCode(), c.status);
    if (c.result != WebResult::ConnectionError) {
        EXPECT_EQ(request.text(), c.text);
    }
    if (c.errorHas.empty()) {
        EXPECT_EQ(request.error(), "");
    } else {
        EXPECT_NE(request.error().find(c.errorHas), std::string::npos) << request.error();
    }
    rt.StepFrames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, c.result);

    const bool failed = c.result != WebResult::Success;
    ASSERT_EQ(lines.size(), failed ? 1u : 0u) << (lines.empty() ? "" : lines[0]);
    if (failed) {
        EXPECT_NE(lines[0].find("failed"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(LoggableUrl(request.url())), std::string::npos) << lines[0];
    }
}

INSTANTIATE_TEST_SUITE_P(Loopback, WebAnswers, ::testing::ValuesIn(ANSWER_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// --- what arrives

namespace {

struct SentCase {
    const char* name;
    std::function<WebRequest(const std::string& url)> make;
    std::string method;
    std::string contentType;
    std::string body;
    httplib::Params fields;  // as the server decodes them
};
void PrintTo(const SentCase& c, std::ostream* os) { *os << c.name; }

class WebSent : public WebFixture, public ::testing::WithParamInterface<SentCase> {};

const SentCase SENT_CASES[] = {
    {"Get", [](const std::string& url) { return WebRequest::Get(url); }, "GET", "<none>", "", {}},
    {"Form",
     [](const std::string& url) {
         WebForm form;
         form.AddField("data[bundleId]", "com.zorvo.unwind");
         form.AddField("data[eventName]", "a b&c=d/é");
         return WebRequest::Post(url, form);
     },
     "POST",
     "application/x-www-form-urlencoded",
     "data%5BbundleId%5D=com.zorvo.unwind&data%5BeventName%5D=a+b%26c%3Dd%2F%C3%A9",
     {{"data[bundleId]", "com.zorvo.unwind"}, {"data[eventName]", "a b&c=d/é"}}},
    {"Json",
     [](const std::string& url) {
         return WebRequest::Post(url, R"({"token":"t","format":"jsonarray"})", "application/json");
     },
     "POST",
     "application/json",
     R"({"token":"t","format":"jsonarray"})",
     {}},
    {"LargeBodyWithoutContinueRoundTrip",
     [](const std::string& url) { return WebRequest::Post(url, std::string(200'000, 'b'), "text/plain"); },
     "POST",
     "text/plain",
     std::string(200'000, 'b'),
     {}},
};

}  // namespace

TEST_P(WebSent, MethodHeadersAndBodyArriveAsSent) {
    const SentCase& c = GetParam();
    WebRequest request = c.make(server.Url("/echo"));
    EXPECT_TRUE(request.SetHeader("X-Token", "first"));
    EXPECT_TRUE(request.SetHeader("x-token", "abc 123"));  // same header, any case: replaced
    request.Send();
    ASSERT_TRUE(StepUntilDone(request));
    ASSERT_EQ(request.result(), WebResult::Success) << request.error();

    const std::vector<Arrival> arrived = server.arrivals();
    ASSERT_EQ(arrived.size(), 1u);
    const Arrival& a = arrived[0];
    EXPECT_EQ(a.method, c.method);
    EXPECT_EQ(a.path, "/echo");
    EXPECT_EQ(a.header("Content-Type"), c.contentType);
    EXPECT_EQ(a.headers.count("X-Token"), 1u);
    EXPECT_EQ(a.header("X-Token"), "abc 123");
    EXPECT_EQ(a.header("Expect"), "<none>");
    EXPECT_EQ(a.body, c.body);
    EXPECT_EQ(a.params, c.fields);
}

INSTANTIATE_TEST_SUITE_P(Loopback, WebSent, ::testing::ValuesIn(SENT_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// --- unsafe input and what the log may show

using WebRequestInput = WebFixture;

TEST_F(WebRequestInput, HeadersThatWouldSplitTheRequestAreRefused) {
    WebRequest request = WebRequest::Get(server.Url("/echo"));
    EXPECT_FALSE(request.SetHeader("X-A", "v\r\nInjected: 1"));
    EXPECT_FALSE(request.SetHeader("X-B", std::string("v\0w", 3)));
    EXPECT_FALSE(request.SetHeader("Bad Name", "v"));
    EXPECT_FALSE(request.SetHeader("", "v"));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find("X-A"), std::string::npos) << lines[0];
    for (const std::string& line : lines) EXPECT_EQ(line.find("Injected"), std::string::npos) << line;

    request.Send();
    ASSERT_TRUE(StepUntilDone(request));
    ASSERT_EQ(server.arrivals().size(), 1u);
    const Arrival a = server.arrivals()[0];
    EXPECT_EQ(a.header("Injected"), "<none>");
    EXPECT_EQ(a.header("X-A"), "<none>");
    EXPECT_EQ(a.header("Bad Name"), "<none>");
}

TEST_F(WebRequestInput, FailureLinesShowNoQueryCredentialsHeadersOrBody) {
    RefusingPort refusing;
    WebRequest request = WebRequest::Post("http://user:hunter2@127.0.0.1:" + std::to_string(refusing.port()) +
                                              "/relay?token=SECRET-QUERY#frag",
                                          R"({"token":"SECRET-BODY"})", "application/json");
    request.SetHeader("Authorization", "Bearer SECRET-HEADER");
    request.Send();
    ASSERT_TRUE(StepUntilDone(request));
    ASSERT_EQ(request.result(), WebResult::ConnectionError);
    ASSERT_EQ(lines.size(), 1u);
    const std::string& line = lines[0];
    EXPECT_NE(line.find("POST http://127.0.0.1:" + std::to_string(refusing.port()) + "/relay"), std::string::npos)
        << line;
    for (const char* secret : {"SECRET", "hunter2", "user", "frag"})
        EXPECT_EQ(line.find(secret), std::string::npos) << secret << " in " << line;
}

TEST(LoggableUrl, DropsCredentialsQueryAndFragment) {
    const std::pair<const char*, const char*> cases[] = {
        {"http://h/p", "http://h/p"},
        {"https://h:8080/p/q?x=1&token=2", "https://h:8080/p/q"},
        {"http://u:pw@h/p#f", "http://h/p"},
        {"http://u@h?k", "http://h"},
        {"http://h/a@b", "http://h/a@b"},  // an @ in the path is no credential
        {"h/p?q", "h/p"},
        {"", ""},
    };
    for (auto [url, shown] : cases) EXPECT_EQ(LoggableUrl(url), shown) << url;
}

// --- awaiting and callbacks

namespace {

struct Fetcher : Component {
    WebRequest request;
    std::string text;
    int64_t resumedInFrame = -1;
    Routine Fetch(std::string url) {
        request = WebRequest::Get(std::move(url));
        co_await request.Send(this);
        text = request.text();
        resumedInFrame = Time::Get().frameCount;
    }
};

}  // namespace

using WebAwait = WebFixture;

TEST_F(WebAwait, RoutineResumesInTheFrameTheAnswerIsDelivered) {
    auto& fetcher = rt.activeScene().CreateRoot("fetcher").AddComponent<Fetcher>();
    int64_t deliveredInFrame = -1;
    fetcher.StartCoroutine(fetcher.Fetch(server.Url("/ok")));
    fetcher.request.OnComplete([&](const WebRequest&) { deliveredInFrame = rt.time().frameCount; });
    ASSERT_TRUE(StepUntilDone(fetcher.request));
    EXPECT_EQ(fetcher.text, "hello");
    EXPECT_EQ(fetcher.resumedInFrame, deliveredInFrame);
    EXPECT_EQ(deliveredInFrame, rt.time().frameCount);
}

TEST_F(WebAwait, CompletionMayDropItsOwnHandleAndSendAnother) {
    auto held = std::make_unique<WebRequest>(WebRequest::Get(server.Url("/ok")));
    WebRequest next;
    std::string first;
    held->OnComplete([&](const WebRequest& r) {
        first = r.text();
        held.reset();  // the handle whose callback this is
        next = WebRequest::Get(server.Url("/fail"));
        next.Send();
    });
    held->Send();
    ASSERT_TRUE(StepUntil([&] { return next.isDone(); }));
    EXPECT_EQ(first, "hello");
    EXPECT_EQ(held, nullptr);
    EXPECT_EQ(next.result(), WebResult::ProtocolError);
}

TEST_F(WebAwait, SendingTwiceOrAnEmptyHandleIsRefused) {
    WebRequest request = WebRequest::Get(server.Url("/ok"));
    request.Send();
    request.Send();
    WebRequest empty;
    empty.Send();
    EXPECT_FALSE(empty.isSent());
    EXPECT_FALSE(empty.keepWaiting());  // awaiting it does not hang a routine
    ASSERT_TRUE(StepUntilDone(request));
    EXPECT_EQ(server.arrivals().size(), 1u);
    EXPECT_EQ(lines.size(), 2u);
}
