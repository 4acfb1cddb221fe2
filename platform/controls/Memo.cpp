#include "platform/controls/Memo.h"

TMemo::TMemo(Component* owner) : QPlainTextEdit(nullptr), Control(owner) {
    SetBounds(0, 0, 185, 89);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

QStringList TMemo::Lines() const {
    const QString t = toPlainText();
    return t.isEmpty() ? QStringList() : t.split(QLatin1Char('\n'));
}

void TMemo::SetLines(const QStringList& lines) {
    setPlainText(lines.join(QLatin1Char('\n')));
}

void TMemo::AddLine(const QString& text) {
    // An empty memo holds no line yet; every other one gets the text as a line of its own.
    if (document()->isEmpty())
        setPlainText(text);
    else
        appendPlainText(text);
}
