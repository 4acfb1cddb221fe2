// A window shown again, or a control painted again, looks exactly as a window built afresh in
// the same state: the label, the button, the memo and its scroll bar put back the pixels of
// their last paint only while nothing they are drawn from (nor, for those that leave pixels
// beneath them showing, what lies beneath) has changed. Run at scale 1 and at scale 2.
#include "platform/controls/Button.h"
#include "platform/controls/Label.h"
#include "platform/controls/Memo.h"
#include "platform/core/Form.h"

#include <QApplication>
#include <QProxyStyle>
#include <QScreen>
#include <QScrollBar>
#include <QStyleFactory>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// Counts what the style draws for the label's text, the button and the scroll bar.
class CountingStyle : public QProxyStyle {
  public:
    CountingStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    void drawItemText(QPainter* p, const QRect& r, int flags, const QPalette& pal, bool enabled,
                      const QString& text, QPalette::ColorRole role) const override {
        ++texts;
        QProxyStyle::drawItemText(p, r, flags, pal, enabled, text, role);
    }
    void drawControl(ControlElement e, const QStyleOption* o, QPainter* p, const QWidget* w) const override {
        if (e == CE_PushButton)
            ++buttons;
        QProxyStyle::drawControl(e, o, p, w);
    }
    void drawComplexControl(ComplexControl c, const QStyleOptionComplex* o, QPainter* p,
                            const QWidget* w) const override {
        if (c == CC_ScrollBar)
            ++scrollBars;
        QProxyStyle::drawComplexControl(c, o, p, w);
    }
    mutable int texts = 0;
    mutable int buttons = 0;
    mutable int scrollBars = 0;
};

const QStringList kLines = {
    QStringLiteral("RS-232 uses TX, RX and the handshake lines."),
    QStringLiteral("RS-422 is a full-duplex differential pair each way."),
    QStringLiteral("RS-485 shares one pair; set the terminator jumper on the ends only."),
    QStringLiteral("The mode list and the jumpers always agree."),
    QStringLiteral("Close the popup with Done."),
};

// A window with a label and a button over the window's colour and a memo long enough to scroll.
struct Sample {
    explicit Sample(QStyle* style) {
        form.SetBounds(40, 40, 260, 190);
        form.SetColor(clBtnFace);
        label = new TLabel(&form);
        label->SetParent(&form);
        label->SetBounds(8, 8, 200, 16);
        label->SetCaption(QStringLiteral("Mode Settings"));
        button = new TButton(&form);
        button->SetParent(&form);
        button->SetBounds(8, 30, 75, 25);
        button->SetCaption(QStringLiteral("Next"));
        memo = new TMemo(&form);
        memo->SetParent(&form);
        memo->SetBounds(8, 64, 200, 58);
        memo->SetReadOnly(true);
        memo->SetVerticalScrollBar(true);
        memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        memo->SetLines(kLines);
        restyle(style);
    }
    void restyle(QStyle* style) {
        for (QWidget* w : {static_cast<QWidget*>(label), static_cast<QWidget*>(button),
                           static_cast<QWidget*>(memo), static_cast<QWidget*>(memo->verticalScrollBar())})
            w->setStyle(style);
    }
    TForm form{nullptr};
    TLabel* label = nullptr;
    TButton* button = nullptr;
    TMemo* memo = nullptr;
};

// What the window's buffer holds once every pending paint is done.
QImage shown(QWidget& window) {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// Shown while another window is the active one, and then made active, as a popup is: the
// window's controls paint in the same states on every show.
QImage showAndRead(QWidget& window) {
    static QWidget* other = nullptr;
    if (!other) {
        other = new QWidget;
        other->setGeometry(400, 300, 50, 50);
        other->show();
    }
    other->activateWindow();
    if (!QTest::qWaitForWindowActive(other))
        return {};
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        return {};
    return shown(window);
}

using Change = std::function<void(Sample&)>;

} // namespace

class TestKeptPaint : public QObject {
    Q_OBJECT
  private slots:
    // Hidden and shown again (the toolkit then repaints the whole window), the window is the
    // same to the pixel, and the label's text, the button and the scroll bar are not drawn again.
    void showingAgainPutsBackTheSamePixels() {
        CountingStyle style;
        Sample sample(&style);
        const QImage first = showAndRead(sample.form);
        QVERIFY(!first.isNull());
        sample.form.hide();
        const int texts = style.texts, buttons = style.buttons, scrollBars = style.scrollBars;
        QVERIFY(texts > 0 && buttons > 0 && scrollBars > 0);
        const QImage again = showAndRead(sample.form);
        QCOMPARE(again, first);
        QCOMPARE(style.texts, texts);
        QCOMPARE(style.buttons, buttons);
        QCOMPARE(style.scrollBars, scrollBars);
    }

