/*
 * Feeds RTF to loadRtf and checks the QTextDocument that comes out: its text, character formats,
 * block alignments and its behaviour on damaged input. The table-driven tests pair a slot ending
 * in _data, which fills the columns and rows, with a slot that loads one row and compares. rawText
 * and formatOf turn the finished document into comparable values, the first for text, the second
 * for the format of a run. Every test builds its own document, so no state passes between tests
 * and their order does not matter.
 */
#include "components/support/RtfReader.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

#include <optional>

namespace {

// The help text as the settings program assembles it.
QByteArray helpDocument(const QByteArray& company, const QByteArray& card, const QByteArray& series) {
    // Line ends between the pieces are part of the RTF source, not of the text; helpDocumentText
    // would show stray characters if the reader kept them.
    const QByteArray crlf = "\r\n";
    // The colour table opens with \red64 and not with a semicolon, so entry 0 is a real grey and
    // \cf0 selects it. With a leading semicolon entry 0 would be the automatic colour and the grey
    // would move to index 1.
    QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 "
        "Verdana;}}{\\colortbl\\red64\\green64\\blue64;\\red255\\green255\\blue64;\\red64\\green64"
        "\\blue255;\\red255\\green64\\blue64;}\\viewkind4\\uc1\\pard\\f0\\fs32\\cf0" +
        crlf;
    // \fs counts half points, so the title set under \fs32 is 16 pt. \fs24 comes after both \par
    // words, which leaves the empty paragraph under the title at 16 pt and starts the body at 12
    // pt.
    rtf += "{\\b " + company + " " + card + series + " Settings Program}\\par\\par\\fs24" + crlf;
    rtf += "This program will help you configure the option jumpers and settings associated with this "
           "product. You should have the product in-hand when first using this program.\\par\\par" +
           crlf;
    // The space after \b only ends the control word, while the space after the closing brace is
    // text. The heading run is therefore "Yellow circles" and the next run starts with a space.
    rtf +=
        "{\\cf1\\fs24\\b Yellow circles} provide information on configuring jumpers and switches.\\par\\par" +
        crlf;
    rtf += "{\\cf2\\fs24\\b Blue circles} are informational only. They provide information on standard and "
           "optional features of the product family.\\par\\par" +
           crlf;
    rtf += "{\\cf3\\fs24\\b Red circles} handle calibration and types of configuration that require actually "
           "controlling the hardware device. Run this settings program again once the card is installed. "
           "Repeat the {\\cf1 setup circles} (using the same settings) to configure this program, then "
           "perform the {\\cf3 calibration circles}.\\par\\par" +
           crlf;
    rtf += "Mouse over the highlight circles to see configuration or information popups for {\\cf1 setup}, "
           "{\\cf2 features}, and {\\cf3 calibration}. Click a highlight circle to make its popup remain "
           "on-screen. You can have all or as many of these popups onscreen at the same time as you "
           "desire.\\par\\par" +
           crlf;
    // Two spaces follow \emdash on purpose: the first delimits the control word and the second is
    // the visible space after the dash.
    rtf += "{\\fs32\\b Note:} Make sure to set the jumpers for each option group \\emdash  the configuration "
           "options for each port are handled identically; this program only shows the setup once, but you "
           "need to perform this setup for each group of options on your device.\\par\\par" +
           crlf;
    // Closes the group opened by {\rtf1 at the start, so the braces balance.
    rtf += "}";
    return rtf;
}

// Block texts joined by '\n', characters kept as they are (toPlainText() would turn a no-break
// space into a plain one).
QString rawText(const QTextDocument& doc) {
    // A QTextDocument has at least one block even when empty, so an empty document gives an empty
    // string and n blocks give n - 1 newlines.
    QStringList blocks;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        blocks << block.text();
    return blocks.join(u'\n');
}

// The format of the run that is exactly `needle`, else of the first run that holds it whole.
std::optional<QTextCharFormat> formatOf(const QTextDocument& doc, const QString& needle) {
    // Holds the fallback while the search goes on for an exact run. For "features" the grey text
    // "optional features of the product family" comes first, but the later blue run that is
    // exactly "features" must win.
    std::optional<QTextCharFormat> containing;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            // A fragment is a stretch of text with one character format, so a needle that crosses
            // a format change is found in no fragment.
            const QTextFragment fragment = it.fragment();
            if (fragment.text() == needle)
                return fragment.charFormat();
            if (!containing && fragment.text().contains(needle))
                containing = fragment.charFormat();
        }
    }
    // Empty when no single run holds the needle, which lets a caller tell a missing run from one
    // with default formatting.
    return containing;
}

