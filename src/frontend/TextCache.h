#pragma once
#include <epoxy/gl.h>

#include <glm/glm.hpp>
#include <map>
#include <string>
#include <tuple>
#include <vector>

// NOLINTNEXTLINE(bugprone-reserved-identifier): SDL_ttf's own name for the struct
typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace rp {

class Log;

// Text rendered by SDL_ttf into textures, kept by (text, pixel size, bold) so a label
// that does not change costs nothing after its first frame. Without the font files
// (DejaVu Sans) it writes one error line and draws no text; the game runs on.
class TextCache {
public:
    struct Texture {
        GLuint id = 0;
        glm::ivec2 size{0};
        int lastUsed = 0;
    };

    explicit TextCache(Log& log);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    bool available() const { return !regularPath_.empty(); }
    // White text on a transparent background; null for empty text or no font.
    const Texture* get(const std::string& text, int pixelSize, bool bold);
    // Drops, now and then, the textures not used in the last couple of seconds of frames.
    void endFrame();

    // Where DejaVu Sans (or its bold face) is on this machine, or "" when it is not.
    static std::string findFont(bool bold);

private:
    TTF_Font* font(int pixelSize, bool bold);
    GLuint textureName();
    // Fills the bound texture with the surface's one byte of coverage a pixel.
    void upload(const SDL_Surface& coverage);

    Log& log_;
    std::string regularPath_, boldPath_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::map<std::tuple<std::string, int, bool>, Texture> textures_;
    std::vector<GLuint> spare_;  // names of dropped textures
    GLuint pixels_ = 0;          // the pixel buffer uploads go through
    int frame_ = 0;
};

}  // namespace rp
