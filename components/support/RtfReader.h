#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

// Reads a small, common subset of RTF into a QTextDocument: font and colour tables, character
// formatting (font, size, bold, italic, underline, colour), paragraphs, line breaks, tabs, the
// named typographic characters, \'hh (code page 1252) and \uN escapes. Destinations that carry no
// visible text (\info, \stylesheet, \pict, {\* ...}, ...) are skipped whole and unknown control
// words are ignored.
//
// The reader accepts any byte sequence: it never fails, works in one pass over the input with an
// explicit, capped group stack, and produces at most one character per input byte.
//
// The document is cleared first; its undo/redo setting is kept but the load itself is not undoable.
void loadRtf(QTextDocument& doc, const QByteArray& rtf);

// The same, for RTF held in a QString. Characters up to U+00FF stand for the bytes of the RTF
// text; any character above that is taken as the literal Unicode character it is.
void loadRtf(QTextDocument& doc, const QString& rtf);
