// What the user's desktop changes: the theme and the font size. The focus
// mark of an option pair shows on a light and a dark theme (read from the
// rendered pixels, it stands out from the option's face by at least 3:1,
// while the chosen option keeps its yellow face); the number cells grow
// with the desktop's font; Taratura's slip picture follows the stake and
// the locale.

#include "Calibration.h"
#include "CellGrid.h"
#include "CellLook.h"
#include "OnOffPair.h"
#include "PrintWindowTools.h"
#include "frmTaratura.h"

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QLocale>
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

class TestDesktopLooks : public QObject {
    Q_OBJECT
private slots:
    void cleanup() {
        QApplication::setPalette(QPalette());
        QApplication::setFont(QFont());
        QLocale::setDefault(QLocale::c());
    }
    void theFocusMarkShowsOnEveryTheme_data();
    void theFocusMarkShowsOnEveryTheme();
    void theNumbersGrowWithTheFont_data();
    void theNumbersGrowWithTheFont();
    void theSlipPictureShowsTheStakeInTheLocale_data();
    void theSlipPictureShowsTheStakeInTheLocale();
};

void TestDesktopLooks::theFocusMarkShowsOnEveryTheme_data() {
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

void TestDesktopLooks::theFocusMarkShowsOnEveryTheme() {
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

void TestDesktopLooks::theNumbersGrowWithTheFont_data() {
    QTest::addColumn<double>("points");
    QTest::newRow("default font") << 9.0;
    QTest::newRow("15-point font") << 15.0;
}

// A number cell is never smaller than the texts around it.
void TestDesktopLooks::theNumbersGrowWithTheFont() {
    QFETCH(double, points);
    QFont font = QApplication::font();
    font.setPointSizeF(points);
    QApplication::setFont(font);
    CellGrid grid(QStringLiteral("grnum"), 20, 5, false);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    auto* cell = grid.cell(0);
    cell->setText(QStringLiteral("20"));
    cell->ensurePolished();
    // 11 points at the default font, as they always were.
    QCOMPARE(qRound(cell->font().pointSizeF() * 9 / points), 11);
    QVERIFY(cell->width() >= cell->fontMetrics().horizontalAdvance(cell->text()));
}

void TestDesktopLooks::theSlipPictureShowsTheStakeInTheLocale_data() {
    QTest::addColumn<float>("otherStake");
    QTest::addColumn<QLocale>("otherLocale");
    const QLocale italian(QLocale::Italian, QLocale::Italy);
    QTest::newRow("the stake") << 1.0f << italian;
    QTest::newRow("the locale's separator") << 2.0f << QLocale::c();
}

// The picture drawn for the system's stake in Italian (2,00) differs from
// the one for another stake or another decimal separator.
void TestDesktopLooks::theSlipPictureShowsTheStakeInTheLocale() {
    QFETCH(float, otherStake);
    QFETCH(QLocale, otherLocale);
    const auto picture = [](float stake, const QLocale& locale) {
        QLocale::setDefault(locale);
        test::PrintFixture f;
        f.app->system.pricePerColumn = stake;
        f.storeCalibration(startingCalibration());
        frmTaratura window(*f.app, f.platform, f.printer);
        auto* drawing = window.findChild<QWidget*>(QStringLiteral("picGriglia"));
        drawing->resize(630, 891); // an A4 page at 3 pixels a millimetre
        return drawing->grab().toImage();
    };
    const QImage italian = picture(2.0f, QLocale(QLocale::Italian, QLocale::Italy));
    QVERIFY(italian != picture(otherStake, otherLocale));
}

QTEST_MAIN(TestDesktopLooks)
#include "test_desktop_looks.moc"
