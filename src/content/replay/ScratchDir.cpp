/*
 * Makes a uniquely named folder with mkdtemp, which fills in the X's in place, and removes it with
 * its contents on destruction.
 */
#include "content/replay/ScratchDir.h"

#include <cstdlib>
#include <string>

namespace content {

ScratchDir::ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "rolling-pin-run-XXXXXX").string();
    if (char* made = mkdtemp(pattern.data())) path_ = made;
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

}  // namespace content
