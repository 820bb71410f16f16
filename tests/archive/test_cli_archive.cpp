/*
 * Runs the built command-line program as a child process on files in a scratch folder. Each test
 * checks the exit status, the standard output and error texts, and the files left behind. Import,
 * list and stats come first, then unreadable, damaged, protected and full outputs. The update
 * tests, built only with Qt network support, get their replies from local test servers, one of
 * them a raw socket that floods headers, and check that any failed update keeps the archive.
 * Status 0 is success and 2 is every refusal tested here.
 */
#include "ArchiveFixtures.h"
#include "CliRunner.h"
#include "ScratchFolder.h"
#include "ServerAddress.h"
#include "TestServer.h"

#ifdef DVX_HAVE_QT_NETWORK
#include "ScopedVariable.h" // Qt's environment calls
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace dvx {
namespace {

using test::putInt32;
using test::putText;
using test::runProgram;

// The program's path comes from the build through the DVX_CLI_PATH macro.
const std::string kCli = DVX_CLI_PATH;

// Two draws in the server's format, with a header and a line to skip.
const std::string kText = "Data|Ora|Numeri|Numerone|Concorso\r\n"
                          "9/12/2026|22:00|10|9|8|7|6|5|4|3|2|1|5|70001\r\n"
                          "\r\n"
                          "10/12/2026|23:00|1|3|5|7|9|11|13|15|17|19|20|70002\r";

// These are the records kText's two draws must become. The first date is padded to 10 characters,
// and the numbers 10 down to 1 are stored as the same 0x3FF as 1..10. The odd numbers 1..19 are
// stored as 0x55555, and the numerones are 5 and 20. The header and the blank line give no record,
// and the last line loads though it ends in a bare carriage return.
std::string expectedArchiveBytes() {
    std::string out;
    putText(out, "9/12/2026 ");
    putText(out, "22:00");
    putInt32(out, 70001);
    putInt32(out, 0x3FF);
    out += '\x05';
    putText(out, "10/12/2026");
    putText(out, "23:00");
    putInt32(out, 70002);
    putInt32(out, 0x55555);
    out += '\x14';
    return out;
}

class CliArchive : public ::testing::Test {
protected:
    test::ScratchFolder scratch;
    // The archive does not exist until a command creates it; several tests check that it still
    // does not.
    std::string archive = scratch.file("decaventrix.dat");
};

TEST_F(CliArchive, ImportWritesTheRecordsListAndStatsReadThem) {
    const auto text = scratch.write("archivio.txt", kText);
    auto run = runProgram(kCli, {"archive", "import", text, "--archive", archive});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "2 estrazioni\n");
    EXPECT_EQ(scratch.read("decaventrix.dat"), expectedArchiveBytes());

    // The list shows the newest concorso first, with numbers and numerone two digits wide.
    run = runProgram(kCli, {"archive", "list", "--archive", archive});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "  70002     |   10/12/2026   |   23:00   |   01   03   05   07   09   11   "
                       "13   15   17   19   |   20\n"
                       "  70001     |   9/12/2026    |   22:00   |   01   02   03   04   05   06   "
                       "07   08   09   10   |   05\n");

    // In the CSV, 70002 has Ripetuti 5 (1, 3, 5, 7 and 9 were drawn in 70001), Pari 0, Dispari 10
    // and Somma 1+3+...+19 = 100. 70001, with nothing before it, has Ripetuti 0 and Somma 55. Its
    // date keeps the stored padding blank.
    run = runProgram(kCli, {"stats", "--archive", archive, "--csv", scratch.file("stat.csv")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(scratch.read("stat.csv"),
              "Concorso;Data;Ora;P1;P2;P3;P4;P5;P6;P7;P8;P9;P10;Numerone;Ripetuti;Pari;Dispari;"
              "Consecutivi;Somma\r\n"
              "70002;10/12/2026;23:00;01;03;05;07;09;11;13;15;17;19;20;5;0;10;1;100\r\n"
              "70001;9/12/2026 ;22:00;01;02;03;04;05;06;07;08;09;10;5;0;5;5;10;55\r\n");
    // 55 falls in the 055-065 band, the only draw there.
    EXPECT_NE(run.out.find("Somma\n  055-065 -->      1\n"), std::string::npos) << run.out;
    // 1 came out in both draws, 2 only in the older one, 20 in neither.
    EXPECT_NE(run.out.find("Ritardi (Ritardo attuale / Ritardo massimo)\n"
                           "  01 -->      0 /     0\n"
                           "  02 -->      1 /     1\n"),
              std::string::npos)
        << run.out;
    // 20 is 70002's numerone yet has a delay of 2, so delays follow the ten numbers only.
    EXPECT_NE(run.out.find("  20 -->      2 /     2\n"), std::string::npos) << run.out;
}

TEST_F(CliArchive, BadInputExitsWithTwoAndWritesNothing) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
    };
    const auto noDraws = scratch.write("page.html", "<html><body>Errore</body></html>\r\n");
    const auto badDraw = scratch.write("bad.txt", "9/12/2026|22:00|10|9|8|7|6|5|4|3|2|x|5|1\r\n");
    // An HTML page with no draws, a line with a non-number, missing inputs, an unknown action and
    // a missing --archive option are each refused.
    const Case cases[] = {
        {"no draws", {"archive", "import", noDraws, "--archive", archive}},
        {"bad draw", {"archive", "import", badDraw, "--archive", archive}},
        {"missing text", {"archive", "import", scratch.file("none.txt"), "--archive", archive}},
        {"missing archive", {"archive", "list", "--archive", archive}},
        {"stats of missing archive",
         {"stats", "--archive", archive, "--csv", scratch.file("stat.csv")}},
        {"unknown action", {"archive", "merge", "--archive", archive}},
        {"no archive option", {"archive", "list"}},
    };
    for (const auto& c : cases) {
        const auto run = runProgram(kCli, c.args);
        EXPECT_EQ(run.status, 2) << c.name;
        EXPECT_FALSE(run.err.empty()) << c.name;
        // No case may leave an archive or a statistics file behind, not even a partial one.
        EXPECT_FALSE(std::filesystem::exists(archive)) << c.name;
        EXPECT_FALSE(std::filesystem::exists(scratch.file("stat.csv"))) << c.name;
    }
}

