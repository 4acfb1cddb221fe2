// The German translation: every source text of the .ts has a finished translation that keeps
// its placeholders, mnemonic markers and RTF markup; the program loads it (and Qt's own) for a
// German session and falls back to English otherwise; German texts fit their controls wherever
// the English ones do.
#include "app/MainForm.h"
#include "app/Translations.h"
#include "components/board/BoardHighlight.h"
#include "components/board/PopupForm.h"
#include "platform/core/Application.h"
#include "platform/core/Component.h"
#include "platform/core/Types.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

struct TsMessage {
    QString context;
    QString source;
    QString translation;
    QString type; // "", "unfinished", "vanished", "obsolete"
};

QList<TsMessage> readTs(const QString& path) {
    QList<TsMessage> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    QString context;
    TsMessage message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            message = TsMessage{context, {}, {}, {}};
        } else if (xml.name() == QLatin1String("source")) {
            message.source = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (xml.name() == QLatin1String("translation")) {
            message.type = xml.attributes().value(QLatin1String("type")).toString();
            message.translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            messages << message;
        }
    }
    return messages;
}

// The .ts writes a carriage return as <byte value="xd"/>, which the reader passes over: the
// texts compare without it.
QStringList sorted(QStringList list) {
    list.sort();
    return list;
}

QStringList placeholders(const QString& text) {
    QStringList found;
    for (const auto& m : QRegularExpression(QStringLiteral("%\\d")).globalMatch(text))
        found << m.captured();
    return sorted(found);
}

// Single "&" marks the next character as the mnemonic; "&&" is an ampersand.
int mnemonicMarks(const QString& text) {
    return int(text.count(QRegularExpression(QStringLiteral("(?<!&)&(?!&)"))));
}

QStringList rtfMarkup(const QString& text) {
    QStringList found;
    for (const auto& m : QRegularExpression(QStringLiteral("\\\\[a-z]+-?\\d*|[{}]")).globalMatch(text))
        found << m.captured();
    return sorted(found);
}

QString tsPath() {
    return QStringLiteral(MORVEX_TS_PATH);
}

// How each button and label of every window (popups included) shows its text: the key names
// the control by its window and itself; the value says whether the text fits.
struct Fit {
    QString text;
    bool fits;
};

// A popup's caption in the window manager's title bar: its width in the bold window font, and
// the room a title bar with an icon and three buttons leaves it (about 120 pixels go to them).
struct Caption {
    QString text;
    int width;
    int room;
};

QString nameOf(const QWidget* w) {
    const auto* c = dynamic_cast<const Component*>(w);
    return c ? c->Name() : w->objectName();
}

// A popup is named by the circle it belongs to: its caption changes with the language.
QString keyOf(const QWidget* w) {
    QWidget* window = w->window();
    if (auto* popup = dynamic_cast<TPopupForm*>(window); popup && popup->Highlight)
        return popup->Highlight->Name() + QLatin1Char('/') + nameOf(w);
    return nameOf(window) + QLatin1Char('/') + nameOf(w);
}

bool buttonFits(const QPushButton* b) {
    QStyleOptionButton option;
    option.initFrom(b);
    option.text = b->text();
    const QRect contents = b->style()->subElementRect(QStyle::SE_PushButtonContents, &option, b);
    return b->fontMetrics().horizontalAdvance(captionText(b->text())) <= contents.width();
}

bool labelFits(const QLabel* l) {
    const QRect area = l->contentsRect();
    if (l->wordWrap())
        return l->fontMetrics().boundingRect(area, Qt::TextWordWrap, l->text()).height() <= area.height();
    return l->fontMetrics().horizontalAdvance(captionText(l->text())) <= area.width();
}

// The access keys of a menu's entries ("&Datei" has D), lower case; entries without one are left out.
QStringList accessKeys(const QList<QAction*>& actions) {
    QStringList keys;
    for (const QAction* action : actions) {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("(?<!&)&([^&])")).match(action->text());
        if (m.hasMatch())
            keys << m.captured(1).toLower();
    }
    return keys;
}

// Every menu of the bar, and the bar itself, gives each entry its own access key.
void checkAccessKeysUnique(const QMenuBar* bar) {
    QList<QList<QAction*>> menus{bar->actions()};
    for (const QAction* action : bar->actions())
        if (action->menu())
            menus << action->menu()->actions();
    for (const QList<QAction*>& actions : menus) {
        const QStringList keys = accessKeys(actions);
        QVERIFY2(QSet<QString>(keys.begin(), keys.end()).size() == keys.size(),
                 qPrintable(keys.join(QLatin1Char(' '))));
    }
}

QMap<QString, Caption> popupCaptions(const TMainForm& form) {
    QMap<QString, Caption> captions;
    QFont bold = QApplication::font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    for (TBoardHighlight* h : form.highlights)
        if (TPopupForm* popup = h->Popup())
            captions.insert(h->Name(), {popup->Caption(), metrics.horizontalAdvance(popup->Caption()),
                                        popup->frameGeometry().width() - 120});
    return captions;
}

QMap<QString, Fit> fitsOfEveryWindow(TMainForm& form) {
    for (TBoardHighlight* h : form.highlights)
        h->keyActivate(); // builds and shows its popup
    QMap<QString, Fit> fits;
    for (QWidget* w : QApplication::allWidgets()) {
        if (auto* b = qobject_cast<QPushButton*>(w); b && !b->text().isEmpty())
            fits.insert(keyOf(b), {b->text(), buttonFits(b)});
        // A label with a buddy names a list for screen readers only; it is never shown.
        else if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().isEmpty() && !l->buddy())
            fits.insert(keyOf(l), {l->text(), labelFits(l)});
    }
    return fits;
}

