// The one error of the back end. Its text is what the user reads.
#pragma once

#include <fmt/core.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace quorin {

class AppError : public std::runtime_error {
public:
    enum class Kind { Db, Io, Shell, Json, Message, NoCompany };

    /// `code` is SQLite's extended result code for `Db` and the system's error number for `Io`.
    AppError(Kind kind, const std::string& text, int code = 0)
        : std::runtime_error(text), text_(text), kind_(kind), code_(code) {}

    static AppError message(const std::string& sentence);
    static AppError io(int error_number);
    static AppError no_company();

    /// The whole sentence. `what()` ends at the first NUL, and a value quoted from outside may hold one.
    const std::string& text() const { return text_; }
    Kind kind() const { return kind_; }
    int code() const { return code_; }

private:
    std::string text_;
    Kind kind_;
    int code_;
};

AppError amounts_too_large_error();

/// A write that a full or failing disk refused was undone, so the user is told that and not the system's words.
inline constexpr std::string_view disk_full_sentence =
    "The disk is full, so this wasn't saved. Make room on it, then try again.";
inline constexpr std::string_view disk_failed_sentence =
    "The disk failed, so this wasn't saved. Once it works again, try again.";
inline constexpr std::string_view books_locked_sentence =
    "Another program is using these books, so this wasn't done. Close it, then try again.";

namespace detail {
[[noreturn]] void refuse(fmt::string_view sentence, fmt::format_args values);
}

/// Ends the operation with a sentence for the user.
template <class... Values>
[[noreturn]] void refuse(fmt::format_string<Values...> sentence, Values&&... values) {
    detail::refuse(sentence, fmt::make_format_args(values...));
}

/// Refuses with the sentence unless the rule holds.
template <class... Values>
void require(bool rule, fmt::format_string<Values...> sentence, Values&&... values) {
    if (!rule) {
        detail::refuse(sentence, fmt::make_format_args(values...));
    }
}

/// What was looked for, or a refusal with the sentence when it isn't there.
template <class T, class... Values>
T required(std::optional<T> found, fmt::format_string<Values...> sentence, Values&&... values) {
    if (!found) {
        detail::refuse(sentence, fmt::make_format_args(values...));
    }
    return std::move(*found);
}

/// Runs a check of one part of a form, and puts "New vendor: " or the like before its refusal.
template <class Check>
decltype(auto) on_labelled(std::string_view label, Check&& check) {
    try {
        return check();
    } catch (const AppError& error) {
        if (error.kind() != AppError::Kind::Message) {
            throw;
        }
        refuse("{}: {}", label, error.text());
    }
}

/// The same, for an element of a list: "Row 2: ".
template <class Check>
decltype(auto) on_numbered(std::string_view element, std::size_t number, Check&& check) {
    return on_labelled(fmt::format("{} {}", element, number), check);
}

/// The same, for a line of a document.
template <class Check>
decltype(auto) on_line(std::size_t number, Check&& check) {
    return on_numbered("Line", number, check);
}

} // namespace quorin
