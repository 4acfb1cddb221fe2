#pragma once
// The texts of the support component's windows: the help document (RTF) and the
// technical-support text, assembled from the product's names.
#include <QString>

namespace supporttexts {

struct HelpValues {
    QString companyName;
    QString cardName;
    QString seriesSuffix;
    bool multiPort = false;
    bool cardList = false; // the installed-card list exists (its File-menu entry is mentioned)
};

// The RTF help document. Names are inserted as text: RTF's special characters in them are escaped.
QString helpDocument(const HelpValues& values);
// The technical-support text: two paragraphs separated by an empty line, with CR LF line breaks.
QString supportText(const QString& companyName, const QString& callHow);
// Escapes the characters RTF gives a meaning (backslash and braces) so they read as themselves.
QString rtfEscaped(const QString& text);

} // namespace supporttexts
