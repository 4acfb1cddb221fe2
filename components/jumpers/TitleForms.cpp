/*
 * Reduces a title to a caption without ampersands or to an identifier, leaving the title itself
 * unchanged.
 */
#include "components/jumpers/TitleForms.h"

#include "platform/core/Component.h"

QString CaptionForm(const QString& title) {
    QString s = title;
    s.remove(QLatin1Char('&'));
    return s;
}

QString IdentifierForm(const QString& title) {
    if (title.isEmpty() || Component::IsValidIdent(title))
        return title;
    qsizetype start = 0;
    while (start < title.size() && !Component::isIdentStart(title[start]))
        ++start;
    if (start == title.size())
        return {};
    // "2 Main-Bus" starts at "M" and loses its hyphen, giving "MainBus"; digits survive only after
    // the start.
    QString result(title[start]);
    for (qsizetype i = start + 1; i < title.size(); ++i)
        if (Component::isIdentChar(title[i]))
            result += title[i];
    return result;
}
