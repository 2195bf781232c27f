#include "backups/arriving_books.h"

#include <algorithm>
#include <cstring>

namespace quorin::backups {
namespace {

bool is_empty(std::string_view page) {
    return page.front() == '\0' && std::memcmp(page.data(), page.data() + 1, page.size() - 1) == 0;
}

/// SQLite never writes the page that holds this byte of the file.
constexpr std::uint64_t lock_byte = std::uint64_t{1} << 30;

} // namespace

ArrivingBooks::ArrivingBooks(const IncomingBooks& incoming, std::optional<std::uint64_t> size, std::string_view refusal,
                             Holds holds)
    : incoming_(incoming), size_(size), refusal_(refusal), holds_(std::move(holds)) {}

void ArrivingBooks::refuse_them() const {
    refuse("{}", refusal_);
}

void ArrivingBooks::append(std::string_view bytes) {
    waiting_ += bytes;
    if (page_size_ == 0) {
        if (waiting_.size() < header_size && waiting_.size() < size_.value_or(header_size)) {
            return;
        }
        take_header();
    }
    // Whole pages are checked, then written together.
    const auto whole = waiting_.size() - waiting_.size() % page_size_;
    const std::string_view pages{waiting_.data(), whole};
    for (std::size_t at = 0; at < whole; at += page_size_) {
        take_page(pages.substr(at, page_size_));
    }
    if (whole > 0) {
        incoming_.append(pages);
        waiting_.erase(0, whole);
    }
}

void ArrivingBooks::finish() {
    if (page_size_ == 0) {
        take_header();
    }
    incoming_.append(waiting_);
    waiting_.clear();
}

void ArrivingBooks::take_header() {
    const auto page_size = page_size_of(waiting_);
    if (!page_size || (size_ && declared_size(waiting_) != size_)) {
        refuse_them();
    }
    page_size_ = *page_size;
    free_pages_ = header_field(waiting_, 36);
}

void ArrivingBooks::take_page(std::string_view page) {
    const auto offset = pages_seen_ * page_size_;
    ++pages_seen_;
    if (pages_seen_ == 1 || pages_seen_ == lock_byte / page_size_ + 1) {
        return;
    }
    if (!is_empty(page)) {
        ++used_pages_;
        return;
    }
    // Books that say they are all free pages hold nothing.
    if ((!holds_ || !holds_(offset)) && ++empty_pages_ > used_pages_ + std::min(free_pages_, used_pages_)) {
        refuse_them();
    }
}

} // namespace quorin::backups
