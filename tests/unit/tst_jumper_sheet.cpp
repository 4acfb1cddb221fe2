// The jumper sheet from the command line: `morvex-setup --export-sheet FILE [--mode NAME]` writes
// a one-page PDF or PNG without a display; poppler reads the PDF back (the page's picture shows
// the photograph with the mode's caps, its text names each port's mode), and a file that cannot
// be written, an unknown mode or ending gives one line on stderr, status 2 and no file.
#include "app/JumperCapMap.h"
#include "app/JumperSheet.h"
#include "app/MainFormLayout.h"
#include "components/jpeg/JPEGImage.h"

#include "board_layout.h"
#include "jumper_headers.h"
#include "photograph.h"

#include <QPageLayout>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <map>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

struct Run {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// The program, without any display, as a script would run it; as root, run as nobody so that a
// folder's permissions count.
// `paperEnv` replaces every variable the paper is read from (the others stay the session's).
Run runProgram(const QStringList& args, bool asNobody = false, const QStringList& paperEnv = {}) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    if (!paperEnv.isEmpty())
        for (const char* name : {"LC_ALL", "LC_PAPER", "LANG", "PAPERSIZE", "PAPERCONF"})
            env.remove(QString::fromLatin1(name));
    for (const QString& setting : paperEnv)
        env.insert(setting.section('=', 0, 0), setting.section('=', 1));
    p.setProcessEnvironment(env);
    if (asNobody && geteuid() == 0)
        p.start(QStringLiteral("setpriv"), QStringList{"--reuid=65534", "--regid=65534", "--clear-groups",
                                                       QStringLiteral(MORVEX_SETUP_PATH)} +
                                               args);
    else
        p.start(QStringLiteral(MORVEX_SETUP_PATH), args);
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

// The generator's photograph of the board with both mode blocks in a mode (or JP2 in a mode of
// its own), filters open.
QImage generatorPhotograph(int modeRow, int port2Row = -1) {
    std::map<QString, unsigned> masks;
    for (const char* ref : jumper_caps::kModeHeaders)
        masks[QString::fromLatin1(ref)] = jumper_caps::modeMask(kModeTable[static_cast<size_t>(modeRow)]);
    if (port2Row >= 0)
        masks[QStringLiteral("JP2")] = jumper_caps::modeMask(kModeTable[static_cast<size_t>(port2Row)]);
    for (const char* ref : jumper_caps::kFilterHeaders)
        masks[QString::fromLatin1(ref)] = 0;
    return photograph(board_layout::buildWithCaps(masks));
}

// Mean difference per channel between a region of the page and the same region of a picture
// drawn where the sheet puts the photograph.
double meanDifference(const QImage& page, const QRectF& photoOnPage, const QImage& picture,
                      const QRect& region) {
    const QImage scaled =
        picture.convertToFormat(QImage::Format_RGB32)
            .scaled(photoOnPage.size().toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const double s = photoOnPage.width() / picture.width();
    const QRect onPage(QPoint(qCeil(region.left() * s), qCeil(region.top() * s)),
                       QPoint(qFloor(region.right() * s), qFloor(region.bottom() * s)));
    double sum = 0;
    int n = 0;
    for (int y = onPage.top(); y <= onPage.bottom(); ++y)
        for (int x = onPage.left(); x <= onPage.right(); ++x) {
            const QRgb a = page.pixel(qRound(photoOnPage.left()) + x, qRound(photoOnPage.top()) + y);
            const QRgb b = scaled.pixel(x, y);
            sum +=
                std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
            n += 3;
        }
    return n ? sum / n : 1e9;
}

QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Relative luminance of a pixel (sRGB), as a grey rendering or a black-and-white printer sees it.
double luminance(QRgb c) {
    const auto lin = [](int v) {
        const double x = v / 255.0;
        return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(qRed(c)) + 0.7152 * lin(qGreen(c)) + 0.0722 * lin(qBlue(c));
}
double contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}
// Whether a mark crossing the line from `inside` to `outside` (both on the board beside it)
// stands out in grey: from each side, some pixel on the way contrasts 3:1 in luminance with the
// board there (where the board is light on one side and dark on the other, a dark core and a
// light edge each stand out against one of them).
bool distinctInGrey(const QImage& page, QPointF inside, QPointF outside) {
    const double a = luminance(page.pixel(inside.toPoint())), b = luminance(page.pixel(outside.toPoint()));
    double fromInside = 0, fromOutside = 0;
    for (int i = 1; i < 40; ++i) {
        const double l = luminance(page.pixel((inside + (outside - inside) * (i / 40.0)).toPoint()));
        fromInside = std::max(fromInside, contrast(l, a));
        fromOutside = std::max(fromOutside, contrast(l, b));
    }
    return fromInside >= 3 && fromOutside >= 3;
}

// A small tmpfs mounted on a fresh folder for one test, filled up to the last byte by a filler
// file; unmounted when done. Mounting needs root: elsewhere `mounted` stays false.
class FullDisk {
  public:
    FullDisk() {
        if (geteuid() != 0 || !folder_.isValid())
            return;
        QProcess mount;
        mount.start("mount", {"-t", "tmpfs", "-o", "size=4m,mode=0755", "tmpfs", folder_.path()});
        mounted = mount.waitForFinished(10000) && mount.exitCode() == 0;
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    ~FullDisk() {
        if (mounted)
            QProcess::execute("umount", {folder_.path()});
    }
    QString path(const QString& name) const { return folder_.filePath(name); }
    // Writes until the file system has no byte left, then gives back `room` bytes.
    bool fill(qint64 room) {
        QFile filler(path("filler"));
        if (!filler.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
            return false;
        const QByteArray block(512, 'x');
        while (filler.write(block) == block.size()) {}
        return filler.write("x", 1) <= 0 && filler.resize(std::max<qint64>(0, filler.size() - room));
    }
    void empty() { QFile::remove(path("filler")); }
    bool mounted = false;

  private:
    QTemporaryDir folder_;
};

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// A PDF's page as poppler renders it at 150 dpi (written to `png`), or a null image when
// pdftoppm did not finish with status 0.
QImage pageAt150Dpi(const QString& pdf, const QString& png) {
    QProcess ppm;
    ppm.start("pdftoppm", {"-r", "150", "-png", "-singlefile", pdf, png.chopped(4)});
    if (!ppm.waitForFinished(60000) || ppm.exitStatus() != QProcess::NormalExit || ppm.exitCode() != 0)
        return {};
    return QImage(png);
}

// Where the photograph (600 x 622) lies on an A4 sheet rendered at 150 dpi.
QRectF a4PhotoAt150Dpi() {
    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                         QPageLayout::Millimeter);
    const QRect paint = a4.paintRectPixels(150);
    return JumperSheet::photoRect(QRectF(QPointF(0, 0), QSizeF(paint.size())), QSize(600, 622))
        .translated(paint.topLeft());
}

// The caps of a mode block's header (JP1, JP2) in the columns where the four-wire caps and the
// RS 232 ones differ, in the photograph's pixels.
QRect fourWireCapsArea(const QString& headerName) {
    const JumperHeader& header = jumperHeader(headerName);
    const unsigned differing =
        jumper_caps::modeMask(kModeTable[kRs485FourWire]) ^ jumper_caps::modeMask(kModeTable[kRs232]);
    QRectF capsArea;
    for (const auto& cap : header.caps(differing))
        capsArea |= electromech_parts::capBox(cap, header.cols, header.rows).translated(header.centre);
    return capsArea.toAlignedRect();
}

} // namespace

class TestJumperSheet : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

  private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    // The PDF, rendered by poppler at 150 dpi: the JP1 block shows the four-wire caps, not the
    // photograph's own, and the text names both ports' mode.
    void pdfShowsTheModesCapsAndNames() {
        const QString pdf = dir_.filePath("four-wire.pdf");
        const Run run =
            runProgram({"--export-sheet", pdf, "--mode", "RS 485 Four Wire Mode", "--paper", "a4"});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err, QByteArray());

        QProcess text;
        text.start("pdftotext", {"-layout", pdf, "-"});
        QVERIFY(text.waitForFinished(30000));
        const QString words = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY2(words.contains("Port 1: RS 485 Four Wire Mode"), qPrintable(words));
        QVERIFY2(words.contains("Port 2: RS 485 Four Wire Mode"), qPrintable(words));
        // One cap site serves both two-wire lines: the table says so in words.
        QVERIFY2(words.contains("RS 485 TxRx+ and TxRx- *") &&
                     words.contains("* One cap serves both RS 485 TxRx+ and TxRx-."),
                 qPrintable(words));
        QVERIFY(words.contains("morvex-setup 1."));

        QProcess info;
        info.start("pdfinfo", {pdf});
        QVERIFY(info.waitForFinished(30000));
        const QString about = QString::fromUtf8(info.readAllStandardOutput());
        QVERIFY2(about.contains(QRegularExpression("^Pages: +1$", QRegularExpression::MultilineOption)),
                 qPrintable(about));

        const QImage page = pageAt150Dpi(pdf, dir_.filePath("page.png"));
        QVERIFY2(!page.isNull(), "pdftoppm did not render the page");
        const QRectF photoOnPage = a4PhotoAt150Dpi();
        // The columns of JP1 where the four-wire caps and the photographed (RS-232) ones differ.
        const QRect jp1 = fourWireCapsArea("JP1");
        const double toCapped = meanDifference(page, photoOnPage, generatorPhotograph(kRs485FourWire), jp1);
        const double toPhotographed =
            meanDifference(page, photoOnPage, photograph(board_layout::build()), jp1);
        // The page's picture is resampled twice (the sheet's scaling, poppler's) and the callout's
        // ring crosses the block's corners: close to the capped board, far from the photographed.
        QVERIFY2(toCapped < 16 && toCapped * 2.5 < toPhotographed,
                 qPrintable(QString("capped %1, photographed %2").arg(toCapped).arg(toPhotographed)));
    }

