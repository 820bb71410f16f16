// Downloads need Qt Network, which a build without the desktop program lacks.
#ifdef DVX_HAVE_QT_NETWORK

#include "ArchiveFile.h"
#include "ArchiveFixtures.h"
#include "ArchiveUpdate.h"
#include "DownloadFile.h"
#include "DownloadReader.h"
#include "FileReplace.h"
#include "QtNetDownloader.h"
#include "QtNetFetch.h"
#include "RecordingPlatform.h"
#include "ScopedVariable.h"
#include "ScratchFolder.h"
#include "ServerAddress.h"
#include "TemporaryFolder.h"
#include "TestServer.h"
#include "VersionCompare.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace dvx {
namespace {

using namespace std::chrono_literals;
using test::archiveOf;
using test::draw;

// Header line plus three draw lines, 35 + 47 + 57 + 51 = 190 bytes in all, each line ending in
// "\r\n". The routes below serve it whole, cut or slowed, and the fewer-draws test counts its
// three draws.
const std::string kReply = "Data|Ora|Numeri|Numerone|Concorso\r\n"
                           "10/12/2026|12:00|1|2|3|4|5|6|7|8|9|10|5|70001\r\n"
                           "10/12/2026|13:00|20|19|18|17|16|15|14|13|12|11|20|70002\r\n"
                           "10/12/2026|14:00|1|3|5|7|9|11|13|15|17|19|1|70003\r\n";
// The same draws, the last line without its line end.
const std::string kUnendedReply = kReply.substr(0, kReply.size() - 2);
// Served with status 200, so only its content can show it holds no draws. The "|" in the text
// gives a line split on the separator more than one field, yet HtmlErrorPage expects NothingRead.
const std::string kHtmlPage =
    "<!DOCTYPE html>\r\n<html><head><title>Errore</title></head>\r\n"
    "<body><p>Servizio non disponibile | riprovare pi&ugrave; tardi</p></body></html>\r\n";
// Built once so that every expected Shown in the case table carries the same title the update code
// puts on its message boxes.
const std::string kCaption = frmUpdateCaption("Decaventrix");
// 100 << 20 = 104,857,600 bytes, announced as the length of the /huge reply.
constexpr std::size_t kHugeReplySize = std::size_t{100} << 20;

// The vendor's server with one route per behaviour, each under its own prefix.
void vendorRoutes(httplib::Server& server, test::TestServer& self) {
    // Every route is a prefix plus this same path, so a case picks its behaviour by passing
    // server.base() plus the prefix to serverUrl.
    const std::string archive(kArchivePath);
    server.Get("/good" + archive, [](const httplib::Request&, httplib::Response& res) {
        res.set_content(kReply, "text/plain");
    });
    // A relative 302 to the good route; the Redirect case expects Updated, so the client must
    // follow it on both paths.
    server.Get("/moved" + archive, [archive](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("/good" + archive, 302);
    });
    server.Get("/missing" + archive, [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content(kReply, "text/plain"); // draws in an error reply are not taken
    });
    server.Get("/cut" + archive, [](const httplib::Request&, httplib::Response& res) {
        // Announces 190 bytes but writes 95 and returns false. The client sees fewer bytes than
        // the announced length, and CutShort expects DownloadFailed.
        res.set_content_provider(kReply.size(), "text/plain",
                                 [](std::size_t, std::size_t, httplib::DataSink& sink) {
                                     sink.write(kReply.data(), kReply.size() / 2);
                                     return false; // the connection drops halfway
                                 });
    });
    server.Get("/cutnolength" + archive, [](const httplib::Request&, httplib::Response& res) {
        // No length announced; the reply ends cleanly, but inside its last line.
        res.set_chunked_content_provider("text/plain", [](std::size_t, httplib::DataSink& sink) {
            // 190 - 10 = 180 bytes, dropping "|1|70003\r\n". The body ends in "...|17|19", and
            // done() then closes the chunked reply cleanly, so only the missing line end shows the
            // cut.
            sink.write(kReply.data(), kReply.size() - 10);
            sink.done();
            return true;
        });
    });
    server.Get("/lengthend" + archive, [](const httplib::Request&, httplib::Response& res) {
        // The body lacks the final "\r\n" but matches its Content-Length. The case expects
        // Updated, and the download file keeps the body exactly as sent.
        res.set_content(kUnendedReply, "text/plain"); // whole, as its announced length says
    });
    server.Get("/plainonly" + archive, [](const httplib::Request& req, httplib::Response& res) {
        // Only an unencoded body can be counted against its announced length.
        if (req.get_header_value("Accept-Encoding") != "identity") {
            // 406 for any other value, including a missing header. The AsksForAnUnencodedBody case
            // passes only if both paths send exactly "identity".
            res.status = 406;
            return;
        }
        res.set_content(kReply, "text/plain");
    });
    server.Get("/encoded" + archive, [](const httplib::Request&, httplib::Response& res) {
        // A server that compresses all the same.
        res.set_header("Content-Encoding", "gzip");
        // The length 12 is given because the literal holds a zero byte, at which a plain C-string
        // read would stop. EncodedAllTheSame expects DownloadFailed.
        res.set_content(std::string("\x1f\x8b\x08\x00garbage", 12), "text/plain");
    });
    server.Get("/huge" + archive, [](const httplib::Request&, httplib::Response& res) {
        // 100 MB of valid lines, more than any archive reply.
        res.set_content_provider(
            kHugeReplySize, "text/plain",
            [](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                // Static, so the block of at least 65,536 bytes of one repeated line is built once
                // and shared by every call of the provider.
                static const std::string block = [] {
                    std::string lines;
                    while (lines.size() < (1u << 16)) {
                        lines += "10/12/2026|12:00|1|2|3|4|5|6|7|8|9|10|5|70001\r\n";
                    }
                    return lines;
                }();
                // Never writes past the announced size. With 100 bytes left and 65,536 asked, it
                // writes 100. HundredMegabytes expects DownloadFailed even though every line here
                // is a valid draw.
                const auto piece = std::min({length, block.size(), kHugeReplySize - offset});
                return sink.write(block.data(), piece);
            });
    });
    server.Get("/slow" + archive, [](const httplib::Request&, httplib::Response& res) {
        // The whole reply takes over a second, in pieces well within the stall limit.
        res.set_chunked_content_provider(
            "text/plain", [](std::size_t offset, httplib::DataSink& sink) {
                // For the 190-byte reply this is 64. Three calls write 64, 64 and 62 bytes, each
                // after a 450 ms sleep, about 1.35 s in all. A fourth call, at offset 190, ends
                // the reply.
                const std::size_t third = kReply.size() / 3 + 1;
                if (offset >= kReply.size()) {
                    sink.done();
                    return true;
                }
                std::this_thread::sleep_for(450ms);
                return sink.write(kReply.data() + offset, std::min(third, kReply.size() - offset));
            });
    });
    // Captures the TestServer by reference, so the route must not outlive it. Each test using
    // /stall calls release() once its client has given up.
    server.Get("/stall" + archive, [&self](const httplib::Request&, httplib::Response& res) {
        self.holdBack(60s);
        res.set_content(kReply, "text/plain");
    });
    server.Get("/html" + archive, [](const httplib::Request&, httplib::Response& res) {
        res.set_content(kHtmlPage, "text/html");
    });
    server.Get("/bad" + archive, [](const httplib::Request&, httplib::Response& res) {
        res.set_content(kReply + "10/12/2026|15:00|1|2|3|4|5|6|7|8|9|dieci|5|70004\r\n",
                        "text/plain");
    });
    server.Get("/words" + archive, [](const httplib::Request&, httplib::Response& res) {
        // Dates and hours that are not in the usual form. DatesAndHoursInWordsAreStoredAsSent
        // checks how they are stored.
        res.set_content("Mer 04/01/2024|11h00|1|2|3|4|5|6|7|8|9|10|5|70001\r\n"
                        "gio 5 gen|12 h|1|2|3|4|5|6|7|8|9|11|6|70002\r\n",
                        "text/plain");
    });
    server.Get("/good" + std::string(kVersionPath),
               [](const httplib::Request&, httplib::Response& res) {
                   // Only the first line carries the version; the note after it is ignored by
                   // firstLine.
                   res.set_content("1.10.0\r\nnote di rilascio\r\n", "text/plain");
               });
}

// The part of a recorded message that the case table checks, buttons left out. The defaulted ==
// lets EXPECT_EQ compare whole vectors of them in order.
struct Shown {
    std::string text;
    std::string title;
    Icon icon;
    friend bool operator==(const Shown&, const Shown&) = default;
};

// One parameterised case: the expected outcome, the messages in the order shown, and the download
// file's bytes when the update succeeds.
struct HttpCase {
    const char* name;
    const char* route; // "" for a port where nobody listens
    UpdateOutcome outcome;
    std::vector<Shown> messages;
    std::string body = kReply; // the download file after an update
};

// googletest calls this to print a parameter, so a failure names the case instead of dumping its
// bytes.
void PrintTo(const HttpCase& c, std::ostream* os) {
    *os << c.name;
}

// Judging by the limits used in SilentServerIsGivenUpAtTheTotalLimit, the first field is the stall
// limit and the second the total limit. That makes this 400 ms without data and 2 s overall, well
// under the 20 s bound checked for the Stalled case.
const DownloadLimits kTestLimits{400ms, 2000ms, 5};

// Each case gets a fresh scratch folder. `scratch` is declared before archivePath, so it is built
// first and scratch.file() is valid in the member initialiser.
class ArchiveUpdateOverHttp : public ::testing::TestWithParam<HttpCase> {
protected:
    test::ScratchFolder scratch;
    const Archivio old =
        archiveOf({draw("01/01/2026", "08:00", 1, {2, 4, 6, 8, 10, 12, 14, 16, 18, 20}, 9)});
    const std::string archivePath = scratch.file("archivio/decaventrix.dat");

