// The values that described fields hold, as the scene loader, copies and the headless dump
// see them: plain values, enumerations described by their members' names and values, and
// lists of small described records (a recipe of ingredients), converted to and from the
// members that hold them in C++.
#pragma once

#include <concepts>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/math.h"

namespace pk {

struct Record;
using StringList = std::vector<std::string>;
using PointList = std::vector<Vec2>;
using RecordList = std::vector<Record>;
// An enumeration travels as its integer value.
using FieldValue = std::variant<bool, int, float, std::string, Vec2, Vec3, Colour, StringList,
                                PointList, RecordList>;
enum class FieldKind {
    Bool,
    Int,
    Float,
    String,
    Vec2,
    Vec3,
    Colour,
    StringList,
    PointList,
    Enum,
    RecordList
};

// A record's field values, in the order of its description's fields.
struct Record {
    std::vector<FieldValue> values;
};

struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int>> members;

    const std::string* name_of(int value) const;  // nullptr when no member has the value
    std::optional<int> value_of(const std::string& member) const;
    std::string member_list() const;  // "Liquid (1), Food (2), Salt (3)"
};

struct RecordInfo;

// The values a field of numbers may take from a file (a particle count, a size, a colour's
// channels): each of its numbers from `min` to `max`.
struct FieldRange {
    double min, max;
};
// The rule that refuses a value with a number outside `range`; empty when it has none.
std::function<std::string(const FieldValue&)> range_rule(FieldRange range);

// What a field holds; enumerations and record lists name their description.
struct FieldType {
    FieldKind kind = FieldKind::Int;
    const EnumInfo* enumeration = nullptr;
    const RecordInfo* record = nullptr;
};
std::string field_type_name(const FieldType& type);  // "an integer", "one of none, inside", ...

struct RecordFieldInfo {
    std::string name;
    FieldType type;
    bool required = false;  // a scene file must give it; otherwise the record's default stays
    std::function<FieldValue(const void* record)> get;
    std::function<void(void* record, const FieldValue&)> set;
    // What is wrong with a value of the right kind (empty when nothing): its range.
    std::function<std::string(const FieldValue&)> check;
};

struct RecordInfo {
    std::string name;
    std::vector<RecordFieldInfo> fields;
    std::function<Record()>
        make_default;  // the values of a record built by its default constructor

    const RecordFieldInfo* field(const std::string& field_name, std::size_t* index = nullptr) const;
};

