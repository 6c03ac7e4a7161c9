// Web queries against fixture pages served on 127.0.0.1 by a server the test starts.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include <tinyxml.h>

#include "WebFixtureServer.h"
#include "services/web/HttpGetRequest.h"
#include "services/web/HttpResponseBuffer.h"
#include "services/web/WebQuery.h"
#include "services/web/WebQueryHeader.h"
#include "services/web/WebQueryService.h"
#include "services/web/WebQuerySettings.h"

namespace {

using Clock = std::chrono::steady_clock;

// Network waits are real; each is bounded.
constexpr auto kPatience = std::chrono::seconds(15);

// The server and the settings are shared by the whole suite, while services and queries are made
// by each test. A test that changes the settings must put them back, or the tests after it run
// with its values.
class WebQueryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        server_ = new testweb::WebFixtureServer();
        previous_ = WebQuerySettings::Current();
        // Starts from the default values, so the answer cap stays at its default, which the cap
        // test counts on. The low-speed time of 20 seconds is longer than the 10 seconds the stall
        // tests allow, so that rule cannot be what ends their requests.
        WebQuerySettings settings;
        settings.connectTimeoutMs = 2000;
        settings.lowSpeedTimeSeconds = 20;
        settings.cancelPollMs = 20;
        WebQuerySettings::Set(settings);
    }
    static void TearDownTestSuite() {
        WebQuerySettings::Set(previous_);
        delete server_;
        server_ = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(server_->Ready()) << "the fixture server did not start"; }

    // Poll hands over a finished result and never waits for one, so this loop supplies the
    // waiting. After 15 seconds it gives up and returns false.
    static bool WaitForResult(WebQuery& query, WebQueryResult& result) {
        const auto deadline = Clock::now() + kPatience;
        while (Clock::now() < deadline) {
            if (query.Poll(result)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. The service is
    // declared before the query, so the query is destroyed first, while its service still exists.
    static WebQueryResult Fetch(const std::string& url, const WebQueryOptions& options = WebQueryOptions()) {
        WebQueryService service;
        WebQuery query(service);
        WebQueryResult result;
        EXPECT_TRUE(query.Start(url, options)) << url;
        EXPECT_TRUE(WaitForResult(query, result)) << url;
        return result;
    }

    // Asks the server how many stall requests have reached it, or gives -1 when the question
    // itself fails.
    static int StallHits() {
        HttpGetRequest request(server_->Url("/stall-count"));
        std::string body;
        return request.Get(body, 5) ? std::atoi(body.c_str()) : -1;
    }

    // The count runs for the server's whole life, so callers add to a number read earlier. The
    // ASSERT at the end leaves only this helper; the calling test is marked as failed but goes on.
    static void WaitForStallHits(int count) {
        const auto deadline = Clock::now() + kPatience;
        while (StallHits() < count && Clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_GE(StallHits(), count);
    }

    static testweb::WebFixtureServer* server_;
    static WebQuerySettings previous_;
};

testweb::WebFixtureServer* WebQueryTest::server_ = nullptr;
WebQuerySettings WebQueryTest::previous_;

TEST_F(WebQueryTest, XmlAnswerIsParsedIntoRowsOnTheWorker) {
    WebQueryService service;
    WebQuery query(service);
    ASSERT_TRUE(query.Start(server_->Url("/rows")));
    // This cannot race with a fast worker: a query stays busy until its result is collected, even
    // when the answer is already in.
    EXPECT_TRUE(query.IsBusy());
    EXPECT_FALSE(query.Start(server_->Url("/rows"))) << "one worker at a time";
    WebQueryResult result;
    ASSERT_TRUE(WaitForResult(query, result));
    EXPECT_FALSE(query.IsBusy());
    EXPECT_EQ(result.requestId, query.RequestId());
    EXPECT_TRUE(result.transferred);
    EXPECT_EQ(result.responseCode, 200);
    ASSERT_TRUE(result.parsed);
    const WebQueryHeader& header = result.answer.Header();
    EXPECT_EQ(header.date, 20240131);
    EXPECT_EQ(header.page, 2);
    EXPECT_EQ(header.limit, 10);
    EXPECT_EQ(header.amount, 25);
    EXPECT_EQ(header.order, "desc");
    ASSERT_EQ(result.answer.Rows().size(), 2u);
    EXPECT_EQ(result.answer.Rows()[0].GetInt("id"), 1);
    EXPECT_EQ(result.answer.Rows()[1].Get("name"), "beta");
    // A field the row does not have reads as an empty text, not as a failure.
    EXPECT_EQ(result.answer.Rows()[1].Get("missing"), "");
    EXPECT_FALSE(query.Poll(result)) << "a result is collected once";

    // The same query runs again with a new request id.
    const std::uint32_t first = query.RequestId();
    // Collecting the first result freed the query for another start. The id goes up by exactly
    // one, which lets an owner tell a new answer from an old one.
    ASSERT_TRUE(query.Start(server_->Url("/rows")));
    ASSERT_TRUE(WaitForResult(query, result));
    EXPECT_EQ(result.requestId, first + 1);
}

TEST_F(WebQueryTest, ErrorStatusStillGivesTheBody) {
    const WebQueryResult result = Fetch(server_->Url("/error"));
    // Transferred says that bytes came, not that the status was good, so callers have to look at
    // responseCode as well. The empty page below is the reverse case: status 200, yet not
    // transferred.
    EXPECT_TRUE(result.transferred);
    EXPECT_EQ(result.responseCode, 500);
    EXPECT_EQ(result.body, "<error>broken</error>");
    EXPECT_FALSE(result.parsed);

    const WebQueryResult empty = Fetch(server_->Url("/empty"));
    EXPECT_FALSE(empty.transferred) << "no bytes count as no answer";
    EXPECT_EQ(empty.responseCode, 200);
}

TEST_F(WebQueryTest, TimeOutEndsAStalledRequest) {
    HttpGetRequest request(server_->Url("/stall"));
    // Begins at 99 so that the later check proves Perform wrote the 0 itself on failure.
    std::size_t length = 99;
    const auto start = Clock::now();
    EXPECT_EQ(request.Perform(length, 1), nullptr);
    EXPECT_EQ(length, 0u);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(10));
    EXPECT_FALSE(request.LastError().empty());
    // No status line ever came, so the code stays 0. In the stalled body test below the headers do
    // arrive, and 200 is kept although the request fails.
    EXPECT_EQ(request.ResponseCode(), 0);
}

TEST_F(WebQueryTest, StalledBodyTimesOut) {
    HttpGetRequest request(server_->Url("/stall-body"));
    std::size_t length = 99;
    const auto start = Clock::now();
    // Getting the headers is not enough: the time limit covers the body too, and a partial body is
    // not handed out.
    EXPECT_EQ(request.Perform(length, 1), nullptr);
    EXPECT_EQ(length, 0u);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(request.ResponseCode(), 200) << "the headers came, the body stalled";
    EXPECT_FALSE(request.LastError().empty());
}

TEST_F(WebQueryTest, AnswersBeyondTheCapAreRefused) {
    // 50 MB, with and without a stated length, against the default 16 MB cap.
    for (const char* path : {"/big", "/big-unsized"}) {
        HttpGetRequest request(server_->Url(path));
        std::string body;
        EXPECT_FALSE(request.Get(body, 60)) << path;
        EXPECT_TRUE(body.empty()) << path;
        EXPECT_EQ(request.LastError(), "the answer is larger than 16777216 bytes") << path;
    }
    // Through a query the failure arrives as the result's error.
    const WebQueryResult result = Fetch(server_->Url("/big-unsized"));
    EXPECT_FALSE(result.transferred);
    EXPECT_EQ(result.error, "the answer is larger than 16777216 bytes");

    // With the cap raised the whole answer comes.
    WebQuerySettings settings = WebQuerySettings::Current();
    const WebQuerySettings saved = settings;
    // 64 MB leaves room for the 50 MB body. The settings are shared, so the saved copy goes back
    // at the end, and the checks before it are EXPECTs so that a failure does not skip that step.
    settings.maxAnswerBytes = 64u << 20;
    WebQuerySettings::Set(settings);
    HttpGetRequest request(server_->Url("/big"));
    std::string body;
    EXPECT_TRUE(request.Get(body, 60)) << request.LastError();
    EXPECT_EQ(body.size(), 50u << 20);
    // Finding no byte other than 'x' shows that the long body arrived without foreign or damaged
    // bytes.
    EXPECT_EQ(body.find_first_not_of('x'), std::string::npos);
    WebQuerySettings::Set(saved);
}

TEST_F(WebQueryTest, CancelAndShutDownEndALargeBodyAtOnce) {
    WebQuerySettings settings = WebQuerySettings::Current();
    const WebQuerySettings saved = settings;
    settings.maxAnswerBytes = 64u << 20;
    // With a poll wait of 1000 ms, a transfer that noticed the cancel only between polls could
    // overrun the 500 ms allowed below.
    settings.cancelPollMs = 1000; // the progress callback, not the wait between polls, ends the transfer
    WebQuerySettings::Set(settings);
    WebQueryService service;
    WebQuery cancelled(service);
    WebQuery stopped(service);
    ASSERT_TRUE(cancelled.Start(server_->Url("/big-slow")));
    ASSERT_TRUE(stopped.Start(server_->Url("/big-slow")));
    std::this_thread::sleep_for(std::chrono::milliseconds(400)); // the bodies are flowing (8 s each)

    auto start = Clock::now();
    // Cancel returns only once the query is no longer busy, so the time measured here includes
    // ending the transfer.
    cancelled.Cancel();
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(500));
    EXPECT_FALSE(cancelled.IsBusy());

    start = Clock::now();
    // The second query is left running on purpose, so that Shutdown has a transfer to end in the
    // middle of its body.
    service.Shutdown();
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(500));
    EXPECT_EQ(service.BusyCount(), 0);
    WebQuerySettings::Set(saved);
}

