/*
 * Loads Qt's Italian qtbase catalogue from the translations folder of the Qt in use and installs
 * it on the application, which owns the translator.
 */
#include "QtItalianTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace dvx {

bool installItalianQtTexts(QCoreApplication& application) {
    auto* translator = new QTranslator(&application);
    if (!translator->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"),
                          QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // It was never installed, so it is freed here.
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace dvx
