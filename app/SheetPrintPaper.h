#pragma once
// The paper the jumper sheet is printed on: the sheet's own (the user's paper), unless the user
// chooses another in the print dialog.
//
// Qt's print dialog on Unix keeps the paper in its printer properties (the "Properties" button,
// its Page tab), a dialog it makes the first time it is needed and again for each printer
// chosen. Made, it selects the printer's default paper, whatever paper the QPrinter had; made
// only when the print dialog is accepted without it, it puts that paper on the printer there.
// Qt tells no one which paper was chosen, nor whether anyone did. What can be told apart is
// whether the user accepted the printer properties: only then is the paper they held the
// user's choice.
#include <QObject>
#include <QPageSize>
#include <QPointer>

class QComboBox;
class QDialog;
class QPrintDialog;
class QPrinter;

class SheetPrintPaper : public QObject {
  public:
    // Watches `dialog`: its printer properties open with `paper` selected.
    SheetPrintPaper(QPrintDialog& dialog, QPageSize::PageSizeId paper);
    // Once the print dialog is accepted: unless the user accepted the printer properties, the
    // printer gets the sheet's paper back, as the printer's own entry for it. A printer without
    // that paper keeps the one Qt gave it (the sheet is laid out for any paper).
    void applyTo(QPrinter& printer) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Selects the sheet's paper in the list of page sizes, where the list has it.
    void select(QComboBox& sizes) const;

    QPageSize::PageSizeId paper_;
    QPointer<QDialog> accepted_; // the printer properties the user accepted
};
