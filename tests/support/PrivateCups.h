#pragma once
// A CUPS scheduler of the test's own: configuration, spool and socket in a
// temporary folder, CUPS_SERVER pointing at the socket, and a PDF queue
// (cups-pdf) whose files land in a folder of the test. Needs root, as the
// scheduler and the cups-pdf backend do; start() says why when it cannot.

#include "CliRunner.h"
#include "ScratchFolder.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace dvx::test {

class PrivateCups final {
public:
    PrivateCups() : queue_("DvxPdf" + std::to_string(::getpid())) {}
    ~PrivateCups() { stop(); }
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    const std::string& queue() const { return queue_; }
    std::string outputFolder() const { return scratch_.file("out"); }
    // The folder where the PDFs of a queue added with addPdfQueue land.
    std::string outputFolder(const std::string& queue) const {
        return queue == queue_ ? outputFolder() : scratch_.file("out-" + queue);
    }

    // A copy of the PDF queue's PPD whose A4 sheet has this printable area,
    // in points from the bottom-left corner ("18 36 577 806": 6.35 mm at the
    // sides, 12.7 mm at top and bottom, as an office printer has).
    std::string ppdWithImageableArea(const std::string& area) const {
        std::ifstream in(kPpd);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string line = "*ImageableArea A4/A4: \"0 0 595 842\"";
        const auto at = text.find(line);
        if (at == std::string::npos) {
            return {};
        }
        text.replace(at, line.size(), "*ImageableArea A4/A4: \"" + area + "\"");
        const auto path = scratch_.file("margins.ppd");
        std::ofstream(path) << text;
        return path;
    }

    // Another PDF queue of the running scheduler, with its own PPD and its
    // own output folder. Empty on success, else why not.
    std::string addPdfQueue(const std::string& queue, const std::string& ppd) {
        std::filesystem::create_directories(outputFolder(queue));
        std::filesystem::permissions(outputFolder(queue), std::filesystem::perms::all);
        writePdfConfig(queue);
        const auto added = runProgram("/usr/sbin/lpadmin",
                                      {"-p", queue, "-E", "-v", "cups-pdf:/" + queue, "-P", ppd});
        return added.status == 0 ? std::string()
                                 : "lpadmin could not add " + queue + ": " + added.err;
    }

    // Takes the queue away, as an administrator would. Empty on success.
    std::string removeQueue(const std::string& queue) const {
        const auto run = runProgram("/usr/sbin/lpadmin", {"-x", queue});
        return run.status == 0 ? std::string() : "lpadmin -x failed: " + run.err;
    }

    // Stops the printer with a reason (cupsdisable -r), jobs wait in its
    // queue; or starts it again when the reason is empty (cupsenable).
    std::string stopPrinter(const std::string& queue, const std::string& reason) const {
        const auto run = reason.empty()
                             ? runProgram("/usr/sbin/cupsenable", {queue})
                             : runProgram("/usr/sbin/cupsdisable", {"-r", reason, queue});
        return run.status == 0 ? std::string() : "cupsenable/cupsdisable failed: " + run.err;
    }

    // Prints a file on a queue with lp and its options. Empty on success.
    std::string lp(const std::string& queue, const std::string& file,
                   const std::vector<std::string>& options = {}) const {
        std::vector<std::string> args = {"-d", queue};
        for (const auto& o : options) {
            args.push_back("-o");
            args.push_back(o);
        }
        args.push_back(file);
        const auto run = runProgram("/usr/bin/lp", args);
        return run.status == 0 ? std::string() : "lp failed: " + run.err;
    }

