// What all commands share: the user's folders, the outside services, and the one open company behind its lock.
#pragma once

#include "commands/due_links.h"
#include "db/connection.h"
#include "platform/folders.h"
#include "platform/services.h"
#include "platform/target.h"

#include <chrono>
#include <mutex>

namespace quorin::commands {

struct OpenCompany {
    std::string file; ///< Its name in the companies folder, which is its identity.
    db::Connection conn;
    Path path;
    /// The file that `path` led to when it was opened. A file replaced or removed behind the program's back would
    /// still take every write and lose it, so none is made once the path leads elsewhere.
    std::optional<platform::Identity> on_disk;

    bool still_in_place() const { return !on_disk || platform::identity_of(path) == on_disk; }
};

inline AppError replaced_outside_error(const std::string& file) {
    return AppError::message(fmt::format("The company file {} was replaced or removed outside Quorin Accounting, so "
                                         "nothing was saved, and the company was closed. Open it again from the list "
                                         "of companies.",
                                         file));
}

class AppState {
public:
    explicit AppState(platform::Folders user_folders, platform::Services outside = {})
        : folders(std::move(user_folders)), services(std::move(outside)) {}

    /// Runs `work(std::optional<OpenCompany>&)` under the lock, which is not re-entrant.
    template <class Work>
    auto with_company(Work&& work) {
        const std::lock_guard lock{mutex_};
        return work(company_);
    }

    /// Like `with_company`, but gives up and returns false when a command holds the lock for longer than `patience`.
    template <class Work>
    bool with_company_within(std::chrono::milliseconds patience, Work&& work) {
        const std::unique_lock lock{mutex_, patience};
        if (!lock) {
            return false;
        }
        work(company_);
        return true;
    }

    /// Runs `work(OpenCompany&)` under the lock, or refuses when there is none.
    template <class Work>
    auto with_open_company(Work&& work) {
        return with_company([&](std::optional<OpenCompany>& company) {
            if (!company) {
                throw AppError::no_company();
            }
            close_if_replaced(company);
            const DueLinksWatch watch{company->file, company->conn, due_links};
            return work(*company);
        });
    }

    /// Runs `work(db::Connection&)` on the open company, under the lock.
    template <class Work>
    auto with_books(Work&& work) {
        return with_open_company([&](OpenCompany& company) { return work(company.conn); });
    }

    /// For a command that let go of the lock to wait for an outside service. Comparing and working are one holding
    /// of the lock, so the work can't land in a company that was opened meanwhile.
    template <class Work>
    auto with_same_books(const std::string& file, std::string_view refusal, Work&& work) {
        return with_company([&](std::optional<OpenCompany>& company) {
            require(company && company->file == file, "{}", refusal);
            close_if_replaced(company);
            const DueLinksWatch watch{company->file, company->conn, due_links};
            return work(company->conn);
        });
    }

    /// Held to open a company file or to put one in place. A connection that outlived the replacing of its file would
    /// write to books that are gone, and share their log with the new ones. Take it before the open company's lock.
    [[nodiscard]] std::unique_lock<std::mutex> lock_company_files() { return std::unique_lock{files_mutex_}; }

    const platform::Folders folders;
    platform::Services services; ///< Changed only by tests, and never while a command runs.
    DueLinks due_links;          ///< What the open books' changes made due, until a command turns it off.

private:
    static void close_if_replaced(std::optional<OpenCompany>& company) {
        if (!company->still_in_place()) {
            const auto file = company->file;
            company.reset();
            throw replaced_outside_error(file);
        }
    }

    std::mutex files_mutex_;
    std::timed_mutex mutex_;
    std::optional<OpenCompany> company_;
};

inline std::optional<std::string> current_company_path(AppState& state) {
    return state.with_company(
        [](const auto& company) { return company ? std::optional{company->file} : std::nullopt; });
}

} // namespace quorin::commands
