// The reference for the start-up benchmark: the least a Qt program does to show the board
// photograph. It decodes the same compiled-in JPEG with libjpeg at its first paint (as the
// real program does) and draws it 1:1, centred, in a maximized QWidget. With --menu it also
// has a menu bar with four menus, which shows what text and fonts add to the start-up.
#include "components/jpeg/JpegDecoder.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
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
    if (argc > 1 && QByteArray(argv[1]) == "--menu") {
        auto* bar = new QMenuBar(&window);
        for (const char* title : {"&File", "&Settings", "&Options", "&Help"})
            bar->addMenu(QString::fromLatin1(title))->addAction(QStringLiteral("Entry"));
        bar->adjustSize();
    }
    window.showMaximized();
    return app.exec();
}