TEST_F(WebQueryTest, RedirectRules) {
    // A null body means only success or failure is compared, as for the hop cases.
    struct Case {
        const char* path;
        bool ok;
        const char* body;
    };
    const Case cases[] = {
        {"/hop/5", true, nullptr},                           // five redirects are followed
        {"/hop/6", false, nullptr},                          // the sixth is not
        {"/loop", false, nullptr},                           // a loop stops
        {"/to-file", false, nullptr},                        // only http and https are followed
        {"/auth-here", true, "auth=Basic dXNlcjpzZWNyZXQ="}, // same host: credentials stay
        {"/auth-away", true, "auth=none"},                   // another host gets none
    };
    for (const Case& c : cases) {
        std::string url = server_->Url(c.path);
        url.replace(0, 7, "http://user:secret@");
        HttpGetRequest request(url);
        std::string body;
        EXPECT_EQ(request.Get(body, 10), c.ok) << c.path << " " << request.LastError();
        if (c.body != nullptr) {
            EXPECT_EQ(body, c.body) << c.path;
        }
    }
}

TEST_F(WebQueryTest, LocalFilesOnlyWhenAskedFor) {
    TempFolder folder;
    const std::string path = folder.Path() + "/svrlevel.xml";
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("<query page=\"1\"/>", f);
        // Closing flushes the text to disk; the requests below open the file by its path and would
        // otherwise find it empty.
        std::fclose(f);
    }
    // A plain request refuses the file scheme. Only a query whose options ask for it may read a
    // local file, and the same path is used for both, so the option is the only thing that
    // decides.
    HttpGetRequest refused("file://" + path);
    std::string body;
    EXPECT_FALSE(refused.Get(body, 5));

    WebQueryOptions options;
    options.allowLocalFile = true;
    const WebQueryResult result = Fetch("file://" + path, options);
    // A lone query element is enough for a parsed answer; rows are not required.
    EXPECT_TRUE(result.parsed);
    EXPECT_EQ(result.answer.Header().page, 1);
}

