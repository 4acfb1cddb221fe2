// --export-sheet: the jumper sheet of a mode written without a window, for documentation and
// scripts. It starts on Qt's offscreen platform, so no display is needed, yet fonts and painting
// work as on the screen.
#include "app/JumperSheet.h"
#include "app/MainFormLayout.h"
#include "app/Resources.h"
#include "app/SheetPaper.h"
#include "app/Startup.h"
#include "app/Translations.h"
#include "components/jpeg/JPEGImage.h"

#include <QFile>
#include <QGuiApplication>
#include <cstdio>

namespace startup {

namespace {

QtMessageHandler qtHandler = nullptr;

// A script reads the command's stderr as its verdict: Qt's notes (such as the runtime directory
// it falls back to when XDG_RUNTIME_DIR is unset) stay out of it; its errors still come through.
void onlyQtErrors(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if ((type == QtCriticalMsg || type == QtFatalMsg) && qtHandler)
        qtHandler(type, context, message);
}

} // namespace

int exportSheet(const SheetRequest& request, int argc, char** argv) {
    qtHandler = qInstallMessageHandler(onlyQtErrors);
    QtArguments qtArguments(argc, argv, "offscreen");
    QGuiApplication app(qtArguments.argc(), qtArguments.argv());
    initAppResources();
    installTranslations();

    JumperSheet sheet;
    for (size_t i = 0; i < layout::kModeItems.size(); ++i)
        if (request.mode == QLatin1String(layout::kModeItems[i]))
            sheet.settings.mode = kModeTable[i];
    for (size_t i = 0; i < layout::kModeItems.size(); ++i)
        if (request.port2Mode == QLatin1String(layout::kModeItems[i]))
            sheet.settings.port2 = kModeTable[i];
    TJPEGImage jpeg;
    QFile photo(QStringLiteral(":/board.jpg"));
    if (photo.open(QIODevice::ReadOnly))
        jpeg.LoadFromData(photo.readAll());
    if (jpeg.Decode())
        sheet.photo = composeOverlay(jpeg.bitmap(), capOverlay(sheet.settings));
    sheet.version = programVersion();
    sheet.date = QDate::currentDate();
    sheet.paper = request.paper.value_or(sheet_paper::userPaper(sheet_paper::Environment::current()));

    const QString error = sheet.exportTo(request.file);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "morvex-setup: %s\n", qPrintable(error));
        return 2;
    }
    return 0;
}

} // namespace startup
