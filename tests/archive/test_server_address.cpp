#include "ServerAddress.h"

#include <gtest/gtest.h>

#include <string>

#ifdef DVX_HAVE_QT_NETWORK
#include "AppState.h"
#include "ArchiveUpdate.h"
#include "QtNetFetch.h"
#include "RecordingPlatform.h"
#include "ScopedVariable.h"
#include "ScratchFolder.h"
#include "TestServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#endif

namespace dvx {
namespace {

TEST(ServerAddress, DvxServerGivesTheBaseAddressWhenItIsAWebAddress) {
    const std::string builtIn(kDefaultServerAddress);
    struct Case {
        const char* value;
        std::string address;
        bool refused; // said to the user, not taken silently
    };
    const Case cases[] = {
        {nullptr, builtIn, false},
        {"", builtIn, false},
        {"mirror.example", builtIn, true},
        {"ftp://mirror.example", builtIn, true},
        {"file:///srv/mirror", builtIn, true},
        {"http://", builtIn, true},
        {"http://mir ror.example/", builtIn, true},
        {"http://mirror.example:0/", builtIn, true},
        {"http://mirror.example:65536/", builtIn, true},
        {"http://user:secret@mirror.example/", builtIn, true},
        {"http://-mirror.example/", builtIn, true},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080", false},
        {"HTTPS://Mirror.Example", "HTTPS://Mirror.Example", false},
        {"http://[::1]:8080/m", "http://[::1]:8080/m", false},
        {"https://mirror.example/decaventrix/", "https://mirror.example/decaventrix/", false},
    };
    for (const auto& c : cases) {
        const auto setting = serverSettingFrom(c.value);
        EXPECT_EQ(setting.address, c.address) << (c.value ? c.value : "(unset)");
        EXPECT_EQ(setting.refused, c.refused ? c.value : "") << (c.value ? c.value : "(unset)");
    }
    EXPECT_EQ(serverUrl("https://mirror.example/decaventrix/", kArchivePath),
              "https://mirror.example/decaventrix/public/decavx/archivio.asp");
}

#ifdef DVX_HAVE_QT_NETWORK
TEST(ServerAddress, DesktopSettingReachesTheServerItNames) {
    const std::string reply = "10/12/2026|12:00|1|2|3|4|5|6|7|8|9|10|5|70001\r\n";
    test::TestServer server([&](httplib::Server& s, test::TestServer&) {
        s.Get("/mirror" + std::string(kArchivePath),
              [&](const httplib::Request&, httplib::Response& res) {
                  res.set_content(reply, "text/plain");
              });
    });
    {
        const test::ScopedVariable unset(kServerVariable, std::nullopt);
        EXPECT_EQ(serverAddressFromEnvironment(), kDefaultServerAddress);
    }
    const test::ScopedVariable mirror(kServerVariable, server.base() + "/mirror");
    AppState app;
    app.serverAddress = serverAddressFromEnvironment(); // as the desktop program starts

    // The archive window's download, from the address it builds.
    test::ScratchFolder scratch;
    test::RecordingPlatform platform;
    const UpdateRequest request{serverUrl(app.serverAddress, kArchivePath),
                                scratch.file("download.dat"), scratch.file("decaventrix.dat"),
                                frmUpdateCaption("Decaventrix"), "Decaventrix"};
    QtNetFetch fetch(DownloadLimits{std::chrono::seconds(5), std::chrono::seconds(10), 5});
    fetch.start(request.url, request.downloadPath);
    QElapsedTimer clock;
    clock.start();
    while (fetch.running() && clock.elapsed() < 60000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    ASSERT_TRUE(fetch.result().done()) << fetch.result().detail;
    EXPECT_EQ(finishUpdate(app.archivio, request, fetch.result(), platform),
              UpdateOutcome::Updated);
    ASSERT_EQ(app.archivio.upperBound(), 1);
    EXPECT_EQ(app.archivio[1].concorso, 70001);
    EXPECT_TRUE(platform.messages.empty());
}
#endif

} // namespace
} // namespace dvx
