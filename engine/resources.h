// Finds what the game loads by resource path: scene files, templates, pictures, clips and
// animation controllers, in the source assets folder and the build's generated one.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"

namespace pk {

class Resources {
public:
    explicit Resources(std::vector<std::filesystem::path> roots);
    // The roots compiled into the build (source assets, generated assets), or PIPKIN_ASSETS.
    static std::vector<std::filesystem::path> default_roots();

    // "scenes/MainScene.json", "resources/shapes/shape_star.svg": the first root that has it.
    std::optional<std::filesystem::path> find(const std::string& relative) const;
    std::optional<std::filesystem::path> resource(const std::string& path,
                                                  const char* extension) const {
        return find("resources/" + path + extension);
    }
    // Width and height of an SVG picture in layout units; nothing when missing or unreadable.
    std::optional<Vec2> picture_size(const std::string& path);
    // The file of a sound clip named without extension ("sounds/fx_pop_1"): the Ogg Vorbis
    // file the build writes, else a WAV file of that name.
    std::optional<std::filesystem::path> clip_file(const std::string& path) const;
    // Length of a clip in seconds; nothing when missing or unreadable.
    std::optional<double> clip_length(const std::string& path);
    const std::vector<std::filesystem::path>& roots() const { return roots_; }

private:
    std::vector<std::filesystem::path> roots_;
    std::map<std::string, std::optional<Vec2>> picture_sizes_;
    std::map<std::string, std::optional<double>> clip_lengths_;
};

// Reads the size of a WAV file's sample data in seconds.
std::optional<double> wav_length_seconds(const std::filesystem::path& file);
// Reads an Ogg Vorbis file's length in seconds from its pages, as its decoder finds it: the
// sample rate from the identification header, the sample count from the granule position of
// the stream's last page.
std::optional<double> ogg_length_seconds(const std::filesystem::path& file);
// Either of the two, by what the file starts with.
std::optional<double> clip_length_seconds(const std::filesystem::path& file);
// Reads width and height from an SVG's root element; each must be above 0 and at most
// kMaxPictureSize layout units.
inline constexpr float kMaxPictureSize = 10000;
std::optional<Vec2> svg_size(const std::filesystem::path& file);

}  // namespace pk