    // A change made to a shown window, then the window hidden and shown again: what shows is
    // what a window built with the change shows, and the change shows (the row checks
    // something). A control whose own pixels are not all its own (the label, the button) shows
    // a new colour beneath it.
    void changesShowAsInAFreshWindow_data() {
        QTest::addColumn<Change>("change");
        QTest::addColumn<bool>("onceLaidOut"); // the change means something only once shown
        const auto row = [](const char* name, Change change, bool onceLaidOut = false) {
            QTest::newRow(name) << std::move(change) << onceLaidOut;
        };
        row("label text", [](Sample& s) { s.label->SetCaption(QStringLiteral("I/O Pins")); });
        row("label text, same size", [](Sample& s) {
            s.label->SetAutoSize(false);
            s.label->SetCaption(QStringLiteral("Mode settings"));
        });
        row("label colour", [](Sample& s) { s.label->SetFontColor(clRed); });
        row("label font", [](Sample& s) {
            QFont f = s.label->font();
            f.setBold(true);
            s.label->SetFont(f);
        });
        row("label disabled", [](Sample& s) { s.label->setEnabled(false); });
        row("colour beneath", [](Sample& s) { s.form.SetColor(clWhite); });
        row("button text", [](Sample& s) { s.button->SetCaption(QStringLiteral("Done")); });
        row("button disabled", [](Sample& s) { s.button->setEnabled(false); });
        row("button default", [](Sample& s) { s.button->setDefault(true); });
        row("memo text", [](Sample& s) { s.memo->SetLines({QStringLiteral("Input Filters")}); });
        row(
            "memo scrolled", [](Sample& s) { s.memo->verticalScrollBar()->setValue(2); }, true);
        row("memo base colour", [](Sample& s) {
            QPalette p = s.memo->palette();
            p.setColor(QPalette::Base, QColor(0xff, 0xff, 0xe0));
            s.memo->setPalette(p);
        });
        row("memo narrower", [](Sample& s) { s.memo->SetBounds(8, 64, 150, 58); });
    }
    void changesShowAsInAFreshWindow() {
        QFETCH(Change, change);
        QFETCH(bool, onceLaidOut);
        CountingStyle style;
        Sample sample(&style);
        const QImage before = showAndRead(sample.form);
        QVERIFY(!before.isNull());
        // Painted with the change while shown, then shown again from the kept pixels.
        change(sample);
        const QImage changed = shown(sample.form);
        sample.form.hide();
        const QImage again = showAndRead(sample.form);

        CountingStyle freshStyle;
        Sample fresh(&freshStyle);
        if (!onceLaidOut)
            change(fresh);
        QVERIFY(!showAndRead(fresh.form).isNull());
        // A change made once shown is drawn by every control anew: a style of its own (drawing
        // as the first) is new to what each control kept.
        CountingStyle secondStyle;
        if (onceLaidOut) {
            change(fresh);
            fresh.restyle(&secondStyle);
        }
        const QImage expected = shown(fresh.form);
        QVERIFY(expected != before);
        QCOMPARE(changed, expected);
        QCOMPARE(again, expected);
    }

    // Changes made while the window is hidden (no paint between them and the next show) show
    // on the next show: the label's text, the button's default frame, the memo's text (and with
    // it the scroll bar's range).
    void changeWhileHiddenShows() {
        const auto change = [](Sample& s) {
            s.label->SetCaption(QStringLiteral("Serial Connector"));
            s.button->setDefault(true);
            s.memo->SetLines(kLines.mid(2));
        };
        CountingStyle style;
        Sample sample(&style);
        const QImage before = showAndRead(sample.form);
        QVERIFY(!before.isNull());
        sample.form.hide();
        change(sample);
        const QImage again = showAndRead(sample.form);

        CountingStyle freshStyle;
        Sample fresh(&freshStyle);
        change(fresh);
        const QImage expected = showAndRead(fresh.form);
        QVERIFY(expected != before);
        QCOMPARE(again, expected);
    }
};

QTEST_MAIN(TestKeptPaint)
#include "tst_kept_paint.moc"
