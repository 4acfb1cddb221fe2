/*
 * Reports a choice or typed text through OnChange and works out which entry the text stands for.
 * Both connected signals come from user input only, so changes made by code stay silent.
 */
#include "ComboBox.h"

#include "Application.h"

#include <QLineEdit>

TComboBox::TComboBox(Component* owner) : QComboBox(nullptr), Control(owner) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    SetBounds(0, 0, 145, 21);
    connect(this, &QComboBox::activated, this, [this](int) { fireChange(); });
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString&) { fireChange(); });
}

void TComboBox::fireChange() {
    if (!OnChange)
        return;
    try {
        OnChange(this);
    } catch (const std::exception& e) {
        Application::instance().HandleException(this, e);
    }
}

int TComboBox::ItemIndex() const {
    const int i = currentIndex();
    // After typing, currentIndex can still name the old row, so it counts only while the texts
    // agree.
    if (i >= 0 && itemText(i) == currentText())
        return i;
    // The match ignores case: "red" finds "Red".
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
    // Adding to an empty list selects its first entry, which is undone here.
    setCurrentIndex(-1);
    setEditText(QString());
}