    // Creates the file, and with it the "archivio" folder, so that SaveDVXArchive in the test has
    // a folder to write into.
    void SetUp() override { scratch.write("archivio/decaventrix.dat", ""); }
};

// Runs the event loop until fetch ends (or a minute passes); the time it took.
std::chrono::milliseconds runUntilFinished(QtNetFetch& fetch) {
    QElapsedTimer clock;
    clock.start();
    // Polls the loop in slices of at most 20 ms. The 60 s cap makes a hung fetch fail a time check
    // instead of blocking the test run.
    while (fetch.running() && clock.elapsed() < 60000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return std::chrono::milliseconds(clock.elapsed());
}

// The two ways the program downloads: the archive window starts the fetch
// and goes on with the event loop, the command line waits for it.
enum class Path { Window, CommandLine };

// Window starts a QtNetFetch, pumps the event loop itself, then hands the result to finishUpdate.
// CommandLine gives updateArchive a QtNetDownloader and lets it wait. Both use kTestLimits, so
// every case must hold on both paths.
UpdateOutcome updateBy(Path path, Archivio& archivio, const UpdateRequest& request,
                       Platform& platform) {
    if (path == Path::Window) {
        QtNetFetch fetch(kTestLimits);
        fetch.start(request.url, request.downloadPath);
        runUntilFinished(fetch);
        return finishUpdate(archivio, request, fetch.result(), platform);
    }
    QtNetDownloader downloader(kTestLimits);
    return updateArchive(archivio, request, downloader, platform);
}

TEST_P(ArchiveUpdateOverHttp, ReplacesTheArchiveOnlyWithAGoodReply) {
    const auto& c = GetParam();
    for (const auto path : {Path::Window, Path::CommandLine}) {
        SCOPED_TRACE(path == Path::Window ? "window" : "command line");
        test::TestServer server(vendorRoutes); // a stalled reply held back for this path alone
        // `*c.route` is false only for the empty route, which gets a port with no listener for the
        // ConnectionRefused case.
        const std::string base = *c.route
                                     ? server.base() + c.route
                                     : "http://127.0.0.1:" + std::to_string(test::closedPort());
        test::RecordingPlatform platform;
        ASSERT_TRUE(SaveDVXArchive(archivePath, old, platform));
        // Removed so that a file left by the other path cannot make the body check pass.
        std::filesystem::remove(scratch.file("download.dat"));
        // Kept to check byte for byte, on failure, that the archive file was not rewritten.
        const auto oldBytes = scratch.read("archivio/decaventrix.dat");
        const UpdateRequest request{serverUrl(base, kArchivePath), scratch.file("download.dat"),
                                    archivePath, kCaption, "Decaventrix"};
        Archivio archivio = old;
        const auto started = std::chrono::steady_clock::now();
        const auto outcome = updateBy(path, archivio, request, platform);
        const auto waited = std::chrono::steady_clock::now() - started;
        // Lets the held /stall reply go only after the client has already given up on it.
        server.release();

        EXPECT_EQ(outcome, c.outcome);
        std::vector<Shown> shown;
        for (const auto& m : platform.messages) {
            shown.push_back({m.text, m.title, m.icon});
        }
        EXPECT_EQ(shown, c.messages);
        // A stalled server is given up well before it would answer.
        EXPECT_LT(waited, 20s);

        // Whatever came, nothing half-written stays beside the download.
        for (const auto& entry : std::filesystem::directory_iterator(scratch.folder())) {
            // rfind(prefix, 0) returns 0 only when the name starts with the prefix, so this fails
            // for any leftover temporary file in the scratch folder.
            EXPECT_NE(entry.path().filename().string().rfind(kTemporaryPrefix, 0), 0u)
                << entry.path();
        }
        Archivio onDisk;
        ASSERT_TRUE(LoadArchivioDVX(archivePath, onDisk, platform));
        if (c.outcome == UpdateOutcome::Updated) {
            // Even for /lengthend, whose body lacks the final line end, the stored draws must
            // equal those parsed from the full kReply.
            const auto expected = LoadArchivioTMP(kReply).archivio;
            EXPECT_EQ(archivio, expected);
            EXPECT_EQ(onDisk, expected);
            EXPECT_EQ(scratch.read("download.dat"), c.body);
        } else {
            EXPECT_EQ(archivio, old);
            EXPECT_EQ(scratch.read("archivio/decaventrix.dat"), oldBytes);
        }
    }
}

// The single message every DownloadFailed case expects: fixed text, the caption as title, and a
// critical icon.
const Shown kDownloadFailed{std::string(kDownloadFailedText), kCaption, Icon::Critical};

// Test names come from each case's name, so names must stay unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArchiveUpdateOverHttp,
    ::testing::Values(
        HttpCase{"GoodReply", "/good", UpdateOutcome::Updated, {}},
        HttpCase{"Redirect", "/moved", UpdateOutcome::Updated, {}},
        HttpCase{"NotFound", "/missing", UpdateOutcome::DownloadFailed, {kDownloadFailed}},
        HttpCase{"ConnectionRefused", "", UpdateOutcome::DownloadFailed, {kDownloadFailed}},
        HttpCase{"CutShort", "/cut", UpdateOutcome::DownloadFailed, {kDownloadFailed}},
        // Without an announced length, a reply cut between two chunks can look
        // finished: only a last line that is ended shows it whole.
        HttpCase{"CutWithoutLength",
                 "/cutnolength",
                 UpdateOutcome::NothingRead,
                 {{std::string(kIncompleteText), kCaption, Icon::Exclamation}}},
        HttpCase{"AnnouncedLengthAfterAnUnendedLine",
                 "/lengthend",
                 UpdateOutcome::Updated,
                 {},
                 kUnendedReply},
        HttpCase{"AsksForAnUnencodedBody", "/plainonly", UpdateOutcome::Updated, {}},
        HttpCase{"EncodedAllTheSame", "/encoded", UpdateOutcome::DownloadFailed, {kDownloadFailed}},
        HttpCase{"HundredMegabytes", "/huge", UpdateOutcome::DownloadFailed, {kDownloadFailed}},
        HttpCase{"Stalled", "/stall", UpdateOutcome::DownloadFailed, {kDownloadFailed}},
        HttpCase{"HtmlErrorPage",
                 "/html",
                 UpdateOutcome::NothingRead,
                 {{std::string(kNoDrawsText), kCaption, Icon::Exclamation}}},
        HttpCase{"UnreadableDraw",
                 "/bad",
                 UpdateOutcome::NothingRead,
                 {{"Error 13 (Type mismatch) in procedure LoadArchivioTMP of Form frmUpdate\r\n"
                   "Riga 5: il campo 12 non \xC3\xA8 un numero",
                   "", Icon::None},
                  {std::string(kArchiveKeptText), kCaption, Icon::Exclamation}}}),
    [](const auto& param) { return std::string(param.param.name); });

// The expected values show a date kept at 10 characters and an hour at 5, cut or padded with
// spaces. "Mer 04/01/2024" becomes "Mer 04/01/", and "12 h" becomes "12 h ".
TEST(ArchiveUpdate, DatesAndHoursInWordsAreStoredAsSent) {
    test::TestServer server(vendorRoutes);
    test::ScratchFolder scratch;
    QtNetDownloader downloader(kTestLimits);
    const UpdateRequest request{serverUrl(server.base() + "/words", kArchivePath),
                                scratch.file("download.dat"), scratch.file("decaventrix.dat"),
                                kCaption, "Decaventrix"};
    test::RecordingPlatform platform;
    Archivio archivio;
    ASSERT_EQ(updateArchive(archivio, request, downloader, platform), UpdateOutcome::Updated);
    EXPECT_TRUE(platform.messages.empty());
    // Draws are addressed from 1 to upperBound(), so two draws give indices 1 and 2.
    ASSERT_EQ(archivio.upperBound(), 2);
    EXPECT_EQ(archivio[1].data, "Mer 04/01/");
    EXPECT_EQ(archivio[1].ora, "11h00");
    EXPECT_EQ(archivio[2].data, "gio 5 gen ");
    EXPECT_EQ(archivio[2].ora, "12 h ");

    // The file keeps them, and the next start loads them.
    Archivio loaded;
    ASSERT_TRUE(LoadArchivioDVX(request.archivePath, loaded, platform));
    EXPECT_EQ(loaded, archivio);
    EXPECT_TRUE(platform.messages.empty());
}

// Five held draws against three in the reply. The single question defaults to No. No must give
// Kept with the file untouched, and Yes must give Updated with the reply's draws.
TEST(ArchiveUpdate, FewerDrawsReplaceTheArchiveOnlyWhenTheUserSaysSo) {
    test::TestServer server(vendorRoutes);
    test::ScratchFolder scratch;
    QtNetDownloader downloader(kTestLimits);
    const auto archivePath = scratch.file("decaventrix.dat");
    // Five draws held, three in the reply.
    Archivio held;
    held.resize(5);
    for (int i = 1; i <= 5; ++i) {
        held[i] = draw("01/01/2026", "08:00", i, {2, 4, 6, 8, 10, 12, 14, 16, 18, 20}, 9);
    }
    const UpdateRequest request{serverUrl(server.base() + "/good", kArchivePath),
                                scratch.file("download.dat"), archivePath, kCaption, "Decaventrix"};
    for (const auto answer : {Answer::No, Answer::Yes}) {
        test::RecordingPlatform platform;
        // RecordingPlatform hands out queued answers to questions. Each pass gets exactly one.
        platform.answers.push_back(answer);
        // Re-saved on every pass, so the Yes pass again starts from five draws after the No pass.
        ASSERT_TRUE(SaveDVXArchive(archivePath, held, platform));
        Archivio archivio = held;

        const auto outcome = updateArchive(archivio, request, downloader, platform);

        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].text,
                  "Il file scaricato contiene 3 estrazioni, meno delle 5 presenti in archivio.\r\n"
                  "Sostituire l'archivio con quello scaricato?");
        EXPECT_EQ(platform.messages[0].icon, Icon::Question);
        EXPECT_EQ(platform.messages[0].buttons, Buttons::YesNoDefaultNo);
        Archivio onDisk;
        ASSERT_TRUE(LoadArchivioDVX(archivePath, onDisk, platform));
        const auto expected = answer == Answer::Yes ? LoadArchivioTMP(kReply).archivio : held;
        EXPECT_EQ(outcome, answer == Answer::Yes ? UpdateOutcome::Updated : UpdateOutcome::Kept);
        EXPECT_EQ(archivio, expected);
        EXPECT_EQ(onDisk, expected);
    }
}

