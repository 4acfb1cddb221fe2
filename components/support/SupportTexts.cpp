#include "components/support/SupportTexts.h"

namespace supporttexts {

namespace {
const QString crlf = QStringLiteral("\r\n");
}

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

QString helpDocument(const HelpValues& v) {
    const QString company = rtfEscaped(v.companyName);
    const QString card = rtfEscaped(v.cardName);
    QString doc;
    doc += QStringLiteral(
               "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 "
               "Verdana;}}{\\colortbl\\red64\\green64\\blue64;\\red255\\green255\\blue64;\\red64\\green64"
               "\\blue255;\\red255\\green64\\blue64;}\\viewkind4\\uc1\\pard\\f0\\fs32\\cf0") +
           crlf + QStringLiteral("{\\b ");
    doc += company + QLatin1Char(' ') + card + rtfEscaped(v.seriesSuffix);
    doc += QStringLiteral(" Settings Program}\\par\\par\\fs24") + crlf;
    doc +=
        QStringLiteral("This program will help you configure the option jumpers and settings associated with "
                       "this product. You should have the product in-hand when first using this "
                       "program.\\par\\par") +
        crlf;
    doc += QStringLiteral("{\\cf1\\fs24\\b Yellow circles} provide information on configuring jumpers and "
                          "switches.\\par\\par") +
           crlf;
    doc += QStringLiteral("{\\cf2\\fs24\\b Blue circles} are informational only. They provide information on "
                          "standard and optional features of the product family.\\par\\par") +
           crlf;
    doc += QStringLiteral(
        "{\\cf3\\fs24\\b Red circles} handle calibration and types of configuration that "
        "require actually controlling the hardware device. Run this settings program again once "
        "the card is installed. ");
    doc += QStringLiteral(
               "Repeat the {\\cf1 setup circles} (using the same settings) to configure this program, "
               "then perform the {\\cf3 calibration circles}.\\par\\par") +
           crlf;
    doc += QStringLiteral(
        "Mouse over the highlight circles to see configuration or information popups for {\\cf1 "
        "setup}, {\\cf2 features}, and {\\cf3 calibration}. Click a highlight circle to make its "
        "popup remain on-screen. ");
    doc += QStringLiteral("You can have all or as many of these popups onscreen at the same time as you "
                          "desire.\\par\\par") +
           crlf;
    if (v.multiPort) {
        doc += QStringLiteral(
            "{\\fs32\\b Note:} Make sure to set the jumpers for each option group \\emdash  the "
            "configuration options for each port are handled identically; ");
        doc += QStringLiteral(
                   "this program only shows the setup once, but you need to perform this setup for each "
                   "group of options on your device.\\par\\par") +
               crlf;
    }
    if (v.cardList) {
        doc += QStringLiteral("To see a list of ") + card +
               QStringLiteral(" cards installed, click \"Display ") + card +
               QStringLiteral(" Cards Installed\" under the File menu.\\par\\par") + crlf;
    }
    doc += QLatin1Char('}');
    return doc;
}

QString supportText(const QString& companyName, const QString& callHow) {
    return QStringLiteral(
               "There are several ways to get technical support. First and fastest is to skim the "
               "relevant sections of the manual. However, some questions require personal assistance, "
               "and ") +
           companyName + QStringLiteral(" stands ready to provide that help. You can call us ") + callHow +
           QStringLiteral(" for any of your product questions.") + crlf + crlf +
           QStringLiteral(
               "In order to provide the best and fastest support possible, we ask that you be at your "
               "computer when you call, and have the ") +
           companyName + QStringLiteral(" product manual and Software Master CD at hand.");
}

} // namespace supporttexts
