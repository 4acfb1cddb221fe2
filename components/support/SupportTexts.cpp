/*
 * Assembles the support component's two texts from product names supplied by the caller. The help
 * document is built by appending pieces to one string: a fixed RTF header that opens a group, the
 * translated main text, up to two optional translated paragraphs, and the brace that closes the
 * group. Names pass through the escaping function before they enter the RTF, while the
 * technical-support text is plain and takes its values unescaped. The functions keep no state, so
 * each call looks up the translations afresh.
 */
#include "components/support/SupportTexts.h"

#include <QCoreApplication>

namespace supporttexts {

namespace {
QString crlf() {
    return QStringLiteral("\r\n");
}
} // namespace

// Tests each input character once and puts a backslash before a special one, so the added
// backslashes are not escaped again: A{1} becomes A\{1\}. Call it once per value, since a second
// pass would make the escapes themselves visible.
QString rtfEscaped(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

// The help document's text is three translatable RTF sources (always, several ports, the card
// list) rather than many sentences: a translator translates each as a whole, keeping its control
// words, colours and emphasis, and the sentence order is the translation's own.
QString helpDocument(const HelpValues& v) {
    // Only the inserted values are escaped; the templates must keep their control words active.
    const QString company = rtfEscaped(v.companyName);
    const QString card = rtfEscaped(v.cardName);
    QString doc;
    // The first brace opens the group that the last append closes. The colour table has no empty
    // first entry, so cf0 is dark grey, cf1 yellow, cf2 blue and cf3 red; the translated texts
    // rely on this order.
    doc += QStringLiteral(
               "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 "
               "Verdana;}}{\\colortbl\\red64\\green64\\blue64;\\red255\\green255\\blue64;\\red64\\green64"
               "\\blue255;\\red255\\green64\\blue64;}\\viewkind4\\uc1\\pard\\f0\\fs32\\cf0") +
           crlf();
    // The source text and the note after it are part of the translation lookup key, so editing
    // either one loses existing translations. The three-value arg call substitutes in one pass, so
    // a "%2" inside a company name stays as it is.
    doc += QCoreApplication::translate(
               "SupportTexts",
               "{\\b %1 %2%3 Settings Program}\\par\\par\\fs24\r\n"
               "This program will help you configure the option jumpers and settings associated with "
               "this product. You should have the product in-hand when first using this "
               "program.\\par\\par\r\n"
               "{\\cf1\\fs24\\b Yellow circles} provide information on configuring jumpers and "
               "switches.\\par\\par\r\n"
               "{\\cf2\\fs24\\b Blue circles} are informational only. They provide information on "
               "standard and optional features of the product family.\\par\\par\r\n"
               "{\\cf3\\fs24\\b Red circles} handle calibration and types of configuration that "
               "require actually controlling the hardware device. Run this settings program again once "
               "the card is installed. "
               "Repeat the {\\cf1 setup circles} (using the same settings) to configure this program, "
               "then perform the {\\cf3 calibration circles}.\\par\\par\r\n"
               "Mouse over the highlight circles to see configuration or information popups for {\\cf1 "
               "setup}, {\\cf2 features}, and {\\cf3 calibration}. Click a highlight circle to make its "
               "popup remain on-screen. "
               "You can have all or as many of these popups onscreen at the same time as you "
               "desire.\\par\\par\r\n",
               "RTF: the company, the card, the series suffix")
               .arg(company, card, rtfEscaped(v.seriesSuffix));
    if (v.multiPort) {
        doc += QCoreApplication::translate(
            "SupportTexts",
            "{\\fs32\\b Note:} Make sure to set the jumpers for each option group \\emdash  the "
            "configuration options for each port are handled identically; "
            "this program only shows the setup once, but you need to perform this setup for each "
            "group of options on your device.\\par\\par\r\n",
            "RTF");
    }
    if (v.cardList) {
        // One arg call fills both %1 places; card is already escaped here.
        doc += QCoreApplication::translate(
                   "SupportTexts",
                   "To see a list of %1 cards installed, click \"Display %1 Cards Installed\" under the File "
                   "menu.\\par\\par\r\n",
                   "RTF: the card; the quoted entry is the File menu's entry")
                   .arg(card);
    }
    doc += QLatin1Char('}');
    return doc;
}

QString supportText(const QString& companyName, const QString& callHow) {
    // %1 appears twice and takes the company both times.
    return QCoreApplication::translate(
               "SupportTexts",
               "There are several ways to get technical support. First and fastest is to skim the "
               "relevant sections of the manual. However, some questions require personal assistance, "
               "and %1 stands ready to provide that help. You can call us %2 for any of your product "
               "questions.\r\n\r\n"
               "In order to provide the best and fastest support possible, we ask that you be at your "
               "computer when you call, and have the %1 product manual and Software Master CD at hand.",
               "the company; when and where to call")
        .arg(companyName, callHow);
}

} // namespace supporttexts
