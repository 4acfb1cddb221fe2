// gen-board-photo: draws the photograph of the Morvex I/O board and writes it as a JPEG; with
// --cap-patches it writes the patches the program lays over the photograph to show jumper caps (for
// it and for the photograph with twice the pixels, which --twice draws).

#include "board_layout.h"
#include "cap_patches.h"
#include "jpeg_writer.h"
#include "photograph.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv) {
    // Fonts need a GUI application, but no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() == 3 && args.at(1) == QLatin1String("--cap-patches")) {
        std::vector<CapPatch> patches = renderCapPatches(1);
        for (CapPatch& patch : renderCapPatches(2))
            patches.push_back(std::move(patch));
        const QString error = writeCapPatches(patches, args.at(2));
        if (!error.isEmpty()) {
            std::fprintf(stderr, "gen-board-photo: %s\n", qPrintable(error));
            return 1;
        }
        return 0;
    }
    // --twice: the same photograph with twice the pixels each way.
    const bool twice = args.size() == 3 && args.at(1) == QLatin1String("--twice");
    if (args.size() != 2 && !twice) {
        std::fprintf(stderr, "usage: gen-board-photo [--twice] OUTPUT.jpg\n"
                             "       gen-board-photo --cap-patches FOLDER\n");
        return 2;
    }

    const QString error =
        JpegWriter(90).write(photograph(board_layout::build(), twice ? 2 : 1), args.at(args.size() - 1));
    if (!error.isEmpty()) {
        std::fprintf(stderr, "gen-board-photo: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
