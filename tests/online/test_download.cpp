#include "online/Download.h"

#include "HttpTestServer.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <chrono>
#include <map>

using Module1::DownloadLimits;
using Module1::Stahni;
using TestFiles::entries;
using TestFiles::readFile;
using TestFiles::writeFile;
using TestHttp::HttpTestServer;
using TestHttp::Route;

namespace {

constexpr long long SmallCap = 1000;

DownloadLimits smallCap()
{
    return {.maxBytes = SmallCap};
}

// Ends a silent transfer after one second instead of three.
DownloadLimits shortStall()
{
    return {.floorWindowMs = 1000};
}

struct DownloadCase {
    const char* name;
    std::map<std::string, Route> routes;
    std::string address; // "{port}" is this test's server, "{closed}" a port nobody listens on
    DownloadLimits limits;
    std::string expected; // the file's content after a successful download
};

void PrintTo(const DownloadCase& param, std::ostream* out)
{
    *out << param.name;
}

std::string caseName(const testing::TestParamInfo<DownloadCase>& info)
{
    return info.param.name;
}

class DownloadTest : public testing::TestWithParam<DownloadCase> {
protected:
    void SetUp() override
    {
        for (auto [path, route] : GetParam().routes) {
            route.location = resolve(route.location);
            server.setRoute(path, route);
        }
        writeFile(target, "earlier");
    }

    std::string resolve(std::string address) const
    {
        const auto replace = [&](std::string_view placeholder, std::uint16_t port) {
            if (const auto at = address.find(placeholder); at != std::string::npos)
                address.replace(at, placeholder.size(), std::to_string(port));
        };
        replace("{port}", server.port());
        replace("{closed}", TestHttp::closedLoopbackPort());
        return address;
    }

    bool download() const { return Stahni(resolve(GetParam().address), target, GetParam().limits); }