TEST_F(WebQueryTest, CertificatesAreVerified) {
    if (!server_->HasTls()) GTEST_SKIP() << "no certificate could be made for the TLS fixture";
    // Made before the fixture's certificate is named in the settings, so nothing vouches for that
    // certificate yet.
    HttpGetRequest untrusted(server_->HttpsUrl("/rows"));
    std::string body;
    EXPECT_FALSE(untrusted.Get(body, 10));

    WebQuerySettings settings = WebQuerySettings::Current();
    const WebQuerySettings saved = settings;
    settings.caFile = server_->CertificateFile();
    WebQuerySettings::Set(settings);
    HttpGetRequest trusted(server_->HttpsUrl("/rows"));
    EXPECT_TRUE(trusted.Get(body, 10)) << trusted.LastError();
    // Same server and same accepted certificate as the request before; only the host name differs.
    // The refusal therefore comes from the name check.
    HttpGetRequest wrongName("https://localhost:" + std::to_string(server_->HttpsPort()) + "/rows");
    EXPECT_FALSE(wrongName.Get(body, 10)) << "the certificate names 127.0.0.1 only";
    WebQuerySettings::Set(saved);
}

TEST_F(WebQueryTest, WorkersAreCancelledAndJoinedWhileTheServerStalls) {
    // Earlier tests have already stalled on this server, so the waits below count from here and
    // not from zero.
    const int before = StallHits();
    WebQueryService service;
    {
        WebQuery cancelled(service);
        WebQuery destroyed(service);
        WebQuery stopped(service);
        ASSERT_TRUE(cancelled.Start(server_->Url("/stall")));
        ASSERT_TRUE(destroyed.Start(server_->Url("/stall")));
        ASSERT_TRUE(stopped.Start(server_->Url("/stall")));
        // All three requests must have reached the server first; otherwise Cancel might be timed
        // against a worker that has not connected yet.
        WaitForStallHits(before + 3);
        EXPECT_EQ(service.BusyCount(), 3);
        EXPECT_EQ(service.FetchingCount(), 3);

        auto start = Clock::now();
        cancelled.Cancel();
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
        EXPECT_FALSE(cancelled.IsBusy());
        // The other two workers go on: cancelling one query does not touch its neighbours on the
        // same service.
        EXPECT_EQ(service.FetchingCount(), 2);
        WebQueryResult result;
        EXPECT_FALSE(cancelled.Poll(result)) << "a cancelled result is dropped";
        // A cancelled query can run again. Once its answer is in, it no longer fetches but stays busy
        // until the owner collects it.
        ASSERT_TRUE(cancelled.Start(server_->Url("/rows")));
        const auto deadline = Clock::now() + std::chrono::seconds(20);
        // Waits on the service's count and does not call Poll, because Poll would collect the
        // answer and end the very state being checked: two still fetching, three busy.
        while (service.FetchingCount() > 2 && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_EQ(service.FetchingCount(), 2);
        EXPECT_EQ(service.BusyCount(), 3);
        ASSERT_TRUE(WaitForResult(cancelled, result));
        EXPECT_TRUE(result.parsed);

        // Shut-down stops and joins what is left and refuses new work.
        start = Clock::now();
        service.Shutdown();
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
        EXPECT_EQ(service.BusyCount(), 0);
        // The refusal lasts: once shut down, a service takes no more work, even from a query that
        // is no longer busy. That is why the last part needs a service of its own.
        EXPECT_FALSE(stopped.Start(server_->Url("/rows")));
    }
    // A query destroyed while its worker runs joins it on the way out.
    WebQueryService other;
    const auto start = Clock::now();
    {
        WebQuery query(other);
        ASSERT_TRUE(query.Start(server_->Url("/stall")));
        // Three stalls came from the queries above and this is the fourth; the request for the
        // rows page is not a stall and adds nothing.
        WaitForStallHits(before + 4);
    }
    // The query left its scope with the worker still stalled, so this time includes the join made
    // by its destructor.
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(10));
}

