/*
 * Runs the script that compares the programs tests start with those the setup installs, first on
 * the project, where it must exit with 0, then on a copy whose package list lacks zip, where it
 * must exit with 1 and name the test, the program and the package. check_test_programs runs it
 * through a shell and returns its exit status with everything it printed, errors included.
 */
#include "support/checks.h"
#include "support/temporary_folder.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>

namespace quorin::test {
namespace {

const Path project{QUORIN_SOURCE_ROOT};

struct Check {
    int status;
    std::string said;
};

Check check_test_programs(const Path& root) {
    const auto command =
        fmt::format("'{}' '{}' 2>&1", (project / "scripts/check-test-programs").native(), root.native());
    std::FILE* output = popen(command.c_str(), "r");
    Check check{-1, ""};
    if (output == nullptr) {
        return check;
    }
    for (int c = 0; (c = std::fgetc(output)) != EOF;) {
        check.said += static_cast<char>(c);
    }
    const int status = pclose(output);
    // A script ended by a signal has no exit code. It counts as -1, like one that couldn't be
    // started, which matches neither the 0 nor the 1 expected below.
    check.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return check;
}

// On a machine with more installed than a fresh one, a test that starts a program the setup doesn't install passes,
// and the project's test command then fails on the fresh machine.
TEST(TestPrograms, AreAllInstalledByTheSetup) {
    const auto here = check_test_programs(project);
    EXPECT_EQ(here.status, 0) << here.said;

    const TemporaryFolder copy;
    for (const char* folder : {"tests", "ui/tests", "bench", "scripts"}) {
        std::filesystem::create_directories((copy / folder).parent_path());
        std::filesystem::copy(project / folder, copy / folder, std::filesystem::copy_options::recursive);
    }
    const auto list = copy / "scripts/packages.txt";
    std::string kept;
    {
        std::ifstream packages{list};
        for (std::string line; std::getline(packages, line);) {
            if (line != "zip") {
                kept += line + '\n';
            }
        }
    }
    platform::replace_file(list, kept);
    const auto without_zip = check_test_programs(copy.path());
    EXPECT_EQ(without_zip.status, 1);
    EXPECT_THAT(without_zip.said, HasSubstr("tests/window/updates.test.ts starts zip, from the package zip, which "
                                            "scripts/setup --test doesn't install"));
}

} // namespace
} // namespace quorin::test
