// gen-board-photo: draws the photograph of the Morvex I/O board and writes it as a JPEG.

#include "board_layout.h"
#include "board_renderer.h"
#include "jpeg_writer.h"
#include "photo_finish.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv) {
    // Fonts need a GUI application, but no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: gen-board-photo OUTPUT.jpg\n");
        return 2;
    }

    const Board board = board_layout::build();
    const QImage rendering = BoardRenderer().render(board);
    const QImage photo = PhotoFinish(0x4D4F5256ULL).develop(rendering, BoardRenderer::kScale);
    const QString error = JpegWriter(90).write(photo, args.at(1));
    if (!error.isEmpty()) {
        std::fprintf(stderr, "gen-board-photo: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
