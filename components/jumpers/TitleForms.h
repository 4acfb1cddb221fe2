#pragma once
// The two strings a highlight derives from its title: the caption shown in window titles
// (mnemonic ampersands removed) and the identifier that stems component names.
#include <QString>

// The title with every "&" removed.
QString CaptionForm(const QString& title);
// The title reduced to an identifier: leading characters up to the first ASCII letter or
// "_" are dropped, then every later character that is not an ASCII letter, digit or "_".
// Empty when the title holds no ASCII letter and no "_".
QString IdentifierForm(const QString& title);
