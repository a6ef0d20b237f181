#pragma once
// Files that could not be read or written: said naming the file and why.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/error.h"

namespace calories {

// Why a file could not be read or written: the error's description and its cause.
std::string Reason(const vb::Error& e);

// "<what> could not be saved in "<file>"." with the error's description and cause.
void ReportNotSaved(std::string_view what, const std::filesystem::path& file, const vb::Error& e);

}  // namespace calories