TEST(HttpResponseBuffer, GrowsGeometricallyUpToItsLimit) {
    const std::string chunk(1000, 'a');
    HttpResponseBuffer buffer;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(buffer.Append(chunk.data(), chunk.size()));
    EXPECT_EQ(buffer.Used(), 3000u);
    EXPECT_EQ(buffer.Capacity(), 4096u); // 1024, 2048, 4096

    const std::string big(5000, 'b');
    HttpResponseBuffer single;
    ASSERT_TRUE(single.Append(big.data(), big.size()));
    // An append larger than the buffer's doubled size gets exactly the room it needs: 5000 and not
    // the next power of two.
    EXPECT_EQ(single.Capacity(), 5000u);
    EXPECT_EQ(std::string(single.Data(), single.Used()), big);

    // 50 MB in 16 KB pieces: the storage at most doubles what is used, and the bytes are all there.
    HttpResponseBuffer large;
    const std::string piece(16 << 10, 'c');
    int growths = 0;
    // 50 MB in 16 KB pieces is 3200 appends. Doubling from 16 KB to 64 MB takes 13 steps, well
    // under the 20 allowed, while growth by a fixed amount would go far beyond it.
    for (std::size_t used = 0; used < (50u << 20); used += piece.size()) {
        const std::size_t before = large.Capacity();
        ASSERT_TRUE(large.Append(piece.data(), piece.size()));
        if (large.Capacity() != before) ++growths;
    }
    EXPECT_EQ(large.Used(), 50u << 20);
    EXPECT_LE(growths, 20);
    EXPECT_LE(large.Capacity(), 2 * large.Used());
    EXPECT_EQ(large.Data()[large.Used() - 1], 'c');

    // A limit refuses the append that would pass it and keeps what came before.
    HttpResponseBuffer limited(2500);
    ASSERT_TRUE(limited.Append(chunk.data(), chunk.size()));
    ASSERT_TRUE(limited.Append(chunk.data(), chunk.size()));
    EXPECT_LE(limited.Capacity(), 2500u);
    EXPECT_FALSE(limited.OverLimit());
    EXPECT_FALSE(limited.Append(chunk.data(), chunk.size()));
    EXPECT_TRUE(limited.OverLimit());
    EXPECT_EQ(limited.Used(), 2000u);
    EXPECT_TRUE(limited.Append(chunk.data(), 500));
    EXPECT_EQ(limited.Used(), 2500u);
}

