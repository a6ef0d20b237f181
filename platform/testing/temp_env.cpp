/*
 * Gives a test a fresh temporary folder tree, makes one subfolder the current directory and points
 * several environment variables at the others, then undoes all of it in the destructor.
 * SetVariable records a variable's value only the first time that name is touched, so later calls
 * cannot overwrite what the destructor restores or unsets.
 */
#include "platform/testing/temp_env.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace drive {

namespace fs = std::filesystem;

TempEnvironment::TempEnvironment() {
    std::string pattern = (fs::temp_directory_path() / "vt-test-XXXXXX").string();
    // mkdtemp fills in the trailing XXXXXX in place inside the string's buffer, so root_ can only
    // be taken from the pattern after this call succeeds.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    root_ = pattern;
    cwd_ = root_ / "cwd";
    windows_ = root_ / "windows";
    config_ = root_ / "config";
    home_ = root_ / "home";
    wine_ = root_ / "wine";
    for (const auto& d : {cwd_, windows_, config_, home_, wine_, root_ / "runtime"}) fs::create_directories(d);
    // Replace leaves only the owner's read, write and execute bits on the runtime folder.
    fs::permissions(root_ / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    previous_ = fs::current_path();
    fs::current_path(cwd_);
    SetVariable("WINDIR", windows_.string());
    SetVariable("XDG_CONFIG_HOME", config_.string());
    SetVariable("HOME", home_.string());
    SetVariable("WINEPREFIX", wine_.string());
    SetVariable("XDG_RUNTIME_DIR", (root_ / "runtime").string());  // where a running program is reached
    SetVariable("REGISTRY_FILE", std::nullopt);
}

TempEnvironment::~TempEnvironment() {
    std::error_code ec;
    // The error_code overloads keep the destructor from throwing. The old directory is restored
    // before remove_all, so the process is no longer inside the tree being deleted.
    fs::current_path(previous_, ec);
    for (const auto& [name, value] : saved_) {
        if (value) setenv(name.c_str(), value->c_str(), 1);
        else unsetenv(name.c_str());
    }
    fs::remove_all(root_, ec);
}

void TempEnvironment::SetVariable(const std::string& name, const std::optional<std::string>& value) {
    if (!saved_.count(name)) {
        const char* old = std::getenv(name.c_str());
        saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value) setenv(name.c_str(), value->c_str(), 1);
    else unsetenv(name.c_str());
}

void TempEnvironment::WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

std::string TempEnvironment::ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace drive
