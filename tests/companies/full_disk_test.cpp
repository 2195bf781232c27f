#include "db/connection.h"
#include "ledger/posting.h"
#include "support/app.h"
#include "support/checks.h"
#include "support/unprivileged_drive.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>

#include <cstdlib>

namespace quorin::test {
namespace {

/// A small disk of its own, mounted on a folder of the test's, as a real disk of small blocks fills up: the tests'
/// limit on the size of a file can't show what happens once a file that is mapped into memory has no room left.
class SmallDisk {
public:
    SmallDisk(const Path& image, const Path& mount_point) : mount_point_(mount_point) {
        platform::replace_file(image, "");
        std::filesystem::resize_file(image, 12 << 20);
        mounted_ = std::system(fmt::format("mkfs.ext4 -q '{}' && mount -o loop '{}' '{}'", image.native(),
                                           image.native(), mount_point.native())
                                   .c_str()) == 0;
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    ~SmallDisk() {
        if (mounted_) {
            umount2(mount_point_.c_str(), MNT_DETACH);
        }
    }
    bool mounted() const { return mounted_; }

    /// Fills the disk until no more than `kib` is left to a user.
    void leave(std::int64_t kib) const {
        const auto filler = mount_point_ / "filler";
        std::filesystem::remove(filler);
        struct statvfs disk{};
        ASSERT_EQ(statvfs(mount_point_.c_str(), &disk), 0);
        const auto size = static_cast<off_t>(disk.f_bavail * disk.f_frsize) - kib * 1024;
        const platform::Descriptor file{open(filler.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600)};
        if (size > 0) {
            ASSERT_EQ(posix_fallocate(file.get(), 0, size), 0);
        }
    }
    void empty() const { std::filesystem::remove(mount_point_ / "filler"); }

private:
    Path mount_point_;
    bool mounted_ = false;
};

// SQLite maps a log's index into memory. On a disk of 1 KiB blocks with a few KiB left, the first write into it once
// ended the program with SIGBUS, the company that was open with it.
TEST(AFullDisk, EndsNothingAndLeavesNothingHalfMade) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "A disk of the test's own is mounted as root.";
    }
    const TemporaryFolder images;
    const UnprivilegedDrive drive;
    const SmallDisk disk{images / "disk.img", drive.home()};
    ASSERT_TRUE(disk.mounted());
    UnprivilegedDrive::hand_over(drive.home());
    const auto companies = drive.home() / ".local/share/ca.quorin.accounting/companies";
    const auto open_first = request_text("open_company", {{"file", "first-co.sqlite"}});
    ledger::NewJournalEntry entry{.date = "2026-03-01", .memo = "Float"};
    entry.debit(1, 5'00_cents, "");
    entry.credit(2, 5'00_cents, "");
    const auto post = request_text("post_journal_entry", {{"entry", entry}});
    // Where the crash came depended on which blocks were left, so every level up to what a new company takes is tried.
    for (std::int64_t kib = 0; kib <= 128; kib += 4) {
        disk.empty();
        std::filesystem::remove_all(companies);
        ASSERT_THAT(drive.replies({create_company_request("First Co.")}), ElementsAre(StartsWith("{\"ok\"")));
        disk.leave(kib);
        const auto replies =
            drive.replies({open_first, create_company_request("Second Co."), post, request_text("list_companies", {})});
        ASSERT_EQ(replies.size(), 4U) << kib << " KiB left";
        EXPECT_EQ(error_in(replies[1]), disk_full_sentence) << kib << " KiB left";
        // The open company, if it could be opened at all, takes the entry or says that the disk is full.
        EXPECT_THAT(replies[2], testing::AnyOf(StartsWith("{\"ok\""), HasSubstr(disk_full_sentence),
                                               HasSubstr("No company is open")))
            << kib << " KiB left";
        EXPECT_THAT(names_in(companies), testing::Not(Contains(HasSubstr("second")))) << kib << " KiB left";
    }

    disk.empty();
    const auto replies = drive.replies({open_first, create_company_request("Second Co.")});
    EXPECT_THAT(replies[1], StartsWith("{\"ok\""));
    for (const char* file : {"first-co.sqlite", "second-co.sqlite"}) {
        db::Connection books{companies / file, db::Connection::Access::read_only};
        EXPECT_EQ(books.one<std::string>("PRAGMA integrity_check"), "ok") << file;
    }
}

} // namespace
} // namespace quorin::test