    TestFiles::EnvironmentOverride noProxies = TestFiles::withoutProxies();
    TestFiles::Folder folder;
    std::string target = folder.file("version");
    HttpTestServer server;
};

const std::string Direct = "http://127.0.0.1:{port}/file";
const std::string Descriptor
    = "[Update]\r\n58211=Je k dispozici nová verze;vexa.example/telimer;1;http://www.vexa.example/\r\n";

class SuccessfulDownload : public DownloadTest { };

TEST_P(SuccessfulDownload, ReplacesTheEarlierFileWithTheWholeBody)
{
    EXPECT_TRUE(download());
    EXPECT_EQ(readFile(target), GetParam().expected);
    EXPECT_EQ(entries(folder.path()), std::set<std::string>{"version"});
}

INSTANTIATE_TEST_SUITE_P(
    Stahni, SuccessfulDownload,
    testing::Values(
        DownloadCase{"Body",
                     {{"/file", Route::ok("[Update]\r\n58211=a;b;1;c\r\n")}},
                     Direct,
                     {},
                     "[Update]\r\n58211=a;b;1;c\r\n"},
        DownloadCase{"EmptyBody", {{"/file", Route::ok("")}}, Direct, {}, ""},
        DownloadCase{"BinaryBody",
                     {{"/file", Route::ok(std::string("BM\0\xff\r\n", 6))}},
                     Direct,
                     {},
                     std::string("BM\0\xff\r\n", 6)},
        DownloadCase{"Redirect",
                     {{"/file", Route::redirect("/moved")}, {"/moved", Route::ok("moved body")}},
                     Direct,
                     {},
                     "moved body"},
        DownloadCase{"AbsoluteRedirect",
                     {{"/file", Route::redirect("http://127.0.0.1:{port}/moved", 301)}, {"/moved", Route::ok("moved")}},
                     Direct,
                     {},
                     "moved"},
        DownloadCase{
            "RedirectsUpToTheLimit",
            {{"/file", Route::redirect("/one")}, {"/one", Route::redirect("/two")}, {"/two", Route::ok("end")}},
            Direct,
            {.maxRedirects = 2},
            "end"},
        DownloadCase{
            "ChunkedBody", {{"/file", Route::chunked(std::string(20000, 'c'))}}, Direct, {}, std::string(20000, 'c')},
        DownloadCase{"DeclaredBodyAtTheCap",
                     {{"/file", Route::ok(std::string(SmallCap, 'x'))}},
                     Direct,
                     smallCap(),
                     std::string(SmallCap, 'x')},
        DownloadCase{"ChunkedBodyAtTheCap",
                     {{"/file", Route::chunked(std::string(SmallCap, 'x'))}},
                     Direct,
                     smallCap(),
                     std::string(SmallCap, 'x')},
        // Slow but working links arrive with the default limits.
        DownloadCase{"AnswerAfterFourSeconds", {{"/file", Route{.body = "late", .delayMs = 4000}}}, Direct, {}, "late"},
        DownloadCase{"BannerAtTenKilobytesASecond",
                     {{"/file", Route::drip(std::string(84000, 'b'), 10000)}},
                     Direct,
                     {},
                     std::string(84000, 'b')}),
    caseName);

class FailedDownload : public DownloadTest { };

long peakMemoryKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST_P(FailedDownload, LeavesTheEarlierFileAndNoTemporaryFile)
{
    const long peakBefore = peakMemoryKb();
    EXPECT_FALSE(download());
    // Whatever came before or instead of the body, the program held little of it.
    EXPECT_LT(peakMemoryKb() - peakBefore, 80 * 1024);
    EXPECT_EQ(readFile(target), "earlier");
    EXPECT_EQ(entries(folder.path()), std::set<std::string>{"version"});
}

INSTANTIATE_TEST_SUITE_P(
    Stahni, FailedDownload,
    testing::Values(
        DownloadCase{"NotFound", {}, Direct, {}, ""},
        DownloadCase{"ServerError", {{"/file", Route::error(500)}}, Direct, {}, ""},
        DownloadCase{"NoContent", {{"/file", Route{.status = 204}}}, Direct, {}, ""},
        DownloadCase{"PartialContent", {{"/file", Route{.status = 206, .body = "half"}}}, Direct, {}, ""},
        DownloadCase{"ConnectionRefused", {}, "http://127.0.0.1:{closed}/file", {}, ""},
        DownloadCase{"StallAfterHeaders", {{"/file", Route::stall()}}, Direct, shortStall(), ""},
        DownloadCase{"OverallTimeLimit", {{"/file", Route::stall()}}, Direct, {.totalTimeoutMs = 500}, ""},
        DownloadCase{
            "BelowTheFloorSpeed", {{"/file", Route::drip(std::string(100, 'd'), 20)}}, Direct, shortStall(), ""},
        DownloadCase{"BodyCutShort", {{"/file", Route::cutShort("half", 100)}}, Direct, {}, ""},
        // Framing that leaves the body's end unknown is no complete body.
        DownloadCase{
            "MalformedChunkSize", {{"/file", Route::with(Route::Mode::BrokenChunked, Descriptor)}}, Direct, {}, ""},
        DownloadCase{
            "ChunkSizeOfTwentyOneDigits",
            {{"/file",
              Route{.body = Descriptor, .mode = Route::Mode::BrokenChunked, .brokenSize = "1" + std::string(20, '0')}}},
            Direct,
            {},
            ""},
        DownloadCase{"DifferingContentLengths",
                     {{"/file", Route{.body = "0123456789", .extraHeaders = {"Content-Length: 84294"}}}},
                     Direct,
                     {},
                     ""},
        DownloadCase{"HeaderFlood", {{"/file", Route{.mode = Route::Mode::HeaderFlood}}}, Direct, {}, ""},
        DownloadCase{
            "DeclaredBodyOverTheCap", {{"/file", Route::ok(std::string(SmallCap + 1, 'x'))}}, Direct, smallCap(), ""},
        DownloadCase{"ChunkedBodyOverTheCap",
                     {{"/file", Route::chunked(std::string(SmallCap + 1, 'x'))}},
                     Direct,
                     smallCap(),
                     ""},
        DownloadCase{"LargeBodyOverTheDefaultCap",
                     {{"/file", Route::chunked(std::string(4 * 1024 * 1024 + 1, 'x'))}},
                     Direct,
                     {},
                     ""},
        DownloadCase{"RedirectToFile", {{"/file", Route::redirect("file:///etc/hostname")}}, Direct, {}, ""},
        DownloadCase{"RedirectToFtp", {{"/file", Route::redirect("ftp://127.0.0.1:{closed}/x")}}, Direct, {}, ""},
        DownloadCase{
            "TooManyRedirects",
            {{"/file", Route::redirect("/one")}, {"/one", Route::redirect("/two")}, {"/two", Route::ok("end")}},
            Direct,
            {.maxRedirects = 1},
            ""},
        DownloadCase{"RedirectLoop", {{"/file", Route::redirect("/file")}}, Direct, {}, ""},
        DownloadCase{
            "RedirectWithoutLocation", {{"/file", Route{.status = 302, .body = "no location"}}}, Direct, {}, ""},
        DownloadCase{"FileAddress", {}, "file:///etc/hostname", {}, ""},
        DownloadCase{"FtpAddress", {}, "ftp://127.0.0.1:{port}/file", {}, ""},
        DownloadCase{"EmptyAddress", {}, "", {}, ""},
        DownloadCase{"Malformed", {}, "http://127.0.0.1:{port}/a b\r\nX: y", {}, ""}),
    caseName);

TEST(StahniWithoutEarlierFile, CreatesNoFileOnFailure)
{
    const auto noProxies = TestFiles::withoutProxies();
    HttpTestServer server;
    server.setRoute("/cut", Route::cutShort("half", 100));
    TestFiles::Folder folder;
    for (const auto* path : {"/missing", "/cut"}) {
        EXPECT_FALSE(Stahni(server.url(path), folder.file("version"))) << path;
        EXPECT_TRUE(entries(folder.path()).empty()) << path;
    }
}

TEST(StahniTarget, UnwritablePlacesFail)
{
    const auto noProxies = TestFiles::withoutProxies();
    HttpTestServer server;
    server.setRoute("/file", Route::ok("body"));
    TestFiles::Folder folder;
    std::filesystem::create_directory(folder.file("taken"));
    EXPECT_FALSE(Stahni(server.url("/file"), folder.file("missing-folder/version")));
    EXPECT_FALSE(Stahni(server.url("/file"), folder.file("taken")));
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("taken")));
    EXPECT_EQ(entries(folder.path()), std::set<std::string>{"taken"});
}