// 4,294,968,000 ms minus 2^32 (4,294,967,296) leaves 704 ms. A wrapped timer would fire before the
// /slow reply's 1.35 s.
TEST(QtNetDownloader, LimitsBeyondATimerRangeDoNotWrapAround) {
    // 4294968 s in milliseconds wraps a 32-bit timer to 0.7 s: the slow
    // reply (over a second) must still come in.
    test::TestServer server(vendorRoutes);
    test::ScratchFolder scratch;
    test::RecordingPlatform platform;
    QtNetDownloader downloader(
        DownloadLimits{std::chrono::seconds(4294968), std::chrono::seconds(4294968), 5});
    const auto file = scratch.file("reply.dat");
    ASSERT_TRUE(
        DownloadFile(downloader, serverUrl(server.base() + "/slow", kArchivePath), file, platform));
    EXPECT_EQ(scratch.read("reply.dat"), kReply);
}

// A cache folder that does not yet exist, and a shared TMPDIR crowded with names built from this
// process id. Two downloads must still get distinct files under the cache folder, with 0700
// folders and a 0600 file. The file must also be gone once its TemporaryDownload ends.
TEST(TemporaryDownload, EachRunGetsAPrivateFileInTheUsersOwnFolder) {
    namespace fs = std::filesystem;
    test::ScratchFolder cache;
    test::ScratchFolder shared;
    const test::ScopedVariable cacheHome("XDG_CACHE_HOME", cache.folder() + "nested/cache");
    const test::ScopedVariable tmpdir("TMPDIR", shared.folder());
    // Another user who takes names in the shared temporary folder, old and
    // new, stands in nobody's way.
    for (int n = 0; n < 200; ++n) {
        // Two hundred files named with the temporary prefix, this process id and a counter. A
        // download that picked names in the shared folder would meet them.
        shared.write(std::string(kTemporaryPrefix) + std::to_string(::getpid()) + "-" +
                         std::to_string(n),
                     "theirs");
    }
    // A folder under a plain download name in the shared TMPDIR, so that a fixed name there is
    // already taken.
    fs::create_directories(shared.file("decavx_download.dat/theirs"));
    const fs::path folder = cache.folder() + "nested/cache/decaventrix";
    std::string firstPath;
    {
        const TemporaryDownload first;
        const TemporaryDownload second;
        firstPath = first.path();
        ASSERT_FALSE(first.path().empty()) << first.error().message();
        EXPECT_NE(first.path(), second.path());
        EXPECT_EQ(fs::path(first.path()).parent_path(), folder);
        for (const auto& made : {folder, folder.parent_path()}) {
            EXPECT_EQ(fs::status(made).permissions(), fs::perms::owner_all) << made;
        }
        EXPECT_EQ(fs::status(first.path()).permissions(),
                  fs::perms::owner_read | fs::perms::owner_write);

        test::TestServer server(vendorRoutes);
        test::RecordingPlatform platform;
        QtNetDownloader downloader(kTestLimits);
        Archivio archivio;
        const UpdateRequest request{serverUrl(server.base() + "/good", kArchivePath), first.path(),
                                    cache.file("decaventrix.dat"), kCaption, "Decaventrix"};
        EXPECT_EQ(updateArchive(archivio, request, downloader, platform), UpdateOutcome::Updated);
    }
    // The path outlives its TemporaryDownload only as a string; the file itself must be removed by
    // the end of the scope.
    EXPECT_FALSE(fs::exists(firstPath));
}

