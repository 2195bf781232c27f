/*
 * Provides a store that lives in memory, a lookup that treats an unreadable store as empty, and
 * the shortened form of a key. Operations on the memory store share one mutex, and secrets are
 * copied in and out, so no caller holds a reference into the map.
 */
#include "platform/secret_store.h"

#include "base/error.h"
#include "base/text.h"

#include <map>
#include <mutex>

namespace quorin::platform {
namespace {

class MemorySecretStore : public SecretStore {
public:
    std::optional<std::string> find(const std::string& name) override {
        const std::lock_guard lock{mutex_};
        const auto found = secrets_.find(name);
        return found != secrets_.end() ? std::optional{found->second} : std::nullopt;
    }

    void store(const std::string& name, const std::string& secret) override {
        const std::lock_guard lock{mutex_};
        secrets_[name] = secret;
    }

    void remove(const std::string& name) override {
        const std::lock_guard lock{mutex_};
        secrets_.erase(name);
    }

private:
    std::mutex mutex_;
    std::map<std::string, std::string> secrets_;
};

} // namespace

std::optional<std::string> SecretStore::find_if_readable(const std::string& name) {
    try {
        return find(name);
    } catch (const AppError&) {
        return std::nullopt;
    }
}

std::string key_hint(std::string_view key) {
    // No character is longer than four bytes.
    auto last = key.substr(key.size() > 16 ? key.size() - 16 : 0);
    // Sixteen bytes hold four characters of any length, but may begin inside one. Bytes go from
    // the front until the rest is valid and short enough: a key ending in wxyz gives …wxyz.
    while (text::character_count(last) > 4 || !text::is_valid_utf8(last)) {
        last.remove_prefix(1);
    }
    return fmt::format("…{}", last);
}

std::shared_ptr<SecretStore> memory_secret_store() {
    return std::make_shared<MemorySecretStore>();
}

} // namespace quorin::platform
