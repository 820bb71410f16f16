// The focus mark of an option pair shows on the theme the user runs, light
// or dark: read from the rendered pixels, it stands out from the option's
// face by at least 3:1, while the chosen option keeps its yellow face.

#include "CellLook.h"
#include "OnOffPair.h"

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QRadioButton>
#include <QtTest>

using namespace dvx;

namespace {

QPalette darkPalette() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x32, 0x32, 0x32));
    dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xec));
    dark.setColor(QPalette::Base, QColor(0x2d, 0x2d, 0x2d));
    dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xec));
    dark.setColor(QPalette::Button, QColor(0x32, 0x32, 0x32));
    dark.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xec));
    dark.setColor(QPalette::Highlight, QColor(0x15, 0x53, 0x9e));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x81, 0x81, 0x81));
    return dark;
}

QPalette lightPalette() {
    QPalette light;
    light.setColor(QPalette::Window, QColor(0xf6, 0xf5, 0xf4));
    light.setColor(QPalette::WindowText, Qt::black);
    light.setColor(QPalette::Button, QColor(0xed, 0xed, 0xed));
    light.setColor(QPalette::ButtonText, Qt::black);
    light.setColor(QPalette::Highlight, QColor(0x35, 0x84, 0xe4));
    light.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x92, 0x95, 0x95));
    return light;
}

Rgb rgbAt(const QImage& image, int x, int y) {
    const QColor c = image.pixelColor(x, y);
    return {static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
            static_cast<std::uint8_t>(c.blue())};
}

} // namespace

class TestFocusMarks : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { QApplication::setPalette(QPalette()); }
    void theFocusMarkShowsOnEveryTheme_data();
    void theFocusMarkShowsOnEveryTheme();
};

void TestFocusMarks::theFocusMarkShowsOnEveryTheme_data() {
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<int>("focused");
    const std::pair<const char*, QPalette> themes[] = {{"dark", darkPalette()},
                                                       {"light", lightPalette()}};
    for (const auto& [name, palette] : themes) {
        QTest::addRow("%s, on the option not chosen", name) << palette << 0 << 1;
        QTest::addRow("%s, on the chosen option", name) << palette << 0 << 0;
    }
}

void TestFocusMarks::theFocusMarkShowsOnEveryTheme() {
    QFETCH(QPalette, palette);
    QFETCH(int, chosen);
    QFETCH(int, focused);
    QApplication::setPalette(palette);
    OnOffPair pair(QStringLiteral("Condizione"), QStringLiteral("optCondizione"));
    pair.showChosen(chosen);
    pair.show();
    QVERIFY(QTest::qWaitForWindowActive(&pair));
    auto* option = pair.option(focused);
    option->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(option->hasFocus());

    const QImage image = option->grab().toImage();
    // The face, in the padding left of the text and inside the 2-pixel mark.
    const Rgb face = rgbAt(image, 4, image.height() / 2);
    if (focused == chosen) {
        QCOMPARE(face, kYellow);
    }
    // The mark's dashes along the top edge, clear of the rounded corners.
    double strongest = 1;
    for (int x = 6; x < image.width() - 6; ++x) {
        for (int y = 0; y < 2; ++y) {
            strongest = std::max(strongest, contrastRatio(rgbAt(image, x, y), face));
        }
    }
    QVERIFY2(strongest >= 3.0, qPrintable(QStringLiteral("focus mark at %1:1").arg(strongest)));
}

QTEST_MAIN(TestFocusMarks)
#include "test_focus_marks.moc"
