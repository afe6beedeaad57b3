// The picture limits: the numbers of the text counted as the SVG grammar reads them, and for
// each dash pattern the dashes it could make over the element it applies to.
#include "engine/picture_limits.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>

namespace pk {

namespace {

bool digit(char c) {
    return c >= '0' && c <= '9';
}

int line_at(std::string_view text, std::size_t at) {
    return 1 +
           static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
}

// Calls `f(position, value)` for every number: digits, a point, digits, an exponent; a
// second point starts the next number ("1.5.5" is 1.5 and .5), as in path data.
template <class F>
void each_number(std::string_view text, F&& f) {
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (!digit(text[i]) && !(text[i] == '.' && i + 1 < n && digit(text[i + 1]))) continue;
        const std::size_t start = i;
        while (i + 1 < n && digit(text[i + 1])) ++i;
        if (i + 1 < n && text[i + 1] == '.' && text[start] != '.') ++i;
        while (i + 1 < n && digit(text[i + 1])) ++i;
        if (i + 2 < n && (text[i + 1] == 'e' || text[i + 1] == 'E') &&
            (digit(text[i + 2]) ||
             ((text[i + 2] == '-' || text[i + 2] == '+') && i + 3 < n && digit(text[i + 3])))) {
            i += 2;
            while (i + 1 < n && digit(text[i + 1])) ++i;
        }
        const std::string number(text.substr(start, i + 1 - start));
        if (!f(start, std::strtod(number.c_str(), nullptr))) return;
    }
}

// The longer side of the picture in its own units: its viewBox's, else its width or height.
double longer_side(std::string_view svg) {
    const auto open = svg.find("<svg");
    if (open == std::string_view::npos) return 0;
    const auto close = svg.find('>', open);
    const std::string tag(svg.substr(open, close == std::string_view::npos ? close : close - open));
    static const std::regex view_box(R"(\sviewBox\s*=\s*["']([^"']*)["'])"),
        width(R"(\swidth\s*=\s*["']\s*([0-9.eE+-]+))"),
        height(R"(\sheight\s*=\s*["']\s*([0-9.eE+-]+))");
    std::smatch m;
    if (std::regex_search(tag, m, view_box)) {
        std::string box = m[1].str();
        std::replace(box.begin(), box.end(), ',', ' ');
        double x = 0, y = 0, w = 0, h = 0;
        if (std::sscanf(box.c_str(), "%lf %lf %lf %lf", &x, &y, &w, &h) == 4)
            return std::max(std::fabs(w), std::fabs(h));
    }
    double side = 0;
    if (std::regex_search(tag, m, width)) side = std::fabs(std::atof(m[1].str().c_str()));
    if (std::regex_search(tag, m, height))
        side = std::max(side, std::fabs(std::atof(m[1].str().c_str())));
    return side;
}

// The length of one repeat of a dash pattern ("14 16", "5,3,2"): an odd list repeats twice.
double dash_period(std::string_view values) {
    double sum = 0;
    int count = 0;
    each_number(values, [&](std::size_t, double v) {
        sum += v;
        ++count;
        return true;
    });
    return count % 2 ? 2 * sum : sum;
}

// What a dash pattern set at `at` applies to: the element whose tag holds it with all that
// it holds (its children inherit it), or, from a style sheet, the whole file.
std::string_view dash_scope(std::string_view svg, std::size_t at) {
    const auto open = svg.rfind('<', at);
    if (open == std::string_view::npos) return svg;
    std::size_t name_end = open + 1;
    while (name_end < svg.size() && std::isalnum(static_cast<unsigned char>(svg[name_end])))
        ++name_end;
    const std::string_view name = svg.substr(open + 1, name_end - open - 1);
    const auto tag_end = svg.find('>', at);
    if (name == "style" || tag_end == std::string_view::npos) return svg;
    if (svg[tag_end - 1] == '/') return svg.substr(open, tag_end + 1 - open);
    // To the end tag that closes it, past elements of the same name inside it.
    const std::string start = "<" + std::string(name), end = "</" + std::string(name);
    int depth = 1;
    std::size_t i = tag_end + 1;
    while (depth > 0) {
        const auto next = svg.find('<', i);
        if (next == std::string_view::npos) return svg.substr(open);
        const auto next_end = svg.find('>', next);
        if (next_end == std::string_view::npos) return svg.substr(open);
        const std::string_view tag = svg.substr(next, next_end + 1 - next);
        const bool same = tag.substr(0, start.size()) == start && tag.size() > start.size() &&
                          !std::isalnum(static_cast<unsigned char>(tag[start.size()]));
        if (tag.substr(0, end.size()) == end) {
            --depth;
        } else if (same && tag[tag.size() - 2] != '/') {
            ++depth;
        }
        i = next_end + 1;
    }
    return svg.substr(open, i - open);
}

}  // namespace

std::optional<PictureProblem> picture_problem(std::string_view svg) {
    if (svg.size() > kMaxPictureBytes) {
        return PictureProblem{0, "has " + std::to_string(svg.size()) + " bytes, more than " +
                                     std::to_string(kMaxPictureBytes)};
    }
    std::size_t numbers = 0;
    std::optional<PictureProblem> problem;
    each_number(svg, [&](std::size_t at, double) {
        if (++numbers <= kMaxPictureNumbers) return true;
        problem =
            PictureProblem{line_at(svg, at), "has more than " + std::to_string(kMaxPictureNumbers) +
                                                 " numbers (corners, shapes and sizes)"};
        return false;
    });
    if (problem) return problem;
    const double side = longer_side(svg);
    constexpr std::string_view kDash = "stroke-dasharray";
    for (auto at = svg.find(kDash); at != std::string_view::npos; at = svg.find(kDash, at + 1)) {
        // The pattern, as an attribute ="..." or in a style: up to a ; or the quote.
        auto start = svg.find_first_not_of(" \t\r\n=:", at + kDash.size());
        if (start == std::string_view::npos) break;
        if (svg[start] == '"' || svg[start] == '\'') ++start;
        const auto end = svg.find_first_of(";\"'>", start);
        const double period =
            dash_period(svg.substr(start, end == std::string_view::npos ? end : end - start));
        if (period <= 0) continue;  // a pattern of no length draws no dashes at all
        // Every segment of the element's outline takes a number or two, and none is longer
        // than a few times its largest number (or the picture, where that is larger).
        std::size_t count = 0;
        double largest = side;
        each_number(dash_scope(svg, at), [&](std::size_t, double v) {
            ++count;
            largest = std::max(largest, v);
            return true;
        });
        const double dashes = static_cast<double>(count) * 8 * largest / period;
        if (dashes > kMaxDashes) {
            char shown[160];
            std::snprintf(shown, sizeof shown,
                          "has a dash pattern of %g units over %zu numbers up to %g, which could "
                          "make more than %g dashes",
                          period, count, largest, kMaxDashes);
            return PictureProblem{line_at(svg, at), shown};
        }
    }
    return std::nullopt;
}

PictureFile read_picture(const std::filesystem::path& file) {
    PictureFile out;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        out.problem = PictureProblem{0, "cannot be read"};
        return out;
    }
    // One byte past the limit is enough to know it is past.
    std::string text(kMaxPictureBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) {
        out.problem = PictureProblem{0, "cannot be read"};
        return out;
    }
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxPictureBytes) {
        std::error_code ec;
        const auto bytes = std::filesystem::file_size(file, ec);
        out.problem =
            PictureProblem{0, "has " + (ec ? std::string("more") : std::to_string(bytes)) +
                                  " bytes, more than " + std::to_string(kMaxPictureBytes)};
        return out;
    }
    out.problem = picture_problem(text);
    if (!out.problem) out.svg = std::move(text);
    return out;
}

}  // namespace pk
