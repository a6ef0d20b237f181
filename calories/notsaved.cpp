/*
 * Builds the program's messages about files that could not be read or saved, and shows each in a
 * message box. All messages except the closing question use an exclamation box with OK and the
 * program title. ReportIniNotSaved resolves the INI path and takes the last profile error, using a
 * device I/O error when none is recorded.
 */
#include "calories/notsaved.h"

#include <string>

#include "calories/Module1.h"
#include "calories/totals.h"
#include "platform/files/locations.h"
#include "platform/files/profile.h"
#include "platform/services/dialogs.h"

namespace calories {

namespace {

void Warn(const std::string& text) { services::MsgBox(text, services::vbOKOnly | services::vbExclamation, kProgramTitle); }

}  // namespace

void ReportNotSaved(std::string_view what, const std::filesystem::path& file, const vb::Error& e) {
    // Example: for what "Your goals" the message begins Your goals could not be saved in
    // "calories.INI". and is followed by a blank line and the error's reason with a full stop.
    Warn(std::string(what) + " could not be saved in \"" + file.string() + "\".\r\n\r\n" + e.Reason() + ".");
}

void ReportIniNotSaved(std::string_view what) {
    ReportNotSaved(what, files::ResolveIni(kIniFile), files::ProfileError().value_or(vb::Error(vb::errDeviceIO)));
}

void ReportIniUnreadable(const std::filesystem::path& file, const vb::Error& e) {
    Warn("The file \"" + file.string() + "\" could not be read: " + e.Reason() +
         ".\r\n\r\nThe diet period, your goals and the name of your personal food group are kept in it; none of "
         "them was loaded, so the program starts as on a first run. Nothing will be written over the file: what "
         "you set now holds until the program closes.");
}

void ReportFolderReadOnly(const std::filesystem::path& folder, const vb::Error& e) {
    Warn("Changes cannot be saved in the data folder \"" + folder.string() + "\": " + e.Reason() +
         ".\r\n\r\nThe food database, the meals of the diet period and the other files there are read as they "
         "are and left alone. A change to one of them cannot be saved until the folder can be written.");
}

bool CloseWithoutSaving(const std::vector<std::filesystem::path>& files) {
    std::string list;
    // Each file goes on its own line, indented four spaces.
    for (const auto& f : files) list += "\r\n    " + f.string();
    // A single file picks "This file" and "file"; more than one picks the plural wording.
    const bool one = files.size() == 1;
    const std::string text = std::string(one ? "This file" : "These files") + " could not be saved:\r\n" + list +
                             "\r\n\r\nWhat was to be saved is still in the program. Choose No to keep it open, free "
                             "some space or mend the " + (one ? "file" : "files") +
                             ", and close again.\r\n\r\nClose anyway and lose it?";
    constexpr int kStyle = services::vbYesNo | services::vbExclamation | services::vbDefaultButton2;
    // True only for Yes; No and any other answer keep the program open.
    return services::MsgBox(text, kStyle, "Not saved") == services::vbYes;
}

}  // namespace calories
