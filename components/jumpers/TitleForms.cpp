#include "components/jumpers/TitleForms.h"

#include "platform/Component.h"

namespace {
bool isIdentStart(QChar c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool isIdentChar(QChar c) {
    return isIdentStart(c) || (c >= '0' && c <= '9');
}
} // namespace

QString CaptionForm(const QString& title) {
    QString s = title;
    s.remove(QLatin1Char('&'));
    return s;
}

QString IdentifierForm(const QString& title) {
    if (title.isEmpty() || Component::IsValidIdent(title))
        return title;
    qsizetype start = 0;
    while (start < title.size() && !isIdentStart(title[start]))
        ++start;
    if (start == title.size())
        return {};
    QString result(title[start]);
    for (qsizetype i = start + 1; i < title.size(); ++i)
        if (isIdentChar(title[i]))
            result += title[i];
    return result;
}
