/*
 * Shows the file and print dialogs by filling a request from the control's properties, passing it
 * to the host's dialog service and writing the answer back. A Cancel, and a call made while
 * MayAsk() is false, go through Cancelled, which returns false, or throws the cancel error when
 * CancelError is set. Setting FileName recomputes FileTitle as well.
 */
#include "platform/services/commondialog.h"

#include "platform/core/error.h"
#include "platform/files/fileio.h"
#include "platform/files/locations.h"
#include "platform/services/dialogs.h"
#include "platform/services/host.h"

namespace services {

namespace {

// Everything after the last slash or backslash; a path that ends in one gives an empty title.
std::string TitleOf(const std::string& path) {
    std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

CommonDialog::CommonDialog(forms::Form& form, std::string name) : form_(&form), name_(std::move(name)) {}

CommonDialog& CommonDialog::FileName(std::string v) {
    fileName_ = std::move(v);
    fileTitle_ = TitleOf(fileName_);
    return *this;
}

bool CommonDialog::Cancelled() {
    if (cancelError_) throw vb::Error(vb::errCancel, vb::ErrorDescription(vb::errCancel), name_);
    return false;
}

// The extension is added only when the name part has no dot at all, so "a.b" stays as it is; a
// leading dot in DefaultExt is dropped, so both "dat" and ".dat" turn "day" into "day.dat". An
// empty name part gets nothing.
std::string CommonDialog::WithDefaultExt(std::string chosen) const {
    const std::string title = TitleOf(chosen);
    if (!defaultExt_.empty() && !title.empty() && title.find('.') == std::string::npos)
        chosen += "." + (defaultExt_.front() == '.' ? defaultExt_.substr(1) : defaultExt_);
    return chosen;
}

bool CommonDialog::ShowFile(bool save) {
    FileDialogRequest r;
    r.kind = save ? FileDialogKind::Save : FileDialogKind::Open;
    r.title = dialogTitle_;
    r.filter = filter_;
    r.filterIndex = filterIndex_;
    r.fileName = fileName_;
    r.initDir = initDir_;
    r.defaultExt = defaultExt_;
    r.flags = flags_;
    // Loops only to show the dialog again after a No to the overwrite question, with the chosen
    // name filled in and the filter index carried over.
    for (;;) {
        auto result = MayAsk() ? host().DialogService().FileDialog(r) : std::nullopt;
        if (!result) return Cancelled();
        const std::string chosen = WithDefaultExt(result->fileName);
        filterIndex_ = r.filterIndex = result->filterIndex;
        // A file that is there is replaced only when the user says so; No goes back to the dialog.
        if (save && (flags_ & cdlOFNOverwritePrompt) && !files::IsMissing(files::LocalPath(chosen)) &&
            MsgBox(chosen + " already exists.\r\nDo you want to replace it?",
                   vbYesNo | vbExclamation | vbDefaultButton2,
                   "Confirm " + (dialogTitle_.empty() ? std::string("Save As") : dialogTitle_)) != vbYes) {
            r.fileName = chosen;
            continue;
        }
        FileName(chosen);
        return true;
    }
}

bool CommonDialog::ShowOpen() { return ShowFile(false); }
bool CommonDialog::ShowSave() { return ShowFile(true); }

bool CommonDialog::ShowPrinter() {
    PrintDialogRequest r{flags_, copies_};
    // A Cancel, or a call where asking is not allowed, goes to Cancelled as the file dialogs do.
    if (!MayAsk() || !host().DialogService().PrintDialog(r)) return Cancelled();
    return true;
}

bool CommonDialog::Action(int action) {
    switch (action) {
    case 1: return ShowOpen();
    case 2: return ShowSave();
    case 5: return ShowPrinter();
    // Any other code, such as 0, 3 or 4, raises the invalid property value error.
    default: throw vb::Error(vb::errInvalidPropertyValue);
    }
}

}  // namespace services
