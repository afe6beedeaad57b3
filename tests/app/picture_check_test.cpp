// The art check on a folder of small pictures, one per fault a child would see and a few that
// are whole: each fault is named with its picture, and a whole picture is left alone. (The
// real assets are held to no finding by the scene check's own test.)
#include "app/picture_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_fixture.h"

namespace {

namespace fs = std::filesystem;

std::string svg(const std::string& root_attributes, const std::string& body) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" " + root_attributes + ">\n" + body +
           "\n</svg>\n";
}

const std::string kBush =
    R"(<circle cx="100" cy="100" r="70" fill="#5FAE2E" stroke="#3A2C4F" stroke-width="10"/>)";
// A ground band: a flat rectangle from edge to edge along the bottom.
const std::string kBand = R"(<rect x="0" y="40" width="400" height="60" fill="#8EDB5A"/>)";
// The tapered trunk of a tall strip of trees, drawn in two rows of tiles on a wide screen.
const std::string kTrunk =
    R"(<path d="M211,10 L207,850 L243,850 L239,10 Z" fill="#A0643C" stroke="#3A2C4F" stroke-width="6"/>)";

struct Case {
    const char* picture;
    std::string file;
    const char* finding;  // empty: none
};

TEST(PictureCheck, NamesEachFaultAChildWouldSeeAndLeavesWholePicturesAlone) {
    const fs::path dir = pk::testing::make_temp_dir("pictures");
    const Case cases[] = {
        {"whole/bush", svg(R"(width="200" height="200" viewBox="0 0 200 200")", kBush), ""},
        {"cut/bush", svg(R"(width="200" height="150" viewBox="0 0 200 150")", kBush),
         "has drawn content on the bottom edge of its box"},
        {"cut/bush_in_the_corner", svg(R"(width="150" height="150" viewBox="0 0 150 150")", kBush),
         "has drawn content on the right, bottom edge of its box"},
        {"whole/band",
         svg(R"(width="400" height="100" viewBox="0 0 400 100" data-reaches-edge="left right bottom")",
             kBand),
         ""},
        {"whole/background",
         svg(R"(width="400" height="100" viewBox="0 0 400 100" data-reaches-edge="all")",
             R"(<rect width="400" height="100" fill="#BDE8FF"/>)"),
         ""},
        {"cut/band_marked_for_its_sides_only",
         svg(R"(width="400" height="100" viewBox="0 0 400 100" data-reaches-edge="left right")",
             kBand),
         "has drawn content on the bottom edge of its box"},
        {"lines/dashed_ring",
         svg(R"(width="4" height="4" viewBox="0 0 400 400")",
             R"(<circle cx="200" cy="200" r="176" fill="#FFF4DC"/>
<circle cx="200" cy="200" r="160" fill="none" stroke="#3A2C4F" stroke-width="10" stroke-dasharray="30 22" stroke-linecap="round" opacity="0.35"/>)"),
         "draws dashes with stroke-dasharray"},
        {"whole/ring",
         svg(R"(width="4" height="4" viewBox="0 0 400 400")",
             R"(<circle cx="200" cy="200" r="160" fill="none" stroke="#3A2C4F" stroke-width="10"/>)"),
         ""},
        {"seams/trunk", svg(R"(width="340" height="860" viewBox="0 0 340 860")", kTrunk),
         "does not match itself drawn whole"},
        {"whole/upright_trunk",
         svg(R"(width="340" height="860" viewBox="0 0 340 860")",
             R"(<path d="M209,10 L209,850 L241,850 L241,10 Z" fill="#A0643C" stroke="#3A2C4F" stroke-width="6"/>)"),
         ""},
    };
    for (const Case& c : cases)
        pk::testing::write_file(dir / "resources" / (std::string(c.picture) + ".svg"), c.file);
    const std::vector<pk::app::CheckFinding> findings = pk::app::check_pictures({dir});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        std::vector<std::string> found;
        for (const auto& f : findings) {
            if (f.message.find(std::string("the picture ") + c.picture + " ") == 0)
                found.push_back(f.message);
        }
        if (std::string(c.finding).empty()) {
            EXPECT_TRUE(found.empty()) << found.front();
            continue;
        }
        ASSERT_EQ(found.size(), 1u);
        EXPECT_NE(found.front().find(c.finding), std::string::npos) << found.front();
    }
    fs::remove_all(dir);
}

}  // namespace
