#pragma once
// A multi-line plain text view with its lines.
#include "platform/controls/KeptPaint.h"
#include "platform/core/Control.h"

#include <QPlainTextEdit>

class TMemo : public QPlainTextEdit, public Control {
    Q_OBJECT
  public:
    explicit TMemo(Component* owner);
    QWidget* widget() override { return this; }

    QStringList Lines() const;
    void SetLines(const QStringList& lines);
    void SetText(const QString& text) { setPlainText(text); }
    QString Text() const { return toPlainText(); }
    // Read-only, the text keeps a caret that the arrow keys move, so that a screen reader reads
    // it line by line and word by word; only typing is refused.
    void SetReadOnly(bool r);
    void SetVerticalScrollBar(bool on) {
        setVerticalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    }
    // Adds a line at the end (in an empty memo, its first line).
    void AddLine(const QString& text);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void fillBackground(QPaintEvent* event);
    PaintInputs paintInputs() const;
    KeptPaint kept_{KeptPaint::Cover::Opaque};
};
