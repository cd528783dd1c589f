#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>
#include <string_view>
#include <tuple>

namespace wire {

/// A text field: unfilled (JSON null) is distinct from the empty text.
using Text = std::optional<QString>;
/// An int32 array field: absent (JSON null) is distinct from the empty array.
using Int32Array = std::optional<QList<qint32>>;

/// The value types a record field has on the wire.
enum class FieldType { Text, Int32, Int64, Bool, Int32Array };

/// Which FieldType a member type stands for; any other member type is refused at compile time.
template<typename Member> struct FieldTypeOf;
template<> struct FieldTypeOf<std::optional<QString>>
{
    static constexpr FieldType value = FieldType::Text;
};
template<> struct FieldTypeOf<qint32>
{
    static constexpr FieldType value = FieldType::Int32;
};
template<> struct FieldTypeOf<qint64>
{
    static constexpr FieldType value = FieldType::Int64;
};
template<> struct FieldTypeOf<bool>
{
    static constexpr FieldType value = FieldType::Bool;
};
template<> struct FieldTypeOf<std::optional<QList<qint32>>>
{
    static constexpr FieldType value = FieldType::Int32Array;
};

/// The type's name as the protocol document writes it ("text", "int32", ...).
[[nodiscard]] constexpr std::string_view fieldTypeName(FieldType type)
{
    switch (type) {
    case FieldType::Text:
        return "text";
    case FieldType::Int32:
        return "int32";
    case FieldType::Int64:
        return "int64";
    case FieldType::Bool:
        return "bool";
    case FieldType::Int32Array:
        return "int32 array";
    }
    return "?";
}

/// @brief One field of a wire record: its JSON key and the member that holds it.
template<typename Record, typename Member> struct Field
{
    using MemberType = Member;
    static constexpr FieldType type = FieldTypeOf<Member>::value;

    std::string_view key;
    Member Record::*member;
    /// A field that our client and server add to a record of the original protocol.
    bool extension = false;
};

template<typename Record, typename Member>
constexpr Field<Record, Member> field(std::string_view key, Member Record::*member, bool extension = false)
{
    return { key, member, extension };
}

/// A record: a struct with a compile-time tuple of Fields.
template<typename T>
concept Record = requires
{
    std::tuple_size<std::remove_cv_t<decltype(T::fields)>>::value;
};

template<Record T>
inline constexpr std::size_t fieldCount = std::tuple_size_v<std::remove_cv_t<decltype(T::fields)>>;

/// Calls @p f with every field of @p T, in order.
template<Record T, typename F> constexpr void forEachField(F &&f)
{
    std::apply([&](const auto &...fields) { (f(fields), ...); }, T::fields);
}

/// Calls @p f with every field of @p T, in order, until it returns false; returns false then.
template<Record T, typename F> constexpr bool allFields(F &&f)
{
    return std::apply([&](const auto &...fields) { return (f(fields) && ...); }, T::fields);
}

} // namespace wire

// FELT_RECORD(Type, Member...) declares the field list of a record whose JSON keys are its
// member names, in the order given, plus member-wise equality. The key is spelt once, as
// the member's name, so the two cannot differ.
// FELT_RECORD_EXTENDED(Type, (Member...), (ExtensionMember...)) does the same for a record
// of the original protocol to which we add fields at its end; the base list may be empty, ().
#define FELT_RECORD(Type, ...)                                                                               \
    static constexpr auto fields = std::make_tuple(FELT_WIRE_FOR_EACH(FELT_WIRE_FIELD, Type, __VA_ARGS__));  \
    friend bool operator==(const Type &, const Type &) = default

#define FELT_RECORD_EXTENDED(Type, base, added)                                                              \
    static constexpr auto fields = std::make_tuple(FELT_WIRE_FOR_EACH(FELT_WIRE_FIELD, Type,                 \
        FELT_WIRE_UNPAREN base) FELT_WIRE_COMMA_IF base FELT_WIRE_FOR_EACH(FELT_WIRE_EXTENSION_FIELD, Type,  \
        FELT_WIRE_UNPAREN added));                                                                           \
    friend bool operator==(const Type &, const Type &) = default

#define FELT_WIRE_FIELD(Type, name) ::wire::field(#name, &Type::name)
#define FELT_WIRE_EXTENSION_FIELD(Type, name) ::wire::field(#name, &Type::name, true)
#define FELT_WIRE_UNPAREN(...) __VA_ARGS__
// A comma after a base list that has members: a record of the original protocol without
// fields ("WIN") may still carry ours.
#define FELT_WIRE_COMMA_IF(...) __VA_OPT__(, )

// FELT_WIRE_FOR_EACH(macro, context, a, b, ...) expands to macro(context, a), macro(context, b), ...
// The nested EXPAND rescans let the step re-enter itself (up to 256 elements).
#define FELT_WIRE_FOR_EACH(macro, context, ...)                                                              \
    __VA_OPT__(FELT_WIRE_EXPAND(FELT_WIRE_FOR_EACH_STEP(macro, context, __VA_ARGS__)))
#define FELT_WIRE_FOR_EACH_STEP(macro, context, first, ...)                                                  \
    macro(context, first) __VA_OPT__(, FELT_WIRE_FOR_EACH_AGAIN FELT_WIRE_PARENS(macro, context, __VA_ARGS__))
#define FELT_WIRE_FOR_EACH_AGAIN() FELT_WIRE_FOR_EACH_STEP
#define FELT_WIRE_PARENS ()
#define FELT_WIRE_EXPAND(...)                                                                                \
    FELT_WIRE_EXPAND3(FELT_WIRE_EXPAND3(FELT_WIRE_EXPAND3(FELT_WIRE_EXPAND3(__VA_ARGS__))))
#define FELT_WIRE_EXPAND3(...)                                                                               \
    FELT_WIRE_EXPAND2(FELT_WIRE_EXPAND2(FELT_WIRE_EXPAND2(FELT_WIRE_EXPAND2(__VA_ARGS__))))
#define FELT_WIRE_EXPAND2(...)                                                                               \
    FELT_WIRE_EXPAND1(FELT_WIRE_EXPAND1(FELT_WIRE_EXPAND1(FELT_WIRE_EXPAND1(__VA_ARGS__))))
#define FELT_WIRE_EXPAND1(...) __VA_ARGS__
