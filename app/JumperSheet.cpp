#include "app/JumperSheet.h"

#include "app/JumperCapMap.h"
#include "app/MainFormLayout.h"
#include "app/WholeFile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace {

// A4 portrait; the PNG is drawn at 150 dots per inch, the PDF at 300.
constexpr int kPngDpi = 150;
constexpr int kPdfDpi = 300;

QString capText(bool on) {
    return on ? QCoreApplication::translate("JumperSheet", "cap on")
              : QCoreApplication::translate("JumperSheet", "no cap");
}

// Font of `points` points on the painter's device.
QFont fontOf(const QPainter& painter, double points, bool bold = false) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(std::max(1, qRound(points * painter.device()->logicalDpiY() / 72.0)));
    font.setBold(bold);
    return font;
}

} // namespace

QRectF JumperSheet::photoRect(const QRectF& page, QSize photoSize) {
    // The photograph takes 58 % of the page's width at the left, below the title.
    const double width = page.width() * 0.58;
    const double height = width * photoSize.height() / std::max(1, photoSize.width());
    return QRectF(page.left(), page.top() + page.height() * 0.07, width, height);
}

QRectF JumperSheet::contentRect(const QRectF& page, double dpi) {
    // The sheet is laid out for A4's area inside the margins and scaled to fit the page, at
    // the top and centred across it: on US Letter (wider, shorter) a little smaller.
    const QSizeF design = QSizeF(180, 267) * (dpi / 25.4);
    const double scale = std::min(page.width() / design.width(), page.height() / design.height());
    const QSizeF size = design * scale;
    return QRectF(page.left() + (page.width() - size.width()) / 2, page.top(), size.width(), size.height());
}

