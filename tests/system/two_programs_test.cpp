// Two copies of the program started on the same folders, as a user who opens it twice does.

#include "platform/instance_lock.h"
#include "support/books_test.h"
#include "support/temporary_folder.h"
#include "system/driver.h"

namespace quorin::test {
namespace {

TEST(TwoPrograms, TheSecondOnTheSameFoldersTouchesNothingAndSaysWhy) {
    const TemporaryFolder home;
    std::optional<Driver> first{home.path()};
    first->call(
        request_text("create_company",
                     {{"name", "Acme Ltd."}, {"fiscalYearStartMonth", 1}, {"modules", std::vector<std::string>{}}}));
    first->call(request_text("open_company", {{"file", "acme-ltd.sqlite"}}));
    const auto backup = first->call(request_text("back_up_company"));
    const auto path = (Path{*backup["folder"].string()} / *backup["fileName"].string()).native();

    // Its restore would set aside and replace the company file under the first, and its start would clear away
    // whatever the first has on its way in.
    App reader;
    const auto restore = request_text("restore_backup", as_inspected(reader, "restore_backup", path));
    Driver second{home.path()};
    for (const auto& request : {restore, request_text("list_companies")}) {
        const auto refusal = second.reply(request);
        EXPECT_EQ(refusal.find("ok"), nullptr) << request;
        EXPECT_EQ(*refusal["error"].string(), platform::already_running) << request;
    }
    EXPECT_EQ(*first->call(restore)["file"].string(), "acme-ltd.sqlite");

    // However the first ends, its folders are free again.
    first.reset();
    Driver third{home.path()};
    EXPECT_EQ(*third.call(restore)["file"].string(), "acme-ltd.sqlite");
}

} // namespace
} // namespace quorin::test
