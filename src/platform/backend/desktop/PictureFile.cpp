/*
 * Decodes pictures into tightly packed RGBA bytes and encodes them to PNG in memory. Load and
 * Decode differ only in where the surface comes from; both hand it to FromSurface, which converts,
 * copies and frees it. EncodePng goes the other way, wrapping a copy of the pixels in a surface
 * and letting SDL2_image write through a stream that appends to a string. Failures come back as an
 * empty optional, with the reason in `error` when the caller passed one.
 */
#include "platform/backend/desktop/PictureFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace quill::platform {

namespace {

// An SDL stream that appends what is written to a string.
SDL_RWops* StringWriter(std::string& out) {
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return nullptr;
    stream->type = SDL_RWOPS_UNKNOWN;
    // The stream holds only the string's address, so the string must stay alive and in place until
    // the stream is closed.
    stream->hidden.unknown.data1 = &out;
    stream->size = [](SDL_RWops*) -> Sint64 { return -1; };
    stream->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        auto* text = static_cast<std::string*>(self->hidden.unknown.data1);
        // Only telling where the end is: the stream cannot go back.
        if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END))
            return static_cast<Sint64>(text->size());
        return -1;
    };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        auto* text = static_cast<std::string*>(self->hidden.unknown.data1);
        text->append(static_cast<const char*>(data), size * count);
        // SDL counts items of `size` bytes here, not bytes; a smaller number would signal a failed
        // write.
        return count;
    };
    stream->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return stream;
}

// Takes ownership of `loaded` and frees it whether or not the conversion succeeds.
std::optional<PictureFile> FromSurface(SDL_Surface* loaded, std::string* error) {
    if (!loaded) {
        if (error) *error = IMG_GetError();
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        if (error) *error = SDL_GetError();
        return std::nullopt;
    }
    PictureFile picture;
    picture.width = rgba->w;
    picture.height = rgba->h;
    const auto row = static_cast<std::size_t>(rgba->w) * 4;
    picture.rgba.resize(row * static_cast<std::size_t>(rgba->h));
    SDL_LockSurface(rgba);
    // Surface rows may be padded to `pitch` bytes, so each is copied on its own: a picture 3 wide
    // keeps 12 bytes a row whatever the pitch.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(picture.rgba.data() + row * static_cast<std::size_t>(y),
                    static_cast<const std::uint8_t*>(rgba->pixels) +
                        static_cast<std::size_t>(rgba->pitch) * static_cast<std::size_t>(y),
                    row);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return picture;
}

}  // namespace

std::optional<PictureFile> PictureFile::Load(const std::filesystem::path& path,
                                             std::string* error) {
    return FromSurface(IMG_Load(path.c_str()), error);
}

std::optional<PictureFile> PictureFile::Decode(const std::string& bytes, std::string* error) {
    // The stream reads `bytes` in place, and the 1 passed to the loader makes it close the stream.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return FromSurface(stream ? IMG_Load_RW(stream, 1) : nullptr, error);
}

std::optional<std::string> PictureFile::EncodePng(bool keepAlpha, std::string* error) const {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        if (error) *error = "the picture has no pixels";
        return std::nullopt;
    }
    // The surface made below borrows these pixels, so they must outlive it; being a copy, they can
    // lose their alpha while the picture keeps its own.
    std::vector<std::uint8_t> pixels = rgba;
    if (!keepAlpha) {
        for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        if (error) *error = SDL_GetError();
        return std::nullopt;
    }
    std::string bytes;
    SDL_RWops* stream = StringWriter(bytes);
    const int failed = stream ? IMG_SavePNG_RW(surface, stream, 1) : -1;
    SDL_FreeSurface(surface);
    if (failed != 0 || bytes.empty()) {
        if (error) *error = IMG_GetError();
        return std::nullopt;
    }
    return bytes;
}

}  // namespace quill::platform
