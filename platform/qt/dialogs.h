#pragma once
// Message boxes, input boxes, file and print dialogs and the busy indicator on Qt.
#include <QDialog>
#include <QStringList>
#include <QWidget>

#include "platform/services/dialogs.h"

namespace qtui {

class QtPrinter;

// What a dialog opens over: the modal window on top, else the active one.
QWidget* DialogParent();

// Modal loops of dialogs and pop-up menus. A window that goes while one runs (the session ends
// in it) is hidden at once but freed only once none runs: a dialog is its window's child, and
// would otherwise be freed with the window it stands over while its loop runs.
class DialogLoop {
public:
    DialogLoop();
    ~DialogLoop();
    DialogLoop(const DialogLoop&) = delete;
    DialogLoop& operator=(const DialogLoop&) = delete;
};
// The dialog's exec() inside a DialogLoop.
int RunDialog(QDialog& dialog);
// Frees a top-level window that is done with: later, once no DialogLoop runs.
void ReleaseWindow(QWidget* window);

// Qt name filters for a common-dialog filter ("Text (*.txt)|*.txt|All|*.*").
QStringList NameFilters(std::string_view filter);

class QtDialogs : public services::Dialogs {
public:
    explicit QtDialogs(QtPrinter& printer) : printer_(printer) {}
    int MessageBox(const services::MessageBoxRequest& request) override;
    std::optional<std::string> InputBox(const services::InputBoxRequest& request) override;
    std::optional<services::FileDialogResult> FileDialog(const services::FileDialogRequest& request) override;
    bool PrintDialog(const services::PrintDialogRequest& request) override;
    // The work runs on a thread of its own while a modal indicator runs the event loop (busy.cpp).
    void RunBusy(const services::BusyRequest& request,
                 const std::function<void(services::CancelFlag&)>& work) override;

private:
    QtPrinter& printer_;
};

}  // namespace qtui
