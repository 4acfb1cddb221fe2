// The jumper caps on the photograph and the jumper sheet: the File menu's entries for them, and
// keeping the caps in step with the on-screen jumpers.
#include "app/CheckJumpersForm.h"
#include "app/JumperSheet.h"
#include "app/MainForm.h"
#include "app/SheetPaper.h"
#include "app/SheetPrintPaper.h"
#include "app/Startup.h"

#include "components/board/BoardImage.h"
#include "components/jumpers/ThreeJumper.h"
#include "components/jumpers/TwoJumper.h"
#include "platform/controls/Announcer.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/MenuItem.h"
#include "platform/core/Application.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QSettings>
#include <QTimer>
#include <utility>

namespace {
// The filter jumpers from the top, bits 0 to 3 (each beside its label "0" to "3").
constexpr const char* kFilterJumpers[] = {"TwoJumper3", "TwoJumper1", "TwoJumper2", "TwoJumper4"};

// Qt's page set-up (the print dialog's printer properties) draws the text of its page preview
// at a quarter of the application font's size in points. The program's font is set in pixels,
// so that size is -0.25 points: Qt keeps the font as it was and warns on stderr at each repaint
// of the preview. While the print dialog is open that one warning is dropped; every other
// message goes on to the handler before.
class PreviewFontWarningDropped {
  public:
    PreviewFontWarningDropped() { previous_ = qInstallMessageHandler(handle); }
    ~PreviewFontWarningDropped() { qInstallMessageHandler(previous_); }
    PreviewFontWarningDropped(const PreviewFontWarningDropped&) = delete;
    PreviewFontWarningDropped& operator=(const PreviewFontWarningDropped&) = delete;

  private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (type == QtWarningMsg &&
            message.startsWith(QLatin1String("QFont::setPointSizeF: Point size <= 0")))
            return;
        if (previous_)
            previous_(type, context, message);
    }
    static inline QtMessageHandler previous_ = nullptr;
};
} // namespace

void TMainForm::createSheetMenuItems() {
    // The captions go through tr() for a later translation (and are UTF-8: the ellipsis).
    ShowCaps1 = newMenuItem("ShowCaps1", "", File1);
    ShowCaps1->SetCaption(tr("Show Jumper &Caps on Photograph"));
    ShowCaps1->setToggle(true);
    ShowCaps1->OnClick = Bind(this, &TMainForm::ShowCaps1Click);
    Port2Mode1 = newMenuItem("Port2Mode1", "", File1);
    Port2Mode1->SetCaption(tr("Port &2 Mode for Photograph and Sheet"));
    for (size_t i = 0; i < Port2ModeItems.size(); ++i) {
        auto* item = Create<TMenuItem>(this, QStringLiteral("Port2ModeItem%1").arg(i + 1));
        item->SetCaption(i == 0 ? tr("&Same as Port 1") : layout::shown(layout::kModeItems[i - 1]));
        item->setCheckable(true);
        item->SetChecked(i == 0);
        const int mode = static_cast<int>(i) - 1;
        item->OnClick = Bind(this, [this, mode](Component*) { SetPort2Mode(mode); });
        Port2Mode1->Add(item);
        Port2ModeItems[i] = item;
    }
    ExportSheet1 = newMenuItem("ExportSheet1", "", File1);
    ExportSheet1->SetCaption(tr("Export Jumper &Sheet…"));
    ExportSheet1->OnClick = Bind(this, &TMainForm::ExportSheet1Click);
    PrintSheet1 = newMenuItem("PrintSheet1", "", File1);
    PrintSheet1->SetCaption(tr("&Print Jumper Sheet…"));
    PrintSheet1->OnClick = Bind(this, &TMainForm::PrintSheet1Click);
    CheckJumpers1 = newMenuItem("CheckJumpers1", "", File1);
    CheckJumpers1->SetCaption(tr("Check &Jumpers on the Board…"));
    CheckJumpers1->OnClick = Bind(this, &TMainForm::CheckJumpers1Click);
    boardDescription_ = BoardImage1->accessibleDescription();
}

