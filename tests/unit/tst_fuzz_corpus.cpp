// Replays every input kept in the fuzzers' corpora (tests/fuzz/corpus/): seeds and the inputs
// that once crashed or hung a fuzz target. Each must load without a crash and keep the same
// promises the fuzz targets check. JPEG file names carry an expectation: "ok-WxH-..." must
// decode to W x H, "fail-..." must be refused; any other name (a kept fuzzer finding) only has
// to fail cleanly or decode to the size its header declares.
#include "components/jpeg/JpegDecoder.h"
#include "components/support/RtfReader.h"

#include <QDir>
#include <QRegularExpression>
#include <QTextDocument>
#include <QtTest>

namespace {
QStringList corpusFiles(const QString& name) {
    const QString dir = QFINDTESTDATA(QStringLiteral("../fuzz/corpus/") + name);
    QStringList files;
    if (dir.isEmpty())
        return files;
    for (const QFileInfo& info : QDir(dir).entryInfoList(QDir::Files, QDir::Name))
        files << info.absoluteFilePath();
    return files;
}

// The table of a corpus test: one row a file of the corpus `name`, at least `minimum` of them.
void addCorpusRows(const QString& name, int minimum) {
    QTest::addColumn<QString>("path");
    const QStringList files = corpusFiles(name);
    QVERIFY2(files.size() >= minimum, qPrintable(QStringLiteral("the %1 corpus is missing").arg(name)));
    for (const QString& f : files)
        QTest::newRow(qPrintable(QFileInfo(f).fileName())) << f;
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class TestFuzzCorpus : public QObject {
    Q_OBJECT
  private slots:
    void jpeg_data() { addCorpusRows(QStringLiteral("jpeg"), 3); }
    void jpeg() {
        QFETCH(QString, path);
        const QByteArray data = contents(path);
        QVERIFY(!data.isEmpty());
        const QSize header = readJpegSize(data);
        const QImage image = decodeJpeg(data);
        const QString name = QFileInfo(path).fileName();
        const QRegularExpressionMatch ok =
            QRegularExpression(QStringLiteral("^ok-(\\d+)x(\\d+)-")).match(name);
        if (ok.hasMatch()) {
            const QSize expected(ok.captured(1).toInt(), ok.captured(2).toInt());
            QCOMPARE(header, expected);
            QCOMPARE(image.size(), expected);
        } else if (name.startsWith(QLatin1String("fail-"))) {
            QVERIFY(image.isNull());
        }
        if (!image.isNull()) {
            QCOMPARE(image.size(), header);
            QCOMPARE(image.format(), QImage::Format_RGB32);
            // Whatever the file's sampling or colour space, a decoded pixel's fourth byte is 0.
            for (int y = 0; y < image.height(); ++y) {
                const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(y));
                for (int x = 0; x < image.width(); ++x)
                    if (row[x] >> 24)
                        QFAIL(qPrintable(
                            QStringLiteral("pixel (%1, %2) is %3").arg(x).arg(y).arg(row[x], 8, 16)));
            }
        }
    }

    void rtf_data() { addCorpusRows(QStringLiteral("rtf"), 2); }
    void rtf() {
        QFETCH(QString, path);
        const QByteArray data = contents(path);
        QTextDocument doc;
        loadRtf(doc, data);
        QVERIFY(doc.characterCount() <= data.size() + 1);
        // Loading is repeatable: the same input gives the same text again.
        const QString text = doc.toPlainText();
        loadRtf(doc, data);
        QCOMPARE(doc.toPlainText(), text);
    }
};

QTEST_MAIN(TestFuzzCorpus)
#include "tst_fuzz_corpus.moc"
