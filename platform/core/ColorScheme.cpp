/*
 * Creates a temporary Fusion style on the first call only and passes on its palette; a failed
 * creation isn't retried.
 */
#include "platform/core/ColorScheme.h"

#include "platform/paint/Color.h"

#include <QStyle>
#include <QStyleFactory>
#include <memory>

void learnPlainPalette() {
    static const bool learnt = [] {
        if (const std::unique_ptr<QStyle> plain{QStyleFactory::create(QStringLiteral("Fusion"))})
            setPlainPalette(plain->standardPalette());
        return true;
    }();
    (void)learnt;
}
