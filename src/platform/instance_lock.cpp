/*
 * Opens running.lock in the app folder, then tries for an exclusive flock on it without waiting.
 * The lock belongs to the open file, so it lasts only while file_ stays open.
 */
#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

namespace quorin::platform {
namespace {

int open_lock_file(const Path& app_folder) {
    create_private_folder(app_folder);
    return open((app_folder / "running.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
}

} // namespace

InstanceLock::InstanceLock(const Path& app_folder) : file_(open_lock_file(app_folder)) {}

bool InstanceLock::acquire() const {
    if (flock(file_.get(), LOCK_EX | LOCK_NB) == 0) {
        return true;
    }
    // EWOULDBLOCK alone means that the lock is held elsewhere.
    if (errno != EWOULDBLOCK) {
        throw AppError::io(errno);
    }
    return false;
}

} // namespace quorin::platform