// The download folder is trusted only when it is the user's own folder.
TEST(TemporaryDownload, AFolderThatIsALinkIsRefusedAndAnOpenOneIsClosed) {
    namespace fs = std::filesystem;
    // First the cache's "decaventrix" is a link to another folder. It must be refused with
    // permission_denied, and nothing may be created through it.
    test::ScratchFolder cache;
    test::ScratchFolder elsewhere;
    const test::ScopedVariable cacheHome("XDG_CACHE_HOME", cache.folder());
    fs::create_directory_symlink(elsewhere.folder(), cache.file("decaventrix"));
    {
        const TemporaryDownload download;
        EXPECT_TRUE(download.path().empty());
        EXPECT_EQ(download.error(), std::errc::permission_denied);
        EXPECT_TRUE(fs::is_empty(elsewhere.folder()));
    }
    fs::remove(cache.file("decaventrix"));
    // Then a real folder open to everyone must be accepted, and its mode narrowed to owner-only.
    fs::create_directory(cache.file("decaventrix"));
    fs::permissions(cache.file("decaventrix"), fs::perms::all);
    const TemporaryDownload download;
    EXPECT_FALSE(download.path().empty()) << download.error().message();
    EXPECT_EQ(fs::status(cache.file("decaventrix")).permissions(), fs::perms::owner_all);
}

