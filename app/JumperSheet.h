#pragma once
// The jumper sheet: one page with the photograph with the settings' caps drawn on it, a callout
// per jumper block naming its setting, the table of cap sites with "cap on" or "no cap", the
// input filter settings, the program's version and the date. Painted the same on paper, in a PDF
// and in a PNG.
#include "app/JumperCaps.h"

#include <QDate>
#include <QImage>
#include <QPageLayout>
#include <QString>

class QPainter;
class QPrinter;

struct JumperSheet {
    JumperSettings settings;
    QImage photo; // the photograph with the caps drawn, at its own size
    QString version;
    QDate date;
    QPageSize::PageSizeId paper = QPageSize::A4;

    // The page of the export: the paper, portrait, with the sheet's margins.
    QPageLayout pageLayout() const;

    // The page's picture scales with rect (device pixels of the printable area); fonts follow
    // the painter device's resolution.
    void paint(QPainter& painter, const QRectF& page) const;
    // Where the photograph goes in the sheet's content of that size.
    static QRectF photoRect(const QRectF& page, QSize photoSize);
    // Where the content goes in the printable area `page` of a device of `dpi` dots per inch:
    // A4's printable area, scaled to fit, at the top and centred across.
    static QRectF contentRect(const QRectF& page, double dpi);

    enum class Format { Pdf, Png };
    // The sheet as the bytes of a PDF or a PNG; empty when it could not be drawn.
    QByteArray render(Format format) const;
    // Writes the sheet to `path`: a PDF or a PNG, chosen by the name's ending. The file is
    // written whole or not at all (whole_file::write). Returns an error message, or an empty
    // string.
    QString exportTo(const QString& path) const;
    // Prints the page the export writes, on the printer's paper: the same margins from the
    // paper's edges and the same scale, inside the area the printer can print.
    void print(QPrinter& printer) const;
    // Where print() paints the sheet (paint()'s `page`), in the printer's device pixels from
    // the corner of its printable area.
    static QRectF printTarget(const QPageLayout& printer, int resolution);
};