TEST(StahniProxy, SendsTheRequestThroughTheProxyEnvironment)
{
    HttpTestServer proxy;
    proxy.setRoute("/update.txt", Route::ok("through the proxy"));
    // The target port is closed: were the proxy ignored, the download would fail.
    const auto target = "http://127.0.0.1:" + std::to_string(TestHttp::closedLoopbackPort()) + "/update.txt";
    // The proxy's credentials go along as Basic, never anything that asks Kerberos.
    const std::string withCredentials = "http://user:pa%20ss@127.0.0.1:" + std::to_string(proxy.port());
    const TestFiles::EnvironmentOverride environment{
        {"http_proxy", withCredentials.c_str()}, {"no_proxy", nullptr}, {"NO_PROXY", nullptr}};
    TestFiles::Folder folder;

    EXPECT_TRUE(Stahni(target, folder.file("version")));
    EXPECT_EQ(readFile(folder.file("version")), "through the proxy");
    ASSERT_EQ(proxy.requests().size(), 1u);
    EXPECT_EQ(proxy.requests().front().target, target);
    EXPECT_EQ(proxy.requests().front().proxyAuthorization, "Basic dXNlcjpwYSBzcw==");
}

// A server that drips its answer is cut off at the floor speed, long before the overall limit,
// and one just above the floor at the overall limit.
struct SlowCase {
    const char* name;
    std::size_t bytesPerSecond;
    DownloadLimits limits;
    std::chrono::milliseconds bound;
};

void PrintTo(const SlowCase& c, std::ostream* out)
{
    *out << c.name;
}

class SlowServer : public testing::TestWithParam<SlowCase> { };

TEST_P(SlowServer, EndsTheDownloadInTime)
{
    const auto noProxies = TestFiles::withoutProxies();
    HttpTestServer server;
    server.setRoute("/file", Route::drip(std::string(1 << 20, 'd'), GetParam().bytesPerSecond));
    TestFiles::Folder folder;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(Stahni(server.url("/file"), folder.file("version"), GetParam().limits));
    EXPECT_LT(std::chrono::steady_clock::now() - start, GetParam().bound);
    EXPECT_TRUE(entries(folder.path()).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Stahni, SlowServer,
    testing::Values(
        SlowCase{"TwoBytesASecondHitsTheFloor", 2, {.totalTimeoutMs = 60000}, std::chrono::milliseconds(6000)},
        SlowCase{"TwoBytesASecondWithTheDefaults", 2, {}, std::chrono::milliseconds(6000)},
        SlowCase{
            "JustAboveTheFloorHitsTheOverallLimit", 4096, {.totalTimeoutMs = 3000}, std::chrono::milliseconds(4000)}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
