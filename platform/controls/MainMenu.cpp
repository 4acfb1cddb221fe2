#include "platform/controls/MainMenu.h"

#include "platform/controls/MenuItem.h"
#include "platform/core/Form.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>

namespace {

// Gives the keyboard focus back to the control that had it before the menu bar took it, once
// the bar lets the keyboard go. The bar remembers that control itself, but only the widget that
// had the focus when it last took the keyboard: a second Alt+letter while the bar already holds
// it (Alt+F, Esc, Alt+O) made it remember itself, and the last Esc left the focus on a bar with
// no active item, where no object is focused and the arrow keys do nothing.
class BarFocusKeeper : public QObject {
  public:
    explicit BarFocusKeeper(QMenuBar* bar) : QObject(bar), bar_(bar) {
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
            if (now == bar_ && old && old != bar_ && !qobject_cast<QMenu*>(old) &&
                old->window() == bar_->window())
                kept_ = old;
        });
        qApp->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // After the bar has handled a key, or one of the drop-downs has closed, see where the
        // focus was left. The event's type is asked first: this filter sees every event of the
        // program, those of widgets being destroyed too, and reading bar_ while the bar itself
        // is being destroyed casts an object that is no longer a menu bar.
        if ((event->type() == QEvent::KeyPress && watched == bar_) ||
            (event->type() == QEvent::Hide && qobject_cast<QMenu*>(watched)))
            QTimer::singleShot(0, this, [this] { giveBack(); });
        return false;
    }

  private:
    void giveBack() {
        if (!bar_ || !kept_ || QApplication::focusWidget() != bar_ || bar_->activeAction() ||
            QApplication::activePopupWidget())
            return;
        if (kept_->isVisible() && kept_->isEnabled())
            kept_->setFocus(Qt::MenuBarFocusReason);
    }

    QPointer<QMenuBar> bar_;
    QPointer<QWidget> kept_;
};

} // namespace

TMainMenu::TMainMenu(Component* owner) : FormMenu(owner) {
    // The root item is owned by the menu, not by the form, so it never clashes with entry names.
    items_ = new TMenuItem(this);
}

TMainMenu::~TMainMenu() = default; // the root item is an owned component

void TMainMenu::attach(TForm* form) {
    if (!bar_) {
        bar_ = new QMenuBar(form);
        bar_->setNativeMenuBar(false);
        items_->setContainer(bar_);
        new BarFocusKeeper(bar_);
    }
    bar_->setParent(form);
    bar_->setGeometry(0, 0, form->width(), bar_->sizeHint().height());
    bar_->show();
}
