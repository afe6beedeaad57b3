// What a picture file may ask of the rasteriser. SDL2_image draws an SVG in one call that
// cannot be stopped, and its time grows with the file: with the numbers it holds (the
// corners of its paths, its shapes) and with the dashes of a dashed stroke. A picture past
// these limits is refused before it is drawn, with its file and line.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pk {

// Each far beyond what a real picture needs (the largest has 21 KB and 3,500 numbers).
inline constexpr std::size_t kMaxPictureBytes = std::size_t{64} * 1024;
inline constexpr std::size_t kMaxPictureNumbers = 8000;
// The most dashes a dashed stroke could make, reckoned from the numbers of the element it
// applies to and the length of its pattern (the real ones make a few hundred).
inline constexpr double kMaxDashes = 20000;

struct PictureProblem {
    int line;  // 0 when it is the whole file's
    std::string message;
};

// What breaks the limits in an SVG's text, if anything.
std::optional<PictureProblem> picture_problem(std::string_view svg);

struct PictureFile {
    std::string svg;                        // the text, when it is within the limits
    std::optional<PictureProblem> problem;  // why it is not, or cannot be read
};

// Reads an SVG file, never more of it than a picture may have, and checks it.
PictureFile read_picture(const std::filesystem::path& file);

}  // namespace pk
