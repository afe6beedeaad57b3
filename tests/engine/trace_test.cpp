// The trace of observable events: what outside tools read to follow a run.
#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace {

// Makes settings, usage and link calls on one engine at game time 1.5 and checks that the trace
// holds one line for each, in call order, once lines containing "log" are dropped.
TEST(Trace, RecordsSettingsUsageAndLinksWithTheGameTime) {
    pk::testing::EngineFixture f;
    auto& e = *f.engine;
    f.until(1.5);
    e.settings().set_int("RewardToyList_2", 1);
    e.settings().save();
    // Switching collection off does not keep the report that follows out of the record: it is
    // still traced, and still counted in the events checked at the end.
    e.usage().set_switch(pk::UsageSwitch::Collection, false);
    e.usage().report({"Game_2_Scene", {{"TimePlayed", 12.5f}}});
    EXPECT_TRUE(
        e.open_url("https://store.example.invalid/store/apps/details?id=com.marwick.pipkinplay"));
    EXPECT_FALSE(e.open_url("javascript:alert(1)"));
    // The last entry needs the x delimiter because its text contains a bracket followed by a
    // quote, which would end a plain raw string early.
    const std::vector<std::string> expected = {
        R"({"t":1.5,"event":"setting_written","key":"RewardToyList_2","value":1})",
        R"({"t":1.5,"event":"settings_saved"})",
        R"({"t":1.5,"event":"usage_switch","name":"collection","value":false})",
        R"({"t":1.5,"event":"usage_event","name":"Game_2_Scene","values":{"TimePlayed":12.5}})",
        R"({"t":1.5,"event":"url_opened","url":"https://store.example.invalid/store/apps/details?id=com.marwick.pipkinplay"})",
        R"x({"t":1.5,"event":"url_refused","url":"javascript:alert(1)"})x",
    };
    std::vector<std::string> seen;
    for (auto& line : e.trace().lines())
        if (line.find("\"log\"") == std::string::npos) seen.push_back(line);
    EXPECT_EQ(seen, expected);
    auto* usage = dynamic_cast<pk::RecordingUsageStats*>(&e.usage());
    ASSERT_TRUE(usage);
    EXPECT_EQ(usage->events.size(), 1u);
}

}  // namespace
