// The reference for the start-up and hover benchmarks: the least a Qt program does to show the
// board photograph. It decodes the same compiled-in JPEG with libjpeg at its first paint (as the
// real program does) and draws it 1:1, centred, in a maximized QWidget. With --menu it also
// has a menu bar with four menus, which shows what text and fonts add to the start-up.
//
// With --hover SX,SY,SW,SH PX,PY,PW,PH it does what any program with hover popups must do: when
// the pointer enters the spot (SX, SY, SW, SH in photograph pixels) it repaints the spot with a
// ring drawn over the photograph and shows a stay-on-top tool window of PW x PH at (PX, PY)
// (logical screen coordinates), built and given its native window at start-up; when the
// pointer leaves the spot the ring goes and the tool window is hidden.
#include "components/jpeg/JpegDecoder.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <optional>

namespace {

// The stand-in for a popup: its face, a text field and three lines of text, painted whole at
// every expose.
class ToolWindow : public QWidget {
  public:
    ToolWindow() : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint) {
        setWindowTitle(QStringLiteral("Bare popup"));
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().window());
        const QRect text = rect().adjusted(8, 8, -8, -8);
        painter.fillRect(text, palette().base());
        painter.setPen(palette().text().color());
        painter.drawText(text.adjusted(4, 4, -4, -4), Qt::TextWordWrap,
                         QStringLiteral("Set the jumpers as shown, or choose a mode from the list.\n"
                                        "The jumpers on the board must match.\nDone closes this window."));
    }
};

class BareWindow : public QWidget {
  public:
    void setSpot(const QRect& spot, ToolWindow* popup) {
        spot_ = spot;
        popup_ = popup;
        setMouseTracking(true);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        if (photo_.isNull()) {
            QFile file(QStringLiteral(":/board.jpg"));
            if (file.open(QIODevice::ReadOnly))
                photo_ = decodeJpeg(file.readAll());
        }
        QPainter painter(this);
        painter.fillRect(rect(), palette().window());
        painter.drawImage(photoOrigin(), photo_);
        if (lit_) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(QColor(255, 255, 0), 4));
            painter.drawEllipse(QRectF(spot_.translated(photoOrigin())).adjusted(2, 2, -2, -2));
        }
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        setLit(spotOnScreen().contains(event->position().toPoint()));
    }
    void leaveEvent(QEvent*) override { setLit(false); }

  private:
    QPoint photoOrigin() const { return {(width() - photo_.width()) / 2, (height() - photo_.height()) / 2}; }
    QRect spotOnScreen() const { return spot_.translated(photoOrigin()); }
    void setLit(bool lit) {
        if (!popup_ || lit == lit_)
            return;
        lit_ = lit;
        update(spotOnScreen());
        if (lit)
            popup_->show();
        else
            popup_->hide();
    }

    QImage photo_;
    QRect spot_;
    ToolWindow* popup_ = nullptr;
    bool lit_ = false;
};

std::optional<QRect> rectArg(const char* text) {
    const QList<QByteArray> parts = QByteArray(text).split(',');
    if (parts.size() != 4)
        return std::nullopt;
    return QRect(parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), parts[3].toInt());
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    BareWindow window;
    window.setWindowTitle(QStringLiteral("Bare"));
    ToolWindow popup;
    if (argc > 1 && QByteArray(argv[1]) == "--menu") {
        auto* bar = new QMenuBar(&window);
        for (const char* title : {"&File", "&Settings", "&Options", "&Help"})
            bar->addMenu(QString::fromLatin1(title))->addAction(QStringLiteral("Entry"));
        bar->adjustSize();
    } else if (argc > 3 && QByteArray(argv[1]) == "--hover") {
        const std::optional<QRect> spot = rectArg(argv[2]);
        const std::optional<QRect> place = rectArg(argv[3]);
        if (!spot || !place) {
            qWarning("usage: bench_bare_window [--menu | --hover SX,SY,SW,SH PX,PY,PW,PH]");
            return 2;
        }
        popup.setGeometry(*place);
        popup.winId(); // the native window exists before the first hover, as a prebuilt popup's would
        window.setSpot(*spot, &popup);
    }
    window.showMaximized();
    return app.exec();
}
