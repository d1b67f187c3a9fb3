#include "frontend/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <filesystem>

#include "platform/core/Log.h"

namespace rp {

namespace {

constexpr int kKeepFrames = 120;
// A text that changes every frame (the level's clock) leaves a texture a frame: they are
// looked over in batches, not all of them every frame.
constexpr int kSweepEvery = 30;
// Names of dropped textures kept for the next texts, and the pieces an upload is handed
// over in: a driver that runs the GL on a thread of its own queues a piece this small
// and an upload from a pixel buffer, where a new name or a texture read from the
// game's memory would wait for everything queued before it.
constexpr size_t kSpareNames = 16;
constexpr size_t kUploadPiece = 4096;

}  // namespace

std::string TextCache::findFont(bool bold) {
    const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    const std::array<const char*, 4> dirs = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu",
                                             "/usr/share/fonts/TTF", "/usr/local/share/fonts"};
    for (const char* dir : dirs) {
        std::filesystem::path p = std::filesystem::path(dir) / file;
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) return p.string();
    }
    return "";
}

TextCache::TextCache(Log& log) : log_(log) {
    if (TTF_Init() != 0) {
        log_.write(std::string(Log::errorPrefix) +
                   "cannot start SDL_ttf, the interface shows no text: " + TTF_GetError());
        return;
    }
    regularPath_ = findFont(false);
    boldPath_ = findFont(true);
    if (regularPath_.empty())
        log_.write(std::string(Log::errorPrefix) +
                   "font DejaVuSans.ttf not found (install fonts-dejavu-core), the interface shows no text");
    if (boldPath_.empty()) boldPath_ = regularPath_;
}

TextCache::~TextCache() {
    for (auto& [key, tex] : textures_) glDeleteTextures(1, &tex.id);
    if (!spare_.empty()) glDeleteTextures(static_cast<GLsizei>(spare_.size()), spare_.data());
    if (pixels_) glDeleteBuffers(1, &pixels_);
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (TTF_WasInit()) TTF_Quit();
}

TTF_Font* TextCache::font(int pixelSize, bool bold) {
    auto key = std::make_pair(pixelSize, bold);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont((bold ? boldPath_ : regularPath_).c_str(), pixelSize);
    if (!f) log_.write(std::string(Log::errorPrefix) + "cannot open the interface font: " + TTF_GetError());
    fonts_[key] = f;
    return f;
}

const TextCache::Texture* TextCache::get(const std::string& text, int pixelSize, bool bold) {
    if (!available() || text.empty() || pixelSize <= 0) return nullptr;
    auto key = std::make_tuple(text, pixelSize, bold);
    auto it = textures_.find(key);
    if (it != textures_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    TTF_Font* f = font(pixelSize, bold);
    if (!f) return nullptr;
    // Rendered "shaded", white on black, each pixel is the glyphs' coverage, one byte: the
    // alpha of white text, a quarter of the bytes to hand to the driver, no conversion.
    const SDL_Color white{255, 255, 255, 255}, black{0, 0, 0, 255};
    // A line of its own needs no search for where its lines break.
    SDL_Surface* rendered = text.find('\n') == std::string::npos
                                ? TTF_RenderUTF8_Shaded(f, text.c_str(), white, black)
                                : TTF_RenderUTF8_Shaded_Wrapped(f, text.c_str(), white, black, 0);
    if (!rendered) return nullptr;

    Texture tex;
    tex.size = {rendered->w, rendered->h};
    tex.lastUsed = frame_;
    tex.id = textureName();
    glBindTexture(GL_TEXTURE_2D, tex.id);
    upload(*rendered);
    // Sampled as white whose alpha is the coverage, as the interface's textures are.
    const GLint whiteWithCoverage[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, whiteWithCoverage);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    SDL_FreeSurface(rendered);
    return &(textures_[key] = tex);
}

GLuint TextCache::textureName() {
    GLuint id = 0;
    if (spare_.empty()) {
        glGenTextures(1, &id);
    } else {
        id = spare_.back();
        spare_.pop_back();
    }
    return id;
}

void TextCache::upload(const SDL_Surface& coverage) {
    if (!pixels_) glGenBuffers(1, &pixels_);
    const auto bytes = static_cast<size_t>(coverage.pitch) * static_cast<size_t>(coverage.h);
    const auto* from = static_cast<const unsigned char*>(coverage.pixels);
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, pixels_);
    glBufferData(GL_PIXEL_UNPACK_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, GL_STREAM_DRAW);
    for (size_t at = 0; at < bytes; at += kUploadPiece)
        glBufferSubData(GL_PIXEL_UNPACK_BUFFER, static_cast<GLintptr>(at),
                        static_cast<GLsizeiptr>(std::min(kUploadPiece, bytes - at)), from + at);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, coverage.pitch);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, coverage.w, coverage.h, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
}

void TextCache::endFrame() {
    if (++frame_ % kSweepEvery != 0) return;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            if (spare_.size() < kSpareNames)
                spare_.push_back(it->second.id);
            else
                glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace rp