QByteArray repeated(const QByteArray& piece, int times) {
    return piece.repeated(times);
}

// The QByteArray parameter makes the string literals below go in as bytes. loadRtf takes a QString
// as well, and qstringInput calls it directly to test that way in.
void load(QTextDocument& doc, const QByteArray& rtf) {
    loadRtf(doc, rtf);
}

} // namespace

// QtTest finds the tests through the meta-object, so a new one must be declared as a private slot
// here. A slot ending in _data is not run as a test; it is called first to fill the table for the
// slot of the same name without the ending.
class TestRtfReader : public QObject {
    Q_OBJECT

  private slots:
    void helpDocumentText();
    void helpDocumentFormats_data();
    void helpDocumentFormats();
    void helpDocumentEmptyParagraphHeight();

    void text_data();
    void text();
    void charFormat_data();
    void charFormat();
    void fontTable();
    void alignment();
    void reloadReplacesContent();
    void qstringInput();

    void malformed_data();
    void malformed();
    void deepNestingRestoresFormat();
    void randomBytes();
    void corpusInputs();
};

// Compares block by block, so a missing or surplus empty paragraph shows up at its own index in
// the list.
void TestRtfReader::helpDocumentText() {
    QTextDocument doc;
    load(doc, helpDocument("Tavrion", "Morvex", " Series"));

    const QStringList paragraphs = {
        "Tavrion Morvex Series Settings Program",
        "This program will help you configure the option jumpers and settings associated with this product. "
        "You should have the product in-hand when first using this program.",
        "Yellow circles provide information on configuring jumpers and switches.",
        "Blue circles are informational only. They provide information on standard and optional features of "
        "the product family.",
        "Red circles handle calibration and types of configuration that require actually controlling the "
        "hardware device. Run this settings program again once the card is installed. Repeat the setup "
        "circles (using the same settings) to configure this program, then perform the calibration circles.",
        "Mouse over the highlight circles to see configuration or information popups for setup, features, "
        "and "
        "calibration. Click a highlight circle to make its popup remain on-screen. You can have all or as "
        "many "
        "of these popups onscreen at the same time as you desire.",
        QString::fromUtf16(
            u"Note: Make sure to set the jumpers for each option group \u2014 the configuration "
            u"options for each port are handled identically; this program only shows the setup "
            u"once, but you need to perform this setup for each group of options on your "
            u"device."),
    };
    // Every paragraph is followed by an empty one (\par\par); the document ends with an empty paragraph.
    QStringList expected;
    // The first \par ends the text and the second ends an empty paragraph, so each entry stands
    // for two blocks.
    for (const QString& p : paragraphs)
        expected << p << QString();
    // The last \par also opens a new paragraph that gets no text. With seven paragraphs the
    // expected list has 7 * 2 + 1 = 15 entries.
    expected << QString();

    QStringList actual;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        actual << block.text();
    QCOMPARE(actual, expected);
}