void JumperSheet::paint(QPainter& p, const QRectF& pageRect) const {
    p.save();
    const double dpi = p.device()->logicalDpiY();
    const QRectF content = contentRect(pageRect, dpi);
    const QRectF page(QPointF(0, 0), QSizeF(180, 267) * (dpi / 25.4));
    p.translate(content.topLeft());
    p.scale(content.width() / page.width(), content.height() / page.height());
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setPen(Qt::black);
    const double line = fontOf(p, 10).pixelSize() * 1.45;

    p.setFont(fontOf(p, 18, true));
    p.drawText(QRectF(page.left(), page.top(), page.width(), page.height() * 0.06),
               Qt::AlignLeft | Qt::AlignVCenter,
               QCoreApplication::translate("JumperSheet", "Morvex jumper sheet"));

    const QRectF photoOnPage = photoRect(page, photo.size());
    if (!photo.isNull()) {
        // The decoded photograph keeps 0 in its fourth byte; the painter is given it opaque.
        p.drawImage(photoOnPage, photo.convertToFormat(QImage::Format_RGB888));
    }
    p.setPen(QPen(Qt::black, std::max(1.0, line * 0.08)));
    p.setBrush(Qt::NoBrush);
    p.drawRect(photoOnPage);

    // Callouts: each block is ringed on the photograph and named beside it, at the right.
    QStringList filters;
    for (size_t i = 0; i < settings.filters.size(); ++i)
        filters << QStringLiteral("%1 %2").arg(i).arg(
            settings.filters[i] ? QCoreApplication::translate("JumperSheet", "on")
                                : QCoreApplication::translate("JumperSheet", "off"));
    // The two mode blocks lie side by side at about the same height: port 1 is named above that
    // height (its line rises over port 2's block), port 2 below it, the filters beside theirs.
    struct Callout {
        const char* highlight;
        QString text;
        double lines; // where the label sits, in lines above (-) or below (+) the block's centre
    };
    const Callout callouts[] = {
        {"ModeHLT",
         QCoreApplication::translate("JumperSheet", "Port 1: %1").arg(modeName(settings.blockMode(0))), -3.5},
        {"ModeHLT2",
         QCoreApplication::translate("JumperSheet", "Port 2: %1").arg(modeName(settings.blockMode(1))), 2.5},
        {"filterHighlight",
         QCoreApplication::translate("JumperSheet", "Input filters: %1")
             .arg(filters.join(QStringLiteral(", "))),
         0},
    };
    const QRectF textColumn(photoOnPage.right() + page.width() * 0.03, photoOnPage.top(),
                            page.right() - photoOnPage.right() - page.width() * 0.03, photoOnPage.height());
    const double s = photoOnPage.width() / std::max(1, photo.width());
    p.setFont(fontOf(p, 10, true));
    for (const Callout& callout : callouts) {
        QRect rect;
        for (const layout::HighlightRow& row : layout::kHighlights)
            if (QLatin1String(row.name) == QLatin1String(callout.highlight))
                rect = row.bounds;
        const QRectF ring(photoOnPage.topLeft() + QPointF(rect.left(), rect.top()) * s,
                          QSizeF(rect.size()) * s);
        const double labelY = ring.center().y() + callout.lines * line;
        const QRectF label(textColumn.left(), labelY - 1.5 * line, textColumn.width(), 3 * line);
        // From the ring's edge on the label's side: its top for a label above, else its right.
        const QPointF from = callout.lines < 0 ? QPointF(ring.center().x() + ring.width() * 0.3, ring.top())
                                               : QPointF(ring.right(), ring.center().y());
        const QPointF to(label.left() - line * 0.3, labelY);
        // Red reads as dark grey, about as dark as the board, on a black-and-white printer: each
        // mark has a white edge on either side, which stands out from the board in grey as in
        // colour (on the white page it is not seen).
        const double width = std::max(1.0, line * 0.12);
        p.setPen(QPen(Qt::white, width * 3, Qt::SolidLine, Qt::RoundCap));
        p.drawEllipse(ring);
        p.drawLine(from, to);
        p.setPen(QPen(QColor(190, 0, 0), width, Qt::SolidLine, Qt::RoundCap));
        p.drawEllipse(ring);
        p.drawLine(from, to);
        p.setPen(Qt::black);
        p.drawText(label, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, callout.text);
    }

    // Under the photograph: a table of cap sites per mode block, then the input filters. Each
    // row ends in an empty box the technician ticks once the cap on the board is as listed.
    // The rows share what room the page leaves: they close up on a short page rather than run
    // into the footer.
    const double tableTop = photoOnPage.bottom() + line;
    const double rowsNeeded = 2 * (1.5 + 1 + 6) + (1.5 + 1 + 4) + 2 * 0.6 + 1 + 1.5;
    const double pitch = std::min(line, (page.bottom() - line - tableTop) / rowsNeeded);
    double y = tableTop;
    const auto row = [&](const QString& a, const QString& b, const QString& c, const QString& d, bool bold) {
        p.setFont(fontOf(p, 10, bold));
        p.drawText(QRectF(page.left(), y, page.width() * 0.42, pitch), Qt::AlignLeft | Qt::AlignVCenter, a);
        p.drawText(QRectF(page.left() + page.width() * 0.42, y, page.width() * 0.25, pitch),
                   Qt::AlignLeft | Qt::AlignVCenter, b);
        p.drawText(QRectF(page.left() + page.width() * 0.67, y, page.width() * 0.18, pitch),
                   Qt::AlignLeft | Qt::AlignVCenter, c);
        const QRectF tick(page.left() + page.width() * 0.85, y, page.width() * 0.15, pitch);
        if (bold) {
            p.drawText(tick, Qt::AlignLeft | Qt::AlignVCenter, d);
        } else {
            const double side = pitch * 0.7;
            p.setPen(QPen(Qt::black, std::max(1.0, line * 0.05)));
            p.drawRect(QRectF(tick.left(), y + (pitch - side) / 2, side, side));
        }
        y += pitch;
    };
    const auto heading = [&](const QString& text) {
        p.setFont(fontOf(p, 12, true));
        p.drawText(QRectF(page.left(), y, page.width(), pitch * 1.3), Qt::AlignLeft | Qt::AlignVCenter, text);
        y += pitch * 1.5;
    };
    const QString checked = QCoreApplication::translate("JumperSheet", "Checked");
    for (size_t block = 0; block < jumper_caps::kModeHeaders.size(); ++block) {
        heading(QCoreApplication::translate("JumperSheet", "Mode block %1 (port %2): %3")
                    .arg(QLatin1String(jumper_caps::kModeHeaders[block]))
                    .arg(block + 1)
                    .arg(modeName(settings.blockMode(block))));
        row(QCoreApplication::translate("JumperSheet", "Jumper"),
            QCoreApplication::translate("JumperSheet", "Where (from the left)"),
            QCoreApplication::translate("JumperSheet", "Cap"), checked, true);
        const std::vector<CapSiteState> sites = modeSiteStates(settings, block);
        for (size_t i = 0; i < sites.size(); ++i)
            row(i == jumper_caps::kTwoWireLink ? sites[i].what + QStringLiteral(" *") : sites[i].what,
                sites[i].where, capText(sites[i].capOn), {}, false);
        y += pitch * 0.6;
    }
    // The board has one cap site for both two-wire lines; the table lists it once, marked.
    p.setFont(fontOf(p, 9));
    p.drawText(QRectF(page.left(), y - pitch * 0.5, page.width(), pitch), Qt::AlignLeft | Qt::AlignVCenter,
               QCoreApplication::translate("JumperSheet", "* One cap serves both RS 485 TxRx+ and TxRx-."));
    y += pitch;
    heading(QCoreApplication::translate("JumperSheet", "Input filters (a cap enables the filter)"));
    row(QCoreApplication::translate("JumperSheet", "Input bit"),
        QCoreApplication::translate("JumperSheet", "Header"),
        QCoreApplication::translate("JumperSheet", "Cap"), checked, true);
    for (const CapSiteState& site : filterSiteStates(settings))
        row(site.what, site.where, capText(site.capOn), {}, false);

    p.setFont(fontOf(p, 9));
    p.drawText(QRectF(page.left(), page.bottom() - line, page.width(), line),
               Qt::AlignLeft | Qt::AlignVCenter,
               QCoreApplication::translate("JumperSheet", "morvex-setup %1, %2")
                   .arg(version, date.toString(Qt::ISODate)));
    p.restore();
}

