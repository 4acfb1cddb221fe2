#include "app/SheetPrintPaper.h"

#include <QChildEvent>
#include <QComboBox>
#include <QDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QVariant>

namespace {

// Whether the printer has the paper, or lists none (then Qt offers every size).
bool printerHas(const QPrinter& printer, const QPageSize& paper) {
    const QList<QPageSize> sizes = QPrinterInfo::printerInfo(printer.printerName()).supportedPageSizes();
    if (sizes.isEmpty())
        return true;
    for (const QPageSize& size : sizes)
        if (size.isEquivalentTo(paper))
            return true;
    return false;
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
    const QPageSize paper(paper_);
    for (int i = 0; i < sizes.count(); ++i) {
        const QVariant data = sizes.itemData(i);
        if (data.canConvert<QPageSize>() && data.value<QPageSize>().isEquivalentTo(paper)) {
            sizes.setCurrentIndex(i);
            return;
        }
    }
}

void SheetPrintPaper::applyTo(QPrinter& printer) const {
    if (accepted_)
        return; // the paper the user chose
    const QPageSize paper(paper_);
    if (printer.pageLayout().pageSize().isEquivalentTo(paper) || !printerHas(printer, paper))
        return;
    printer.setPageSize(paper);
}