// The archive's folder does not exist. The outcome is SaveFailed, yet archiveChanged reports a
// change because memory holds the downloaded draws.
TEST(ArchiveUpdate, UnsavableArchiveKeepsTheNewDrawsInMemory) {
    test::TestServer server(vendorRoutes);
    test::ScratchFolder scratch;
    test::RecordingPlatform platform;
    QtNetDownloader downloader(kTestLimits);
    const auto archivePath = scratch.file("gone/decaventrix.dat");
    const UpdateRequest request{serverUrl(server.base() + "/good", kArchivePath),
                                scratch.file("download.dat"), archivePath, kCaption, "Decaventrix"};
    Archivio archivio;
    EXPECT_EQ(updateArchive(archivio, request, downloader, platform), UpdateOutcome::SaveFailed);
    EXPECT_TRUE(archiveChanged(UpdateOutcome::SaveFailed));
    EXPECT_EQ(archivio, LoadArchivioTMP(kReply).archivio);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "Error 76 (Path not found --> " + archivePath +
                                             ") in procedure SaveDVXArchive of Form frmUpdate");
}

// Parts compare as numbers: 10 > 2 makes "1.10.0" newer than "1.2.3", where comparing the strings
// would not.
TEST(DownloadFile, VersionReplyGivesTheServerVersion) {
    test::TestServer server(vendorRoutes);
    test::ScratchFolder scratch;
    test::RecordingPlatform platform;
    QtNetDownloader downloader(kTestLimits);
    const auto file = scratch.file("dvxlocver.txt");
    ASSERT_TRUE(
        DownloadFile(downloader, serverUrl(server.base() + "/good", kVersionPath), file, platform));
    const auto version = firstLine(scratch.read("dvxlocver.txt"));
    EXPECT_EQ(version, "1.10.0");
    EXPECT_EQ(compareVersions("1.2.3", version), VersionVerdict::ServerNewer);
    EXPECT_TRUE(platform.messages.empty());
}

