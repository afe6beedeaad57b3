// Files that are well formed but far too large or too deep for their kind, made here: an
// outline of thousands of corners, a chain of templates each the root of the next, and
// templates that multiply into millions of objects. The game refuses each with its file and
// line and goes on with the scene it had, and the checker reports each; neither works
// through them first. CTest's timeout for this program is what bounds "quickly".
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "app/scene_checker.h"
#include "engine/collider.h"
#include "engine/polygon.h"
#include "engine/scene_file.h"
#include "engine_fixture.h"

namespace {

using pk::testing::EngineFixture;

// A star of `corners` corners, as JSON points: concave, so its split has work to do.
std::string star_points(int corners) {
    std::string out = "[";
    for (int i = 0; i < corners; ++i) {
        const double r = i % 2 ? 1.7 : 1.8;
        const double a = 6.283185307179586 * i / corners;
        out += (i ? ", [" : "[") + std::to_string(r * std::cos(a)) + ", " +
               std::to_string(r * std::sin(a)) + "]";
    }
    return out + "]";
}

std::string outline_scene(int corners) {
    return "{\"objects\": [\n {\"name\": \"Canvas\", \"children\": [\n  {\"name\": \"piece\", "
           "\"scale\": [30, 30, 1], \"components\": [\n   {\"type\": \"PolygonCollider\", "
           "\"points\": " +
           star_points(corners) + "}]}]}]}";
}

// Templates "Chain/T1" to "Chain/T<n>", each one's root the one before.
void chain_of_templates(EngineFixture& f, int n) {
    f.resource("Chain/T1", R"({"objects": [{"name": "last"}]})");
    for (int i = 2; i <= n; ++i) {
        f.resource("Chain/T" + std::to_string(i),
                   R"({"objects": [{"template": "Chain/T)" + std::to_string(i - 1) + R"("}]})");
    }
}

// "Fan/L1" holds 30 objects, and each level above holds 30 copies of the level below: 31
// objects at one level, 931 at two, 810,000 at four, 24 million at five; each file under 1 KB.
void fan_of_templates(EngineFixture& f, int levels) {
    auto children = [](const std::string& entry) {
        std::string out;
        for (int i = 0; i < 30; ++i) out += (i ? ", " : "") + entry;
        return out;
    };
    f.resource("Fan/L1", R"({"objects": [{"name": "l1", "children": [)" +
                             children(R"({"name": "o"})") + "]}]}");
    for (int level = 2; level <= levels; ++level) {
        f.resource("Fan/L" + std::to_string(level),
                   "{\"objects\": [{\"name\": \"l\", \"children\": [\n" +
                       children(R"({"template": "Fan/L)" + std::to_string(level - 1) + "\"}") +
                       "]}]}");
    }
}

std::string last_fault(pk::EngineHost& e) {
    std::string last;
    for (const auto& line : e.trace().lines()) {
        const auto event = nlohmann::json::parse(line);
        if (event["event"] == "fault") last = event["text"];
    }
    return last;
}

struct Refusal {
    const char* what;
    std::function<void(EngineFixture&)> make;  // writes the scene "Huge" and what it needs
    const char* where;                         // the file and line the refusal names
    const char* message;
};

TEST(HugeFiles, EachIsRefusedWithItsFileAndLineAndTheSceneBeforeGoesOn) {
    const Refusal cases[] = {
        {"an outline of 3,000 corners",
         [](EngineFixture& f) { f.scene("Huge", outline_scene(3000)); }, "Huge.json:4",
         "field \"points\" of PolygonCollider has 3000 corners, more than 256"},
        {"a chain of 1,500 templates, each the root of the next",
         [](EngineFixture& f) {
             chain_of_templates(f, 1500);
             f.scene("Huge", R"({"objects": [{"template": "Chain/T1500"}]})");
         },
         "Chain/T1468.json:1", "objects nest deeper than 32 levels"},
        {"a chain of 33 templates",
         [](EngineFixture& f) {
             chain_of_templates(f, 33);
             f.scene("Huge", R"({"objects": [{"template": "Chain/T33"}]})");
         },
         "Huge.json:1", "objects nest deeper than 32 levels"},
        {"templates multiplying to 24 million objects",
         [](EngineFixture& f) {
             fan_of_templates(f, 5);
             f.scene("Huge", R"({"objects": [{"template": "Fan/L5"}]})");
         },
         "Fan/L3.json:2", "the file makes more than 10000 objects (templates included)"},
        {"a scene of many copies of a template within the limit",
         [](EngineFixture& f) {
             fan_of_templates(f, 2);
             std::string entries;
             for (int i = 0; i < 11; ++i)
                 entries += (i ? ",\n" : "\n") + std::string(R"({"template": "Fan/L2"})");
             f.scene("Huge", "{\"objects\": [" + entries + "]}");
         },
         "Huge.json:12", "the file makes more than 10000 objects"},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.what);
        EngineFixture f;
        c.make(f);
        f.scene("Before", R"({"objects": [{"name": "before"}]})");
        ASSERT_TRUE(f.engine->load_scene_now("Before"));
        f.engine->load_scene("Huge");
        f.frames(2);
        EXPECT_EQ(f.engine->active_scene(), "Before");
        EXPECT_TRUE(f.engine->find("before"));
        const std::string fault = last_fault(*f.engine);
        EXPECT_NE(fault.find(c.where), std::string::npos) << fault;
        EXPECT_NE(fault.find(c.message), std::string::npos) << fault;
    }
}

TEST(HugeFiles, WhatLiesAtTheLimitsLoads) {
    EngineFixture f;
    chain_of_templates(f, 32);
    fan_of_templates(f, 2);
    std::string entries;
    for (int i = 0; i < 10; ++i) entries += R"({"template": "Fan/L2"}, )";
    f.scene("AtLimits", "{\"objects\": [" + entries +
                            R"({"template": "Chain/T32"}, {"name": "piece", "scale": 30,
      "components": [{"type": "PolygonCollider", "points": )" +
                            star_points(static_cast<int>(pk::kMaxOutlineCorners)) + "}]}]}");
    ASSERT_TRUE(f.engine->load_scene_now("AtLimits"));
    f.frames(2);
    EXPECT_TRUE(f.engine->find("last")) << "the chain's root";
    EXPECT_EQ(f.engine->find("piece")->get<pk::PolygonCollider>().points().size(),
              pk::kMaxOutlineCorners);
    EXPECT_EQ(f.faults(), 0) << last_fault(*f.engine);
}

TEST(HugeFiles, TheCheckerReportsEachWithItsFileAndLine) {
    EngineFixture f;
    chain_of_templates(f, 1500);
    fan_of_templates(f, 5);
    f.scene("Outline", outline_scene(3000));
    pk::app::CheckOptions options;
    options.roots = {f.assets};
    options.seconds = 0;
    std::string report;
    for (const auto& finding : pk::app::check_assets(options)) report += finding.text() + "\n";
    for (const char* expected :
         {"Outline.json:4: object \"piece\": field \"points\" of PolygonCollider has 3000 corners",
          "Chain/T1468.json:1: objects nest deeper than 32 levels (templates included): "
          "Chain/T1500 holds templates down to Chain/T1467",
          "Fan/L3.json:2: object \"l\": the file makes more than 10000 objects"})
        EXPECT_NE(report.find(expected), std::string::npos) << expected << " in\n" << report;
}

}  // namespace
