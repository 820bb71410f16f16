#pragma once
// A virtual X display of our own (Xvfb, 1366x768), closed with the test; no
// name when Xvfb is missing or does not come up.

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace dvx::test {

class VirtualDisplay final {
public:
    VirtualDisplay() {
        const auto server = QStandardPaths::findExecutable("Xvfb");
        if (server.isEmpty()) {
            return;
        }
        for (int n = 60 + ::getpid() % 200, tries = 0; tries < 20; ++n, ++tries) {
            if (std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock")) {
                continue;
            }
            process_.start(server, {QStringLiteral(":%1").arg(n), "-screen", "0", "1366x768x24",
                                    "-nolisten", "tcp"});
            // Up once its socket is there; a busy machine may take a while.
            const auto socket = "/tmp/.X11-unix/X" + std::to_string(n);
            QElapsedTimer waited;
            waited.start();
            while (waited.elapsed() < 20000 && process_.state() != QProcess::NotRunning) {
                if (std::filesystem::exists(socket)) {
                    name_ = ":" + std::to_string(n);
                    return;
                }
                process_.waitForFinished(20); // returns early if the server gives up
            }
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    ~VirtualDisplay() {
        process_.kill();
        process_.waitForFinished(5000);
    }
    const std::string& name() const { return name_; }

private:
    QProcess process_;
    std::string name_;
};

} // namespace dvx::test