void TestRtfReader::helpDocumentFormats_data() {
    QTest::addColumn<QString>("needle");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<qreal>("points");
    QTest::addColumn<QColor>("colour");

    // The four entries of the help document's colour table, in the order of \cf0 to \cf3.
    const QColor grey(64, 64, 64), yellow(255, 255, 64), blue(64, 64, 255), red(255, 64, 64);
    QTest::newRow("title") << "Tavrion Morvex Series Settings Program" << true << 16.0 << grey;
    QTest::newRow("body") << "This program will help you" << false << 12.0 << grey;
    QTest::newRow("yellow heading") << "Yellow circles" << true << 12.0 << yellow;
    // The needle starts with the space that follows the closing brace, which proves that colour
    // and weight end at the brace and not one character later.
    QTest::newRow("after yellow heading") << " provide information on configuring" << false << 12.0 << grey;
    QTest::newRow("blue heading") << "Blue circles" << true << 12.0 << blue;
    QTest::newRow("red heading") << "Red circles" << true << 12.0 << red;
    QTest::newRow("after red heading") << " handle calibration and types" << false << 12.0 << grey;
    QTest::newRow("setup circles") << "setup circles" << false << 12.0 << yellow;
    QTest::newRow("calibration circles") << "calibration circles" << false << 12.0 << red;
    // The word also occurs earlier in plain grey text; formatOf returns blue here because it
    // prefers the run that matches exactly.
    QTest::newRow("features") << "features" << false << 12.0 << blue;
    // The \fs32 inside the note's group gives 16 pt, and the next row checks that the closing
    // brace brings back 12 pt.
    QTest::newRow("note") << "Note:" << true << 16.0 << grey;
    QTest::newRow("after note") << " Make sure to set the jumpers" << false << 12.0 << grey;
}

void TestRtfReader::helpDocumentFormats() {
    QFETCH(QString, needle);
    QFETCH(bool, bold);
    QFETCH(qreal, points);
    QFETCH(QColor, colour);

    QTextDocument doc;
    load(doc, helpDocument("Tavrion", "Morvex", " Series"));
    const auto format = formatOf(doc, needle);
    // Without this check a needle split over two runs would lead to reading an empty optional in
    // the lines below.
    QVERIFY2(format, qPrintable("no single run holds: " + needle));
    // Any weight from Bold upwards counts as bold, so the check does not depend on the exact
    // weight the reader sets.
    QCOMPARE(format->fontWeight() >= QFont::Bold, bold);
    QCOMPARE(format->fontPointSize(), points);
    QCOMPARE(format->foreground().style(), Qt::SolidPattern);
    QCOMPARE(format->foreground().color(), colour);
    // The whole list is compared, so a fallback family added behind Verdana would fail, and so
    // would the name with its closing semicolon still attached.
    QCOMPARE(format->fontFamilies().toStringList(), QStringList{"Verdana"});
    QVERIFY(!format->fontItalic());
    QVERIFY(!format->fontUnderline());
}

void TestRtfReader::helpDocumentEmptyParagraphHeight() {
    // An empty paragraph is as tall as its paragraph mark's font: 16 pt under the title, 12 pt later.
    QTextDocument doc;
    load(doc, helpDocument("Tavrion", "Morvex", " Series"));
    QVERIFY(doc.blockCount() > 3);
    // Block 0 is the title, 1 the empty paragraph under it, 2 the first body text and 3 the empty
    // paragraph after that.
    QCOMPARE(doc.findBlockByNumber(1).text(), QString());
    // An empty block has no fragments, so formatOf cannot see it; the size has to be read from the
    // block's own character format.
    QCOMPARE(doc.findBlockByNumber(1).charFormat().fontPointSize(), 16.0);
    QCOMPARE(doc.findBlockByNumber(3).text(), QString());
    QCOMPARE(doc.findBlockByNumber(3).charFormat().fontPointSize(), 12.0);
}