TEST(HttpGetRequest, SetUrlResetsTheResponseCode) {
    HttpGetRequest request("http://127.0.0.1:1/none");
    std::string body;
    // The outcome of this request does not matter, so its result is dropped; the call only makes
    // sure the object has been used before its address changes.
    request.Get(body, 1);
    request.SetUrl("http://127.0.0.1:1/other");
    EXPECT_EQ(request.ResponseCode(), 0);
    EXPECT_EQ(request.Url(), "http://127.0.0.1:1/other");
}

TEST(WebQueryHeader, ReadsTheQueryElement) {
    struct Case {
        const char* xml;
        bool ok;
        WebQueryHeader expected;
    };
    // Each field gets a value that is not its default, so the cases can tell a field that was left
    // alone from one that was reset.
    WebQueryHeader start;
    start.page = 7;
    start.limit = 8;
    start.amount = 9;
    start.date = 5;
    start.order = "old";
    // Expected values stand in the order date, page, limit, amount, order. "12x" reads as 12, the
    // digits in front. In the second case page is not a number and limit is absent, so both keep 7
    // and 8, while the absent date and order are reset to 0 and "". The two failing cases must
    // leave all five fields as they were.
    const Case cases[] = {
        {"<query date=\"12x\" page=\"1\" limit=\"2\" amount=\"3\" order=\"asc\"/>", true, {12, 1, 2, 3, "asc"}},
        {"<query page=\"p\" amount=\"4\"><row/></query>", true, {0, 7, 8, 4, ""}}, // kept when not numbers
        {"<rows><query page=\"1\"/></rows>", false, start},                        // not at the top level
        {"<query page=\"1\">", false, start},                                      // does not parse
    };
    for (const Case& c : cases) {
        TiXmlDocument document;
        // The parse result is not checked here, so the reader itself has to report a document that
        // did not parse.
        document.Parse(c.xml);
        // A fresh copy for each case, so that values read in one cannot pass for kept values in
        // the next.
        WebQueryHeader header = start;
        EXPECT_EQ(WebQuery_ReadQueryHeader(document, header), c.ok) << c.xml;
        EXPECT_EQ(header.date, c.expected.date) << c.xml;
        EXPECT_EQ(header.page, c.expected.page) << c.xml;
        EXPECT_EQ(header.limit, c.expected.limit) << c.xml;
        EXPECT_EQ(header.amount, c.expected.amount) << c.xml;
        EXPECT_EQ(header.order, c.expected.order) << c.xml;
    }
}

} // namespace
