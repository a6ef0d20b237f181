/*
 * Implements the program's dialog services on Qt: message boxes, input boxes, file and print
 * dialogs, each parented to DialogParent() and run through RunDialog. RunDialog wraps exec() in a
 * DialogLoop, and g_dialogLoops counts how many are nested. While any loop runs, ReleaseWindow
 * parks windows in the Released list; the outermost loop to end queues them all for deletion.
 * NameFilters turns a common-dialog filter into Qt name filters, and FileDialog maps the chosen
 * filter back to a 1-based index.
 */
#include "platform/qt/dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPointer>
#include <QPushButton>
#include <map>
#include <utility>
#include <vector>

#include "platform/services/commondialog.h"
#include "platform/services/desktop.h"
#include "platform/qt/boxicon.h"
#include "platform/qt/convert.h"
#include "platform/qt/printer.h"
#include "platform/qt/qtui.h"

namespace qtui {

QWidget* DialogParent() {
    // The modal widget comes first, so a dialog opened from inside another dialog stacks over it;
    // with neither present the result is null and the dialog has no parent.
    if (QWidget* w = QApplication::activeModalWidget()) return w;
    return QApplication::activeWindow();
}

namespace {

// Number of DialogLoop objects alive now, nested ones included; ReleaseWindow reads it and
// ~DialogLoop lowers it.
int g_dialogLoops = 0;

std::vector<QPointer<QWidget>>& Released() {
    // QPointer entries read null once their window is deleted elsewhere, so the flush skips them.
    static std::vector<QPointer<QWidget>> windows;
    return windows;
}

}  // namespace

DialogLoop::DialogLoop() { ++g_dialogLoops; }

// Deferred, so that a dialog held by the code that ran it is gone first.
DialogLoop::~DialogLoop() {
    // Only the outermost loop flushes; a nested loop ending leaves parked windows alone because an
    // outer exec() may still run over them.
    if (--g_dialogLoops > 0) return;
    // exchange empties the list before iterating, so the next round starts from nothing.
    for (const QPointer<QWidget>& w : std::exchange(Released(), {}))
        if (w) w->deleteLater();
}

int RunDialog(QDialog& dialog) {
    DialogLoop loop;
    return dialog.exec();
}

void ReleaseWindow(QWidget* window) {
    // With no loop running, deletion is only queued; it still happens on a later pass of the event
    // loop.
    if (g_dialogLoops > 0) Released().emplace_back(window);
    else window->deleteLater();
}

namespace {

// Codes with no Qt counterpart give NoButton, which adds no usable button.
QMessageBox::StandardButton ButtonFor(int code) {
    switch (code) {
    case services::vbOK: return QMessageBox::Ok;
    case services::vbCancel: return QMessageBox::Cancel;
    case services::vbAbort: return QMessageBox::Abort;
    case services::vbRetry: return QMessageBox::Retry;
    case services::vbIgnore: return QMessageBox::Ignore;
    case services::vbYes: return QMessageBox::Yes;
    case services::vbNo: return QMessageBox::No;
    default: return QMessageBox::NoButton;
    }
}

// A box without Cancel stays until one of its buttons is chosen: Escape and the close box do
// nothing (Qt would take No for them).
class NoEscape : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        // QKeySequence::Cancel covers Escape; swallowing it keeps QMessageBox from picking a
        // button on its own.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel))
            return true;
        if (event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        return false;
    }
};

// Exclamation maps to Warning; anything unlisted shows no icon.
QMessageBox::Icon IconFor(services::MsgBoxIcon icon) {
    switch (icon) {
    case services::MsgBoxIcon::Critical: return QMessageBox::Critical;
    case services::MsgBoxIcon::Question: return QMessageBox::Question;
    case services::MsgBoxIcon::Exclamation: return QMessageBox::Warning;
    case services::MsgBoxIcon::Information: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

}  // namespace

// For the pair "Text (*.txt)" and "*.txt", the description's trailing "(*.txt)" is cut to "Text"
// and rebuilt as "Text (*.txt)"; "All" with "*.*" becomes "All (*)".
QStringList NameFilters(std::string_view filter) {
    QStringList out;
    for (const services::FilterEntry& e : services::ParseFilter(filter)) {
        QString description = ToQ(e.description).trimmed();
        // Qt reads the patterns from the last parentheses: drop any the description brings.
        if (description.endsWith(QChar(')'))) {
            qsizetype open = description.lastIndexOf(QChar('('));
            if (open >= 0) description = description.left(open).trimmed();
        }
        QStringList patterns;
        for (const std::string& p : e.patterns) patterns << ToQ(p == "*.*" ? std::string("*") : p);
        // An entry with no patterns matches everything, and one with no description is labelled by
        // its patterns.
        if (patterns.isEmpty()) patterns << QStringLiteral("*");
        if (description.isEmpty()) description = patterns.join(QChar(' '));
        out << description + QStringLiteral(" (") + patterns.join(QChar(' ')) + QChar(')');
    }
    return out;
}

int QtDialogs::MessageBox(const services::MessageBoxRequest& r) {
    QMessageBox box(DialogParent());
    KeepBoxIcons(box);
    box.setWindowTitle(ToQ(r.title));
    box.setText(ToQLines(r.prompt));
    box.setTextFormat(Qt::PlainText);
    box.setIcon(IconFor(services::MsgBoxIconOf(r.style)));
    // clickedButton() returns a pointer, so this map turns it back into the service's button code.
    std::map<QAbstractButton*, int> codes;
    for (int code : services::MsgBoxButtons(r.style)) codes[box.addButton(ButtonFor(code))] = code;
    box.setDefaultButton(ButtonFor(services::MsgBoxDefault(r.style)));
    if (!r.helpFile.empty() || (r.style & services::vbMsgBoxHelpButton)) {
        // Help shows the topic and leaves the question open, as the old box did. The box stays up
        // meanwhile (the button does not end it), so the help belongs to it: in front, usable.
        QAbstractButton* help = box.addButton(QMessageBox::Help);
        // Removing every handler, the box's own included, keeps a Help click from ending the box.
        QObject::disconnect(help, &QAbstractButton::clicked, nullptr, nullptr);
        QObject::connect(help, &QAbstractButton::clicked, &box, [&r] {
            if (!r.helpFile.empty()) Guarded([&] { services::ShowHelp(r.helpFile, services::HELP_CONTEXT, r.context); });
        });
    }
    if (r.style & services::vbSystemModal) box.setWindowModality(Qt::ApplicationModal);
    const int escape = services::MsgBoxEscape(r.style);
    // An escape code of 0 means no button answers Escape, so the NoEscape filter blocks both
    // Escape and closing.
    if (escape) box.setEscapeButton(box.button(ButtonFor(escape)));
    NoEscape keep;
    if (!escape) box.installEventFilter(&keep);
    RunDialog(box);
    // clickedButton() is null when the box ended without a button, so the lookup fails and the
    // fallback below applies.
    auto it = codes.find(box.clickedButton());
    if (it != codes.end()) return it->second;
    // Closed without a button (its window went): what Escape gives, else the default.
    return escape ? escape : services::MsgBoxDefault(r.style);
}

std::optional<std::string> QtDialogs::InputBox(const services::InputBoxRequest& r) {
    QInputDialog dlg(DialogParent());
    dlg.setWindowTitle(ToQ(r.title));
    dlg.setLabelText(ToQLines(r.prompt));
    dlg.setInputMode(QInputDialog::TextInput);
    dlg.setTextValue(ToQ(r.defaultText));
    // A rejected dialog gives nullopt, which keeps Cancel apart from an accepted empty text.
    if (RunDialog(dlg) != QDialog::Accepted) return std::nullopt;
    return FromQ(dlg.textValue());
}

std::optional<services::FileDialogResult> QtDialogs::FileDialog(const services::FileDialogRequest& r) {
    QFileDialog dlg(DialogParent());
    bool save = r.kind == services::FileDialogKind::Save;
    dlg.setWindowTitle(r.title.empty() ? (save ? QStringLiteral("Save As") : QStringLiteral("Open")) : ToQ(r.title));
    dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Multiselect wins over must-exist when both flags are set.
    if (save) dlg.setFileMode(QFileDialog::AnyFile);
    else if (r.flags & services::cdlOFNAllowMultiselect) dlg.setFileMode(QFileDialog::ExistingFiles);
    else if (r.flags & services::cdlOFNFileMustExist) dlg.setFileMode(QFileDialog::ExistingFile);
    else dlg.setFileMode(QFileDialog::AnyFile);
    // The common dialog asks before a file is replaced (cdlOFNOverwritePrompt), once for every backend.
    if (save) dlg.setOption(QFileDialog::DontConfirmOverwrite);
    QStringList filters = NameFilters(r.filter);
    if (!filters.isEmpty()) {
        dlg.setNameFilters(filters);
        // filterIndex is 1-based: with 2 filters, 0 clamps to 1 (the first) and 5 clamps to 2 (the
        // last).
        int i = std::clamp(r.filterIndex, 1, static_cast<int>(filters.size())) - 1;
        dlg.selectNameFilter(filters.at(i));
    }
    QString name = ToQ(r.fileName);
    // Backslashes become slashes so that "C:\docs\a.txt" gives the directory "C:/docs" and the
    // selected name "a.txt".
    name.replace(QChar('\\'), QChar('/'));
    QFileInfo proposed(name);
    QString dir = !r.initDir.empty() ? ToQ(r.initDir)
                  : (name.contains(QChar('/')) ? proposed.absolutePath() : QDir::currentPath());
    dir.replace(QChar('\\'), QChar('/'));
    dlg.setDirectory(dir);
    if (!name.isEmpty()) dlg.selectFile(proposed.fileName());
    if (!r.defaultExt.empty()) {
        QString ext = ToQ(r.defaultExt);
        // Qt adds the dot itself, so ".txt" becomes "txt".
        if (ext.startsWith(QChar('.'))) ext.remove(0, 1);
        dlg.setDefaultSuffix(ext);
    }
    // When the user declines to create the file, the dialog runs again.
    for (;;) {
        if (RunDialog(dlg) != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
        // An open dialog that may create its file asks before it names one that is not there.
        const QString chosen = dlg.selectedFiles().first();
        // Leaves the loop for a save, when no create prompt is asked for, or when the file already
        // exists.
        if (save || !(r.flags & services::cdlOFNCreatePrompt) || QFileInfo::exists(chosen)) break;
        const QString prompt = QDir::toNativeSeparators(chosen) + QStringLiteral("\nThis file does not exist.\nCreate the file?");
        QMessageBox create(QMessageBox::Question, dlg.windowTitle(), prompt, QMessageBox::Yes | QMessageBox::No,
                           dlg.parentWidget());
        if (RunDialog(create) == QMessageBox::Yes) break;
    }
    services::FileDialogResult result;
    result.fileName = FromQ(QDir::toNativeSeparators(dlg.selectedFiles().first()));
    // Converts back to 1-based; an unmatched filter returns the request's index unchanged.
    qsizetype index = filters.indexOf(dlg.selectedNameFilter());
    result.filterIndex = index >= 0 ? static_cast<int>(index) + 1 : r.filterIndex;
    return result;
}

bool QtDialogs::PrintDialog(const services::PrintDialogRequest& r) {
    printer_.Prepare();
    QPrinter& printer = printer_.Device();
    // A copy count below 1 is raised to 1.
    printer.setCopyCount(std::max(1, r.copies));
    QPrintDialog dlg(&printer, DialogParent());
    if (r.flags & services::cdlPDDisablePrintToFile) dlg.setOption(QAbstractPrintDialog::PrintToFile, false);
    if (r.flags & services::cdlPDNoPageNums) dlg.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (RunDialog(dlg) != QDialog::Accepted) return false;
    // The printer is told of the choice only on acceptance; a cancelled dialog skips this call.
    printer_.Chosen();
    return true;
}

}  // namespace qtui