TEST_F(CliArchive, ServerTextsAreKeptAndWrittenOutHarmlessly) {
    const auto text =
        scratch.write("archivio.txt", "Mer 04/01/2024|11h00|1|2|3|4|5|6|7|8|9|10|5|1\r\n"
                                      "04;01;2024|12:00|1|2|3|4|5|6|7|8|9|11|5|2\r\n");
    auto run = runProgram(kCli, {"archive", "import", text, "--archive", archive});
    ASSERT_EQ(run.status, 0) << run.err;
    run = runProgram(kCli, {"archive", "list", "--archive", archive});
    ASSERT_EQ(run.status, 0) << run.err;
    // "Mer 04/01/2024" is cut to the 10-character date field, and concorso 1 is listed as 00001.
    EXPECT_NE(run.out.find("  00001     |   Mer 04/01/   |   11h00   |   01"), std::string::npos)
        << run.out;
    run = runProgram(kCli, {"stats", "--archive", archive, "--csv", scratch.file("stat.csv")});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto csv = scratch.read("stat.csv");
    EXPECT_NE(csv.find("\r\n1;Mer 04/01/;11h00;01;"), std::string::npos) << csv;
    // The date that holds the CSV separator is quoted, so its semicolons stay inside one field.
    EXPECT_NE(csv.find("\r\n2;\"04;01;2024\";12:00;01;"), std::string::npos) << csv;
}

TEST_F(CliArchive, RefusedLineIsNamedWithItsReason) {
    const auto text =
        scratch.write("archivio.txt", "Data|Ora\r\n"
                                      "Mer 04/01/2024|11h00|1|2|3|4|5|6|7|8|9|10|5|1\r\n"
                                      "Mer 04/01/2024|12h00|1|2|3|4|5|6|7|8|9|21|5|2\r\n");
    const auto run = runProgram(kCli, {"archive", "import", text, "--archive", archive});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "decaventrix-cli archive: " + text +
                           ": Riga 3: il numero 21 \xC3\xA8 fuori da 1..20 (Invalid procedure "
                           "call or argument)\n");
    EXPECT_FALSE(std::filesystem::exists(archive));
}