    // Ports in different modes: the sheet names each port's mode in its callout and in the heading
    // of its block's own table, whose rows say that block's caps and end in a box to tick; one
    // page on A4 and on US Letter. On A4 JP2's picture shows port 2's caps.
    void mixedPortsGetATableEach_data() {
        QTest::addColumn<QString>("paper");
        QTest::newRow("a4") << "a4";
        QTest::newRow("letter") << "letter";
    }
    void mixedPortsGetATableEach() {
        QFETCH(QString, paper);
        const QString pdf = dir_.filePath("mixed-" + paper + ".pdf");
        const Run run = runProgram({"--export-sheet", pdf, "--port1-mode", "RS 232 Mode", "--port2-mode",
                                    "RS 485 Four Wire Mode", "--paper", paper});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err, QByteArray());
        QProcess text;
        text.start("pdftotext", {"-layout", pdf, "-"});
        QVERIFY(text.waitForFinished(30000));
        const QString words = QString::fromUtf8(text.readAllStandardOutput());
        for (const char* expected : {"Port 1: RS 232 Mode", "Port 2: RS 485 Four Wire Mode"})
            QVERIFY2(words.contains(QLatin1String(expected)), qPrintable(words));
        const qsizetype jp1 = words.indexOf("Mode block JP1 (port 1): RS 232 Mode");
        const qsizetype jp2 = words.indexOf("Mode block JP2 (port 2): RS 485 Four Wire Mode");
        const qsizetype filters =
            words.indexOf("Input bit"); // the filters' table ("fi" may come out as a ligature)
        QVERIFY2(jp1 >= 0 && jp2 > jp1 && filters > jp2, qPrintable(words));
        const QString table1 = words.mid(jp1, jp2 - jp1);
        const QString table2 = words.mid(jp2, filters - jp2);
        // Rows as the mode table has them: RS 232 caps the RS-232 place only; four-wire caps the
        // RS-422/485 place and TX.
        const auto row = [](const char* what, int column, const char* cap) {
            return QRegularExpression(QStringLiteral("%1 +column %2 +%3")
                                          .arg(QRegularExpression::escape(QLatin1String(what)))
                                          .arg(column)
                                          .arg(QLatin1String(cap)));
        };
        QVERIFY2(table1.contains(row("Mode jumper, RS232 place", 1, "cap on")), qPrintable(table1));
        QVERIFY2(table1.contains(row("Mode jumper, RS422/RS485 place", 2, "no cap")), qPrintable(table1));
        QVERIFY2(table1.contains(row("RS485 Mode TX", 3, "no cap")), qPrintable(table1));
        QVERIFY2(table2.contains(row("Mode jumper, RS232 place", 1, "no cap")), qPrintable(table2));
        QVERIFY2(table2.contains(row("Mode jumper, RS422/RS485 place", 2, "cap on")), qPrintable(table2));
        QVERIFY2(table2.contains(row("RS485 Mode TX", 3, "cap on")), qPrintable(table2));
        QVERIFY2(table2.contains(row("RS485 TERM", 5, "no cap")), qPrintable(table2));
        for (const QString& table : {table1, table2})
            QVERIFY2(table.contains(QRegularExpression("Cap +Checked")), qPrintable(table));