void useLanguage(const QLocale& locale) {
    QLocale::setDefault(locale);
    startup::installTranslations();
}

} // namespace

class TestTranslations : public QObject {
    Q_OBJECT
  private slots:
    void everyTextHasAFinishedTranslation_data();
    void everyTextHasAFinishedTranslation();
    void sameSourceSameTranslation();
    void languageFollowsTheLocale();
    void germanTextsFitWhereEnglishOnesDo();
};

void TestTranslations::everyTextHasAFinishedTranslation_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("translation");
    QTest::addColumn<QString>("type");
    const QList<TsMessage> messages = readTs(tsPath());
    QVERIFY2(messages.size() > 100, qPrintable(tsPath()));
    for (const TsMessage& m : messages)
        QTest::addRow("%s: %s", qPrintable(m.context), qPrintable(m.source.left(50)))
            << m.source << m.translation << m.type;
}

void TestTranslations::everyTextHasAFinishedTranslation() {
    QFETCH(QString, source);
    QFETCH(QString, translation);
    QFETCH(QString, type);
    QVERIFY2(type.isEmpty(), qPrintable(type));
    QVERIFY(!translation.trimmed().isEmpty());
    QCOMPARE(placeholders(translation), placeholders(source));
    QCOMPARE(mnemonicMarks(translation), mnemonicMarks(source));
    QVERIFY(mnemonicMarks(translation) <= 1);
    QCOMPARE(rtfMarkup(translation), rtfMarkup(source));
    // A trailing space joins a text to the next one, as a line break ends a paragraph.
    QCOMPARE(translation.endsWith(QLatin1Char(' ')), source.endsWith(QLatin1Char(' ')));
    QCOMPARE(translation.count(QLatin1Char('\n')), source.count(QLatin1Char('\n')));
}

// Menus find each other's entries by caption ("&File", "&Help"): a source text that several
// parts of the program use must read the same everywhere.
void TestTranslations::sameSourceSameTranslation() {
    QMap<QString, QString> first;
    for (const TsMessage& m : readTs(tsPath())) {
        const auto it = first.constFind(m.source);
        if (it == first.constEnd())
            first.insert(m.source, m.translation);
        else
            QVERIFY2(*it == m.translation, qPrintable(m.context + QLatin1String(": ") + m.source));
    }
}

void TestTranslations::languageFollowsTheLocale() {
    const auto file = [] { return QCoreApplication::translate("TMainForm", "&File"); };
    const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
    useLanguage(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(file(), QStringLiteral("&Datei"));
    QCOMPARE(cancel(), QStringLiteral("Abbrechen")); // Qt's own standard button
    QCOMPARE(QCoreApplication::translate("TBoardHighlight", "Mode Settings"), QStringLiteral("Betriebsart"));
    QCOMPARE(QCoreApplication::translate("THelpForm", "How to use this program"),
             QStringLiteral("Bedienung dieses Programms"));
    // Austrian German finds the German translation; a language without one stays English,
    // Qt's buttons included.
    useLanguage(QLocale(QLocale::German, QLocale::Austria));
    QCOMPARE(file(), QStringLiteral("&Datei"));
    for (const QLocale& other : {QLocale(QLocale::French, QLocale::France), QLocale(QLocale::C)}) {
        useLanguage(other);
        QCOMPARE(file(), QStringLiteral("&File"));
        QCOMPARE(cancel(), QStringLiteral("Cancel"));
    }
}

void TestTranslations::germanTextsFitWhereEnglishOnesDo() {
    QMap<QString, Fit> english;
    QMap<QString, Fit> german;
    QMap<QString, Caption> englishCaptions;
    QMap<QString, Caption> germanCaptions;
    int englishBarWidth = 0;
    int germanBarWidth = 0;
    for (const bool inGerman : {false, true}) {
        useLanguage(inGerman ? QLocale(QLocale::German, QLocale::Germany) : QLocale(QLocale::C));
        TMainForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        (inGerman ? german : english) = fitsOfEveryWindow(form);
        (inGerman ? germanCaptions : englishCaptions) = popupCaptions(form);
        (inGerman ? germanBarWidth : englishBarWidth) = form.findChild<QMenuBar*>()->sizeHint().width();
        checkAccessKeysUnique(form.findChild<QMenuBar*>());
        for (TBoardHighlight* h : form.highlights)
            if (h->Popup())
                h->Popup()->Close();
    }
    QVERIFY2(german.size() > 10, qPrintable(QStringList(german.keys()).join(QLatin1Char(' '))));
    QCOMPARE(german.keys(), english.keys());
    int translated = 0;
    for (auto it = german.constBegin(); it != german.constEnd(); ++it) {
        const Fit& en = english.value(it.key());
        translated += it->text != en.text;
        if (en.fits)
            QVERIFY2(it->fits, qPrintable(it.key() + QLatin1String(": ") + it->text));
    }
    QVERIFY(translated > 5);
    // A window manager cuts a caption its title bar has no room for: a German popup caption is
    // no wider than the English one, or has the room.
    QCOMPARE(germanCaptions.keys(), englishCaptions.keys());
    QVERIFY(!germanCaptions.isEmpty());
    for (auto it = germanCaptions.constBegin(); it != germanCaptions.constEnd(); ++it)
        QVERIFY2(it->width <= std::max(englishCaptions.value(it.key()).width, it->room),
                 qPrintable(it->text + QLatin1String(": ") + QString::number(it->width)));
    // The menu bar keeps every entry in view on a 1366-pixel-wide screen.
    QVERIFY2(germanBarWidth <= 1366, qPrintable(QString::number(germanBarWidth)));
    QVERIFY(englishBarWidth > 0);
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TestTranslations test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_translations.moc"
