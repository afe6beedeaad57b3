// Pictures past what the rasteriser can draw in good time, made here: a scribble of 300,000
// corners, a file of too many numbers, a dash pattern far finer than its shape. Each is
// refused before the rasteriser sees it, logged once with its file and line, and draws
// nothing, and the checker reports it without drawing it either; every shipped picture stays
// within the limits. CTest's timeout for this program
// is what bounds "before": the first of them alone took the rasteriser minutes.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/picture_check.h"
#include "app/sdl/picture_cache.h"
#include "engine/picture_limits.h"
#include "engine/resources.h"
#include "engine_fixture.h"
#include "tests/app/software_target.h"

namespace {

namespace fs = std::filesystem;

std::string svg(const std::string& body, const std::string& root =
                                             "width='100' height='100' "
                                             "viewBox='0 0 100 100'") {
    return "<svg xmlns='http://www.w3.org/2000/svg' " + root + ">\n" + body + "\n</svg>\n";
}

// A path of `corners` corners scattered over the picture, every edge crossing many others:
// the rasteriser's worst.
std::string scribble(int corners) {
    std::string d = "M0 0";
    unsigned seed = 7;
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16 & 0x7F; };
    for (int i = 0; i < corners; ++i)
        d += " L" + std::to_string(next() % 100) + " " + std::to_string(next() % 100);
    return "<path fill='#F13528' stroke='#3A2C4F' d='" + d + "Z'/>";
}

// A zigzag path of `corners` corners.
std::string zigzag(int corners) {
    std::string d = "M0 0";
    for (int i = 0; i < corners; ++i)
        d += " L" + std::to_string(i % 2 * 100) + " " + std::to_string(i * 100.0 / corners);
    return "<path fill='#F13528' d='" + d + "Z'/>";
}

struct Hostile {
    const char* name;
    std::string text;
    const char* problem;  // what the one log line says of it
    const char* where;    // and where: the file, and the line where there is one
    int line;             // that line, or 0 for the whole file
};

std::vector<Hostile> hostile_pictures() {
    std::string ones;
    for (int i = 0; i < 8000; ++i) ones += "1 ";
    return {
        {"path", svg(scribble(300000)), "bytes, more than 65536", ".svg); it is not drawn", 0},
        {"numbers", svg("\n\n\n<path d='M" + ones + "'/>"), "has more than 8000 numbers",
         ".svg:5); it is not drawn", 5},
        {"dashes",
         svg("\n\n\n<circle cx='50' cy='50' r='40' fill='none' stroke='#3A2C4F' "
             "stroke-dasharray='0.001 0.001'/>"),
         "has a dash pattern of 0.002 units", ".svg:5); it is not drawn", 5},
        {"dashes_in_a_group",
         svg("<g style='stroke:#3A2C4F; stroke-dasharray: 0.5'>\n" + zigzag(500) + "</g>"),
         "has a dash pattern of 1 units", ".svg:2); it is not drawn", 2},
    };
}

// An asset root of the hostile pictures, as "huge/NAME", removed at the end.
struct HostileAssets {
    std::vector<Hostile> cases = hostile_pictures();
    fs::path dir = pk::testing::make_temp_dir("huge-pictures");
    HostileAssets() {
        for (const Hostile& c : cases)
            pk::testing::write_file(dir / "resources" / "huge" / (std::string(c.name) + ".svg"),
                                    c.text);
    }
    ~HostileAssets() { fs::remove_all(dir); }
    HostileAssets(const HostileAssets&) = delete;
    HostileAssets& operator=(const HostileAssets&) = delete;
};

