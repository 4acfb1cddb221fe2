/*
 * Chooses US Letter or A4 for the jumper sheet. Environment::current() gathers the variables and
 * the configuration file's text once, and userPaper() decides from that copy alone: locale first,
 * then the PAPERSIZE name, then the file's. A source that names nothing passes the question on,
 * and A4 is the last resort.
 */
#include "app/SheetPaper.h"

#include <QFile>
#include <QList>
#include <QtGlobal>

namespace sheet_paper {

namespace {

// The territories whose locales glibc gives US Letter paper.
constexpr const char* kLetterTerritories[] = {"BO", "CA", "CL", "CO", "CR", "GT", "MX",
                                              "NI", "PA", "PH", "PR", "SV", "US", "VE"};

QByteArray readConfiguration() {
    QByteArray path = qgetenv("PAPERCONF");
    if (path.isEmpty())
        path = "/etc/papersize";
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(4096);
}

} // namespace

Environment Environment::current() {
    return {qgetenv("LC_ALL"), qgetenv("LC_PAPER"), qgetenv("LANG"), qgetenv("PAPERSIZE"),
            readConfiguration()};
}

std::optional<QPageSize::PageSizeId> paperOfLocale(const QByteArray& locale) {
    // language[_TERRITORY][.codeset][@modifier]
    QByteArray name = locale;
    for (const char end : {'.', '@'})
        if (const qsizetype at = name.indexOf(end); at >= 0)
            name.truncate(at);
    const qsizetype underscore = name.indexOf('_');
    // Exactly two characters must follow the underscore: "en_US" has size 5 and underscore 2,
    // leaving 2. "C" or "en" has no underscore and gives no answer.
    if (underscore <= 0 || name.size() - underscore - 1 != 2)
        return std::nullopt;
    const QByteArray territory = name.mid(underscore + 1).toUpper();
    for (const char* letter : kLetterTerritories)
        if (territory == letter)
            return QPageSize::Letter;
    return QPageSize::A4;
}

std::optional<QPageSize::PageSizeId> paperOfName(const QByteArray& name) {
    const QByteArray n = name.trimmed().toLower();
    if (n.isEmpty())
        return std::nullopt;
    for (const char* letter :
         {"letter", "legal", "executive", "halfletter", "tabloid", "ledger", "statement"})
        if (n == letter)
            return QPageSize::Letter;
    // Every other name counts as A4, even "a3", so a PAPERSIZE that isn't blank keeps the
    // configuration file from being consulted.
    return QPageSize::A4;
}

QByteArray nameInConfiguration(const QByteArray& contents) {
    for (const QByteArray& line : contents.split('\n')) {
        const QByteArray text = line.trimmed();
        if (text.isEmpty() || text.startsWith('#'))
            continue;
        // The line is trimmed, so its first word is never empty: "letter 8.5" gives "letter".
        return text.split(' ').first().split('\t').first();
    }
    return {};
}

QPageSize::PageSizeId userPaper(const Environment& env) {
    // The first variable that isn't empty decides alone: LC_ALL=C hides LANG=en_US, and the choice
    // moves on to PAPERSIZE.
    QByteArray locale = env.lcAll;
    if (locale.isEmpty())
        locale = env.lcPaper;
    if (locale.isEmpty())
        locale = env.lang;
    if (const auto paper = paperOfLocale(locale))
        return *paper;
    if (const auto paper = paperOfName(env.paperSize))
        return *paper;
    if (const auto paper = paperOfName(nameInConfiguration(env.paperConf)))
        return *paper;
    return QPageSize::A4;
}

} // namespace sheet_paper
