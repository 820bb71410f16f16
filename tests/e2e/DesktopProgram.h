#pragma once
// Starts a copy of the desktop program on an X display, in a scratch folder
// that becomes its program folder; extra holds NAME=value settings for its
// environment (a font size, a scale).

#include "ScratchFolder.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <string>

namespace dvx::test {

inline bool startDesktopProgram(QProcess& program, const ScratchFolder& folder,
                                const std::string& display, const QStringList& extra = {}) {
    const auto executable = folder.folder() + "decaventrix";
    std::filesystem::copy_file(DVX_GUI_PATH, executable);
    // Not a first start: the settings file is there, so no message about it
    // (unless the test put something else there).
    const auto settings = folder.file("impostazioni.cfg");
    if (!std::filesystem::exists(std::filesystem::symlink_status(settings))) {
        folder.write("impostazioni.cfg", "Sistema di prova\r\nStampante\r\n");
    }
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), QString::fromStdString(display));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    for (const auto& setting : extra) {
        env.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
    }
    program.setProcessEnvironment(env);
    program.start(QString::fromStdString(executable), {});
    return program.waitForStarted(10000);
}

} // namespace dvx::test
