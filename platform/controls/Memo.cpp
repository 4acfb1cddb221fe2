#include "platform/controls/Memo.h"

#include "platform/controls/ScrollBar.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextDocument>

TMemo::TMemo(Component* owner) : QPlainTextEdit(nullptr), Control(owner) {
    SetBounds(0, 0, 185, 89);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setVerticalScrollBar(new TScrollBar(Qt::Vertical));
    setHorizontalScrollBar(new TScrollBar(Qt::Horizontal));
    // The text area fills its own background (below), so that a paint put back from kept
    // pixels is not preceded by a fill that the copy then covers.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

void TMemo::SetReadOnly(bool r) {
    setReadOnly(r);
    if (r)
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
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

void TMemo::paintEvent(QPaintEvent* event) {
    // Focused, the text shows a blinking cursor; extra selections are drawn from outside the
    // inputs below. Either is painted as it is.
    if (hasFocus() || !extraSelections().isEmpty()) {
        kept_.forget();
        fillBackground(event);
        return QPlainTextEdit::paintEvent(event);
    }
    kept_.paint(viewport(), event, paintInputs(), [&] {
        fillBackground(event);
        QPlainTextEdit::paintEvent(event);
    });
}

void TMemo::fillBackground(QPaintEvent* event) {
    // What the toolkit does for a widget that fills its background: each rectangle of the
    // region, with the brush of its background role.
    QPainter painter(viewport());
    const QBrush brush = viewport()->palette().brush(viewport()->backgroundRole());
    for (const QRect& r : event->region())
        painter.fillRect(r, brush);
}

PaintInputs TMemo::paintInputs() const {
    const QTextCursor cursor = textCursor();
    PaintInputs inputs;
    inputs << document()->revision() << viewport()->width() << viewport()->height()
           << verticalScrollBar()->value() << horizontalScrollBar()->value() << cursor.anchor()
           << cursor.position() << placeholderText() << qint64(lineWrapMode()) << qint64(wordWrapMode())
           << qRound64(document()->documentMargin() * 64) << qRound64(tabStopDistance() * 64)
           << qint64(centerOnScroll()) << qint64(backgroundVisible()) << qint64(isReadOnly())
           << qint64(textInteractionFlags()) << font().toString() << logicalDpiY() << viewport()->palette()
           << qint64(viewport()->backgroundRole()) << qint64(isEnabled()) << qint64(layoutDirection())
           << qint64(reinterpret_cast<quintptr>(style()));
    return inputs;
}
