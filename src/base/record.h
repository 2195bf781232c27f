// Declares a record or a closed set once. Its JSON, its SQL rows and its TypeScript type follow from that.
#pragma once

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <boost/describe/enumerators.hpp>
#include <boost/describe/members.hpp>
#include <fmt/core.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

/// Follows a struct, in its namespace. Members are the snake_case of their JSON keys and the names of their SQL
/// columns. A trailing underscore, which gets a member past a C++ keyword, is part of neither.
#define QUORIN_RECORD(Type, ...) QUORIN_DETAIL_RECORD(Type, true, __VA_ARGS__)

/// A record of an outside format whose JSON keys are snake_case.
#define QUORIN_SNAKE_CASE_RECORD(Type, ...) QUORIN_DETAIL_RECORD(Type, false, __VA_ARGS__)

/// The members that JSON may leave out, and that then keep their initial value. An optional member always may.
#define QUORIN_DEFAULTED(Type, ...)                                                                                    \
    [[maybe_unused]] constexpr std::string_view quorin_defaulted(const Type*) {                                        \
        return #__VA_ARGS__;                                                                                           \
    }

/// Follows an enum, in its namespace. An enumerator's name is its text in JSON, in SQL and in a "{}".
#define QUORIN_ENUM(Type, ...) BOOST_DESCRIBE_ENUM(Type, __VA_ARGS__)

#define QUORIN_DETAIL_RECORD(Type, camel_case, ...)                                                                    \
    BOOST_DESCRIBE_STRUCT(Type, (), (__VA_ARGS__))                                                                     \
    [[maybe_unused]] constexpr ::quorin::record::Declaration quorin_record(const Type*) {                              \
        return {#Type, camel_case};                                                                                    \
    }

namespace quorin {

using RowId = std::int64_t;

/// A member of this type has no key of its own: the members of `T` stand in its place.
template <class T>
struct Flattened : T {
    using Inner = T;
    Flattened() = default;
    Flattened(T inner) : T(std::move(inner)) {} // NOLINT(google-explicit-constructor)
};

namespace record {

struct Declaration {
    std::string_view name;
    bool camel_case;
};

template <class T>
concept Record = requires(const T* record) { quorin_record(record); };

template <class T>
concept Enum = boost::describe::has_describe_enumerators<T>::value;

template <class T, template <class...> class Template>
inline constexpr bool is_a = false;
template <template <class...> class Template, class... Arguments>
inline constexpr bool is_a<Template<Arguments...>, Template> = true;

template <class T>
inline constexpr bool is_list = is_a<T, std::vector>;
template <class T>
inline constexpr bool is_fixed_list = false;
template <class T, std::size_t Size>
inline constexpr bool is_fixed_list<std::array<T, Size>> = true;

template <class T>
concept Tuple = is_a<T, std::tuple> || is_a<T, std::pair>;

template <Record T>
inline constexpr std::string_view name = quorin_record(static_cast<const T*>(nullptr)).name;

struct Field {
    std::string_view column;
    std::string_view key;
    bool may_be_absent;
};

namespace detail {

constexpr std::string_view plain_name(std::string_view identifier) {
    return identifier.substr(0, identifier.size() - (identifier.ends_with('_') ? 1 : 0));
}

struct Key {
    std::array<char, 48> letters{};
    std::size_t size = 0;
};

constexpr Key make_key(std::string_view column, bool camel_case) {
    Key key;
    bool starts_word = false;
    for (const char c : column) {
        if (camel_case && c == '_') {
            starts_word = true;
        } else {
            key.letters.at(key.size++) = starts_word && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
            starts_word = false;
        }
    }
    return key;
}

constexpr bool is_listed(std::string_view list, std::string_view identifier) {
    while (!list.empty()) {
        const auto comma = list.find(',');
        if (list.substr(0, comma) == identifier) {
            return true;
        }
        const auto next = list.find_first_not_of(", ", comma);
        list.remove_prefix(next == std::string_view::npos ? list.size() : next);
    }
    return false;
}

template <class T>
constexpr std::string_view defaulted_members() {
    if constexpr (requires(const T* record) { quorin_defaulted(record); }) {
        return quorin_defaulted(static_cast<const T*>(nullptr));
    }
    return {};
}

template <class T, class Member>
struct Described {
    using Type = std::remove_cvref_t<decltype(std::declval<T>().*Member::pointer)>;
    static constexpr auto column = plain_name(Member::name);
    static constexpr auto key = make_key(column, quorin_record(static_cast<const T*>(nullptr)).camel_case);
    static constexpr Field field{column,
                                 {key.letters.data(), key.size},
                                 is_a<Type, std::optional> || is_listed(defaulted_members<T>(), Member::name)};
};

template <template <class...> class List, class... Enumerators>
constexpr auto enumerators_of(List<Enumerators...>) {
    return std::array{std::pair{Enumerators::value, plain_name(Enumerators::name)}...};
}

} // namespace detail

/// Calls `visit(field, member)` for each member, in declared order.
template <class T, class Visit>
    requires Record<std::remove_const_t<T>>
void for_each_field(T& record, Visit&& visit) {
    using Plain = std::remove_const_t<T>;
    const auto visit_member = [&]<class Member>(Member) {
        using Described = detail::Described<Plain, Member>;
        if constexpr (is_a<typename Described::Type, Flattened>) {
            using Inner = typename Described::Type::Inner;
            for_each_field<std::conditional_t<std::is_const_v<T>, const Inner, Inner>>(record.*Member::pointer, visit);
        } else {
            visit(Described::field, record.*Member::pointer);
        }
    };
    [&]<template <class...> class List, class... Members>(List<Members...>) {
        (visit_member(Members{}), ...);
    }(boost::describe::describe_members<Plain, boost::describe::mod_public>{});
}

} // namespace record

/// Every (value, text) of a closed set, in declared order.
template <record::Enum E>
inline constexpr auto enumerators = record::detail::enumerators_of(boost::describe::describe_enumerators<E>{});

template <record::Enum E>
constexpr std::string_view to_text(E value) {
    for (const auto& [candidate, text] : enumerators<E>) {
        if (candidate == value) {
            return text;
        }
    }
    return {};
}

/// Matches exactly: no trimming, and letter case counts.
template <record::Enum E>
constexpr std::optional<E> from_text(std::string_view text) {
    for (const auto& [value, candidate] : enumerators<E>) {
        if (candidate == text) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace quorin

template <quorin::record::Enum E>
struct fmt::formatter<E> {
    constexpr auto parse(format_parse_context& context) { return context.begin(); }
    auto format(E value, format_context& context) const {
        return fmt::format_to(context.out(), "{}", quorin::to_text(value));
    }
};
