// The reference for the start-up benchmark: the least a Qt program does to show the board
// photograph. It decodes the same compiled-in JPEG with libjpeg at its first paint (as the
// real program does) and draws it 1:1, centred, in a maximized QWidget.
#include "JpegDecoder.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QWidget>

namespace {

class BareWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        if (photo_.isNull()) {
            QFile file(QStringLiteral(":/board.jpg"));
            if (file.open(QIODevice::ReadOnly))
                photo_ = decodeJpeg(file.readAll());
        }
        QPainter painter(this);
        painter.fillRect(rect(), palette().window());
        painter.drawImage((width() - photo_.width()) / 2, (height() - photo_.height()) / 2, photo_);
    }

private:
    QImage photo_;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    BareWindow window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.showMaximized();
    return app.exec();
}
