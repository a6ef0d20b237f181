#pragma once
// What a program does first, before it touches a file: saves that fail with an error instead of
// ending the program, and one running instance per data folder (the current folder), which a
// second start brings to the front instead of running beside it.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/instance.h"

namespace services {

// What a start on the data folder comes to.
struct FolderStart {
    // Held while it lives; nullptr when another instance of the program holds the folder.
    std::unique_ptr<files::InstanceLock> lock;
    // That instance took this start's call and shows itself: this start ends at once, quietly and
    // with success. Without its answer (no call could be made, or none came within a short time)
    // the start is refused with a message as before.
    bool shownThere = false;
};

// Takes the lock on the data folder; when another instance of `product` holds it, asks that one
// to show itself, else says in a message box titled `title` that names the folder that it runs
// already; either way the caller then ends without opening any file. Once the lock is held, what
// saves of the program's `stores` (files in the folder, saved with backups) and of its `profiles`
// (INI and settings files, which lie elsewhere and are saved without) left behind when a process
// ended in the middle of one is removed; a second instance touches no file.
FolderStart StartOnDataFolder(std::string_view lockName, std::string_view product, std::string_view title,
                              const std::vector<std::string>& stores = {},
                              const std::vector<std::filesystem::path>& profiles = {});

// While the program holds its folder, a second start on it asks the program to show itself: each
// such call runs `show` from the event loop, while the door lives. Closed (no call reaches the
// program, and a second start is refused) without an event loop or a socket for it.
class FolderDoor {
public:
    FolderDoor(const files::InstanceLock& lock, std::function<void()> show);
    ~FolderDoor();
    FolderDoor(const FolderDoor&) = delete;
    FolderDoor& operator=(const FolderDoor&) = delete;
    bool IsOpen() const { return watch_ != 0; }

private:
    files::InstanceDoor door_;
    std::function<void()> show_;
    int watch_ = 0;
};

// Hands the heap freed by a large load (read buffers, parses moved elsewhere, sorting copies) back
// to the system, so it does not stay in the program's resident memory.
void GiveBackFreedMemory();

}  // namespace services