// One line on stderr, naming the program and the path once.
void expectOneMessage(const test::ProgramRun& run, const std::string& command,
                      const std::string& path, const std::string& part) {
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    // rfind from position 0 matches only at the start: the line must begin with the program and
    // the command.
    EXPECT_EQ(run.err.rfind("decaventrix-cli " + command + ": ", 0), 0u) << run.err;
    const auto at = run.err.find(path);
    EXPECT_NE(at, std::string::npos) << run.err;
    // A second search from just past the first match proves that the path appears only once.
    EXPECT_EQ(run.err.find(path, at + 1), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(part), std::string::npos) << run.err;
}

TEST_F(CliArchive, UnreadableArchivesAreOneClearLine) {
    std::filesystem::create_directories(scratch.file("folder.dat"));
    struct Case {
        const char* name;
        std::string path;
        const char* part;
    };
    // The expected parts are the system's error descriptions for a folder and for a missing file.
    const Case cases[] = {
        {"folder", scratch.file("folder.dat"), "Is a directory"},
        {"missing", scratch.file("none.dat"), "No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectOneMessage(runProgram(kCli, {"archive", "list", "--archive", c.path}), "archive",
                         c.path, c.part);
    }
}

TEST_F(CliArchive, DamagedRecordsAreSkippedWithOneWarning) {
    std::string bytes = expectedArchiveBytes();
    // Two records, one with every number and one with a single number, are appended after the good
    // two.
    for (const std::uint32_t numeri : {0xFFFFFu, 0x1u}) { // all twenty numbers, one number
        putText(bytes, "1/1/2026  ");
        putText(bytes, "00:00");
        putInt32(bytes, 9);
        putInt32(bytes, numeri);
        bytes += '\x05';
    }
    scratch.write("decaventrix.dat", bytes);
    const auto run = runProgram(kCli, {"archive", "list", "--archive", archive});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 2) << run.out;
    // A warning carries the program name without the command, unlike the refusals checked by
    // expectOneMessage. The list still prints the two good draws and exits with 0.
    EXPECT_EQ(run.err, "decaventrix-cli: " + archive + ": Estrazioni non valide ignorate: 2\n");
}

TEST_F(CliArchive, StrayBytesAfterTheLastRecordAreIgnoredWithOneWarning) {
    scratch.write("decaventrix.dat", expectedArchiveBytes() + "x");
    const auto run = runProgram(kCli, {"archive", "list", "--archive", archive});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 2) << run.out;
    EXPECT_EQ(run.err, "decaventrix-cli: " + archive +
                           ": ignorati gli ultimi 1 byte (meno di una estrazione)\n");
}

