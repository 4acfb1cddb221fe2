#pragma once
// An editable drop-down list. OnChange fires when the user picks an entry or types;
// setting ItemIndex from code never fires it. While typed text matches no entry,
// ItemIndex is -1.
#include "Control.h"

#include <QComboBox>

class TComboBox : public QComboBox, public Control {
    Q_OBJECT
public:
    explicit TComboBox(Component* owner);
    QWidget* widget() override { return this; }

    int ItemIndex() const;
    void SetItemIndex(int i);
    QStringList Items() const;
    void SetItems(const QStringList& items);
    QString Text() const { return currentText(); }

    TNotifyEvent OnChange;

private:
    void fireChange();
};
