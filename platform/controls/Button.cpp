/*
 * Plain Return or Enter is turned into click(), so keyboard and mouse both reach Click through the
 * clicked signal.
 */
#include "platform/controls/Button.h"

#include "platform/core/Application.h"

#include <QKeyEvent>

TButton::TButton(Component* owner) : QPushButton(nullptr), Control(owner) {
    SetBounds(0, 0, 75, 25);
    connect(this, &QPushButton::clicked, this, [this] { GuardEvent(this, [this] { Click(); }); });
}

void TButton::keyPressEvent(QKeyEvent* event) {
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        // Repeats from a held key are swallowed, so one press clicks once.
        if (!event->isAutoRepeat())
            click();
        return;
    }
    QPushButton::keyPressEvent(event);
}
