/*
 * Finds the word processor's folder in the machine registry and records it in the program's INI
 * file. Main returns 0 when the path is stored, and 1 after a one-line message on standard error.
 * Profile writes go through a replaceable writer held in a function-local static. SetProfileWriter
 * installs one, and without it the profile function writes the file directly. WriteIniValue
 * retries a failed write.
 */
#include "dornwick/Dornwick.h"

#include <cstdint>
#include <iostream>
#include <vector>

#include "platform/files/locations.h"
#include "platform/files/profile.h"
#include "platform/files/regapi.h"
#include "platform/files/safesave.h"

namespace dornwick {

namespace {

constexpr std::string_view kIniFile = "TARVOLIN.INI";

ProfileWriter& Writer() {
    static ProfileWriter writer;
    return writer;
}

bool WriteProfile(std::string_view section, std::string_view key, const std::optional<std::string>& value,
                  std::string_view fileName) {
    if (Writer()) return Writer()(section, key, value, fileName);
    return files::WritePrivateProfileString(section, key, value, fileName);
}

// An error's description and where it happened, for one line on standard error.
std::string Reason(const std::optional<vb::Error>& err, const char* otherwise) {
    return err ? err->Reason() : otherwise;
}

// Closes the key whichever way GetKeyValue ends.
struct KeyCloser {
    files::HKEY key = 0;
    ~KeyCloser() {
        // A failed open leaves the handle zero, and then nothing is closed.
        if (key) files::RegCloseKey(key);
    }
};

}  // namespace

void SetProfileWriter(ProfileWriter writer) { Writer() = std::move(writer); }

bool GetKeyValue(files::HKEY& root, const std::string& keyName, const std::string& valueName,
                 std::optional<std::string>& result) {
    KeyCloser handle;
    // Read access only: asking for write rights fails for users who may not write the machine's keys.
    if (files::RegOpenKeyEx(root, keyName, 0, files::KEY_READ, &handle.key) != files::ERROR_SUCCESS) {
        // A failure leaves an empty text in result, not an empty optional.
        result = "";
        return false;
    }
    std::vector<std::uint8_t> buffer(1024, 0);
    files::DWORD byteCount = 1024;
    files::DWORD type = 0;
    if (files::RegQueryValueEx(handle.key, valueName, &type, buffer.data(), &byteCount) != files::ERROR_SUCCESS) {
        result = "";
        return false;
    }
    std::string data(buffer.begin(), buffer.begin() + byteCount);
    // The text ends at the first NUL, which drops the terminator stored with the string.
    std::string text = data.substr(0, data.find('\0'));
    switch (type) {
    case files::REG_SZ:
        result = text;
        break;
    case files::REG_EXPAND_SZ:
        result = files::ExpandRegistryString(text);
        break;
    case files::REG_DWORD: {
        // From the four bytes themselves; a dword is unsigned.
        std::uint32_t value = 0;
        // The bytes are little-endian: 78 56 34 12 gives 0x12345678, printed as 305419896. A
        // shorter value uses only the bytes it has.
        for (std::size_t i = 0; i < 4 && i < data.size(); ++i)
            value |= static_cast<std::uint32_t>(static_cast<unsigned char>(data[i])) << (8 * i);
        result = std::to_string(value);
        break;
    }
    // Other types return true and leave result as it came in.
    default:
        break;
    }
    return true;
}

bool SaveWordPath(std::optional<std::string> path) {
    return WriteIniValue("WinWord", "Path", path, std::string(kIniFile));
}

bool WriteIniValue(const std::string& section, const std::string& key, const std::optional<std::string>& value,
                   const std::string& fileName) {
    int attempt = 1;
    // attempt counts up after each write and the loop stops at 10, so the value is written at most
    // nine times.
    for (;;) {
        bool written = WriteProfile(section, key, value, fileName);
        ++attempt;
        if (written) return true;
        if (attempt >= 10) return false;
    }
}

int Main() {
    files::RemoveLeftoverSaves({files::ResolveIni(kIniFile)}, false);
    std::optional<std::string> path;
    files::HKEY root = files::HKEY_LOCAL_MACHINE;
    // Its result is not checked: a missing key leaves path as "", and that empty path is then
    // saved.
    GetKeyValue(root, "SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\APP PATHS\\WINWORD.EXE", "PATH", path);
    // A registry that cannot be read says nothing about the word processor: the stored path stays.
    if (auto err = files::RegistryFileError(root)) {
        std::cerr << kProductName << ": could not read the registry in " << files::RegistryFile(root).string()
                  << ": " << Reason(*err, "the file could not be read") << '\n';
        return 1;
    }
    if (SaveWordPath(path)) return 0;

    std::cerr << kProductName << ": could not record the word processor's path in "
              << files::ResolveIni(kIniFile).string() << ": "
              << Reason(files::ProfileError(), "the file could not be written") << '\n';
    return 1;
}

}  // namespace dornwick
