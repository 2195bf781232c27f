// The JSON form of a C++ type, as data. The front end's TypeScript types are written from it.
#pragma once

#include "base/json_codec.h"

#include <typeinfo>

namespace quorin::commands {

struct Shape {
    enum class Kind { null, boolean, number, string, anything, optional, list, tuple, closed_set, record };

    Kind kind;
    std::vector<Shape> parts;            ///< What it holds: the item, the items, or a record's members.
    std::vector<std::string_view> names; ///< A record's keys, or a closed set's texts.
    const std::type_info* type;          ///< Of a record or a closed set.
};

template <class T>
Shape shape_of() {
    using enum Shape::Kind;
    if constexpr (std::is_void_v<T>) {
        return {null};
    } else if constexpr (std::same_as<T, bool>) {
        return {boolean};
    } else if constexpr (std::integral<T> || std::same_as<T, Cents>) {
        return {number};
    } else if constexpr (std::convertible_to<T, std::string_view> || std::same_as<T, Date>) {
        return {string};
    } else if constexpr (std::same_as<T, json::Value>) {
        return {anything};
    } else if constexpr (quorin::record::is_a<T, std::optional>) {
        return {optional, {shape_of<typename T::value_type>()}};
    } else if constexpr (quorin::record::is_list<T> || quorin::record::is_fixed_list<T>) {
        return {list, {shape_of<typename T::value_type>()}};
    } else if constexpr (quorin::record::Tuple<T>) {
        return std::apply([]<class... Parts>(const Parts&...) { return Shape{tuple, {shape_of<Parts>()...}}; }, T{});
    } else if constexpr (quorin::record::Enum<T>) {
        Shape shape{.kind = closed_set, .type = &typeid(T)};
        for (const auto& enumerator : enumerators<T>) {
            shape.names.push_back(enumerator.second);
        }
        return shape;
    } else {
        Shape shape{.kind = Shape::Kind::record, .type = &typeid(T)};
        const T sample{};
        quorin::record::for_each_field(sample, [&]<class Member>(const quorin::record::Field& field, const Member&) {
            shape.names.push_back(field.key);
            shape.parts.push_back(shape_of<Member>());
        });
        return shape;
    }
}

} // namespace quorin::commands
