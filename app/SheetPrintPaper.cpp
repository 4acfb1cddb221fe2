#include "app/SheetPrintPaper.h"

#include <QChildEvent>
#include <QComboBox>
#include <QDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QVariant>

namespace {

// The entry of `sizes` (a printer's) for the paper: the one of its name ("Letter", "A4") first,
// as a printer may list the same size twice ("ANSI A" beside "US Letter"), else one of its
// size. Invalid when the printer has no such paper.
QPageSize entryFor(const QList<QPageSize>& sizes, const QPageSize& paper) {
    for (const QPageSize& size : sizes)
        if (size.key() == paper.key())
            return size;
    for (const QPageSize& size : sizes)
        if (size.isEquivalentTo(paper))
            return size;
    return {};
}

} // namespace

SheetPrintPaper::SheetPrintPaper(QPrintDialog& dialog, QPageSize::PageSizeId paper)
    : QObject(&dialog), paper_(paper) {
    dialog.installEventFilter(this);
}

bool SheetPrintPaper::eventFilter(QObject* watched, QEvent* event) {
    // The printer properties are a child of the print dialog: each child is watched from when it
    // is made. When the properties are shown (by then made whole, with the printer's paper
    // selected) and the user has not accepted them yet, they show the sheet's paper.
    if (event->type() == QEvent::ChildAdded && watched == parent()) {
        if (QObject* child = static_cast<QChildEvent*>(event)->child(); child && child->isWidgetType())
            child->installEventFilter(this);
    } else if (event->type() == QEvent::Show && watched != parent()) {
        auto* properties = qobject_cast<QDialog*>(watched);
        // Qt's page set-up's list of the printer's sizes: only the printer properties have it.
        auto* sizes =
            properties ? properties->findChild<QComboBox*>(QStringLiteral("pageSizeCombo")) : nullptr;
        if (sizes && accepted_ != properties) {
            select(*sizes);
            if (!properties->property("sheetPaperWatched").toBool()) {
                properties->setProperty("sheetPaperWatched", true);
                connect(properties, &QDialog::accepted, this, [this, properties] { accepted_ = properties; });
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

void SheetPrintPaper::select(QComboBox& sizes) const {
    QList<QPageSize> entries;
    for (int i = 0; i < sizes.count(); ++i)
        entries << sizes.itemData(i).value<QPageSize>(); // none for "Custom"
    const QPageSize entry = entryFor(entries, QPageSize(paper_));
    if (entry.isValid())
        sizes.setCurrentIndex(static_cast<int>(entries.indexOf(entry)));
}

void SheetPrintPaper::applyTo(QPrinter& printer) const {
    if (accepted_)
        return; // the paper the user chose
    // The printer's own entry, so that the job names the paper as the printer does. A printer
    // that lists no sizes takes every one (Qt offers all of them then).
    const QPageSize paper(paper_);
    const QList<QPageSize> sizes = QPrinterInfo::printerInfo(printer.printerName()).supportedPageSizes();
    const QPageSize entry = sizes.isEmpty() ? paper : entryFor(sizes, paper);
    if (entry.isValid())
        printer.setPageSize(entry);
}
