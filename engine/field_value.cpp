// Enumeration and record descriptions: look-ups by name and value, and the names of field
// types that the scene loader's messages use.
#include "engine/field_value.h"

#include <cmath>
#include <sstream>

namespace pk {

// Members are tried in the order listed, so when two share a value the first one's name is given.
// The pointer leads into `members` and dies with any change to that vector.
const std::string* EnumInfo::name_of(int value) const {
    for (const auto& [member, v] : members)
        if (v == value) return &member;
    return nullptr;
}

// The match is exact, case included. An empty optional keeps an unknown name apart from a member
// whose value is 0.
std::optional<int> EnumInfo::value_of(const std::string& member) const {
    for (const auto& [m, v] : members)
        if (m == member) return v;
    return std::nullopt;
}

std::string EnumInfo::member_list() const {
    std::string out;
    for (const auto& [member, value] : members) {
        if (!out.empty()) out += ", ";
        out += member + " (" + std::to_string(value) + ")";
    }
    return out;
}

// The rule holds its own copy of the range, so it may outlive the caller's argument.
std::function<std::string(const FieldValue&)> range_rule(FieldRange range) {
    return [range](const FieldValue& v) -> std::string {
        // The variant holds one alternative, so at most one of these tests fills the list. Any
        // other kind leaves it empty and passes.
        std::vector<double> numbers;
        if (const auto* i = std::get_if<int>(&v)) numbers = {static_cast<double>(*i)};
        if (const auto* f = std::get_if<float>(&v)) numbers = {*f};
        if (const auto* p = std::get_if<Vec2>(&v)) numbers = {p->x, p->y};
        if (const auto* p = std::get_if<Vec3>(&v)) numbers = {p->x, p->y, p->z};
        if (const auto* c = std::get_if<Colour>(&v)) numbers = {c->r, c->g, c->b, c->a};
        bool within = true;
        // Both bounds are allowed values. A NaN fails both comparisons and is refused.
        for (double n : numbers) within = within && n >= range.min && n <= range.max;
        if (within) return {};
        // Whole bounds in full (1000000, not 1e+06).
        auto shown = [](double bound) {
            std::ostringstream out;
            // The size limit keeps the cast within `long long`; an infinite bound equals its own
            // floor but fails the limit, and goes to the stream as it is.
            if (bound == std::floor(bound) && std::fabs(bound) < 1e15)
                out << static_cast<long long>(bound);
            else
                out << bound;
            return out.str();
        };
        // With a range of 0 to 10, an int of 12 gives "must be from 0 to 10", and a Vec2 of (3,
        // 12) gives "must have each number from 0 to 10".
        return std::string("must ") + (numbers.size() > 1 ? "have each number " : "be ") + "from " +
               shown(range.min) + " to " + shown(range.max);
    };
}

// `index` may be null and is written only on a match; it is also the field's position in
// `Record::values`.
const RecordFieldInfo* RecordInfo::field(const std::string& field_name, std::size_t* index) const {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].name != field_name) continue;
        if (index) *index = i;
        return &fields[i];
    }
    return nullptr;
}

std::string field_type_name(const FieldType& type) {
    switch (type.kind) {
        case FieldKind::Bool:
            return "a boolean";
        case FieldKind::Int:
            return "an integer";
        case FieldKind::Float:
            return "a number";
        case FieldKind::String:
            return "a text";
        case FieldKind::Vec2:
            return "an array of 2 numbers";
        case FieldKind::Vec3:
            return "an array of 3 numbers";
        case FieldKind::Colour:
            return "a colour (an array of 4 numbers)";
        case FieldKind::StringList:
            return "an array of texts";
        case FieldKind::PointList:
            return "an array of points ([x, y] each)";
        case FieldKind::Enum:
            // The description may be null, and then a general phrase stands in for the name and
            // members.
            return "a member of " + (type.enumeration ? type.enumeration->name + ": " +
                                                            type.enumeration->member_list()
                                                      : std::string("an enumeration"));
        case FieldKind::RecordList:
            return "an array of " + (type.record ? type.record->name : std::string("described")) +
                   " records";
    }
    // Reached only by a kind outside the enumerators, since each of them returns above.
    return "?";
}

}  // namespace pk