TEST_F(CliArchive, OutputsNeverReplaceAnInput) {
    const auto text = scratch.write("archivio.txt", kText);
    scratch.write("decaventrix.dat", expectedArchiveBytes());
    // Writing the CSV over the archive being read is refused.
    auto run = runProgram(kCli, {"stats", "--archive", archive, "--csv", archive});
    expectOneMessage(run, "stats", archive, "is also an input");
    // The archive path names the import text through a "./" step. The program still sees it as the
    // input and refuses, leaving both files unchanged.
    run = runProgram(kCli,
                     {"archive", "import", text, "--archive", scratch.folder() + "./archivio.txt"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(scratch.read("decaventrix.dat"), expectedArchiveBytes());
    EXPECT_EQ(scratch.read("archivio.txt"), kText);
}

TEST_F(CliArchive, ProtectedStatisticsFileIsPermissionDenied) {
    scratch.write("decaventrix.dat", expectedArchiveBytes());
    const auto csv = scratch.write("stat.csv", "kept");
    // The file is read-only for its owner, so opening it for writing fails.
    std::filesystem::permissions(csv, std::filesystem::perms::owner_read);
    const auto run = runProgram(kCli, {"stats", "--archive", archive, "--csv", csv});
    expectOneMessage(run, "stats", csv, "Permission denied");
    // Nothing reaches standard output before the refusal, and the file keeps its content.
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(scratch.read("stat.csv"), "kept");
}

TEST_F(CliArchive, FullStandardOutputIsAFailure) {
    scratch.write("decaventrix.dat", expectedArchiveBytes());
    // On /dev/full every write to standard output fails; the program must notice it and exit with
    // 2 instead of reporting success.
    const auto run = runProgram(kCli, {"archive", "list", "--archive", archive}, "/dev/full");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("decaventrix-cli archive: cannot write to standard output"),
              std::string::npos)
        << run.err;
}

#ifdef DVX_HAVE_QT_NETWORK
TEST_F(CliArchive, TimeoutOutsideOneSecondToOneHourIsRefusedAsSuch) {
    const std::string range = "--timeout: the limit is 1..3600 seconds, got ";
    // Values past a 32-bit integer are still named by the range rule. Only a value too long to
    // parse is out of range, and a suffix makes it not a number.
    const std::pair<const char*, std::string> cases[] = {
        {"0", range + "0"},
        {"3601", range + "3601"},
        {"2147484", range + "2147484"},
        {"4294968", range + "4294968"},
        {"-5", range + "-5"},
        // Past a 32-bit integer it is still a number, only too large.
        {"2147483648", range + "2147483648"},
        {"-2147483649", range + "-2147483649"},
        {"99999999999999999999999", "--timeout: out of range: 99999999999999999999999"},
        {"12s", "--timeout: not a number: '12s'"},
    };
    for (const auto& [seconds, message] : cases) {
        const auto run = runProgram(kCli, {"archive", "update", "--url", "http://127.0.0.1:9/",
                                           "--archive", archive, "--timeout", seconds});
        EXPECT_EQ(run.status, 2) << seconds;
        EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
        // The timeout is checked before anything is downloaded or written.
        EXPECT_FALSE(std::filesystem::exists(archive)) << seconds;
    }
}

TEST_F(CliArchive, ServerOptionReachesTheArchivePathOnThatServer) {
    test::TestServer server([](httplib::Server& s, test::TestServer&) {
        // The route is kArchivePath under /mirror, so --server must append kArchivePath to its
        // base, trailing slash included.
        s.Get("/mirror" + std::string(kArchivePath),
              [](const httplib::Request&, httplib::Response& res) {
                  res.set_content(kText, "text/plain");
              });
    });
    auto run = runProgram(kCli, {"archive", "update", "--server", server.base() + "/mirror/",
                                 "--archive", archive, "--timeout", "5"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "2 estrazioni\n");
    EXPECT_EQ(scratch.read("decaventrix.dat"), expectedArchiveBytes());

    // Without either option, the server the desktop program is pointed at.
    std::filesystem::remove(archive);
    {
        // The variable is set only while the program runs, and its value has no trailing slash; it
        // must reach the same route.
        const test::ScopedVariable desktopServer(kServerVariable, server.base() + "/mirror");
        run = runProgram(kCli, {"archive", "update", "--archive", archive, "--timeout", "5"});
    }
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(scratch.read("decaventrix.dat"), expectedArchiveBytes());

    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* message;
    };
    // Both options at once, an address without a scheme, a file address and a blank in the host
    // are each refused, and none creates an archive.
    const Case refused[] = {
        {"both", {"--server", server.base(), "--url", server.base()}, "--url or --server"},
        {"no web address", {"--server", "mirror.example"}, "--server: not an http or https"},
        {"file address", {"--server", "file:///tmp/mirror"}, "--server: not an http or https"},
        {"blank in the host", {"--server", "http://mir ror/"}, "--server: not an http or https"},
    };
    std::filesystem::remove(archive);
    for (const auto& c : refused) {
        std::vector<std::string> args{"archive", "update", "--archive", archive};
        args.insert(args.end(), c.args.begin(), c.args.end());
        run = runProgram(kCli, args);
        EXPECT_EQ(run.status, 2) << c.name;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.name << ": " << run.err;
        EXPECT_FALSE(std::filesystem::exists(archive)) << c.name;
    }
}

// A mistyped mirror in the desktop program's setting is said, never quietly
// replaced by the vendor's server.
TEST_F(CliArchive, ServerSettingThatIsNoWebAddressIsRefused) {
    // A file scheme, a missing scheme, an empty host, an empty host with a port, a port past 65535
    // and a user name in the address each count as no web address.
    for (const char* value : {"file:///tmp/mirror", "mirror.example:8080", "http://", "http://:80/",
                              "http://127.0.0.1:99999", "https://user@mirror.example/"}) {
        test::ProgramRun run;
        {
            const test::ScopedVariable desktopServer(kServerVariable, value);
            run = runProgram(kCli, {"archive", "update", "--archive", archive, "--timeout", "1"});
        }
        EXPECT_EQ(run.status, 2) << value;
        EXPECT_NE(
            run.err.find("DVX_SERVER: not an http or https address: " + std::string(value) + "\n"),
            std::string::npos)
            << run.err;
        EXPECT_FALSE(std::filesystem::exists(archive)) << value;
    }
}

// A server that answers every request with a status line and then header
// lines without end, as fast as the client takes them.
class HeaderFlood final {
public:
    HeaderFlood() {
        // SOCK_CLOEXEC keeps these sockets out of the program that runProgram starts.
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // Port 0 in the zeroed address lets the system pick a free port, which getsockname then
        // reads back into port_.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 4) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            // If any step fails, port_ stays 0 and no thread starts.
            return;
        }
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~HeaderFlood() {
        // stop_ ends the send loop. Shutting down the listener wakes an accept4 the thread may be
        // blocked in, so join does not wait forever.
        stop_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        if (thread_.joinable()) {
            thread_.join();
        }
        ::close(listener_);
    }
    HeaderFlood(const HeaderFlood&) = delete;
    HeaderFlood& operator=(const HeaderFlood&) = delete;

    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    void serve() {
        const std::string line = "X-Flood: " + std::string(1000, 'a') + "\r\n";
        while (!stop_) {
            const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) {
                return;
            }
            char request[4096];
            // The request is read once and ignored; every request gets the same flood.
            static_cast<void>(::recv(client, request, sizeof request, 0));
            std::string bytes = "HTTP/1.1 200 OK\r\n";
            // Until the client goes (the send fails) or the test ends.
            while (!stop_ && ::send(client, bytes.data(), bytes.size(), MSG_NOSIGNAL) >= 0) {
                // After the status line, each send is another header of 1000 characters, so the
                // headers never end.
                bytes = line;
            }
            ::close(client);
        }
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// The time limit is for the whole transfer, however the server behaves: a
// flood of headers ends within it, as a silent server does.
TEST_F(CliArchive, UpdateEndsWithinItsTimeoutWhileTheServerFloodsHeaders) {
    HeaderFlood server;
    const auto started = std::chrono::steady_clock::now();
    const auto run = runProgram(kCli, {"archive", "update", "--url", server.base() + "/",
                                       "--archive", archive, "--timeout", "2"});
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(run.status, 2) << run.err;
    // The message names the 2 s limit given on the command line.
    EXPECT_NE(run.err.find("no complete reply within 2 s"), std::string::npos) << run.err;
    // The limit, and what starting and ending a program take on a busy machine.
    EXPECT_LT(took, std::chrono::seconds(2) + std::chrono::milliseconds(2500));
    EXPECT_FALSE(std::filesystem::exists(archive));
}

TEST_F(CliArchive, UpdateKeepsTheArchiveOnACutOrSmallerReply) {
    // One draw, fewer than the two stored, so replacing the archive with it would shrink it.
    const std::string oneDraw = "10/12/2026|23:00|1|3|5|7|9|11|13|15|17|19|20|70002\r\n";
    test::TestServer server([&](httplib::Server& s, test::TestServer& self) {
        s.Get("/cut" + std::string(kArchivePath),
              [](const httplib::Request&, httplib::Response& res) {
                  // The chunked reply stops 5 bytes before the end of kText, cutting its last
                  // line, and then ends normally.
                  res.set_chunked_content_provider("text/plain",
                                                   [](std::size_t, httplib::DataSink& sink) {
                                                       sink.write(kText.data(), kText.size() - 5);
                                                       sink.done();
                                                       return true;
                                                   });
              });
        s.Get("/one" + std::string(kArchivePath),
              [&](const httplib::Request&, httplib::Response& res) {
                  res.set_content(oneDraw, "text/plain");
              });
        s.Get("/stall" + std::string(kArchivePath),
              [&self](const httplib::Request&, httplib::Response& res) {
                  // holdBack keeps this reply back for 30 s, far past the 1 s timeout; release
                  // after the run lets the handler finish.
                  self.holdBack(std::chrono::seconds(30));
                  res.set_content(kText, "text/plain");
              });
    });
    // The archive holds two draws before every update, and after each failure it must still be the
    // same byte for byte.
    scratch.write("decaventrix.dat", expectedArchiveBytes());
    const auto update = [&](const std::string& route, std::vector<std::string> more = {}) {
        std::vector<std::string> args{
            "archive",   "update", "--url",     serverUrl(server.base() + route, kArchivePath),
            "--archive", archive,  "--timeout", "1"};
        args.insert(args.end(), more.begin(), more.end());
        return runProgram(kCli, args);
    };

    auto run = update("/cut");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("Il file scaricato è incompleto."), std::string::npos) << run.err;
    EXPECT_EQ(scratch.read("decaventrix.dat"), expectedArchiveBytes());

    run = update("/one");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("--allow-shrink"), std::string::npos) << run.err;
    EXPECT_EQ(scratch.read("decaventrix.dat"), expectedArchiveBytes());

    run = update("/stall");
    server.release();
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("no complete reply within 1 s"), std::string::npos) << run.err;
    // Every line is the program's own: no toolkit warnings, no bare error names.
    std::size_t at = 0;
    while (at < run.err.size()) {
        // 16 is the length of "decaventrix-cli:", so every line must start with it.
        EXPECT_EQ(run.err.compare(at, 16, "decaventrix-cli:"), 0) << run.err;
        at = run.err.find('\n', at);
        // at moves to the start of the next line, or to the end when the last line has no newline.
        at = at == std::string::npos ? run.err.size() : at + 1;
    }
    EXPECT_EQ(run.err.find("Operation canceled"), std::string::npos) << run.err;
    EXPECT_EQ(scratch.read("decaventrix.dat"), expectedArchiveBytes());

    // With --allow-shrink, the one-draw reply replaces the archive.
    run = update("/one", {"--allow-shrink"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "1 estrazioni\n");
}

