#include "platform/controls/ComboBox.h"

#include "platform/core/Application.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>

namespace {
// Rows of the drop-down list at a fixed height.
class FixedRowDelegate : public QStyledItemDelegate {
  public:
    FixedRowDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), height_);
    }

  private:
    int height_;
};

// The text field, as a class of its own: assistive technology gets an interface for it that
// does not call it focused while the list holds the focus (TextAccessible.h).
class TComboEdit : public QLineEdit {
    Q_OBJECT
  public:
    using QLineEdit::QLineEdit;
};
} // namespace

TComboBox::TComboBox(Component* owner) : QComboBox(nullptr), Control(owner) {
    setEditable(true);
    // The field Qt made, replaced as Qt makes it (with the list's palette).
    auto* edit = new TComboEdit(this);
    edit->setPalette(palette());
    setLineEdit(edit);
    setInsertPolicy(QComboBox::NoInsert);
    SetBounds(0, 0, 145, 21);
    connect(this, &QComboBox::activated, this, [this](int) { fireChange(false); });
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString&) {
        if (typing_ > 0)
            editedWhileTyping_ = true; // the key's handling may still complete the text
        else
            fireChange(true);
    });
}

template <typename Handle> void TComboBox::typed(Handle handle) {
    const bool outermost = typing_ == 0;
    if (outermost)
        editedWhileTyping_ = false;
    {
        const QScopedValueRollback nested(typing_, typing_ + 1);
        handle();
    }
    if (outermost && editedWhileTyping_) {
        editedWhileTyping_ = false;
        fireChange(true);
    }
}

void TComboBox::keyPressEvent(QKeyEvent* event) {
    typed([&] { QComboBox::keyPressEvent(event); });
}

void TComboBox::inputMethodEvent(QInputMethodEvent* event) {
    typed([&] { QComboBox::inputMethodEvent(event); });
}

void TComboBox::SetItemHeight(int h) {
    if (h <= 0 || h == itemHeight_)
        return;
    itemHeight_ = h;
    QAbstractItemView* list = view();
    list->setItemDelegate(new FixedRowDelegate(h, list));
}

void TComboBox::followText() {
    const int shown = ItemIndex();
    if (shown == currentIndex())
        return;
    // Changing the current entry writes its text into the field: keep what the user typed, with
    // the cursor and the completed part selected as they were.
    QLineEdit* edit = lineEdit();
    const QString text = edit->text();
    const int cursor = edit->cursorPosition();
    const int selStart = edit->selectionStart();
    const int selLength = static_cast<int>(edit->selectedText().size());
    {
        const QSignalBlocker block(this);
        const QSignalBlocker blockEdit(edit);
        setCurrentIndex(shown);
        if (edit->text() != text)
            edit->setText(text);
        if (selStart >= 0 && selLength > 0) {
            // The selection's anchor is where the cursor is not.
            if (cursor == selStart)
                edit->setSelection(selStart + selLength, -selLength);
            else
                edit->setSelection(selStart, selLength);
        } else {
            edit->setCursorPosition(cursor);
        }
    }
    if (shown < 0)
        view()->selectionModel()->clearSelection();
}

void TComboBox::fireChange(bool typed) {
    if (typed)
        followText();
    const QScopedValueRollback firing(firingTyped_, typed);
    if (OnChange)
        GuardEvent(this, [this] { OnChange(this); });
}

int TComboBox::ItemIndex() const {
    const int i = currentIndex();
    if (i >= 0 && itemText(i) == currentText())
        return i;
    return findText(currentText(), Qt::MatchFixedString); // the list marks an entry the text equals
}

void TComboBox::SetItemIndex(int i) {
    if (i == ItemIndex())
        return;
    const QSignalBlocker block(this);
    setCurrentIndex(i);
    if (i < 0)
        setEditText(QString());
}

QStringList TComboBox::Items() const {
    QStringList l;
    for (int i = 0; i < count(); ++i)
        l << itemText(i);
    return l;
}

void TComboBox::SetItems(const QStringList& items) {
    const QSignalBlocker block(this);
    clear();
    addItems(items);
    setCurrentIndex(-1);
    setEditText(QString());
}

#include "ComboBox.moc"
