#pragma once
// The paper the jumper sheet is laid out for when the user names none: the paper of the user's
// locale, else the system's paper as libpaper configures it, else A4.
#include <QByteArray>
#include <QPageSize>
#include <optional>

namespace sheet_paper {

// The variables and the file the choice depends on.
struct Environment {
    QByteArray lcAll;     // LC_ALL
    QByteArray lcPaper;   // LC_PAPER
    QByteArray lang;      // LANG
    QByteArray paperSize; // PAPERSIZE: libpaper's paper name
    QByteArray paperConf; // the contents of the file PAPERCONF names, else of /etc/papersize
    static Environment current();
};

// The paper of a locale name such as "en_US.UTF-8": US Letter where the territory uses it,
// A4 in every other territory, nothing for a locale without one ("C", "POSIX", "C.UTF-8").
std::optional<QPageSize::PageSizeId> paperOfLocale(const QByteArray& locale);

// The paper a libpaper name stands for ("a4", "Letter", "legal", ...): the sheet is made for
// A4 and US Letter, so the North American names are Letter and the rest A4. Nothing for an
// empty name.
std::optional<QPageSize::PageSizeId> paperOfName(const QByteArray& name);

// The first name in a libpaper configuration file: the first word of the first line that is
// not blank or a comment.
QByteArray nameInConfiguration(const QByteArray& contents);

// The locale that decides the paper (LC_ALL, else LC_PAPER, else LANG, as setlocale reads
// them), and where it names no territory, PAPERSIZE, then the configuration file; A4 otherwise.
QPageSize::PageSizeId userPaper(const Environment& env);

} // namespace sheet_paper
