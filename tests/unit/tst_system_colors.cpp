// System colours come from the user's colour scheme (the application palette) and follow it
// while the program runs; on the toolkit's plain palette they keep the classic values the layout
// was drawn in; explicit colours never change. The layout's fonts stay what they are when a
// platform theme replaces the application font.
#include "components/jumpers/RadioPanel.h"
#include "components/jumpers/TwoJumper.h"
#include "platform/controls/Label.h"
#include "platform/core/ColorScheme.h"
#include "platform/core/Form.h"
#include "platform/paint/Color.h"
#include "platform/paint/Fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QtTest>
#include <memory>

namespace {

QPalette plainPalette() {
    const std::unique_ptr<QStyle> fusion{QStyleFactory::create(QStringLiteral("Fusion"))};
    return fusion->standardPalette();
}

// A dark scheme with a colour of its own for every role the system colours read, so that a
// colour read from the wrong role shows.
QPalette darkScheme() {
    QPalette p = plainPalette();
    const auto set = [&p](QPalette::ColorRole role, QColor c) {
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
            p.setColor(g, role, c);
    };
    set(QPalette::Window, QColor(0x22, 0x20, 0x20));
    set(QPalette::WindowText, QColor(0xff, 0xff, 0xfe));
    set(QPalette::Base, QColor(0x3d, 0x3d, 0x3c));
    set(QPalette::Text, QColor(0xfd, 0xfd, 0xfd));
    set(QPalette::Button, QColor(0x42, 0x42, 0x45));
    set(QPalette::ButtonText, QColor(0xfc, 0xfb, 0xfa));
    set(QPalette::Highlight, QColor(0x12, 0x60, 0x8a));
    set(QPalette::HighlightedText, QColor(0xf9, 0xf9, 0xf8));
    set(QPalette::Dark, QColor(0x30, 0x2f, 0x2e));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x81, 0x82));
    return p;
}