QPageLayout JumperSheet::pageLayout() const {
    return QPageLayout(QPageSize(paper), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                       QPageLayout::Millimeter);
}

QByteArray JumperSheet::render(Format format) const {
    // Drawn into memory first: QPdfWriter and QImage::save report no error of the device they
    // write to, so the file is written from the finished bytes, where every write is checked.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QPageLayout page = pageLayout();
    if (format == Format::Pdf) {
        QPdfWriter writer(&buffer);
        writer.setResolution(kPdfDpi);
        writer.setPageLayout(page);
        writer.setTitle(QCoreApplication::translate("JumperSheet", "Morvex jumper sheet"));
        writer.setCreator(QStringLiteral("morvex-setup %1").arg(version));
        QPainter painter;
        if (!painter.begin(&writer))
            return {};
        paint(painter, QRectF(QPointF(0, 0), QSizeF(page.paintRectPixels(kPdfDpi).size())));
        if (!painter.end())
            return {};
    } else {
        const QRect full = page.fullRectPixels(kPngDpi);
        QImage image(full.size(), QImage::Format_RGB32);
        if (image.isNull())
            return {};
        image.setDotsPerMeterX(qRound(kPngDpi / 0.0254));
        image.setDotsPerMeterY(qRound(kPngDpi / 0.0254));
        image.fill(Qt::white);
        QPainter painter(&image);
        paint(painter, QRectF(page.paintRectPixels(kPngDpi)));
        painter.end();
        if (!image.save(&buffer, "PNG"))
            return {};
    }
    return bytes;
}

QString JumperSheet::exportTo(const QString& path) const {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QLatin1String("pdf") && suffix != QLatin1String("png"))
        return QCoreApplication::translate("JumperSheet",
                                           "cannot export to %1: the name must end in .pdf or .png")
            .arg(path);
    const QByteArray bytes = render(suffix == QLatin1String("pdf") ? Format::Pdf : Format::Png);
    if (bytes.isEmpty())
        return QCoreApplication::translate("JumperSheet", "cannot write %1: the sheet could not be drawn")
            .arg(path);
    return whole_file::write(path, bytes);
}

QRectF JumperSheet::printTarget(const QPageLayout& printer, int resolution) {
    // The export's margins, measured from the edges of the printer's paper (in the orientation
    // chosen for it), so that the page on paper is the exported one at the same scale; where
    // the printer cannot print that close to an edge, what it can print bounds it.
    // Worked out in millimetres: the layout's pixel rectangles are rounded to whole points.
    const QRectF paper = printer.fullRect(QPageLayout::Millimeter);
    const QRectF printable = printer.paintRect(QPageLayout::Millimeter);
    const QRectF target = paper.marginsRemoved(QMarginsF(15, 15, 15, 15)).intersected(printable);
    // The painter's origin is the printable area's corner.
    const double px = resolution / 25.4;
    return QRectF((target.topLeft() - printable.topLeft()) * px, target.size() * px);
}

void JumperSheet::print(QPrinter& printer) const {
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    paint(painter, printTarget(printer.pageLayout(), printer.resolution()));
    painter.end();
}
