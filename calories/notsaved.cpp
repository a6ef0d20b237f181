#include "calories/notsaved.h"

#include <string>

#include "calories/Module1.h"
#include "platform/services/dialogs.h"

namespace calories {

std::string Reason(const vb::Error& e) {
    return e.source.empty() ? e.description : e.description + " (" + e.source + ")";
}

void ReportNotSaved(std::string_view what, const std::filesystem::path& file, const vb::Error& e) {
    services::MsgBox(std::string(what) + " could not be saved in \"" + file.string() + "\".\r\n\r\n" + Reason(e) + ".",
                     services::vbOKOnly | services::vbExclamation, kProgramTitle);
}

bool CloseWithoutSaving(const std::vector<std::filesystem::path>& files) {
    std::string list;
    for (const auto& f : files) list += "\r\n    " + f.string();
    const bool one = files.size() == 1;
    const std::string text = std::string(one ? "This file" : "These files") + " could not be saved:\r\n" + list +
                             "\r\n\r\nWhat was to be saved is still in the program. Choose No to keep it open, free "
                             "some space or mend the " + (one ? "file" : "files") +
                             ", and close again.\r\n\r\nClose anyway and lose it?";
    constexpr int kStyle = services::vbYesNo | services::vbExclamation | services::vbDefaultButton2;
    return services::MsgBox(text, kStyle, "Not saved") == services::vbYes;
}

}  // namespace calories
