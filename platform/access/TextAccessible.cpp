#include "platform/access/TextAccessible.h"

#include "platform/access/MenuAccessible.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <cstdlib>

bool holdsFocusItself(const QWidget* widget) {
    // The null test matters when the application has no focus widget, as two null pointers would
    // compare equal.
    return widget && QApplication::focusWidget() == widget && !menuHoldsKeyboard();
}

namespace {

// A text without attributes of its own: one run over the whole text, or none outside it.
QString noAttributes(int offset, int count, int* startOffset, int* endOffset) {
    if (offset < 0 || offset > count) {
        *startOffset = *endOffset = -1;
        return {};
    }
    *startOffset = 0;
    *endOffset = count;
    return {};
}

} // namespace

// ---- text views ------------------------------------------------------------------------------

struct TextViewAccessible::View {
    // One of the two has to be set: QTextEdit and QPlainTextEdit are separate classes with
    // like-named methods, and the members below fall through to plain whenever rich is null.
    QTextEdit* rich = nullptr;
    QPlainTextEdit* plain = nullptr;

    QAbstractScrollArea* area() const {
        return rich ? static_cast<QAbstractScrollArea*>(rich) : static_cast<QAbstractScrollArea*>(plain);
    }
    QTextDocument* document() const { return rich ? rich->document() : plain->document(); }
    QTextCursor cursor() const { return rich ? rich->textCursor() : plain->textCursor(); }
    void setCursor(const QTextCursor& c) const {
        if (rich)
            rich->setTextCursor(c);
        else
            plain->setTextCursor(c);
    }
    // In viewport coordinates.
    QRect cursorRect(const QTextCursor& c) const { return rich ? rich->cursorRect(c) : plain->cursorRect(c); }
    QTextCursor cursorAt(QPoint viewportPos) const {
        return rich ? rich->cursorForPosition(viewportPos) : plain->cursorForPosition(viewportPos);
    }
    bool readOnly() const { return rich ? rich->isReadOnly() : plain->isReadOnly(); }
};

TextViewAccessible::TextViewAccessible(QWidget* view) : QAccessibleWidget(view, QAccessible::EditableText) {}

TextViewAccessible::View TextViewAccessible::view() const {
    QObject* o = object();
    return {qobject_cast<QTextEdit*>(o), qobject_cast<QPlainTextEdit*>(o)};
}

QAccessible::State TextViewAccessible::state() const {
    QAccessible::State st = QAccessibleWidget::state();
    st.focused = holdsFocusItself(widget());
    st.multiLine = true;
    st.selectableText = true;
    if (view().readOnly())
        st.readOnly = true;
    else
        st.editable = true;
    return st;
}

void* TextViewAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

int TextViewAccessible::characterCount() const {
    QTextCursor c = view().cursor();
    // The end position leaves out the document's closing paragraph separator: for "abc" this is 3,
    // where QTextDocument::characterCount() says 4.
    c.movePosition(QTextCursor::End);
    return c.position();
}

// Gives a position from 0 to the character count, or -1 for an offset outside the text. -2 stands
// for the caret and -1 for the end, so in a text of 10 characters -1 gives 10, while 11 and -3
// give -1.
int TextViewAccessible::resolve(int offset) const {
    const int count = characterCount();
    if (offset == -2)
        return cursorPosition();
    if (offset == -1)
        return count;
    return offset < 0 || offset > count ? -1 : offset;
}

QString TextViewAccessible::text(int startOffset, int endOffset) const {
    // Offsets out of range are cut to the text, and a negative end means up to the end. A start at
    // or past the end offset gives an empty string.
    const int count = characterCount();
    const int start = std::clamp(startOffset, 0, count);
    const int end = std::clamp(endOffset < 0 ? count : endOffset, 0, count);
    if (start >= end)
        return {};
    QTextCursor c(view().document());
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    QString t = c.selectedText();
    // selectedText() marks breaks with Unicode separators. Each is swapped for one newline, so
    // offsets in the string still match document positions: 1 to 4 of the lines "ab" and "cd"
    // gives "b", a newline and "c".
    t.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    t.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return t;
}