// The server answers well, but the local folder is missing. Exactly one message reports it.
TEST(DownloadFile, UnwritableLocalFileIsReportedAndKeepsNothing) {
    test::TestServer server(vendorRoutes);
    test::ScratchFolder scratch;
    test::RecordingPlatform platform;
    QtNetDownloader downloader(kTestLimits);
    EXPECT_FALSE(DownloadFile(downloader, serverUrl(server.base() + "/good", kArchivePath),
                              scratch.file("missing/decavx_download.dat"), platform));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              "Error 76 (Path not found) in procedure DownloadFile of Modulo corpo");
}

// A 404 and a string that is not a web address must both return false, leave the earlier file
// untouched and show no message.
TEST(DownloadFile, FailedDownloadKeepsThePreviousFile) {
    test::TestServer server(vendorRoutes);
    test::ScratchFolder scratch;
    test::RecordingPlatform platform;
    QtNetDownloader downloader(kTestLimits);
    const auto file = scratch.write("decavx_download.dat", "earlier reply");
    EXPECT_FALSE(DownloadFile(downloader, serverUrl(server.base() + "/missing", kArchivePath), file,
                              platform));
    EXPECT_FALSE(DownloadFile(downloader, "not a web address", file, platform));
    EXPECT_EQ(scratch.read("decavx_download.dat"), "earlier reply");
    EXPECT_TRUE(platform.messages.empty());
}