    // Empty on success, else why the scheduler could not run here.
    std::string start() {
        namespace fs = std::filesystem;
        if (::geteuid() != 0) {
            return "the CUPS scheduler and the cups-pdf backend need root";
        }
        for (const char* needed :
             {"/usr/sbin/cupsd", "/usr/sbin/lpadmin", "/usr/bin/lpstat", "/usr/sbin/cupsreject",
              "/usr/sbin/cupsaccept", "/usr/sbin/cupsdisable", "/usr/sbin/cupsenable",
              "/usr/bin/lp", "/usr/lib/cups/backend/cups-pdf", kPpd}) {
            if (!fs::exists(needed)) {
                return std::string(needed) +
                       " is missing (cups, cups-client, printer-driver-cups-pdf)";
            }
        }
        const auto root = scratch_.folder();
        for (const char* sub : {"conf", "spool", "cache", "state", "log", "out"}) {
            fs::create_directories(root + sub);
        }
        // Filters run as the scheduler's user "lp": they must reach the spool.
        fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
        fs::permissions(root + "out", fs::perms::all);
        socket_ = root + "cups.sock";
        scratch_.write("conf/cups-files.conf",
                       "RequestRoot " + root + "spool\nCacheDir " + root + "cache\nStateDir " +
                           root + "state\nServerRoot " + root +
                           "conf\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"
                           "ErrorLog " +
                           root + "log/error_log\nAccessLog " + root + "log/access_log\nPageLog " +
                           root + "log/page_log\nSystemGroup root\nSandboxing Relaxed\n");
        scratch_.write("conf/cupsd.conf", "Listen " + socket_ +
                                              "\nLogLevel info\nWebInterface No\nBrowsing No\n"
                                              "DefaultAuthType None\n"
                                              "<Location />\n  Order allow,deny\n  Allow all\n"
                                              "</Location>\n<Policy default>\n  <Limit All>\n"
                                              "    Order deny,allow\n  </Limit>\n</Policy>\n");
        writePdfConfig(queue_);
        ::setenv("CUPS_SERVER", socket_.c_str(), 1);

        const std::string conf = root + "conf/cupsd.conf";
        const std::string files = root + "conf/cups-files.conf";
        std::vector<std::string> args = {"/usr/sbin/cupsd", "-f", "-c", conf, "-s", files};
        std::vector<char*> argv;
        for (auto& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
            pid_ = 0;
            return "cupsd could not be started";
        }
        if (!waitFor([&] {
                return runProgram("/usr/bin/lpstat", {"-r"}).out.find("scheduler is running") !=
                       std::string::npos;
            })) {
            return "cupsd did not answer on " + socket_ + ": " + scratch_.read("log/error_log");
        }
        const auto added = runProgram(
            "/usr/sbin/lpadmin", {"-p", queue_, "-E", "-v", "cups-pdf:/" + queue_, "-P", kPpd});
        if (added.status != 0) {
            return "lpadmin could not add the PDF queue: " + added.err;
        }
        return {};
    }

    // Waits until the scheduler has no job left and count PDF files are in
    // the output folder; returns them oldest first.
    std::vector<std::string> waitForPdfs(std::size_t count) const {
        return waitForPdfs(queue_, count);
    }
    std::vector<std::string> waitForPdfs(const std::string& queue, std::size_t count) const {
        std::vector<std::string> pdfs;
        waitFor([&] {
            pdfs = pdfFiles(outputFolder(queue));
            return pdfs.size() >= count && runProgram("/usr/bin/lpstat", {"-o", queue}).out.empty();
        });
        return pdfs;
    }

    std::string log() const { return scratch_.read("log/error_log"); }

    // The queue refuses new jobs with this reason (cupsreject), or takes
    // them again when the reason is empty (cupsaccept). Empty on success,
    // else the tool's complaint.
    std::string refuseJobs(const std::string& reason) const {
        const auto run = reason.empty()
                             ? runProgram("/usr/sbin/cupsaccept", {queue_})
                             : runProgram("/usr/sbin/cupsreject", {"-r", reason, queue_});
        return run.status == 0 ? std::string() : "cupsaccept/cupsreject failed: " + run.err;
    }

    void stop() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            ::waitpid(pid_, &status, 0);
            pid_ = 0;
        }
        for (const auto& config : pdfConfigs_) {
            std::error_code ignored;
            std::filesystem::remove(config, ignored);
        }
        pdfConfigs_.clear();
    }

private:
    static constexpr const char* kPpd = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";

    template <typename Condition> static bool waitFor(Condition condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            if (condition()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        return false;
    }

    // cups-pdf reads its settings from /etc/cups only: one file of the
    // queue's own name, removed again in stop().
    void writePdfConfig(const std::string& queue) {
        const auto config = "/etc/cups/cups-pdf-" + queue + ".conf";
        std::ofstream(config) << "Out " << outputFolder(queue) << "\nAnonDirName "
                              << outputFolder(queue) << "\nLabel 0\nGrp root\n";
        pdfConfigs_.push_back(config);
    }

    static std::vector<std::string> pdfFiles(const std::string& folder) {
        std::vector<std::filesystem::directory_entry> entries;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
            if (e.path().extension() == ".pdf") {
                entries.push_back(e);
            }
        }
        std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
            return a.last_write_time() < b.last_write_time();
        });
        std::vector<std::string> out;
        for (const auto& e : entries) {
            out.push_back(e.path().string());
        }
        return out;
    }

    std::string queue_;
    ScratchFolder scratch_;
    std::string socket_;
    std::vector<std::string> pdfConfigs_;
    pid_t pid_ = 0;
};

} // namespace dvx::test