void TestRtfReader::text_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");

    // The spaces after \rtf1, \b and \b0 vanish as delimiters, and the one left in the result is
    // the space typed after the letter a.
    QTest::newRow("space after control word is its delimiter")
        << QByteArray("{\\rtf1 \\b a \\b0 b}") << "a b";
    QTest::newRow("second space after control word is text")
        << QByteArray("x\\emdash  y") << QString::fromUtf16(u"x\u2014 y");
    QTest::newRow("control word ended by non-letter")
        << QByteArray("x\\endash-y") << QString::fromUtf16(u"x\u2013-y");
    QTest::newRow("named characters") << QByteArray("\\bullet\\lquote a\\rquote\\ldblquote b\\rdblquote")
                                      << QString::fromUtf16(u"\u2022\u2018a\u2019\u201Cb\u201D");
    QTest::newRow("hex characters are code page 1252")
        << QByteArray("\\'93caf\\'e9\\'94 \\'80 \\'41")
        << QString::fromUtf16(u"\u201Ccaf\u00E9\u201D \u20AC A");
    // The C++ escapes end where they should because x and the closing quote are not hex digits. A
    // letter from a to f straight after one would be taken into the escape.
    QTest::newRow("raw 8-bit text is code page 1252")
        << QByteArray("\x93x\xe9") << QString::fromUtf16(u"\u201Cx\u00E9");
    // 8364 is 0x20AC, the euro sign. The question mark is the substitute for readers without
    // Unicode and must be swallowed, one character being the default count.
    QTest::newRow("unicode skips one fallback char")
        << QByteArray("a\\u8364?b") << QString::fromUtf16(u"a\u20ACb");
    // The fallback \'80 is four bytes long but counts as one character, so the skip has to work on
    // decoded items and not on bytes.
    QTest::newRow("unicode fallback may be a hex char")
        << QByteArray("a\\u8364\\'80b") << QString::fromUtf16(u"a\u20ACb");
    QTest::newRow("uc0 skips nothing") << QByteArray("\\uc0 a\\u8364?b") << QString::fromUtf16(u"a\u20AC?b");
    QTest::newRow("uc2 skips two") << QByteArray("\\uc2 a\\u8364\\'80\\'80b")
                                   << QString::fromUtf16(u"a\u20ACb");
    QTest::newRow("uc is scoped to its group")
        << QByteArray("{\\uc0 a}\\u8364?b") << QString::fromUtf16(u"a\u20ACb");
    // The parameter is a signed 16-bit number: -3 + 65536 = 65533, which is 0xFFFD.
    QTest::newRow("negative unicode wraps to 16 bits")
        << QByteArray("\\u-3?x") << QString::fromUtf16(u"\uFFFDx");
    // -10179 + 65536 is 0xD83D and -8704 + 65536 is 0xDE00, the two halves of U+1F600. The halves
    // must be joined although a skipped fallback stands between them.
    QTest::newRow("surrogate pair") << QByteArray("\\u-10179?\\u-8704?") << QString::fromUtf16(u"\U0001F600");
    QTest::newRow("lone surrogate dropped") << QByteArray("a\\u-10179?b") << "ab";
    // Skipping stops at the closing brace even though no fallback was seen yet; otherwise the
    // letter b would be lost.
    QTest::newRow("group end stops fallback skipping")
        << QByteArray("{a\\u8364}bc") << QString::fromUtf16(u"a\u20ACbc");
    QTest::newRow("escaped specials") << QByteArray("\\\\ \\{ \\}") << "\\ { }";
    QTest::newRow("control symbols") << QByteArray("a\\~b\\-c\\_d")
                                     << QString::fromUtf16(u"a\u00A0b\u00ADc\u2011d");
    // \line gives U+2028, a line break inside the block, so rawText shows no newline for it.
    QTest::newRow("tab and line") << QByteArray("a\\tab b\\line c") << QString::fromUtf16(u"a\tb\u2028c");
    QTest::newRow("par makes paragraphs") << QByteArray("a\\par b\\par\\par c") << "a\nb\n\nc";
    QTest::newRow("backslash before line end is par") << QByteArray("a\\\nb") << "a\nb";
    QTest::newRow("CR and LF are not text") << QByteArray("a\r\nb\rc\nd") << "abcd";
    QTest::newRow("unknown words ignored") << QByteArray("a\\foo12 \\bar-3 \\baz b") << "ab";
    QTest::newRow("header words ignored")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033\\viewkind4\\uc1\\pard\\plain x}")
        << "x";
    // The nested group {y} must not end the skipping. If its brace did, the z would appear in the
    // text.
    QTest::newRow("ignorable destination skipped") << QByteArray("a{\\*\\foo x{y}z}b") << "ab";
    QTest::newRow("info skipped") << QByteArray("a{\\info{\\title T}{\\author A}}b") << "ab";
    QTest::newRow("stylesheet skipped") << QByteArray("a{\\stylesheet{\\s0 Normal;}}b") << "ab";
    QTest::newRow("header skipped") << QByteArray("a{\\header page}b") << "ab";
    // The four bytes after the delimiting space are }}{{ and count as picture data. The next brace
    // is the one that closes the group; reading the data as braces would upset the nesting.
    QTest::newRow("picture with binary braces skipped") << QByteArray("a{\\pict\\bin4 }}{{}b") << "ab";
    QTest::newRow("binary in text skipped") << QByteArray("a\\bin3 xyzb") << "ab";
    // \* hides the instruction group, while \fldrslt is an ordinary group whose text is kept.
    QTest::newRow("field result shown, instruction not")
        << QByteArray("{\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt shown}}") << "shown";
    QTest::newRow("tables produce no text")
        << QByteArray("{\\fonttbl{\\f0 Verdana;}}{\\colortbl;\\red1\\green2\\blue3;}x") << "x";
    // The literal is cut in two because \x7f followed by b would be read as one longer hex escape.
    // \'81 has no character in code page 1252 and is dropped as well.
    QTest::newRow("control characters dropped") << QByteArray("a\x01\x1f\x7f"
                                                              "b\\'00\\'81c")
                                                << "abc";
    QTest::newRow("unicode paragraph separator dropped") << QByteArray("a\\u8233?b\\u10 ?c") << "abc";
}