std::pair<int, int> TextViewAccessible::boundsAround(int position, QAccessible::TextBoundaryType type) const {
    if (type == QAccessible::WordBoundary) {
        // A word runs from its first character to the first character of the next word, the
        // spaces after it included, as screen readers count words: one that moves by words says
        // the word it passed from these bounds (with Qt's, which end at the word's last
        // character, the caret after a word lay in no word and nothing was said).
        const QString all = text(0, -1);
        const int count = static_cast<int>(all.size());
        const auto wordStartsAt = [&](int i) {
            return !all.at(i).isSpace() && (i == 0 || all.at(i - 1).isSpace());
        };
        const int at = std::clamp(position, 0, count);
        int start = at;
        while (start > 0 && !(start < count && wordStartsAt(start)))
            --start;
        int end = std::min(at + 1, count);
        while (end < count && !wordStartsAt(end))
            ++end;
        return {start, end};
    }
    QTextCursor c(view().document());
    c.setPosition(position);
    return QAccessible::qAccessibleTextBoundaryHelper(c, type);
}

QString TextViewAccessible::itemAround(int position, QAccessible::TextBoundaryType type, int* startOffset,
                                       int* endOffset) const {
    const auto [start, end] = boundsAround(position, type);
    *startOffset = start;
    *endOffset = end;
    return text(start, end);
}

QString TextViewAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = -1;
    const int at = resolve(offset);
    if (at < 0)
        return {};
    // There is no character after the last one, yet the offset is valid: the end of "abc" gives
    // the empty range 3 to 3 and not -1.
    if (boundaryType == QAccessible::CharBoundary && at == characterCount()) {
        *startOffset = *endOffset = at;
        return {};
    }
    return itemAround(at, boundaryType, startOffset, endOffset);
}

QString TextViewAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = -1;
    const int at = resolve(offset);
    if (at < 0)
        return {};
    const int first = boundsAround(at, boundaryType).first;
    if (first <= 0) { // nothing before the first item
        *startOffset = *endOffset = 0;
        return {};
    }
    // first - 1 lies in the item before, or on the break that ends it. With the lines "ab" and
    // "cd", offset 4 is in the line starting at 3, and position 2 yields the range 0 to 2.
    return itemAround(first - 1, boundaryType, startOffset, endOffset);
}

QString TextViewAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = -1;
    const int at = resolve(offset);
    if (at < 0)
        return {};
    const int count = characterCount();
    const auto here = boundsAround(at, boundaryType);
    // A line or paragraph ends before its break: the next item starts after the break.
    for (int from = here.second; from < count; ++from) {
        if (boundsAround(from, boundaryType) != here)
            return itemAround(from, boundaryType, startOffset, endOffset);
    }
    *startOffset = *endOffset = count; // nothing after the last item
    return {};
}

void TextViewAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    const QTextCursor c = view().cursor();
    // Another index, or no selection, leaves both offsets 0. The start is the smaller offset even
    // if the text was selected backwards.
    if (selectionIndex == 0 && c.hasSelection()) {
        *startOffset = c.selectionStart();
        *endOffset = c.selectionEnd();
    }
}

int TextViewAccessible::selectionCount() const {
    return view().cursor().hasSelection() ? 1 : 0;
}

// With a single selection to offer, adding one replaces the present one.
void TextViewAccessible::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void TextViewAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex != 0)
        return;
    QTextCursor c = view().cursor();
    c.clearSelection();
    // textCursor() hands out a copy, so the change shows only once the cursor is set back. The
    // caret stays where it was.
    view().setCursor(c);
}

void TextViewAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    const int start = resolve(startOffset);
    const int end = resolve(endOffset);
    if (selectionIndex != 0 || start < 0 || end < 0)
        return;
    QTextCursor c = view().cursor();
    // The first call moves the anchor along and the second leaves it there, so the caret lands on
    // the end offset. From 5 to 2 selects the same text as from 2 to 5, with the caret at 2.
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    view().setCursor(c);
}

int TextViewAccessible::cursorPosition() const {
    return view().cursor().position();
}

