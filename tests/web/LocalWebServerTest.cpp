// The tests' web server: answers chosen by path and query, the request log, and the files of its folder by
// the sample's rule, with names that leave the folder refused.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/LocalWebServer.h"
#include "common/TempFolder.h"

namespace {

using testweb::LocalWebServer;

// A status of 0 means that no connection was made or that the answer did not begin with an
// HTTP/1.0 status line.
struct Reply {
    int status = 0;
    std::string body;
};

// One raw HTTP/1.0 request, the target sent exactly as given (a client library would tidy "..").
Reply Fetch(const LocalWebServer& server, const std::string& target, const std::string& headers = "") {
    const std::string root = server.Root();
    // The port follows the last colon of the root, and stoi stops at the first character that is
    // not a digit, so a "/" after the port does no harm.
    const int port = std::stoi(root.substr(root.rfind(':') + 1));
    Reply reply;
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    if (connect(s, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        close(s);
        return reply;
    }
    // Each extra header must bring its own line end; the final "\r\n" is the blank line that
    // closes the header block.
    const std::string request = "GET " + target + " HTTP/1.0\r\nHost: 127.0.0.1\r\n" + headers + "\r\n";
    send(s, request.data(), request.size(), MSG_NOSIGNAL);
    std::string whole;
    char buffer[4096];
    // With HTTP/1.0 the end of the connection marks the end of the answer, so reading goes on
    // until recv gives 0 or an error, without looking at a content length.
    for (ssize_t n; (n = recv(s, buffer, sizeof(buffer), 0)) > 0;) whole.append(buffer, static_cast<std::size_t>(n));
    close(s);
    // "HTTP/1.0 " is nine characters long, so the three status digits begin at index 9.
    if (whole.rfind("HTTP/1.0 ", 0) == 0) reply.status = std::stoi(whole.substr(9, 3));
    const std::size_t body = whole.find("\r\n\r\n");
    if (body != std::string::npos) reply.body = whole.substr(body + 4);
    return reply;
}

TEST(LocalWebServer, AnswersTwoQueriesOfOnePathApartAndLogsEveryRequest) {
    TempFolder folder;
    LocalWebServer server(folder.Path());
    ASSERT_TRUE(server.Ready());
    server.SetAnswer("rank.php?type=1&page=1", LocalWebServer::Answer{200, "<first/>"});
    server.SetAnswer("rank.php?type=1&page=2", LocalWebServer::Answer{200, "<second/>"});

    EXPECT_EQ(Fetch(server, "/rank.php?type=1&page=1", "X-Probe: one\r\n").body, "<first/>");
    EXPECT_EQ(Fetch(server, "/rank.php?type=1&page=2", "x-probe:two\r\n").body, "<second/>");
    EXPECT_EQ(Fetch(server, "/rank.php?type=1&page=3").status, 404) << "no answer for that query, no file";
    // An answer set without a query serves the queries of that path that have none of their own:
    // page 3 changes from 404 to this one, while page 2 keeps its own.
    server.SetAnswer("rank.php", LocalWebServer::Answer{200, "<any/>"});
    EXPECT_EQ(Fetch(server, "/rank.php?type=1&page=3").body, "<any/>");
    EXPECT_EQ(Fetch(server, "/rank.php?type=1&page=2").body, "<second/>") << "the query's own answer comes first";
    // Hits counts by path whatever the query, and the request answered with 404 is among the five.
    EXPECT_EQ(server.Hits("rank.php"), 5);

    const std::vector<LocalWebServer::Request> log = server.Requests();
    ASSERT_EQ(log.size(), 5u);
    const std::vector<std::string> targets = {"/rank.php?type=1&page=1", "/rank.php?type=1&page=2",
                                              "/rank.php?type=1&page=3", "/rank.php?type=1&page=3",
                                              "/rank.php?type=1&page=2"};
    for (std::size_t i = 0; i < log.size(); ++i) {
        EXPECT_EQ(log[i].method, "GET");
        EXPECT_EQ(log[i].target, targets[i]);
        // Header names match in either case. The probes below also show that the space after the
        // colon is optional and not part of the value, and that an absent header reads as "".
        EXPECT_EQ(log[i].Header("HOST"), "127.0.0.1");
    }
    EXPECT_EQ(log[0].Header("x-probe"), "one");
    EXPECT_EQ(log[1].Header("X-Probe"), "two");
    EXPECT_EQ(log[2].Header("X-Probe"), "");
    EXPECT_EQ(log[0].headers.size(), 2u);
}

TEST(LocalWebServer, ServesTheQuerysFileBesideThePlainOneAndNothingOutsideItsFolder) {
    TempFolder top;
    // This file lies beside the served folder "web", so its text can reach a reply only if the
    // server leaves that folder.
    top.Write("secret.txt", "secret");
    top.Write("web/page.xml", "plain");
    // A query's own file carries the query after "@" in place of "?", in exactly the order in
    // which it was sent.
    top.Write("web/page.xml@type=2&p=1", "two");
    top.Write("web/sub/deep.xml", "deep");
    namespace fs = std::filesystem;
    // Two links lead out of the folder and one stays inside, so the rule has to judge where a link
    // ends and not merely that it is a link. The link for type=9 must give 403 and not fall back
    // to the plain page.xml.
    fs::create_symlink(top.File("secret.txt"), top.File("web/out.xml"));
    fs::create_symlink(top.File("secret.txt"), top.File("web/page.xml@type=9"));
    fs::create_symlink(top.File("web/page.xml"), top.File("web/in.xml"));
    LocalWebServer server(top.File("web"));
    ASSERT_TRUE(server.Ready());

    // A null body means only the status is compared. Escapes are decoded before the folder check,
    // so "%2e%2e" is refused like "..". A second leading "/" sent plainly is dropped, which makes
    // "//etc/passwd" a missing file inside the folder (404), whereas the same slash written as %2F
    // gives 403.
    const struct {
        const char* target;
        int status;
        const char* body;
    } cases[] = {
        {"/page.xml", 200, "plain"},
        {"/page.xml?type=2&p=1", 200, "two"},
        {"/page.xml?p=1&type=2", 200, "plain"}, // the query as sent, not its fields
        {"/page.xml?type=3", 200, "plain"},
        {"/page.xml?type=2/x", 200, "plain"}, // a query with a "/" names no file
        {"/sub/deep.xml", 200, "deep"},
        {"/in.xml", 200, "plain"},
        {"/missing.xml", 404, nullptr},
        {"/missing.xml?type=2", 404, nullptr},
        {"/sub", 404, nullptr},
        {"/", 404, nullptr},
        {"/../secret.txt", 403, nullptr},
        {"/sub/../../secret.txt", 403, nullptr},
        {"/%2e%2e/secret.txt", 403, nullptr},
        {"/page.xml?x=/../../secret.txt", 200, "plain"},
        {"//page.xml", 200, "plain"}, // the client's root ends with "/" and its paths begin with one
        {"//etc/passwd", 404, nullptr},
        {"/%2Fetc%2Fpasswd", 403, nullptr},
        {"/out.xml", 403, nullptr},
        {"/page.xml?type=9", 403, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        const Reply reply = Fetch(server, c.target);
        EXPECT_EQ(reply.status, c.status);
        if (c.body) {
            EXPECT_EQ(reply.body, c.body);
        }
        // This holds for refusals as well, so an error page may not repeat a target such as
        // "/../secret.txt" in its body.
        EXPECT_EQ(reply.body.find("secret"), std::string::npos);
    }
}

} // namespace