void TestRtfReader::text() {
    // Reads the columns by name from the current row, which is why malformed() can run this same
    // body over its own table.
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QTextDocument doc;
    load(doc, rtf);
    QCOMPARE(rawText(doc), expected);
}

void TestRtfReader::charFormat_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("needle");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<qreal>("points");
    QTest::addColumn<QColor>("colour"); // invalid: automatic colour, no foreground set

    // The semicolon before the first colour makes entry 0 empty, which means automatic. Red is
    // then index 1 and blue index 2.
    const QByteArray colours = "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}";
    QTest::newRow("defaults") << QByteArray("x") << "x" << false << false << false << 12.0 << QColor();
    QTest::newRow("bold on") << QByteArray("\\b x") << "x" << true << false << false << 12.0 << QColor();
    QTest::newRow("bold off") << QByteArray("\\b\\b0 x") << "x" << false << false << false << 12.0
                              << QColor();
    QTest::newRow("italic") << QByteArray("\\i x\\i0 y") << "x" << false << true << false << 12.0 << QColor();
    QTest::newRow("italic off") << QByteArray("\\i x\\i0 y") << "y" << false << false << false << 12.0
                                << QColor();
    QTest::newRow("underline") << QByteArray("\\ul x") << "x" << false << false << true << 12.0 << QColor();
    QTest::newRow("ulnone") << QByteArray("\\ul\\ulnone x") << "x" << false << false << false << 12.0
                            << QColor();
    QTest::newRow("ul0") << QByteArray("\\ul\\ul0 x") << "x" << false << false << false << 12.0 << QColor();
    // The inner group sets 10 pt and three styles; after the brace the y is back at the outer
    // \fs40, 20 pt, with none of them.
    QTest::newRow("group restores") << QByteArray("\\fs40{\\b\\i\\ul\\fs20 x}y") << "y" << false << false
                                    << false << 20.0 << QColor();
    QTest::newRow("plain resets") << QByteArray("\\b\\i\\ul\\fs40" + colours + "\\cf1 x\\plain y") << "y"
                                  << false << false << false << 12.0 << QColor();
    // An odd half-point value must survive as a fraction: 21 / 2 = 10.5, not 10.
    QTest::newRow("half points") << QByteArray("\\fs21 x") << "x" << false << false << false << 10.5
                                 << QColor();
    // The parameter does not fit in 32 bits. It has to end at the upper limit of 1638 pt and not
    // wrap round to some small or negative size.
    QTest::newRow("huge size clamped")
        << QByteArray("\\fs99999999999999999 x") << "x" << false << false << false << 1638.0 << QColor();
    // The lower limit is 1 pt, for zero as for negative values, since Qt does not accept a point
    // size of zero or less.
    QTest::newRow("zero size clamped")
        << QByteArray("\\fs0 x") << "x" << false << false << false << 1.0 << QColor();
    QTest::newRow("negative size clamped")
        << QByteArray("\\fs-40 x") << "x" << false << false << false << 1.0 << QColor();
    QTest::newRow("empty first colour is auto")
        << QByteArray(colours + "\\cf0 x") << "x" << false << false << false << 12.0 << QColor();
    QTest::newRow("colour 1") << QByteArray(colours + "\\cf1 x") << "x" << false << false << false << 12.0
                              << QColor(255, 0, 0);
    QTest::newRow("colour 2") << QByteArray(colours + "\\cf2 x") << "x" << false << false << false << 12.0
                              << QColor(0, 0, 255);
    QTest::newRow("colour out of range")
        << QByteArray(colours + "\\cf999 x") << "x" << false << false << false << 12.0 << QColor();
    QTest::newRow("colour negative") << QByteArray(colours + "\\cf-1 x") << "x" << false << false << false
                                     << 12.0 << QColor();
    QTest::newRow("colour without table")
        << QByteArray("\\cf1 x") << "x" << false << false << false << 12.0 << QColor();
    // 300 is cut to 255 and -5 raised to 0. This table has no leading semicolon, so \cf0 selects
    // the colour itself.
    QTest::newRow("colour components clamped")
        << QByteArray("{\\colortbl\\red300\\green-5\\blue64;}\\cf0 x") << "x" << false << false << false
        << 12.0 << QColor(255, 0, 64);
    QTest::newRow("colour restored by group") << QByteArray(colours + "\\cf1{\\cf2 x}y") << "y" << false
                                              << false << false << 12.0 << QColor(255, 0, 0);
}