// finished must fire exactly once. The last progress count must equal the 190-byte reply, and the
// file must hold it exactly.
TEST(FetchWhileTheLoopRuns, GoodReplyReportsProgressAndWritesTheFile) {
    test::TestServer server(vendorRoutes);
    test::ScratchFolder scratch;
    QtNetFetch fetch(kTestLimits);
    qint64 received = 0;
    int finished = 0;
    QObject::connect(&fetch, &QtNetFetch::progress,
                     [&](qint64 bytes, qint64) { received = bytes; });
    QObject::connect(&fetch, &QtNetFetch::finished, [&] { ++finished; });
    fetch.start(serverUrl(server.base() + "/good", kArchivePath), scratch.file("download.dat"));
    // True right after start(), since the fetch runs on the event loop and not inside start().
    EXPECT_TRUE(fetch.running());
    runUntilFinished(fetch);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(fetch.result().done()) << fetch.result().detail;
    EXPECT_EQ(received, static_cast<qint64>(kReply.size()));
    EXPECT_EQ(scratch.read("download.dat"), kReply);
}

TEST(FetchWhileTheLoopRuns, CancelStopsAStalledDownloadAndChangesNothing) {
    test::TestServer server(vendorRoutes);
    test::ScratchFolder scratch;
    test::RecordingPlatform platform;
    const auto file = scratch.write("download.dat", "earlier reply");
    // Both limits are 60 s, so only cancel() can end the fetch well within the 10 s bound.
    QtNetFetch fetch(DownloadLimits{60s, 60s, 5});
    fetch.start(serverUrl(server.base() + "/stall", kArchivePath), file);
    QTimer::singleShot(200, &fetch, [&] { fetch.cancel(); });
    EXPECT_LT(runUntilFinished(fetch), 10s);
    server.release();
    EXPECT_EQ(fetch.result().status, DownloadResult::Status::Cancelled);
    EXPECT_EQ(scratch.read("download.dat"), "earlier reply");

    const Archivio old =
        archiveOf({draw("01/01/2026", "08:00", 1, {2, 4, 6, 8, 10, 12, 14, 16, 18, 20}, 9)});
    Archivio archivio = old;
    // The address is left empty; finishUpdate works from the fetch result alone.
    const UpdateRequest request{"", file, scratch.file("decaventrix.dat"), kCaption, "Decaventrix"};
    EXPECT_EQ(finishUpdate(archivio, request, fetch.result(), platform), UpdateOutcome::Cancelled);
    EXPECT_EQ(archivio, old);
    EXPECT_TRUE(platform.messages.empty());
    // A cancelled update must not create the archive file.
    EXPECT_FALSE(std::filesystem::exists(scratch.file("decaventrix.dat")));
}

