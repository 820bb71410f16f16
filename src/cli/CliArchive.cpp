/*
 * Runs the archive and stats subcommands. Each handler takes its options from Args and calls
 * finish before touching any file, so a stray argument stops the run before anything is read or
 * written. Import reads the server's text format, refuses the whole file on the first bad line or
 * when it holds no draw, and writes the archive only after all checks pass. Update, built only
 * with DVX_HAVE_QT_NETWORK, downloads through updateArchive with the console platform answering
 * its single question. Stats writes the CSV, then prints six charts and the delays.
 */
#include "CliArchive.h"

#include "CliInputs.h"
#include "CliOutputs.h"

#include "ArchiveFile.h"
#include "ArchiveUpdate.h"
#include "ConsolePlatform.h"
#include "Cp1252.h"
#include "DownloadFile.h"
#include "DownloadReader.h"
#include "Downloader.h"
#include "DrawList.h"
#include "ErrorCodes.h"
#include "FileReplace.h"
#include "Ritardi.h"
#include "ServerAddress.h"
#include "Statistics.h"
#include "TemporaryFolder.h"

#ifdef DVX_HAVE_QT_NETWORK
#include "QtNetDownloader.h"
#endif

#include <chrono>
#include <cstdint>
#include <iostream>

namespace dvx::cli {

namespace {

constexpr std::string_view kProgramTitle = "Decaventrix";
// The upper bound of --timeout, in seconds.
constexpr int kLongestTimeout = 3600; // seconds

int importText(Args& args) {
    // The text path is taken before --archive, so it is the first non-option token left after the
    // action.
    const auto text = args.positional();
    const auto archivePath = args.takeRequired("--archive");
    args.finish();
    if (!text) {
        throw UsageError("archive import needs the text file to read");
    }
    refuseOverInput("--archive", archivePath, {*text});
    std::string bytes;
    // readFailure gets the same kMaxReplySize limit for its message.
    if (const auto ec = readWholeFile(*text, bytes, kMaxReplySize)) {
        throw UsageError("cannot read " + *text + ": " + readFailure(ec, kMaxReplySize));
    }
    auto read = LoadArchivioTMP(bytes);
    if (read.error) {
        throw UsageError(*text + ": " + refusedLineText(read) + " (" + read.error->description +
                         ")");
    }
    // An empty text file never becomes an empty archive.
    if (read.accepted == 0) {
        throw UsageError(*text + ": no draw found");
    }
    writeOutputs({{"--archive", archivePath, archiveBytes(read.archivio)}});
    std::cout << read.accepted << " estrazioni\n";
    return 0;
}

int listArchive(Args& args) {
    const auto archivePath = args.takeRequired("--archive");
    args.finish();
    const auto list = PopolaListView(loadExistingArchive(archivePath));
    for (const auto& line : list.lines) {
        std::cout << line << "\n";
    }
    return 0;
}

#ifdef DVX_HAVE_QT_NETWORK
// Says on stderr why a download failed, which the program's own message does not.
class ReportingDownloader final : public Downloader {
public:
    // Holds a reference, so the wrapped downloader must outlive it. Results pass through
    // unchanged; a failure only adds a line on stderr.
    explicit ReportingDownloader(Downloader& inner) : inner_(inner) {}
    DownloadResult download(const std::string& url, const std::string& localFile) override {
        auto result = inner_.download(url, localFile);
        if (!result.done()) {
            std::cerr << "decaventrix-cli: " << url << ": " << result.detail << "\n";
        }
        return result;
    }

private:
    Downloader& inner_;
};

std::chrono::seconds takeTimeout(Args& args) {
    const auto text = args.take("--timeout");
    if (!text) {
        // Zero stands for "absent"; the caller then leaves the download limits at their defaults.
        return std::chrono::seconds(0);
    }
    // Read wide, so that any whole number out of 1..3600 gets the range message.
    const std::int64_t seconds = parseInt64(*text, "--timeout");
    // "--timeout 5000000000" overflows int but not int64, so it gets this 1..3600 message rather
    // than an out-of-range one.
    if (seconds < 1 || seconds > kLongestTimeout) {
        throw UsageError("--timeout: the limit is 1.." + std::to_string(kLongestTimeout) +
                         " seconds, got " + *text);
    }
    return std::chrono::seconds(seconds);
}

// The archive address: --url as it is, or the archive path on --server (the
// base address the desktop program reads from DVX_SERVER, and by default
// the vendor's).
std::string archiveUrl(Args& args) {
    // Both are taken before the test, so each is consumed. When neither is given, a refused
    // environment value is a usage error, not a fall back to the default.
    auto url = args.take("--url");
    const auto server = args.take("--server");
    if (url && server) {
        throw UsageError("archive update takes --url or --server, not both");
    }
    if (url) {
        return *url;
    }
    if (server) {
        if (!isWebAddress(*server)) {
            throw UsageError("--server: not an http or https address: " + *server);
        }
        return serverUrl(*server, kArchivePath);
    }
    const auto setting = serverSettingFromEnvironment();
    if (!setting.refused.empty()) {
        throw UsageError(std::string(kServerVariable) +
                         ": not an http or https address: " + setting.refused);
    }
    return serverUrl(setting.address, kArchivePath);
}

int updateFromServer(Args& args) {
    const auto url = archiveUrl(args);
    const auto timeout = takeTimeout(args);
    const bool allowShrink = args.flag("--allow-shrink");
    const auto archivePath = args.takeRequired("--archive");
    args.finish();

    DownloadLimits limits;
    // One number bounds both a stalled download and the whole download.
    if (timeout.count() > 0) {
        limits.stall = timeout;
        limits.total = timeout;
    }
    Archivio archivio = loadArchiveIfAny(archivePath);
    const TemporaryDownload download;
    // An empty path means the download file could not be made. The message names the folder, or
    // the user's cache folder when no folder is known.
    if (download.path().empty()) {
        throw UsageError("cannot create a download file in " +
                         (download.folder().empty() ? std::string("the user's cache folder")
                                                    : download.folder()) +
                         ": " + download.error().message());
    }
    ConsolePlatform platform;
    // The only question an update asks is whether a smaller archive may
    // replace the one on disk.
    platform.questionAnswer = allowShrink ? Answer::Yes : Answer::No;
    QtNetDownloader network(limits);
    ReportingDownloader downloader(network);
    const UpdateRequest request{url, download.path(), archivePath, frmUpdateCaption(kProgramTitle),
                                std::string(kProgramTitle)};
    // archivio is passed by non-const reference, and its upperBound is printed after an update.
    const auto outcome = updateArchive(archivio, request, downloader, platform);
    if (outcome == UpdateOutcome::Kept) {
        throw UsageError(archivePath + " kept: the reply holds fewer draws than the archive "
                                       "(--allow-shrink replaces it all the same)");
    }
    // Any other outcome exits 2 with no message here; a failed download has already reported its
    // detail on stderr.
    if (outcome != UpdateOutcome::Updated) {
        return 2;
    }
    std::cout << archivio.upperBound() << " estrazioni\n";
    return 0;
}
#endif

// The name, then one label per line indented by two spaces.
void printChart(const StatChart& chart) {
    std::cout << chart.name << "\n";
    for (const auto& label : chart.labels) {
        std::cout << "  " << label << "\n";
    }
}

} // namespace

int runArchive(Args& args) {
    const auto action = args.positional();
    // With no action, the empty optional matches none of the names and reaches the final error.
    if (action == "import") {
        return importText(args);
    }
    if (action == "list") {
        return listArchive(args);
    }
    if (action == "update") {
#ifdef DVX_HAVE_QT_NETWORK
        return updateFromServer(args);
#else
        throw UsageError("this build cannot download: it was made without Qt Network");
#endif
    }
    throw UsageError("archive needs import, update or list");
}

int runStats(Args& args) {
    const auto archivePath = args.takeRequired("--archive");
    const auto csvPath = args.takeRequired("--csv");
    args.finish();
    refuseOverInput("--csv", csvPath, {archivePath});
    const auto archivio = loadExistingArchive(archivePath);
    const auto run = computeStatistics(archivio);
    writeOutputs({{"--csv", csvPath, run.csv}});
    // The six charts print in this fixed order, followed by the delay labels.
    for (const auto statistic : {Statistic::Consecutivi, Statistic::Ripetuti, Statistic::Pari,
                                 Statistic::Dispari, Statistic::Somma, Statistic::Frequenza}) {
        printChart(chartOf(run.tables, statistic));
    }
    std::cout << kRitardiName << " (" << kCurrentDelayName << " / " << kLongestDelayName << ")\n";
    for (const auto& label : ritardiLabels(ritardiOf(archivio))) {
        std::cout << "  " << label << "\n";
    }
    return 0;
}

} // namespace dvx::cli