void TestRtfReader::charFormat() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, needle);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(bool, underline);
    QFETCH(qreal, points);
    QFETCH(QColor, colour);

    QTextDocument doc;
    load(doc, rtf);
    const auto format = formatOf(doc, needle);
    QVERIFY(format);
    QCOMPARE(format->fontWeight() >= QFont::Bold, bold);
    QCOMPARE(format->fontItalic(), italic);
    QCOMPARE(format->fontUnderline(), underline);
    QCOMPARE(format->fontPointSize(), points);
    // A default-made QColor is invalid and stands for automatic colour: the format must then carry
    // no foreground at all, so that the view's own text colour applies.
    if (colour.isValid()) {
        QCOMPARE(format->foreground().style(), Qt::SolidPattern);
        QCOMPARE(format->foreground().color(), colour);
    } else {
        QCOMPARE(format->foreground().style(), Qt::NoBrush);
    }
}

void TestRtfReader::fontTable() {
    QTextDocument doc;
    // \deff1 names a font before the table has defined it, so the number has to be looked up
    // later. The \panose group sits inside the entry for font 1, and its digits must not end up in
    // the name. The font changes before each letter, which keeps the five letters in separate
    // runs.
    load(doc, "{\\rtf1\\deff1{\\fonttbl{\\f0\\fswiss Verdana;}{\\f1\\fmodern{\\*\\panose 0203}Courier New;}"
              "\\f2 Flat One;}a\\f0 b\\f2 c\\f7 d\\plain e}");
    QCOMPARE(rawText(doc), "abcde");
    const auto families = [&](const QString& needle) {
        return formatOf(doc, needle)->fontFamilies().toStringList();
    };
    QCOMPARE(families("a"), QStringList{"Courier New"}); // \deff1 before any \f
    QCOMPARE(families("b"), QStringList{"Verdana"});
    QCOMPARE(families("c"), QStringList{"Flat One"}); // an entry outside its own group
    QCOMPARE(families("d"), QStringList{});           // no such font: the view's default
    QCOMPARE(families("e"), QStringList{"Courier New"});
}

void TestRtfReader::alignment() {
    QTextDocument doc;
    // \qc carries over \par to the next paragraph until \pard resets it. \qr stands in a group
    // that also holds the \par of its paragraph, so d is right-aligned, and \qj then applies to e
    // alone.
    load(doc, "\\qc a\\par b\\par\\pard c\\par{\\qr d\\par}\\qj e");
    QCOMPARE(rawText(doc), "a\nb\nc\nd\ne");
    QCOMPARE(doc.findBlockByNumber(0).blockFormat().alignment(), Qt::AlignHCenter);
    QCOMPARE(doc.findBlockByNumber(1).blockFormat().alignment(), Qt::AlignHCenter);
    QCOMPARE(doc.findBlockByNumber(2).blockFormat().alignment(), Qt::AlignLeft);
    QCOMPARE(doc.findBlockByNumber(3).blockFormat().alignment(), Qt::AlignRight);
    QCOMPARE(doc.findBlockByNumber(4).blockFormat().alignment(), Qt::AlignJustify);
}