namespace detail {

// The kinds of field that are numbers, or made of them.
template <class F>
inline constexpr bool has_range =
    std::is_same_v<F, int> || std::is_same_v<F, float> || std::is_same_v<F, Vec2> ||
    std::is_same_v<F, Vec3> || std::is_same_v<F, Colour>;

// An enumeration is described by a free function found next to it:
//   const pk::EnumInfo& describe_enum(IngredientsCookingEnum);
template <class E>
concept DescribedEnum = std::is_enum_v<E> && requires(E e) {
    { describe_enum(e) } -> std::same_as<const EnumInfo&>;
};

// A record type describes itself: static const pk::RecordInfo& describe();
template <class R>
concept DescribedRecord = std::is_class_v<R> && requires {
    { R::describe() } -> std::same_as<const RecordInfo&>;
};

template <class V>
struct is_record_list : std::false_type {};
template <DescribedRecord R>
struct is_record_list<std::vector<R>> : std::true_type {
    using record = R;
};

template <class F>
FieldType type_of() {
    if constexpr (std::is_same_v<F, bool>)
        return {FieldKind::Bool};
    else if constexpr (std::is_same_v<F, int>)
        return {FieldKind::Int};
    else if constexpr (std::is_same_v<F, float>)
        return {FieldKind::Float};
    else if constexpr (std::is_same_v<F, std::string>)
        return {FieldKind::String};
    else if constexpr (std::is_same_v<F, Vec2>)
        return {FieldKind::Vec2};
    else if constexpr (std::is_same_v<F, Vec3>)
        return {FieldKind::Vec3};
    else if constexpr (std::is_same_v<F, Colour>)
        return {FieldKind::Colour};
    else if constexpr (std::is_same_v<F, StringList>)
        return {FieldKind::StringList};
    else if constexpr (std::is_same_v<F, PointList>)
        return {FieldKind::PointList};
    else if constexpr (DescribedEnum<F>)
        return {FieldKind::Enum, &describe_enum(F{})};
    else if constexpr (is_record_list<F>::value)
        return {FieldKind::RecordList, nullptr, &is_record_list<F>::record::describe()};
    else
        static_assert(!sizeof(F), "unsupported field type");
}

template <class F>
FieldValue to_value(const F& v) {
    if constexpr (DescribedEnum<F>) {
        return static_cast<int>(v);
    } else if constexpr (is_record_list<F>::value) {
        const RecordInfo& info = is_record_list<F>::record::describe();
        RecordList out;
        out.reserve(v.size());
        for (const auto& r : v) {
            Record rec;
            rec.values.reserve(info.fields.size());
            for (const auto& f : info.fields) rec.values.push_back(f.get(&r));
            out.push_back(std::move(rec));
        }
        return out;
    } else {
        return v;
    }
}

template <class F>
F from_value(const FieldValue& v) {
    if constexpr (DescribedEnum<F>) {
        return static_cast<F>(std::get<int>(v));
    } else if constexpr (is_record_list<F>::value) {
        using R = typename is_record_list<F>::record;
        const RecordInfo& info = R::describe();
        F out;
        for (const Record& rec : std::get<RecordList>(v)) {
            R r{};
            for (std::size_t i = 0; i < info.fields.size() && i < rec.values.size(); ++i)
                info.fields[i].set(&r, rec.values[i]);
            out.push_back(std::move(r));
        }
        return out;
    } else {
        return std::get<F>(v);
    }
}

}  // namespace detail

// Builds an enumeration's description:
//   describe_enumeration<IngredientsCookingEnum>("IngredientsCookingEnum",
//       {{"Liquid", IngredientsCookingEnum::Liquid}, {"Food", IngredientsCookingEnum::Food}})
template <class E>
EnumInfo describe_enumeration(std::string name,
                              std::initializer_list<std::pair<const char*, E>> members) {
    EnumInfo info{std::move(name), {}};
    for (const auto& [member, value] : members)
        info.members.emplace_back(member, static_cast<int>(value));
    return info;
}

// Builds a record type's description from member pointers; a field keeps the value of a
// default-constructed record unless it is `required`:
//   describe_record<Ingredients>("Ingredients").field("IngredientName",
//   &Ingredients::IngredientName).build();
template <class R>
class DescribeRecord {
public:
    explicit DescribeRecord(std::string name) { info_.name = std::move(name); }

    template <class F>
    DescribeRecord& field(std::string name, F R::*member) {
        return add(std::move(name), member, false);
    }
    // A field whose file values must lie in `range`.
    template <class F>
    DescribeRecord& field(std::string name, F R::*member, FieldRange range) {
        static_assert(detail::has_range<F>, "only fields of numbers have a range");
        add(std::move(name), member, false);
        info_.fields.back().check = range_rule(range);
        return *this;
    }
    template <class F>
    DescribeRecord& required(std::string name, F R::*member) {
        return add(std::move(name), member, true);
    }

    RecordInfo build() {
        info_.make_default = [fields = info_.fields] {
            const R r{};
            Record rec;
            for (const auto& f : fields) rec.values.push_back(f.get(&r));
            return rec;
        };
        return std::move(info_);
    }

private:
    template <class F>
    DescribeRecord& add(std::string name, F R::*member, bool required) {
        info_.fields.push_back(RecordFieldInfo{
            std::move(name),
            detail::type_of<F>(),
            required,
            [member](const void* r) { return detail::to_value(static_cast<const R*>(r)->*member); },
            [member](void* r, const FieldValue& v) {
                static_cast<R*>(r)->*member = detail::from_value<F>(v);
            },
            {}});
        return *this;
    }

    RecordInfo info_;
};

template <class R>
DescribeRecord<R> describe_record(std::string name) {
    return DescribeRecord<R>(std::move(name));
}

}  // namespace pk