void TMainForm::bindFilterJumpers() {
    for (const char* name : kFilterJumpers)
        if (auto* jumper = dynamic_cast<TTwoJumper*>(FindComponent(QString::fromLatin1(name)))) {
            jumper->OnClick = Bind(this, [this](Component*) {
                updateCaps();
                if (checkJumpersForm_)
                    checkJumpersForm_->ProgramChanged();
            });
            // Beside it only the input bit's number: its name says what it is.
            jumper->SetAccessibleNameFormat(tr("input filter %1 jumper", "%1: the input bit beside it"));
        }
}

JumperSettings TMainForm::CurrentSettings() const {
    JumperSettings settings;
    settings.mode = {modeJMP->JumperState(), ModeTx->Closed(),   ModeRx->Closed(),
                     Term->Closed(),         TxRxPlus->Closed(), TxRxMinus->Closed()};
    for (size_t i = 0; i < settings.filters.size(); ++i) {
        const auto* jumper =
            dynamic_cast<const TTwoJumper*>(FindComponent(QString::fromLatin1(kFilterJumpers[i])));
        settings.filters[i] = jumper && jumper->Closed();
    }
    if (port2Mode_ >= 0)
        settings.port2 = kModeTable[static_cast<size_t>(port2Mode_)];
    return settings;
}

JumperSheet TMainForm::CurrentSheet() {
    JumperSheet sheet;
    sheet.settings = CurrentSettings();
    // The sheet shows the caps whether or not the photograph on screen does.
    sheet.photo = BoardImage1->PictureWithOverlay(capOverlay(sheet.settings));
    sheet.version = startup::programVersion();
    sheet.date = QDate::currentDate();
    sheet.paper = sheet_paper::userPaper(sheet_paper::Environment::current());
    return sheet;
}

void TMainForm::SetPort2Mode(int index) {
    if (index < -1 || index >= static_cast<int>(kModeTable.size()))
        return;
    port2Mode_ = index;
    for (size_t i = 0; i < Port2ModeItems.size(); ++i)
        Port2ModeItems[i]->SetChecked(static_cast<int>(i) - 1 == index);
    updateCaps();
}

void TMainForm::CheckJumpers1Click(Component*) {
    if (!checkJumpersForm_) {
        checkJumpersForm_ = new TCheckJumpersForm(
            this, [this] { return CurrentSettings(); },
            Bind(this, [this](size_t block, int mode) { useCheckedMode(block, mode); }));
        checkJumpersForm_->SetName(QStringLiteral("CheckJumpersForm"));
    }
    checkJumpersForm_->ProgramChanged();
    checkJumpersForm_->showForm();
}

void TMainForm::useCheckedMode(size_t block, int mode) {
    if (block == 1) {
        // Port 2 follows port 1 again where that gives it the mode.
        SetPort2Mode(mode == shownMode() ? -1 : mode);
        return;
    }
    // As if the mode were chosen in the list: the jumpers follow. The Check Jumpers window,
    // where the keyboard is, says what came of it.
    modeCOMBO->SetItemIndex(mode);
    modeCOMBOChange(modeCOMBO);
    modeChanged(nullptr, false);
    updateCaps();
}

void TMainForm::updateCaps() {
    if (checkJumpersForm_)
        checkJumpersForm_->ProgramChanged();
    if (!ShowCaps1->Checked())
        return;
    const JumperSettings settings = CurrentSettings();
    BoardImage1->SetOverlay(capOverlay(settings));
    BoardImage1->setAccessibleDescription(boardDescription_ + QStringLiteral(" ") +
                                          capsDescription(settings));
}

void TMainForm::ShowCaps1Click(Component*) {
    ShowCaps1->SetChecked(!ShowCaps1->Checked());
    // The menu closes as the entry is chosen: what the photograph now shows is said.
    if (ShowCaps1->Checked()) {
        updateCaps();
        announce(this, capsDescription(CurrentSettings()));
        return;
    }
    BoardImage1->SetOverlay({});
    BoardImage1->setAccessibleDescription(boardDescription_);
    announce(this, tr("Jumper caps hidden: the photograph shows the board without them."));
}