void TestRtfReader::reloadReplacesContent() {
    QTextDocument doc;
    // The first text ends in bold, so a format left over at the cursor would show in the second
    // load.
    load(doc, "{\\b first\\par second}");
    load(doc, "third");
    QCOMPARE(rawText(doc), "third");
    QVERIFY(doc.isUndoRedoEnabled());
    // Undo stays enabled, yet loading leaves no step behind that could bring the previous text
    // back.
    QVERIFY(!doc.isUndoAvailable());
    QVERIFY(formatOf(doc, "third")->fontWeight() < QFont::Bold);
}

void TestRtfReader::qstringInput() {
    QTextDocument doc;
    loadRtf(doc, QString::fromUtf16(u"{\\rtf1\\uc1 Stra\u00DFe \u20AC\\'80 \u4E2D\U0001F600?}"));
    QCOMPARE(rawText(doc), QString::fromUtf16(u"Stra\u00DFe \u20AC\u20AC \u4E2D\U0001F600?"));
}

void TestRtfReader::malformed_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty") << QByteArray() << "";
    // Surplus closing braces find no group to restore and must do nothing; the b after them is
    // still read.
    QTest::newRow("extra closing braces") << QByteArray("}}{\\rtf1 a}}}b}") << "ab";
    QTest::newRow("missing closing braces") << QByteArray("{\\rtf1{\\b a{\\i b") << "ab";
    QTest::newRow("lone backslash at end") << QByteArray("{\\rtf1 a\\") << "a";
    QTest::newRow("truncated word at end") << QByteArray("{\\rtf1 a\\fs") << "a";
    // A minus sign with no digit after it is not a parameter, so it goes back to being text.
    QTest::newRow("truncated parameter at end") << QByteArray("a\\fs-") << "a-";
    QTest::newRow("huge parameter") << QByteArray("\\fs99999999999999999999999999999999 a") << "a";
    QTest::newRow("huge negative parameter") << QByteArray("\\li-99999999999999999999 a") << "a";
    QTest::newRow("overlong word") << QByteArray("a\\" + QByteArray(5000, 'x') + "1 b") << "ab";
    QTest::newRow("colour out of range") << QByteArray("\\cf999 a") << "a";
    // The explicit length is needed because the constructor would otherwise stop at the first NUL.
    // The six bytes are a, NUL, b, NUL, NUL and c.
    QTest::newRow("NUL bytes") << QByteArray("a\0b\0\0c", 6) << "abc";
    // The count is far larger than what is left, so the skip ends at the end of the input and does
    // not run past it.
    QTest::newRow("bin beyond input") << QByteArray("a\\bin999999 xyz") << "a";
    QTest::newRow("bin negative") << QByteArray("a\\bin-5 b") << "ab";
    QTest::newRow("hex escape at end") << QByteArray("a\\'") << "a";
    QTest::newRow("hex escape with one digit at end") << QByteArray("a\\'4") << "a";
    // Neither z is a hex digit, so the escape disappears and both letters stay. In the next row
    // the 4 is taken as a digit and lost, and the z after it stays.
    QTest::newRow("hex escape with bad digits") << QByteArray("a\\'zzb") << "azzb";
    QTest::newRow("hex escape with one good digit") << QByteArray("a\\'4zb") << "azb";
    // The space is the delimiter and the a is then the one fallback character, so nothing but
    // U+FFFD is left.
    QTest::newRow("negative unicode") << QByteArray("\\u-3 a") << QString::fromUtf16(u"\uFFFD");
    QTest::newRow("out of range unicode") << QByteArray("\\u99999999 ?a") << "a";
    QTest::newRow("unicode without number") << QByteArray("a\\u b") << "ab";
    QTest::newRow("huge uc") << QByteArray("\\uc99999999 \\u65 bcd{e}f") << "Aef";
    QTest::newRow("unterminated font table") << QByteArray("{\\rtf1{\\fonttbl{\\f0 Verdana") << "";
    QTest::newRow("unterminated destination") << QByteArray("a{\\*\\foo b") << "a";
    QTest::newRow("nested tables") << QByteArray("{\\fonttbl{\\colortbl\\red1;}{\\f0 A;}}x") << "x";
    // Outside any group these words have no group end to stop at, so they must not start skipping
    // the rest of the document.
    QTest::newRow("ignorable marker outside groups") << QByteArray("\\*a\\info b") << "ab";
    QTest::newRow("100000-deep groups, unclosed") << QByteArray(repeated("{", 100000) + "deep") << "deep";
    // Far more levels than the reader saves, so the closing braces must be counted even for groups
    // whose state was not kept.
    QTest::newRow("100000-deep groups, closed")
        << QByteArray(repeated("{", 100000) + "deep" + repeated("}", 100000) + "after") << "deepafter";
    // The 301 closing braces end the 300 inner groups and the skipped destination itself. The d is
    // then text again, which fails if the depth is miscounted beyond the saved groups.
    QTest::newRow("skipped destination deep beyond the saved groups")
        << QByteArray(repeated("{", 300) + "a{\\*\\x b" + repeated("{", 300) + "c" + repeated("}", 301) + "d")
        << "ad";
}

