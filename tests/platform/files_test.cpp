/*
 * Checks on real temporary folders that a file is replaced in full or left as it was, and that a
 * lock turns away a second one on the same folder until the first is destroyed.
 */
#include "platform/instance_lock.h"
#include "support/checks.h"
#include "support/temporary_folder.h"

namespace quorin::test {
namespace {

TEST(Files, AreReplacedWholeOrNotAtAll) {
    const TemporaryFolder folder;
    platform::replace_file(folder / "report.csv", "first");
    {
        platform::PendingFile abandoned{folder / "report.csv"};
        abandoned.append("half of the sec");
        // The target exists, so this declines; the block then ends the pending file before the
        // folder is listed, where a leftover would show as a second name.
        EXPECT_FALSE(abandoned.commit_if_absent());
    }
    EXPECT_EQ(platform::read_file(folder / "report.csv"), "first");
    EXPECT_THAT(names_in(folder.path()), ElementsAre("report.csv"));

    EXPECT_EQ(error_of([&] { platform::replace_file(folder / "missing/report.csv", ""); }),
              (folder / "missing").native() +
                  " doesn't exist, so nothing was saved. Choose another place, then try again.");
}

TEST(InstanceLock, AdmitsOneCopyAtATimeToAPrivateFolder) {
    const TemporaryFolder home;
    {
        const platform::InstanceLock first{home / "app"};
        EXPECT_TRUE(first.acquire());
        EXPECT_FALSE(platform::InstanceLock{home / "app"}.acquire());
    }
    EXPECT_TRUE(platform::InstanceLock{home / "app"}.acquire());
    EXPECT_EQ(status(home / "app").permissions(), std::filesystem::perms::owner_all);
}

} // namespace
} // namespace quorin::test
