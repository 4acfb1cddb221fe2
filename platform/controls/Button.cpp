#include "platform/controls/Button.h"

#include "platform/core/Application.h"

#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionButton>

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

void TButton::paintEvent(QPaintEvent* event) {
    // The style draws a button from its option alone (the pointer over it, pressed, focused
    // and default are all states in it), with the widget's font.
    QStyleOptionButton option;
    initStyleOption(&option);
    PaintInputs inputs;
    inputs << option.rect.width() << option.rect.height() << qint64(option.state) << qint64(option.features)
           << option.text << option.icon.cacheKey() << option.iconSize.width() << option.iconSize.height()
           << option.palette << qint64(option.direction) << font().toString() << logicalDpiY()
           << qint64(reinterpret_cast<quintptr>(style()));
    kept_.paint(this, event, inputs, [&] { QPushButton::paintEvent(event); });
}
