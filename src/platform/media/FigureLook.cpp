/*
 * Picks the pose for an animator state by looking for words in its lowercased name.
 */
#include "platform/media/FigureLook.h"

#include <algorithm>
#include <cctype>

namespace rp {

FigurePose FigurePoseTable::at(const std::string& state, float normalizedTime) const {
    std::string lower = state;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Entry order settles double matches: "RunJump" plays a "run" entry listed before a "jump"
    // one.
    if (!lower.empty())
        for (const Entry& e : entries)
            for (const std::string& word : e.words)
                if (lower.find(word) != std::string::npos) return e.motion(normalizedTime);
    return otherwise ? otherwise(normalizedTime) : FigurePose{};
}

}  // namespace rp
