/*
 * Strips mnemonic marks in one pass: "&A && B&" becomes "A & B".
 */
#include "platform/core/Types.h"

QString captionText(const QString& caption) {
    QString text;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && ++i >= caption.size())
            break;
        text += caption[i];
    }
    return text;
}