TEST(HugePictures, PicturesPastTheLimitsAreRefusedBeforeTheyAreRasterised) {
    const HostileAssets hostile;
    const std::vector<Hostile>& cases = hostile.cases;
    const fs::path& assets = hostile.dir;
    pk::Resources resources({assets});
    SoftwareTarget target;
    std::vector<std::string> log;
    pk::sdl::PictureCache cache(target.renderer, resources,
                                [&](const std::string& line) { log.push_back(line); });
    for (int frame = 0; frame < 3; ++frame) {
        for (const Hostile& c : cases)
            EXPECT_EQ(cache.texture("huge/" + std::string(c.name), 200, 200), nullptr) << c.name;
    }
    EXPECT_EQ(cache.rasterisations(), 0u);
    ASSERT_EQ(log.size(), std::size(cases)) << "each once";
    for (std::size_t i = 0; i < log.size(); ++i) {
        EXPECT_NE(log[i].find("picture huge/" + std::string(cases[i].name) + " "),
                  std::string::npos)
            << log[i];
        EXPECT_NE(log[i].find(cases[i].problem), std::string::npos) << log[i];
        EXPECT_NE(log[i].find(cases[i].where), std::string::npos) << log[i];
    }
}

// The art check of --check looks at every picture under the roots, named by a scene or not:
// each of these is one finding at its file and line, and none is rasterised to be looked at.
TEST(HugePictures, TheCheckerReportsPicturesPastTheLimitsWithoutRasterisingThem) {
    const HostileAssets hostile;
    const std::vector<pk::app::CheckFinding> findings = pk::app::check_pictures({hostile.dir});
    std::string all;
    for (const auto& f : findings) all += f.text() + "\n";
    ASSERT_EQ(findings.size(), hostile.cases.size()) << all;
    for (const Hostile& c : hostile.cases) {
        const std::string file = (hostile.dir / "resources/huge" / c.name).string() + ".svg";
        const std::string told =
            file + ":" + std::to_string(c.line) + ": the picture \"huge/" + c.name + "\" ";
        EXPECT_NE(all.find(told), std::string::npos) << told << "\n" << all;
        EXPECT_NE(all.find(c.problem), std::string::npos) << c.problem << "\n" << all;
    }
}

TEST(HugePictures, EveryShippedPictureIsWithinTheLimits) {
    int pictures = 0;
    for (const auto& entry : fs::recursive_directory_iterator(PK_ASSETS_DIR)) {
        if (entry.path().extension() != ".svg") continue;
        ++pictures;
        const pk::PictureFile file = pk::read_picture(entry.path());
        EXPECT_FALSE(file.problem)
            << entry.path() << ":" << file.problem->line << ": " << file.problem->message;
    }
    EXPECT_GT(pictures, 200);
}

// Drawn large, a picture is cut into tiles by its viewBox; one without is drawn by none of
// them, and the log says so once, naming what it lacks.
TEST(HugePictures, APictureThatCannotBeCutIntoTilesIsToldOnceWithWhatItLacks) {
    const fs::path assets = pk::testing::make_temp_dir("uncut-pictures");
    pk::testing::write_file(
        assets / "resources" / "wide.svg",
        svg("<rect width='100' height='100' fill='#00A0FF'/>", "width='100' height='100'"));
    pk::Resources resources({assets});
    SoftwareTarget target;
    std::vector<std::string> log;
    pk::sdl::PictureCache cache(target.renderer, resources,
                                [&](const std::string& line) { log.push_back(line); });
    const pk::sdl::PictureCache::Raster r = cache.raster("wide", 1500, 1500);
    ASSERT_GT(r.columns * r.rows, 4);
    for (int frame = 0; frame < 3; ++frame) {
        for (int row = 0; row < r.rows; ++row) {
            for (int column = 0; column < r.columns; ++column)
                EXPECT_EQ(cache.find("wide", r, column, row), nullptr);
        }
        cache.make_wanted();
    }
    ASSERT_EQ(log.size(), 1u) << log.back();
    EXPECT_NE(log[0].find("its root has no viewBox to cut it into tiles by"), std::string::npos)
        << log[0];
    fs::remove_all(assets);
}

}  // namespace