// The same check as text(), over its own table of damaged input.
void TestRtfReader::malformed() {
    text();
}

void TestRtfReader::deepNestingRestoresFormat() {
    // Beyond the saved groups formatting leaks only up to the innermost saved group.
    QTextDocument doc;
    // The y follows the 100000 closing braces but is still inside the first group, so it must be
    // bold and not italic. The z comes after that group and must be plain.
    load(doc, "{\\b " + repeated("{", 100000) + "\\i x" + repeated("}", 100000) + "y}z");
    QCOMPARE(rawText(doc), "xyz");
    QVERIFY(formatOf(doc, "y")->fontWeight() >= QFont::Bold);
    QVERIFY(!formatOf(doc, "y")->fontItalic());
    QVERIFY(formatOf(doc, "z")->fontWeight() < QFont::Bold);
}

void TestRtfReader::randomBytes() {
    // Junk of every kind, and junk biased towards RTF syntax, loads and yields no more characters
    // than there are input bytes.
    QRandomGenerator rng(20240611);
    // The backslash is in the list three times, which makes control words and escapes more
    // frequent in the junk.
    QByteArray alphabet = "{}\\\\\\'*0123456789-abfsucl par;\x80\xff\r\n";
    // Appended on its own, since a NUL inside the literal would end the string there.
    alphabet.append('\0');
    // Sizes grow from 4096 to 163840 bytes. Even rounds use arbitrary byte values and odd rounds
    // draw from the alphabet.
    for (int round = 0; round < 40; ++round) {
        QByteArray junk(4096 * (round + 1), Qt::Uninitialized);
        for (char& c : junk) {
            const quint32 r = rng.generate();
            c = round % 2 ? alphabet.at(static_cast<qsizetype>(r % static_cast<quint32>(alphabet.size())))
                          : static_cast<char>(r & 0xFF);
        }
        QTextDocument doc;
        load(doc, junk);
        // characterCount() includes the final paragraph separator, so an empty document counts 1;
        // hence the extra one in the bound.
        QVERIFY(doc.characterCount() <= junk.size() + 1);
    }
}

void TestRtfReader::corpusInputs() {
    // The fuzzer's seeds and any input it once found troublesome: each must load.
    const QDir corpus(QFINDTESTDATA("../fuzz/corpus/rtf"));
    // A corpus directory that is not found must fail here, because an empty file list would let
    // the loop pass without testing anything.
    QVERIFY(corpus.exists());
    const QStringList files = corpus.entryList(QDir::Files);
    for (const QString& name : files) {
        QFile file(corpus.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray rtf = file.readAll();
        QTextDocument doc;
        load(doc, rtf);
        QVERIFY2(doc.characterCount() <= rtf.size() + 1, qPrintable(name));
    }
}

QTEST_MAIN(TestRtfReader)
#include "tst_rtf_reader.moc"
