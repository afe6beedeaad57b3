// The least-recently-used texture cache.
#include "app/sdl/texture_lru.h"

#include <SDL2/SDL.h>

namespace pk::sdl {

namespace {
// Textures unused for this many drawn frames are freed (two to four seconds of motion).
constexpr std::uint64_t kKeepFrames = 120;
// Frames between sweeps. The first sweep comes at frame 150, as 120 itself is not above
// kKeepFrames, and frees what was last used before frame 30.
constexpr std::uint64_t kSweepEvery = 30;
}  // namespace

// Splicing moves the entry to the front without copying it, so the iterators in index_ stay valid.
// Stamping each used entry as it moves keeps the list ordered by frame, which trimming relies on.
SDL_Texture* TextureLru::find(const std::string& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    entries_.splice(entries_.begin(), entries_, it->second);
    it->second->used = frame_;
    return it->second->texture;
}

// An older texture under the same key is destroyed, so pointers to it from an earlier find() must
// not be used again. A 256 x 256 texture counts as 262144 bytes.
SDL_Texture* TextureLru::add(const std::string& key, SDL_Texture* texture, int w, int h) {
    if (auto it = index_.find(key); it != index_.end()) {
        bytes_ -= it->second->bytes;
        SDL_DestroyTexture(it->second->texture);
        entries_.erase(it->second);
        index_.erase(it);
    }
    const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    entries_.push_front({key, texture, bytes, frame_});
    index_[key] = entries_.begin();
    bytes_ += bytes;
    while (bytes_ > cap_ && entries_.back().used != frame_) drop_last();
    return texture;
}

// The key lives inside the entry, so index_ is cleared of it before the entry is popped. The list
// must not be empty.
void TextureLru::drop_last() {
    Entry& last = entries_.back();
    bytes_ -= last.bytes;
    SDL_DestroyTexture(last.texture);
    index_.erase(last.key);
    entries_.pop_back();
}

// The list runs from newest to oldest use, so the first entry recent enough ends the sweep.
void TextureLru::drop_unused_since(std::uint64_t frame) {
    while (!entries_.empty() && entries_.back().used < frame) drop_last();
}

void TextureLru::drop_if_unused(const std::string& key) {
    auto it = index_.find(key);
    if (it == index_.end() || it->second->used == frame_) return;
    bytes_ -= it->second->bytes;
    SDL_DestroyTexture(it->second->texture);
    entries_.erase(it->second);
    index_.erase(it);
}

void TextureLru::end_frame() {
    ++frame_;
    if (frame_ % kSweepEvery == 0 && frame_ > kKeepFrames) drop_unused_since(frame_ - kKeepFrames);
}

void TextureLru::clear() {
    for (Entry& e : entries_) SDL_DestroyTexture(e.texture);
    entries_.clear();
    index_.clear();
    bytes_ = 0;
}

}  // namespace pk::sdl
