/*
 * Turns Qt's clicked signal into Click and hands a std::exception to Application instead of
 * letting it unwind through Qt.
 */
#include "Button.h"

#include "Application.h"

TButton::TButton(Component* owner) : QPushButton(nullptr), Control(owner) {
    SetBounds(0, 0, 75, 25);
    connect(this, &QPushButton::clicked, this, [this] {
        try {
            Click();
        } catch (const std::exception& e) {
            Application::instance().HandleException(this, e);
        }
    });
}