        QProcess info;
        info.start("pdfinfo", {pdf});
        QVERIFY(info.waitForFinished(30000));
        QVERIFY2(QString::fromUtf8(info.readAllStandardOutput())
                     .contains(QRegularExpression("^Pages: +1$", QRegularExpression::MultilineOption)),
                 qPrintable(pdf));
        if (paper != QLatin1String("a4"))
            return;

        const QImage page = pageAt150Dpi(pdf, dir_.filePath("mixed-page.png"));
        QVERIFY2(!page.isNull(), "pdftoppm did not render the page");
        const QRectF photoOnPage = a4PhotoAt150Dpi();
        // JP2's columns where four-wire and RS 232 differ: port 2's caps, not port 1's.
        const QRect jp2Caps = fourWireCapsArea("JP2");
        const double toPort2 =
            meanDifference(page, photoOnPage, generatorPhotograph(kRs232, kRs485FourWire), jp2Caps);
        const double toPort1 = meanDifference(page, photoOnPage, generatorPhotograph(kRs232), jp2Caps);
        QVERIFY2(toPort2 < 16 && toPort2 * 2.5 < toPort1,
                 qPrintable(QString("port 2's caps %1, port 1's %2").arg(toPort2).arg(toPort1)));
    }

    void pngIsWrittenByItsEnding() {
        const QString png = dir_.filePath("sheet.PNG");
        const Run run = runProgram({"--export-sheet", png});
        QCOMPARE(run.status, 0);
        const QImage page(png);
        QVERIFY(!page.isNull());
        QVERIFY(page.width() > 1000 && page.height() > page.width());
    }

    // A bad request writes nothing: one line on stderr, status 2.
    void failuresLeaveNothing_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("more");
        QTest::addColumn<QString>("says");
        QTest::newRow("unknown mode") << "bad-mode.pdf" << QStringList{"--mode", "RS 485 Three Wire Mode"}
                                      << "unknown mode \"RS 485 Three Wire Mode\"";
        QTest::newRow("unknown ending") << "sheet.txt" << QStringList{} << "must end in .pdf or .png";
        QTest::newRow("read-only folder") << "locked/sheet.pdf" << QStringList{} << "cannot write";
        QTest::newRow("read-only folder, png") << "locked/sheet.png" << QStringList{} << "cannot write";
    }

    // On a full file system the export fails with one line and status 2, a file that was there
    // stays byte for byte and no temporary file is left; with room again, the same export works.
    void fullDiskLeavesTheOldFile_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("existing");
        QTest::addColumn<int>("room"); // bytes left free: none, or part of the sheet
        for (const char* name : {"sheet.pdf", "sheet.png"})
            for (const int room : {0, 64 * 1024}) {
                QTest::addRow("new %s, %d bytes free", name, room) << name << false << room;
                QTest::addRow("existing %s, %d bytes free", name, room) << name << true << room;
            }
    }
    void fullDiskLeavesTheOldFile() {
        QFETCH(QString, name);
        QFETCH(bool, existing);
        QFETCH(int, room);
        FullDisk disk;
        if (!disk.mounted)
            QSKIP("mounting a tmpfs needs root");
        const QByteArray old = "the sheet of yesterday\n";
        if (existing) {
            QFile file(disk.path(name));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
        }
        QVERIFY(disk.fill(room));
        const QStringList before = filesIn(disk.path({}));
        const Run run = runProgram({"--export-sheet", disk.path(name)});
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.startsWith("morvex-setup: cannot write ") && run.err.count('\n') == 1,
                 run.err.constData());
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(filesIn(disk.path({})), before);
        if (existing)
            QCOMPARE(contentsOf(disk.path(name)), old);

        disk.empty();
        const Run again = runProgram({"--export-sheet", disk.path(name)});
        QCOMPARE(again.status, 0);
        QCOMPARE(again.err, QByteArray());
        QCOMPARE(filesIn(disk.path({})), QStringList{name});
        QVERIFY(contentsOf(disk.path(name)).startsWith(name.endsWith("pdf") ? "%PDF" : "\x89PNG"));
    }

    // A link to a regular file is followed: the file it names gets the sheet (keeping its
    // permissions and owner), the link stays a link. A link to anything else, or such a thing
    // itself, is refused with one line and status 2 and stays as it was.
    void linksAndSpecialFiles_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("written");
        QTest::newRow("link to a file") << "file" << true;
        QTest::newRow("link to a link to a file") << "file2" << true;
        QTest::newRow("dangling link") << "dangling" << true;
        QTest::newRow("link to a FIFO") << "fifo" << false;
        QTest::newRow("link to a device node") << "device" << false;
        QTest::newRow("link to a folder") << "folder" << false;
        QTest::newRow("a FIFO itself") << "fifo itself" << false;
        QTest::newRow("links in a loop") << "loop" << false;
    }
    void linksAndSpecialFiles() {
        QFETCH(QString, kind);
        QFETCH(bool, written);
        QTemporaryDir folder;
        const QString target = folder.filePath(kind == "fifo itself" ? "target.pdf" : "target");
        QString link = folder.filePath("sheet.pdf");
        QString expectedTarget = target;
        const QByteArray old = "old\n";
        if (kind.startsWith("file")) {
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
            file.close();
            QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
            if (geteuid() == 0)
                QVERIFY(::chown(QFile::encodeName(target).constData(), 65534, 65534) == 0);
            if (kind == "file2") {
                QVERIFY(QFile::link("target", folder.filePath("middle")));
                QVERIFY(QFile::link("middle", link));
            } else {
                QVERIFY(QFile::link("target", link));
            }
        } else if (kind == "dangling") {
            QVERIFY(QFile::link("target.pdf", link));
            expectedTarget = folder.filePath("target.pdf");
        } else if (kind == "fifo" || kind == "fifo itself") {
            QVERIFY(::mkfifo(QFile::encodeName(target).constData(), 0644) == 0);
            if (kind == "fifo itself") // named for a sheet: refused for what it is, not its name
                link = target;
            else
                QVERIFY(QFile::link("target", link));
        } else if (kind == "device") {
            if (geteuid() != 0)
                QSKIP("making a device node needs root");
            // A node like /dev/null's (character device 1, 3), made in the test's own folder.
            QVERIFY(::mknod(QFile::encodeName(target).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0);
            QVERIFY(QFile::link("target", link));
        } else if (kind == "folder") {
            QVERIFY(QDir(folder.path()).mkdir("target"));
            QVERIFY(QFile::link("target", link));
        } else if (kind == "loop") {
            QVERIFY(QFile::link("other.pdf", link));
            QVERIFY(QFile::link("sheet.pdf", folder.filePath("other.pdf")));
        }
        const QStringList before = filesIn(folder.path());
        struct stat was {};
        ::lstat(QFile::encodeName(target).constData(), &was);

        const Run run = runProgram({"--export-sheet", link});
        if (!written) {
            QCOMPARE(run.status, 2);
            QVERIFY2(run.err.startsWith("morvex-setup: cannot write ") && run.err.count('\n') == 1,
                     run.err.constData());
            QCOMPARE(filesIn(folder.path()), before);
            struct stat now {};
            ::lstat(QFile::encodeName(target).constData(), &now);
            QCOMPARE(now.st_mode, was.st_mode);
            QCOMPARE(now.st_rdev, was.st_rdev);
            return;
        }
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err, QByteArray());
        QVERIFY(QFileInfo(link).isSymLink());
        QVERIFY(contentsOf(expectedTarget).startsWith("%PDF"));
        QCOMPARE(filesIn(folder.path()).size(), before.size() + (kind == "dangling" ? 1 : 0));
        if (kind.startsWith("file")) {
            struct stat now {};
            QVERIFY(::stat(QFile::encodeName(target).constData(), &now) == 0);
            QCOMPARE(now.st_mode & 07777, was.st_mode & 07777);
            QCOMPARE(now.st_uid, was.st_uid);
            QCOMPARE(now.st_gid, was.st_gid);
        }
    }

    // The export's paper follows the user's: the locale's territory, else libpaper's file, and
    // --paper over both. Page size from pdfinfo; the drawn content (poppler's rendering, every
    // pixel not white) keeps at least 10 mm from each edge, 15 mm at the top and left of A4.
    void exportFollowsThePaper_data() {
        QTest::addColumn<QStringList>("env");
        QTest::addColumn<QStringList>("more");
        QTest::addColumn<QString>("pageSize");
        QTest::newRow("en_US.UTF-8") << QStringList{"LANG=en_US.UTF-8"} << QStringList{} << "612 x 792";
        QTest::newRow("de_DE.UTF-8") << QStringList{"LANG=de_DE.UTF-8"} << QStringList{} << "595 x 842";
        QTest::newRow("en_CA by LC_PAPER")
            << QStringList{"LANG=de_DE.UTF-8", "LC_PAPER=en_CA.UTF-8"} << QStringList{} << "612 x 792";
        QTest::newRow("C, a4 configured")
            << QStringList{"LC_ALL=C", "PAPERCONF=@/a4"} << QStringList{} << "595 x 842";
        QTest::newRow("C, letter configured")
            << QStringList{"LC_ALL=C", "PAPERCONF=@/letter"} << QStringList{} << "612 x 792";
        QTest::newRow("--paper a4 over en_US")
            << QStringList{"LANG=en_US.UTF-8"} << QStringList{"--paper", "a4"} << "595 x 842";
        QTest::newRow("--paper letter over de_DE")
            << QStringList{"LANG=de_DE.UTF-8"} << QStringList{"--paper", "letter"} << "612 x 792";
    }
    void exportFollowsThePaper() {
        QFETCH(QStringList, env);
        QFETCH(QStringList, more);
        QFETCH(QString, pageSize);
        QTemporaryDir folder;
        for (const char* paper : {"a4", "letter"}) {
            QFile conf(folder.filePath(paper));
            QVERIFY(conf.open(QIODevice::WriteOnly));
            conf.write(QByteArray("# the system's paper\n") + paper + "\n");
        }
        env.replaceInStrings(QStringLiteral("@"), folder.path());
        const QString pdf = folder.filePath("sheet.pdf");
        const Run run = runProgram(QStringList{"--export-sheet", pdf} + more, false, env);
        QCOMPARE(run.status, 0);
        QProcess info;
        info.start("pdfinfo", {pdf});
        QVERIFY(info.waitForFinished(30000));
        const QString about = QString::fromUtf8(info.readAllStandardOutput());
        QVERIFY2(about.contains(QRegularExpression("Page size: +" + pageSize + " pts")), qPrintable(about));

        constexpr int dpi = 72;
        QProcess ppm;
        ppm.start("pdftoppm",
                  {"-r", QString::number(dpi), "-gray", "-png", "-singlefile", pdf, folder.filePath("page")});
        QVERIFY(ppm.waitForFinished(60000));
        const QImage page = QImage(folder.filePath("page.png")).convertToFormat(QImage::Format_Grayscale8);
        QVERIFY(!page.isNull());
        QRect ink;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (page.constScanLine(y)[x] < 245)
                    ink |= QRect(x, y, 1, 1);
        const double mm = dpi / 25.4;
        const double left = ink.left() / mm, top = ink.top() / mm;
        const double right = (page.width() - 1 - ink.right()) / mm,
                     bottom = (page.height() - 1 - ink.bottom()) / mm;
        const QString margins = QString("margins %1 %2 %3 %4 mm").arg(left).arg(top).arg(right).arg(bottom);
        QVERIFY2(left >= 14 && top >= 14 && right >= 10 && bottom >= 10, qPrintable(margins));
        // The content reaches down the page (the table and the footer), not only its top.
        QVERIFY2(bottom < 30, qPrintable(margins));
    }

    // Printing puts the export's page on the printer's paper: 15 mm from each edge of the paper
    // whatever the printer's own margins (the painter's origin is its printable corner), and
    // within what it can print where that is narrower.
    void printTargetKeepsTheExportsMargins_data() {
        QTest::addColumn<int>("paper");
        QTest::addColumn<QMarginsF>("printerMargins"); // mm: left, top, right, bottom
        QTest::addColumn<QRectF>("onPaper");           // mm from the paper's corner
        const QRectF a4(15, 15, 180, 267), letter(15, 15, 215.9 - 30, 279.4 - 30);
        QTest::newRow("A4, narrow unequal margins")
            << int(QPageSize::A4) << QMarginsF(3.4, 4.2, 12.9, 6) << a4;
        QTest::newRow("A4, no margins") << int(QPageSize::A4) << QMarginsF(0, 0, 0, 0) << a4;
        QTest::newRow("Letter, quarter inch")
            << int(QPageSize::Letter) << QMarginsF(6.35, 6.35, 6.35, 6.35) << letter;
        QTest::newRow("A4, a printer that keeps 20 mm on the left and top")
            << int(QPageSize::A4) << QMarginsF(20, 20, 5, 5) << QRectF(20, 20, 175, 262);
    }
    void printTargetKeepsTheExportsMargins() {
        QFETCH(int, paper);
        QFETCH(QMarginsF, printerMargins);
        QFETCH(QRectF, onPaper);
        constexpr int dpi = 600;
        const QPageLayout printer(QPageSize(QPageSize::PageSizeId(paper)), QPageLayout::Portrait,
                                  printerMargins, QPageLayout::Millimeter);
        const QRectF target = JumperSheet::printTarget(printer, dpi);
        const double px = dpi / 25.4;
        const QRectF expected(
            QPointF(onPaper.left() - printerMargins.left(), onPaper.top() - printerMargins.top()) * px,
            onPaper.size() * px);
        // Qt's page layout works in whole points: within 0.3 mm.
        const auto near = [px](double a, double b) { return std::abs(a - b) <= 0.3 * px; };
        QVERIFY2(near(target.left(), expected.left()) && near(target.top(), expected.top()) &&
                     near(target.width(), expected.width()) && near(target.height(), expected.height()),
                 qPrintable(QString("target %1 %2 %3 %4, expected %5 %6 %7 %8")
                                .arg(target.left())
                                .arg(target.top())
                                .arg(target.width())
                                .arg(target.height())
                                .arg(expected.left())
                                .arg(expected.top())
                                .arg(expected.width())
                                .arg(expected.height())));
    }

    // In black and white the callouts' rings and leader lines stay distinct from the board:
    // across each of them, from the board on one side to the board on the other (2.5 mm away),
    // some pixel contrasts 3:1 in luminance with both; and in colour the rings are still red.
    void marksStandOutInGrey() {
        constexpr int dpi = 150;
        JumperSheet sheet;
        sheet.photo = generatorPhotograph(kRs232);
        sheet.version = "1.0.0";
        sheet.date = QDate(2027, 1, 4);
        const QPageLayout pageLayout = sheet.pageLayout();
        QImage page(pageLayout.fullRectPixels(dpi).size(), QImage::Format_RGB32);
        page.setDotsPerMeterX(qRound(dpi / 0.0254));
        page.setDotsPerMeterY(qRound(dpi / 0.0254));
        page.fill(Qt::white);
        {
            QPainter painter(&page);
            sheet.paint(painter, QRectF(pageLayout.paintRectPixels(dpi)));
        }
        // SHEET_SHOT_DIR keeps the page in colour and in grey for a person to look at.
        if (!qEnvironmentVariableIsEmpty("SHEET_SHOT_DIR")) {
            page.save(QDir(qEnvironmentVariable("SHEET_SHOT_DIR")).filePath("sheet-colour.png"));
            page.convertToFormat(QImage::Format_Grayscale8)
                .save(QDir(qEnvironmentVariable("SHEET_SHOT_DIR")).filePath("sheet-grey.png"));
        }
        const QRect paint = pageLayout.paintRectPixels(dpi);
        const QRectF photoOnPage =
            JumperSheet::photoRect(QRectF(QPointF(0, 0), QSizeF(paint.size())), sheet.photo.size())
                .translated(paint.topLeft());
        const double s = photoOnPage.width() / sheet.photo.width();
        const double across = 2.5 / 25.4 * dpi / 2;
        QList<QRectF> rings;
        for (const char* name : {"ModeHLT", "ModeHLT2", "filterHighlight"}) {
            QRect bounds;
            for (const layout::HighlightRow& row : layout::kHighlights)
                if (QLatin1String(row.name) == QLatin1String(name))
                    bounds = row.bounds;
            const QRectF ring(photoOnPage.topLeft() + QPointF(bounds.topLeft()) * s,
                              QSizeF(bounds.size()) * s);
            rings << ring.adjusted(-across, -across, across, across);
            int distinct = 0, red = 0, n = 0;
            for (int degrees = 0; degrees < 360; degrees += 5) {
                const double t = qDegreesToRadians(double(degrees));
                const QPointF on =
                    ring.center() + QPointF(ring.width() / 2 * std::cos(t), ring.height() / 2 * std::sin(t));
                QPointF normal(std::cos(t) / ring.width(), std::sin(t) / ring.height());
                normal /= std::hypot(normal.x(), normal.y());
                const QPointF inside = on - normal * across, outside = on + normal * across;
                if (!photoOnPage.adjusted(2, 2, -2, -2).contains(inside) ||
                    !photoOnPage.adjusted(2, 2, -2, -2).contains(outside))
                    continue;
                ++n;
                distinct += distinctInGrey(page, inside, outside);
                const QRgb c = page.pixel(on.toPoint());
                red += qRed(c) > 120 && qGreen(c) < 70 && qBlue(c) < 70;
            }
            QVERIFY2(n > 40 && distinct >= n * 0.9,
                     qPrintable(QString("%1: the ring stands out in grey at %2 of %3 places")
                                    .arg(name)
                                    .arg(distinct)
                                    .arg(n)));
            QVERIFY2(red >= n * 0.8,
                     qPrintable(QString("%1: red at %2 of %3 places").arg(name).arg(red).arg(n)));
        }
        // The leader lines over the photograph: their red pixels away from the rings, each
        // crossed from the board above to the board below.
        int lineDistinct = 0, lineN = 0;
        for (int y = int(photoOnPage.top()) + int(across) + 2; y < photoOnPage.bottom() - across - 2; y += 2)
            for (int x = int(photoOnPage.left()) + 2; x < photoOnPage.right() - 2; x += 2) {
                const QRgb c = page.pixel(x, y);
                // The marks' own red, where the stroke covers the pixel whole.
                if (std::abs(qRed(c) - 190) > 12 || qGreen(c) > 12 || qBlue(c) > 12 ||
                    std::any_of(rings.begin(), rings.end(),
                                [&](const QRectF& r) { return r.contains(x, y); }))
                    continue;
                ++lineN;
                lineDistinct += distinctInGrey(page, QPointF(x, y - across), QPointF(x, y + across));
            }
        QVERIFY2(
            lineN > 30 && lineDistinct >= lineN * 0.9,
            qPrintable(
                QString("the leaders stand out in grey at %1 of %2 places").arg(lineDistinct).arg(lineN)));
    }

    // The real program with a usage error: status 2, one line on stderr, nothing written.
    void usageErrorsEndWithStatusTwo_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("unknown option") << QStringList{"--export-sheet", "@/s.pdf", "--colour"};
        QTest::newRow("missing value") << QStringList{"--export-sheet", "@/s.pdf", "--paper"};
        QTest::newRow("stray argument") << QStringList{"--export-sheet", "@/s.pdf", "@/t.pdf"};
        QTest::newRow("file twice") << QStringList{"--export-sheet", "@/s.pdf", "--export-sheet", "@/t.pdf"};
        QTest::newRow("mode twice") << QStringList{"--export-sheet", "@/s.pdf", "--mode",
                                                   "RS 232 Mode",    "--mode",  "RS 422 Mode"};
        QTest::newRow("unknown paper") << QStringList{"--export-sheet", "@/s.png", "--paper", "legal"};
        QTest::newRow("mode without a sheet") << QStringList{"--mode", "RS 232 Mode"};
        QTest::newRow("--mode with a port's own") << QStringList{
            "--export-sheet", "@/s.pdf", "--mode", "RS 232 Mode", "--port2-mode", "RS 422 Mode"};
        QTest::newRow("unknown port 1 mode")
            << QStringList{"--export-sheet", "@/s.pdf", "--port1-mode", "RS 232"};
    }
    void usageErrorsEndWithStatusTwo() {
        QFETCH(QStringList, args);
        QTemporaryDir folder;
        args.replaceInStrings(QStringLiteral("@"), folder.path());
        const Run run = runProgram(args);
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.startsWith("morvex-setup: ") && run.err.endsWith("(see --help)\n") &&
                     run.err.count('\n') == 1,
                 run.err.constData());
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(filesIn(folder.path()), QStringList());
    }

    // --help and --version answer on stdout with status 0; the help names the usage errors' status.
    void helpAndVersionAnswer() {
        const Run help = runProgram({"--help"});
        QCOMPARE(help.status, 0);
        QCOMPARE(help.err, QByteArray());
        QVERIFY2(help.out.contains("--paper <SIZE>") && help.out.contains("status 2"), help.out.constData());
        const Run version = runProgram({"--version"});
        QCOMPARE(version.status, 0);
        QVERIFY2(version.out.startsWith("morvex-setup 1.") && version.out.count('\n') == 1,
                 version.out.constData());
    }

    // A file its user may not write stays as it is, although its folder would let a rename
    // replace it (as root, the program runs as nobody).
    void readOnlyFileStays() {
        if (geteuid() != 0)
            QSKIP("needs root to run the program as another user than the file's folder's owner");
        QTemporaryDir folder;
        QVERIFY(QFile::setPermissions(folder.path(), QFile::permissions(folder.path()) | QFile::ReadOther |
                                                         QFile::WriteOther | QFile::ExeOther));
        const QString file = folder.filePath("kept.pdf");
        const QByteArray old = "read only\n";
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(old) == old.size());
        }
        QVERIFY(::chown(QFile::encodeName(file).constData(), 65534, 65534) == 0);
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        const Run run = runProgram({"--export-sheet", file}, true);
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.startsWith("morvex-setup: cannot write ") && run.err.count('\n') == 1,
                 run.err.constData());
        QCOMPARE(contentsOf(file), old);
        QCOMPARE(filesIn(folder.path()), QStringList{"kept.pdf"});
    }

    void failuresLeaveNothing() {
        QFETCH(QString, file);
        QFETCH(QStringList, more);
        QFETCH(QString, says);
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir("locked"));
        QVERIFY(QFile::setPermissions(folder.filePath("locked"), QFile::ReadOwner | QFile::ExeOwner |
                                                                     QFile::ReadOther | QFile::ExeOther));
        // nobody must reach the locked folder, and may write nowhere in the test's folder.
        QVERIFY(QFile::setPermissions(folder.path(), QFile::permissions(folder.path()) | QFile::ExeOther));
        const Run run = runProgram(QStringList{"--export-sheet", folder.filePath(file)} + more, true);
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.endsWith('\n') && run.err.count('\n') == 1, run.err.constData());
        QVERIFY2(run.err.startsWith("morvex-setup: ") && QString::fromUtf8(run.err).contains(says),
                 run.err.constData());
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(filesIn(folder.path()), QStringList{"locked"});
        QCOMPARE(filesIn(folder.filePath("locked")), QStringList());
    }
};

QTEST_MAIN(TestJumperSheet)
#include "tst_jumper_sheet.moc"
