#include "platform/secret_store.h"
#include "support/checks.h"
#include "support/temporary_folder.h"

#include <cstdlib>

namespace quorin::test {
namespace {

/// Runs the current test again, in a process with a session bus and a home of its own, so that it never touches the
/// developer's keyring. True in that process.
bool in_own_session(std::string_view launcher) {
    if (std::getenv("QUORIN_OWN_SESSION") != nullptr) {
        return true;
    }
    const TemporaryFolder home;
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    // GIO itself leaks a few bytes for each keyring entry that it looks at.
    const auto command =
        fmt::format("env -i PATH=\"$PATH\" HOME='{}' QUORIN_OWN_SESSION=1 ASAN_OPTIONS=detect_leaks=0 "
                    "{} '{}' --gtest_brief=1 --gtest_filter={}.{}",
                    home.path().native(), launcher, std::filesystem::read_symlink("/proc/self/exe").native(),
                    test->test_suite_name(), test->name());
    EXPECT_EQ(std::system(command.c_str()), 0);
    return false;
}

const auto says_what_to_do = HasSubstr("Unlock it, or install one");

TEST(DesktopSecretStore, KeepsKeysAndSaysWhenTheKeyringIsLocked) {
    if (!in_own_session(
            R"(dbus-run-session -- sh -c 'printf test | gnome-keyring-daemon --unlock --components=secrets >/dev/null;
                           gdbus wait --session --timeout 30 org.freedesktop.secrets; exec "$@"' sh)")) {
        return;
    }
    const auto store = platform::desktop_secret_store();
    store->store("kept", "first");
    store->store("kept", "second");
    store->store("removed", "third");
    store->remove("removed");
    store->remove("removed");
    EXPECT_EQ(platform::desktop_secret_store()->find("kept"), "second");
    EXPECT_EQ(store->find("removed"), std::nullopt);

    // Without a display the prompt to unlock it fails, as when the user cancels.
    ASSERT_EQ(std::system("gdbus call --session -d org.freedesktop.secrets -o /org/freedesktop/secrets "
                          "-m org.freedesktop.Secret.Service.Lock \"['/org/freedesktop/secrets/collection/login']\""),
              0);
    EXPECT_THAT(error_of([&] { store->find("kept"); }), says_what_to_do);
    EXPECT_THAT(error_of([&] { store->remove("kept"); }), says_what_to_do);
    EXPECT_EQ(store->find("removed"), std::nullopt);
}

TEST(DesktopSecretStore, SaysWhatToInstallWhenThereIsNone) {
    if (!in_own_session("DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent")) {
        return;
    }
    const auto store = platform::desktop_secret_store();
    EXPECT_EQ(store->find_if_readable("key"), std::nullopt);
    EXPECT_THAT(error_of([&] { store->store("key", "secret"); }), says_what_to_do);
}

} // namespace
} // namespace quorin::test
