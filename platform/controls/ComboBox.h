#pragma once
// An editable drop-down list. OnChange fires when the user picks an entry or types;
// setting ItemIndex from code never fires it. While typed text matches no entry,
// ItemIndex is -1, and the list marks no entry. A key typed into the text field raises OnChange once, after
// the key has been handled in full, the toolkit's inline completion included: the handler sees the text (and
// so the entry) that the field shows.
#include "platform/core/Control.h"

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
    // Whether the change OnChange reports now was typed into the text field.
    bool typing() const { return firingTyped_; }
    // The height of the rows of the drop-down list, in pixels.
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int h);

    TNotifyEvent OnChange;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

  private:
    void fireChange(bool typed);
    // Makes the list's current entry the one the text field shows, or none: the drop-down
    // opens on it and marks it. Typing (with inline completion) changes only the field.
    void followText();
    // Runs the toolkit's handling of one typed key or input; an edit it made raises OnChange
    // once at the end.
    template <typename Handle> void typed(Handle handle);

    int typing_ = 0; // nesting depth of typed()
    bool editedWhileTyping_ = false;
    bool firingTyped_ = false;
    int itemHeight_ = 0; // 0: the style's own row height
};
