#pragma once
// The accessible interfaces of the text views (memo, rich-text view) and of the mode list's
// text field, in place of Qt's own:
// - Only the widget that really holds the keyboard focus says it is focused. Qt's interfaces
//   ask QWidget::hasFocus, which is also true through a focus proxy, so the view's viewport
//   (whose proxy is the view) and the list's text field (whose proxy is the list) were focused
//   objects as well: a screen reader saw two at once.
// - Offsets outside the text (a screen reader asks for the text before the first character
//   and after the last) answer nothing instead of reaching QTextCursor, which warned about
//   each one and answered with the first line of the text again.
// The text views list no children: their viewport and scroll bars are not content.
#include <QAccessibleInterface>
#include <QAccessibleWidget>
#include <utility>

class QLineEdit;
class QWidget;

// A read-only or editable view of a QTextDocument (a QTextEdit or a QPlainTextEdit).
class TextViewAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit TextViewAccessible(QWidget* view);

    using QAccessibleWidget::text; // the name and the other texts of the widget
    QAccessible::State state() const override;
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void* interface_cast(QAccessible::InterfaceType type) override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                             int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                            int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

  private:
    struct View; // the functions QTextEdit and QPlainTextEdit both have, under one name
    View view() const;
    // The offset a caller means: -2 is the cursor, -1 the end; anything else outside the text
    // is none (-1).
    int resolve(int offset) const;
    // The bounds of the character, word, line... around a position.
    std::pair<int, int> boundsAround(int position, QAccessible::TextBoundaryType type) const;
    // That item's text, its bounds in *startOffset and *endOffset.
    QString itemAround(int position, QAccessible::TextBoundaryType type, int* startOffset,
                       int* endOffset) const;
};

// The text field of an editable list: its text, cursor and selection. The list itself holds
// the keyboard focus (the field is its focus proxy), so the field is never the focused object.
class LineEditAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
  public:
    explicit LineEditAccessible(QLineEdit* edit);

    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

  private:
    QLineEdit* edit() const;
    // The labels of the list the field belongs to.
    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> listLabels() const;
};

// Whether a widget holds the keyboard focus itself, not only through a focus proxy, and no open
// drop-down menu has taken the keyboard from it.
bool holdsFocusItself(const QWidget* widget);