TEST_F(CliArchive, UpdateDownloadsAndKeepsTheArchiveOnABadReply) {
    test::TestServer server([](httplib::Server& s, test::TestServer&) {
        s.Get("/ok" + std::string(kArchivePath),
              [](const httplib::Request&, httplib::Response& res) {
                  res.set_content(kText, "text/plain");
              });
        s.Get("/html" + std::string(kArchivePath),
              [](const httplib::Request&, httplib::Response& res) {
                  // An HTML page holds no draws, so the update fails and the archive stays as it
                  // was.
                  res.set_content("<html><body>Errore</body></html>", "text/html");
              });
    });
    auto run = runProgram(kCli, {"archive", "update", "--url",
                                 serverUrl(server.base() + "/ok", kArchivePath), "--archive",
                                 archive, "--timeout", "5"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "2 estrazioni\n");
    EXPECT_EQ(scratch.read("decaventrix.dat"), expectedArchiveBytes());

    run = runProgram(kCli, {"archive", "update", "--url",
                            serverUrl(server.base() + "/html", kArchivePath), "--archive", archive,
                            "--timeout", "5"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("L'archivio non è stato modificato."), std::string::npos) << run.err;
    EXPECT_EQ(scratch.read("decaventrix.dat"), expectedArchiveBytes());

    // A port where nothing listens gives a download error, again with the archive unchanged.
    run = runProgram(
        kCli, {"archive", "update", "--url",
               "http://127.0.0.1:" + std::to_string(test::closedPort()) + std::string(kArchivePath),
               "--archive", archive, "--timeout", "5"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("Errore durante il download dell'aggiornamento"), std::string::npos)
        << run.err;
    EXPECT_EQ(scratch.read("decaventrix.dat"), expectedArchiveBytes());
}
#endif

} // namespace
} // namespace dvx