namespace {

// The export's file dialog: a name typed without an ending gets the chosen type's, and the sheet
// is written when the dialog is accepted, before it closes; a failure is told in a message box
// over the dialog, which stays open for another name or folder. Qt's own dialog, not the
// desktop's: only it can stay open after the user has chosen a file.
class SheetFileDialog : public QFileDialog {
  public:
    SheetFileDialog(QWidget* parent, JumperSheet sheet)
        : QFileDialog(parent, TMainForm::tr("Export Jumper Sheet")), sheet_(std::move(sheet)) {
        setOption(QFileDialog::DontUseNativeDialog);
        setAcceptMode(QFileDialog::AcceptSave);
        setFileMode(QFileDialog::AnyFile);
        const QString pdf = TMainForm::tr("PDF document (*.pdf)");
        const QString png = TMainForm::tr("PNG image (*.png)");
        setNameFilters({pdf, png});
        setDefaultSuffix(QStringLiteral("pdf"));
        connect(this, &QFileDialog::filterSelected, this, [this, png](const QString& filter) {
            setDefaultSuffix(filter == png ? QStringLiteral("png") : QStringLiteral("pdf"));
            // The type list says nothing of its new entry to a screen reader.
            announce(this, filter);
        });
    }
    QString written; // the file written, once one is

  protected:
    // Reached once the dialog has checked the name (and asked before replacing a file).
    void done(int result) override {
        if (result == QDialog::Accepted && !selectedFiles().isEmpty()) {
            const QString path = selectedFiles().constFirst();
            if (const QString error = sheet_.exportTo(path); !error.isEmpty()) {
                QMessageBox::warning(this, windowTitle(), error);
                return;
            }
            written = path;
        }
        QFileDialog::done(result);
    }

  private:
    JumperSheet sheet_;
};

} // namespace

void TMainForm::ExportSheet1Click(Component*) {
    // Qt's file dialog would remember its folder, history and view in the user's configuration
    // (QtProject.conf) and open where it last was; the program keeps no state, so the dialog
    // opens in the home folder every time and Qt's user settings have nowhere to go.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("/nonexistent"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("/nonexistent"));
    SheetFileDialog dialog(this, CurrentSheet());
    dialog.setDirectory(QDir::homePath());
    dialog.selectFile(tr("Morvex jumper sheet.pdf"));
    if (dialog.exec() != QDialog::Accepted || dialog.written.isEmpty())
        return;
    showStatus(tr("Jumper sheet written to %1").arg(QDir::toNativeSeparators(dialog.written)));
}

void TMainForm::showStatus(const QString& message) {
    // A line along the window's bottom edge, below the photograph, for a while; made at the
    // first message, so that the window has no such control before. The same words go to a
    // screen reader, which does not read a label that appears.
    if (!statusLine_) {
        statusLine_ = new QLabel(this);
        statusLine_->setObjectName(QStringLiteral("statusLine"));
        statusLine_->setAutoFillBackground(true);
        statusLine_->setContentsMargins(6, 2, 6, 2);
        statusLine_->setFrameShape(QFrame::StyledPanel);
        statusHide_ = new QTimer(this);
        statusHide_->setSingleShot(true);
        connect(statusHide_, &QTimer::timeout, statusLine_, &QWidget::hide);
    }
    statusLine_->setText(message);
    const int height = statusLine_->sizeHint().height();
    statusLine_->setGeometry(0, this->height() - height, width(), height);
    statusLine_->raise();
    statusLine_->show();
    statusHide_->start(kStatusShownMs);
    announce(this, message);
}

void TMainForm::PrintSheet1Click(Component*) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(tr("Morvex jumper sheet"));
    const JumperSheet sheet = CurrentSheet();
    // The sheet's paper, the user's, as the export uses it: offered in the dialog and printed on
    // unless the user chooses another paper there (then the sheet is laid out for that one).
    printer.setPageSize(QPageSize(sheet.paper));
    printer.setPageOrientation(QPageLayout::Portrait);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(tr("Print Jumper Sheet"));
    const SheetPrintPaper* paper = new SheetPrintPaper(dialog, sheet.paper);
    {
        const PreviewFontWarningDropped quiet;
        if (dialog.exec() != QDialog::Accepted)
            return;
    }
    paper->applyTo(printer);
    sheet.print(printer);
}
