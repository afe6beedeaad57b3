// Textures kept by key, the least recently used freed first once their pixels pass a cap
// in bytes. Pictures and texts share it.
#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>

struct SDL_Texture;

namespace pk::sdl {

class TextureLru {
public:
    explicit TextureLru(std::size_t byte_cap) : cap_(byte_cap) {}
    ~TextureLru() { clear(); }
    TextureLru(const TextureLru&) = delete;
    TextureLru& operator=(const TextureLru&) = delete;

    // The texture under `key`, now the most recently used; null when absent.
    SDL_Texture* find(const std::string& key);
    // Takes ownership of `texture` (w x h pixels of 4 bytes), then trims to the cap; the
    // texture just added always stays, even when it alone is over the cap.
    SDL_Texture* add(const std::string& key, SDL_Texture* texture, int w, int h);
    void clear();

    std::size_t bytes() const { return bytes_; }
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::string key;
        SDL_Texture* texture;
        std::size_t bytes;
    };
    std::size_t cap_, bytes_ = 0;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

}  // namespace pk::sdl
