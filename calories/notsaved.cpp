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

}  // namespace calories
