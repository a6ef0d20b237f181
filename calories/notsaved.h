#pragma once
// Files that could not be read or written: said naming the file and why; at shutdown, the question
// whether to close without the saves that failed.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/error.h"

namespace calories {

// "<what> could not be saved in "<file>"." with the error's description and cause.
void ReportNotSaved(std::string_view what, const std::filesystem::path& file, const vb::Error& e);
// The same for the last write to "calories.INI" that failed.
void ReportIniNotSaved(std::string_view what);

// Said at start-up: calories.INI is there but cannot be read, so nothing in it was loaded and
// nothing will be written over it.
void ReportIniUnreadable(const std::filesystem::path& file, const vb::Error& e);
// Said at start-up: no change can be saved in the data folder.
void ReportFolderReadOnly(const std::filesystem::path& folder, const vb::Error& e);

// Asks, once for all the files whose saves failed, whether to close without them; No (the
// default, and Escape) keeps the program open. True when the user chose to close.
bool CloseWithoutSaving(const std::vector<std::filesystem::path>& files);

}  // namespace calories
