// Textures kept by key, the least recently used freed first once their pixels pass a cap
// in bytes (when there is one), and those no frame has used since some frame freed on
// request. Pictures and texts share it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>

struct SDL_Texture;

namespace pk::sdl {

class TextureLru {
public:
    static constexpr std::size_t kNoCap = static_cast<std::size_t>(-1);
    explicit TextureLru(std::size_t byte_cap = kNoCap) : cap_(byte_cap) {}
    ~TextureLru() { clear(); }
    TextureLru(const TextureLru&) = delete;
    TextureLru& operator=(const TextureLru&) = delete;

    // The texture under `key`, now the most recently used; null when absent.
    SDL_Texture* find(const std::string& key);
    // Takes ownership of `texture` (w x h pixels of 4 bytes), then trims to the cap; what the
    // current frame has used always stays, even when it alone is over the cap.
    SDL_Texture* add(const std::string& key, SDL_Texture* texture, int w, int h);
    void clear();

    // A frame is done: now and then, the textures no frame has used for a while are freed.
    // Frames are counted so that what a frame used can be told from what it did not.
    void end_frame();
    std::uint64_t frame() const { return frame_; }
    // Frees every texture last used before `frame`.
    void drop_unused_since(std::uint64_t frame);
    // Frees the texture under `key` unless the current frame has used it.
    void drop_if_unused(const std::string& key);
    // Calls `f(key)` for every texture held.
    template <class F>
    void each_key(F&& f) const {
        for (const Entry& e : entries_) f(e.key);
    }

    std::size_t bytes() const { return bytes_; }
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::string key;
        SDL_Texture* texture;
        std::size_t bytes;
        std::uint64_t used;
    };
    void drop_last();

    std::size_t cap_, bytes_ = 0;
    std::uint64_t frame_ = 0;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

}  // namespace pk::sdl
