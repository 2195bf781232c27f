/*
 * Checks in temporary folders how settings.json is changed and read back: a change keeps the keys
 * it doesn't name, and a file that makes no sense loads as no settings.
 */
#include "settings/settings.h"
#include "support/checks.h"
#include "support/temporary_folder.h"

#include <thread>

namespace quorin::test {
namespace {

TEST(Settings, KeepWhatAnotherVersionWrote) {
    const TemporaryFolder app;
    platform::replace_file(app / "settings.json", R"({"zoom": 1.25, "backup_folder": 7, "accountant_firm": "Old"})");
    // A value sets its key and nullopt takes the key out.
    settings::change(app.path(), {{"scan_provider", "gemini"}, {"accountant_firm", std::nullopt}});

    EXPECT_EQ(platform::read_file(app / "settings.json"),
              "{\n  \"backup_folder\": 7,\n  \"scan_provider\": \"gemini\",\n  \"zoom\": 1.25\n}");
    // The 7 stays in the file, but it isn't text, so get gives nothing.
    EXPECT_EQ(settings::get(settings::load(app.path()), "backup_folder"), std::nullopt);
}

TEST(Settings, ReadAsEmptyWhenTheFileMakesNoSense) {
    const TemporaryFolder app;
    for (const auto* contents : {"[1]", "{\"a\": ", ""}) {
        platform::replace_file(app / "settings.json", contents);
        EXPECT_THAT(settings::load(app.path()), IsEmpty());
    }
}

TEST(Settings, LoseNoKeyToAChangeAtTheSameMoment) {
    const TemporaryFolder home;
    {
        // Leaving this block joins the threads, so every change has finished before the file is
        // loaded.
        std::vector<std::jthread> changes;
        for (int n = 0; n < 12; ++n) {
            changes.emplace_back([&, n] { settings::change(home / "app", {{std::to_string(n), "set"}}); });
        }
    }
    EXPECT_THAT(settings::load(home / "app"), SizeIs(12));
}

} // namespace
} // namespace quorin::test