QImage shown(QWidget& window) {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// Relative luminance and contrast ratio as the accessibility guidelines define them.
double luminance(QColor c) {
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}
double contrast(QColor a, QColor b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The pixel of `rect` in `image` that stands out most from `ground`.
QColor inkIn(const QImage& image, const QRect& rect, QColor ground) {
    QColor best = ground;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (const QColor c = image.pixelColor(x, y); contrast(c, ground) > contrast(best, ground))
                best = c;
    return best;
}

// A form with a radio panel that holds an open and a closed jumper and a caption.
struct Popup {
    Popup() {
        form.SetBounds(30, 30, 220, 120);
        panel = new TRadioPanel(&form);
        panel->SetParent(&form);
        panel->SetBounds(0, 0, 200, 100);
        panel->SetVisible(true);
        open = new TTwoJumper(panel);
        open->SetParent(panel);
        open->SetBounds(120, 20, 15, 28);
        closed = new TTwoJumper(panel);
        closed->SetParent(panel);
        closed->SetBounds(150, 20, 15, 28);
        closed->SetClosed(true);
        caption = new TLabel(panel);
        caption->SetParent(panel);
        caption->SetBounds(8, 24, 80, 13);
        caption->SetCaption(QStringLiteral("RS485 Mode RX"));
    }
    QImage show() {
        form.show();
        if (!QTest::qWaitForWindowExposed(&form))
            return {};
        return shown(form);
    }
    TForm form{nullptr};
    TRadioPanel* panel = nullptr;
    TTwoJumper* open = nullptr;
    TTwoJumper* closed = nullptr;
    TLabel* caption = nullptr;
};

} // namespace

class TestSystemColors : public QObject {
    Q_OBJECT
  private slots:
    // As the program does when its application object is made.
    void initTestCase() { learnPlainPalette(); }
    void init() { QApplication::setPalette(plainPalette()); }
    void cleanupTestCase() { QApplication::setPalette(plainPalette()); }

    // Each system colour: its classic value on the plain palette, the scheme's colour of the
    // role it stands for under a scheme. Explicit colours are the same under both.
    void resolvesFromTheScheme_data() {
        QTest::addColumn<TColor>("color");
        QTest::addColumn<QColor>("classic");
        QTest::addColumn<QColor>("scheme");
        const QPalette s = darkScheme();
        QTest::newRow("button face") << clBtnFace << QColor(240, 240, 240) << s.color(QPalette::Window);
        QTest::newRow("window text") << clWindowText << QColor(0, 0, 0) << s.color(QPalette::WindowText);
        QTest::newRow("window") << clWindow << QColor(255, 255, 255) << s.color(QPalette::Base);
        QTest::newRow("button text") << clBtnText << QColor(0, 0, 0) << s.color(QPalette::ButtonText);
        QTest::newRow("highlight") << clHighlight << QColor(0, 120, 215) << s.color(QPalette::Highlight);
        QTest::newRow("highlighted text")
            << clHighlightText << QColor(255, 255, 255) << s.color(QPalette::HighlightedText);
        QTest::newRow("grey text") << clGrayText << QColor(109, 109, 109)
                                   << s.color(QPalette::Disabled, QPalette::Text);
        QTest::newRow("button shadow") << clBtnShadow << QColor(160, 160, 160) << s.color(QPalette::Dark);
        QTest::newRow("code past the table")
            << systemColor(0x40) << QColor(240, 240, 240) << s.color(QPalette::Window);
        QTest::newRow("explicit maroon") << clMaroon << QColor(128, 0, 0) << QColor(128, 0, 0);
        QTest::newRow("explicit white") << clWhite << QColor(255, 255, 255) << QColor(255, 255, 255);
    }
    void resolvesFromTheScheme() {
        QFETCH(TColor, color);
        QFETCH(QColor, classic);
        QFETCH(QColor, scheme);
        QCOMPARE(toQColor(color), classic);
        QApplication::setPalette(darkScheme());
        QCOMPARE(toQColor(color), scheme);
        QApplication::setPalette(plainPalette());
        QCOMPARE(toQColor(color), classic);
    }

    // A scheme chosen while a window is shown repaints it: the face, the jumpers' background
    // and the caption's text take the scheme's colours at once (no kept pixels or jumper
    // bitmaps of the old scheme come back), and the caption reads on the new face. Back on the
    // plain palette, the window is again what it was, to the pixel.
    void schemeChangeRepaintsShownWindow() {
        Popup popup;
        const QImage before = popup.show();
        QVERIFY(!before.isNull());
        const QPoint face(100, 80); // on the panel, away from every control
        QCOMPARE(before.pixelColor(face), QColor(240, 240, 240));

        const QPalette scheme = darkScheme();
        QApplication::setPalette(scheme);
        const QImage dark = shown(popup.form);
        const QColor window = scheme.color(QPalette::Window);
        QCOMPARE(dark.pixelColor(face), window);
        // The open jumper's cut corner shows the background around its body.
        QCOMPARE(dark.pixelColor(popup.open->Left(), popup.open->Top()), window);
        // The closed jumper's cap keeps its own colour.
        QCOMPARE(dark.pixelColor(popup.closed->Left() + 1, popup.closed->Top() + 1), QColor(128, 0, 0));
        const QColor ink = inkIn(dark, popup.caption->BoundsRect(), window);
        QVERIFY2(contrast(ink, window) >= 4.5, qPrintable(ink.name()));
        QVERIFY2(luminance(ink) > luminance(window), qPrintable(ink.name()));

        QApplication::setPalette(plainPalette());
        QCOMPARE(shown(popup.form), before);
    }

    // A scheme that dims the windows without the keyboard (as the high-contrast styles do) dims
    // none of a form's colours: its controls draw alike whether the form is active or not, and
    // follow the scheme's active colours when it changes again.
    void inactiveFormKeepsItsColours() {
        QPalette dimming = darkScheme();
        dimming.setColor(QPalette::Inactive, QPalette::WindowText, QColor(0x60, 0x60, 0x60));
        dimming.setColor(QPalette::Inactive, QPalette::Window, QColor(0x30, 0x30, 0x30));
        Popup popup;
        QVERIFY(!popup.show().isNull());
        QApplication::setPalette(dimming);
        shown(popup.form);
        Popup later; // made under the scheme
        for (QWidget* w : {static_cast<QWidget*>(&later.form), static_cast<QWidget*>(later.caption)})
            QCOMPARE(w->palette().color(QPalette::Inactive, QPalette::WindowText), QColor(0xff, 0xff, 0xfe));
        for (QWidget* w : {static_cast<QWidget*>(&popup.form), static_cast<QWidget*>(popup.caption)}) {
            QCOMPARE(w->palette().color(QPalette::Inactive, QPalette::WindowText), QColor(0xff, 0xff, 0xfe));
            QCOMPARE(w->palette().color(QPalette::Inactive, QPalette::Window), QColor(0x22, 0x20, 0x20));
        }
        QApplication::setPalette(plainPalette());
        shown(popup.form);
        QCOMPARE(popup.caption->palette().color(QPalette::Inactive, QPalette::WindowText), QColor(0, 0, 0));
        QCOMPARE(popup.caption->palette().color(QPalette::Active, QPalette::WindowText), QColor(0, 0, 0));
    }

    // A caption coloured in a system colour follows the scheme; one in an explicit colour keeps it.
    void captionColourFollowsTheScheme() {
        Popup popup;
        popup.caption->SetFontColor(clHighlight);
        TLabel* red = new TLabel(popup.panel);
        red->SetParent(popup.panel);
        red->SetFontColor(clRed);
        QVERIFY(!popup.show().isNull());
        QApplication::setPalette(darkScheme());
        shown(popup.form); // the change reaches the widgets through the event loop
        QCOMPARE(popup.caption->palette().color(QPalette::WindowText),
                 darkScheme().color(QPalette::Highlight));
        QCOMPARE(red->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QApplication::setPalette(plainPalette());
        shown(popup.form);
        QCOMPARE(popup.caption->palette().color(QPalette::WindowText), QColor(0, 120, 215));
    }

    // The application font a platform theme sets after start-up (a session font of 16 points)
    // reaches no form, no caption and no form made afterwards: the popup shows as before.
    void applicationFontLeavesTheLayout() {
        const QFont start = QApplication::font();
        QApplication::setFont(windowFont());
        Popup popup;
        const QImage before = popup.show();
        QVERIFY(!before.isNull());
        const QSize captionSize = popup.caption->size();

        QFont session(QStringLiteral("DejaVu Serif"));
        session.setPointSize(16);
        session.setItalic(true);
        QApplication::setFont(session);
        QCOMPARE(popup.form.font().pixelSize(), 11);
        QCOMPARE(popup.caption->font().pixelSize(), 11);
        QVERIFY(!popup.caption->font().italic());
        QCOMPARE(popup.caption->size(), captionSize);
        QCOMPARE(shown(popup.form), before);

        Popup later;
        QCOMPARE(later.form.font().family(), windowFont().family());
        QCOMPARE(later.form.font().pixelSize(), 11);
        QCOMPARE(later.caption->size(), captionSize);
        QApplication::setFont(start);
    }

    // Each face the layout names is drawn in the installed face nearest in metrics.
    void substitutesByMetrics_data() {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<QStringList>("nearestFirst");
        QTest::newRow("window font") << windowFont() << QStringList{"Liberation Sans", "DejaVu Sans"};
        QTest::newRow("Tahoma") << makeFont(QStringLiteral("Tahoma"), 18, true)
                                << QStringList{"DejaVu Sans", "Liberation Sans"};
        QTest::newRow("Verdana") << makeFont(QStringLiteral("Verdana"), 12, true)
                                 << QStringList{"DejaVu Sans", "Liberation Sans"};
    }
    void substitutesByMetrics() {
        QFETCH(QFont, font);
        QFETCH(QStringList, nearestFirst);
        QString expected;
        for (const QString& family : nearestFirst)
            if (QFontDatabase::hasFamily(family)) {
                expected = family;
                break;
            }
        if (expected.isEmpty())
            QSKIP("none of the preferred faces is installed");
        QCOMPARE(QFontInfo(font).family(), expected);
    }
};

QTEST_MAIN(TestSystemColors)
#include "tst_system_colors.moc"