TEST(FetchWhileTheLoopRuns, SilentServerIsGivenUpAtTheTotalLimit) {
    test::TestServer server(vendorRoutes);
    test::ScratchFolder scratch;
    // The stall limit alone would wait far longer: the total limit decides.
    QtNetFetch fetch(DownloadLimits{60s, 500ms, 5});
    fetch.start(serverUrl(server.base() + "/stall", kArchivePath), scratch.file("download.dat"));
    const auto waited = runUntilFinished(fetch);
    server.release();
    EXPECT_EQ(fetch.result().status, DownloadResult::Status::Failed);
    // The lower bound shows the fetch waited for the total limit instead of failing at once.
    EXPECT_GE(waited, 300ms);
    EXPECT_LT(waited, 10s);
}

TEST(FetchWhileTheLoopRuns, NotAWebAddressFailsFromTheLoop) {
    QtNetFetch fetch(kTestLimits);
    int finished = 0;
    QObject::connect(&fetch, &QtNetFetch::finished, [&] { ++finished; });
    // An ftp address and a folder that does not exist; the scheme alone must make the fetch fail.
    fetch.start("ftp://127.0.0.1/file", "/nonexistent/file");
    // finished is queued, not emitted inside start(), so a handler connected after start() still
    // sees it.
    EXPECT_EQ(finished, 0); // not from inside start()
    QCoreApplication::processEvents();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(fetch.result().status, DownloadResult::Status::Failed);
}

} // namespace
} // namespace dvx

#endif
