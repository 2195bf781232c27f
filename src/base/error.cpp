/*
 * Builds the errors whose text the user reads: a system error number becomes a sentence about the
 * disk or the system's own description, and a broken rule is formatted and thrown as a message.
 */
#include "base/error.h"

#include <cerrno>
#include <system_error>

namespace quorin {

AppError AppError::message(const std::string& sentence) {
    return {Kind::Message, sentence};
}

AppError AppError::io(int error_number) {
    switch (error_number) {
    case ENOSPC:
    case EDQUOT:
        return {Kind::Io, std::string{disk_full_sentence}, error_number};
    case EIO:
        return {Kind::Io, std::string{disk_failed_sentence}, error_number};
    default:
        break;
    }
    const auto description = std::generic_category().message(error_number);
    return {Kind::Io, fmt::format("{} (os error {})", description, error_number), error_number};
}

AppError AppError::no_company() {
    return {Kind::NoCompany, "No company is open"};
}

// Its kind is `Message`, so `on_labelled` can put the row or line in front of it.
AppError amounts_too_large_error() {
    return AppError::message("Amounts are too large.");
}

void detail::refuse(fmt::string_view sentence, fmt::format_args values) {
    throw AppError::message(fmt::vformat(sentence, values));
}

} // namespace quorin