void TextViewAccessible::setCursorPosition(int position) {
    const int at = resolve(position);
    if (at < 0)
        return;
    QTextCursor c = view().cursor();
    c.setPosition(at);
    view().setCursor(c);
}

QRect TextViewAccessible::characterRect(int offset) const {
    const int at = resolve(offset);
    if (at < 0)
        return {};
    const View v = view();
    QTextCursor c(v.document());
    c.setPosition(at);
    const QRect r = v.cursorRect(c);
    int width = 0;
    // The width is the distance to the next caret position, taken as absolute because
    // right-to-left text runs the other way. If the next position is on another line, or there is
    // none, the width of a space stands in.
    if (at < characterCount()) {
        QTextCursor next(c);
        next.movePosition(QTextCursor::NextCharacter);
        if (const QRect n = v.cursorRect(next); n.top() == r.top())
            width = std::abs(n.left() - r.left());
    }
    if (width <= 0)
        width = QFontMetrics(widget()->font()).horizontalAdvance(QLatin1Char(' '));
    return {v.area()->viewport()->mapToGlobal(r.topLeft()), QSize(width, r.height())};
}

int TextViewAccessible::offsetAtPoint(const QPoint& point) const {
    const View v = view();
    const QPoint p = v.area()->viewport()->mapFromGlobal(point);
    // cursorAt() would find a nearest position for a point outside as well, so such points are
    // sorted out first.
    if (!v.area()->viewport()->rect().contains(p))
        return -1;
    return v.cursorAt(p).position();
}

void TextViewAccessible::scrollToSubstring(int startIndex, int /*endIndex*/) {
    const int at = resolve(startIndex);
    if (at < 0)
        return;
    const View v = view();
    QTextCursor c(v.document());
    c.setPosition(at);
    const int height = v.area()->viewport()->height();
    QScrollBar* bar = v.area()->verticalScrollBar();
    QRect r = v.cursorRect(c);
    if (v.rich) { // the scroll bar counts pixels
        // Moves the line to the top of the viewport: with the bar at 100, a line at 250 makes the
        // value 350 and a line at -30 makes it 70. setValue() keeps it within the bar's range.
        if (r.top() < 0 || r.bottom() > height)
            bar->setValue(bar->value() + r.top());
        return;
    }
    // A plain text view's scroll bar counts lines.
    for (int guard = bar->maximum() - bar->minimum();
         guard > 0 && r.top() < 0 && bar->value() > bar->minimum(); --guard) {
        // After each step of one line the rectangle is asked for again, as it is relative to the
        // viewport. The guard starts at the bar's whole range and so bounds the steps even if the
        // line never comes into view.
        bar->setValue(bar->value() - 1);
        r = v.cursorRect(c);
    }
    for (int guard = bar->maximum() - bar->minimum();
         guard > 0 && r.bottom() > height && bar->value() < bar->maximum(); --guard) {
        bar->setValue(bar->value() + 1);
        r = v.cursorRect(c);
    }
}

QString TextViewAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    return noAttributes(resolve(offset), characterCount(), startOffset, endOffset);
}

// ---- the list's text field -------------------------------------------------------------------

LineEditAccessible::LineEditAccessible(QLineEdit* edit)
    : QAccessibleWidget(edit, QAccessible::EditableText) {}

QLineEdit* LineEditAccessible::edit() const {
    return static_cast<QLineEdit*>(widget());
}

QAccessible::State LineEditAccessible::state() const {
    QAccessible::State st = QAccessibleWidget::state();
    st.focused = holdsFocusItself(widget());
    st.selectableText = true;
    if (edit()->isReadOnly())
        st.readOnly = true;
    else
        st.editable = true;
    return st;
}

QString LineEditAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value)
        return edit()->text();
    // The field is the list's: a screen reader that takes it for its focus while text is typed
    // says the list's name ("Serial mode"), which names the list by its label.
    if (t == QAccessible::Name)
        for (const auto& [label, relation] : listLabels())
            return label->text(QAccessible::Name);
    return QAccessibleWidget::text(t);
}

QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> LineEditAccessible::listLabels() const {
    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> labels;
    if (QWidget* list = edit()->parentWidget())
        if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(list))
            labels = iface->relations(QAccessible::Label);
    return labels;
}

QList<std::pair<QAccessibleInterface*, QAccessible::Relation>>
LineEditAccessible::relations(QAccessible::Relation match) const {
    auto result = QAccessibleWidget::relations(match);
    if (match & QAccessible::Label)
        for (const auto& entry : listLabels())
            if (!result.contains(entry))
                result.append(entry);
    return result;
}

void* LineEditAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    // Offered for a read-only field as well; replaceText() does the refusing.
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

void LineEditAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    if (selectionIndex == 0 && edit()->hasSelectedText()) {
        *startOffset = edit()->selectionStart();
        *endOffset = edit()->selectionEnd();
    }
}

int LineEditAccessible::selectionCount() const {
    return edit()->hasSelectedText() ? 1 : 0;
}

void LineEditAccessible::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void LineEditAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0)
        edit()->deselect();
}

void LineEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    const int count = characterCount();
    if (selectionIndex != 0 || startOffset < 0 || endOffset < 0 || startOffset > count || endOffset > count)
        return;
    // QLineEdit takes a start and a length. An end before the start gives a negative length, 5 to
    // 2 being 5 and -3, which selects backwards and leaves the caret at 2.
    edit()->setSelection(startOffset, endOffset - startOffset);
}

int LineEditAccessible::cursorPosition() const {
    return edit()->cursorPosition();
}

void LineEditAccessible::setCursorPosition(int position) {
    if (position >= 0 && position <= characterCount())
        edit()->setCursorPosition(position);
}

QString LineEditAccessible::text(int startOffset, int endOffset) const {
    const QString t = edit()->text();
    const int start = std::clamp(startOffset, 0, static_cast<int>(t.size()));
    const int end =
        std::clamp(endOffset < 0 ? static_cast<int>(t.size()) : endOffset, 0, static_cast<int>(t.size()));
    return start < end ? t.mid(start, end - start) : QString();
}

int LineEditAccessible::characterCount() const {
    return static_cast<int>(edit()->text().size());
}

QRect LineEditAccessible::characterRect(int offset) const {
    const QString t = edit()->text();
    if (offset < 0 || offset > t.size())
        return {};
    const QFontMetrics fm(edit()->font());
    const QRect area = edit()->contentsRect().marginsRemoved(edit()->textMargins());
    const int x = area.x() + fm.horizontalAdvance(t.left(offset));
    // After the last character there is nothing to measure, so a width of 1 is used, as for a
    // caret.
    const int width = offset < t.size() ? fm.horizontalAdvance(t.at(offset)) : 1;
    // Centres the line in the field: an area 24 pixels high and a font of 16 leave 4 above.
    const int y = area.y() + (area.height() - fm.height()) / 2;
    return {edit()->mapToGlobal(QPoint(x, y)), QSize(width, fm.height())};
}

int LineEditAccessible::offsetAtPoint(const QPoint& point) const {
    const QPoint p = edit()->mapFromGlobal(point);
    return edit()->rect().contains(p) ? edit()->cursorPositionAt(p) : -1;
}

QString LineEditAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    return noAttributes(offset, characterCount(), startOffset, endOffset);
}

void LineEditAccessible::deleteText(int startOffset, int endOffset) {
    replaceText(startOffset, endOffset, QString());
}

void LineEditAccessible::insertText(int offset, const QString& text) {
    // Inserting is replacing an empty range, so an offset equal to the length appends.
    replaceText(offset, offset, text);
}

void LineEditAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    const int count = characterCount();
    // The offsets have to be in order here, unlike in setSelection().
    if (edit()->isReadOnly() || startOffset < 0 || endOffset < startOffset || endOffset > count)
        return;
    QString t = edit()->text();
    t.replace(startOffset, endOffset - startOffset, text);
    // The whole string is set anew: replacing 1 to 3 of "abcd" by "X" sets "aXd". setText() puts
    // the caret at the end.
    edit()->setText(t);
}
