// Field values read from a scene file by their described type: numbers held to what a float
// or an int can hold, vectors, colours, lists, enumeration members and records, each checked
// against the rule its description states.
#include "engine/scene_values.h"

#include <cfloat>
#include <climits>
#include <cmath>

#include "engine/html_colour.h"
#include "engine/scene_file.h"

namespace pk::scene_json {

// Both arguments are taken by value and moved in, so the reader owns its line table. The keys stay
// plain pointers into the caller's document, which must not be moved or rebuilt while lines are
// looked up.
Values::Values(std::string file, std::unordered_map<const Json*, int> lines)
    : file_(std::move(file)), lines_(std::move(lines)) {}

int Values::line_of(const Json& at) const {
    auto it = lines_.find(&at);
    return it == lines_.end() ? 0 : it->second;
}

void Values::fail(const Json& at, const std::string& object, const std::string& message) const {
    throw SceneFileError(file_, line_of(at), object, message);
}

float Values::to_float(const Json& j, const Json& owner, const std::string& object,
                       const std::string& what) const {
    const double d = j.get<double>();
    // The test is made in double, before the narrowing: 1e39 fits a double but exceeds FLT_MAX, so
    // it is refused here. Writing it as a negated <= also refuses NaN, for which every ordered
    // comparison is false.
    if (!(std::fabs(d) <= FLT_MAX)) fail(owner, object, what + " is too large");
    return static_cast<float>(d);
}

// Expects an integer: callers check the type first, since a fractional number would be silently
// truncated by the conversion.
int Values::to_int(const Json& j, const Json& owner, const std::string& object,
                   const std::string& what) const {
    // The library stores unsigned integers separately, and they must be compared as such:
    // 18446744073709551615 read as int64 would become -1 and pass the range test.
    if (j.is_number_unsigned() ? j.get<std::uint64_t>() > INT_MAX
                               : j.get<std::int64_t>() < INT_MIN || j.get<std::int64_t>() > INT_MAX)
        fail(owner, object, what + " is too large for an integer");
    return static_cast<int>(j.get<std::int64_t>());
}

float Values::number(const Json& j, const Json& owner, const std::string& object,
                     const std::string& what) const {
    if (!j.is_number()) fail(owner, object, what + " must be a number");
    return to_float(j, owner, object, what);
}

Vec3 Values::vector3(const Json& j, const Json& owner, const std::string& object,
                     const std::string& what, float z) const {
    Vec3 v;
    // Only a scale may be a single number, which then fills all three axes and leaves z unused: 2
    // gives (2, 2, 2), while [2, 3] gives (2, 3, z). The choice hangs on the exact text of what,
    // so callers must pass "scale" for scales.
    if (j.is_number() && what == "scale") {
        const float s = number(j, owner, object, what);
        v = {s, s, s};
    } else {
        if (!j.is_array() || j.size() < 2 || j.size() > 3)
            fail(owner, object, what + " must be an array of 2 or 3 numbers");
        v = {number(j[0], owner, object, what), number(j[1], owner, object, what), z};
        if (j.size() == 3) v.z = number(j[2], owner, object, what);
    }
    // Far beyond any layout, and small enough that world transforms stay finite.
    const float limit = what == "scale" ? kMaxScale : kMaxPosition;
    // The limit itself is accepted, on either side of zero; one axis beyond it refuses the whole
    // vector.
    if (std::fabs(v.x) > limit || std::fabs(v.y) > limit || std::fabs(v.z) > limit) {
        fail(owner, object,
             what + " is out of range (at most " + std::to_string(static_cast<int>(limit)) + ")");
    }
    return v;
}

FieldValue Values::value_of(const FieldType& type, const Json& j, const Json& owner,
                            const std::string& object, const std::string& what) const {
    // Ends in fail, which throws, so the code after a call to wrong() can rely on the type it
    // tested.
    auto wrong = [&]() { fail(owner, object, what + " must be " + field_type_name(type)); };
    // Checks range only; each case must establish that the element is a number before calling it.
    auto num = [&](const Json& e) { return to_float(e, owner, object, what); };
    switch (type.kind) {
        case FieldKind::Bool:
            if (!j.is_boolean()) wrong();
            return j.get<bool>();
        case FieldKind::Int:
            if (!j.is_number_integer()) wrong();
            return to_int(j, owner, object, what);
        case FieldKind::Float:
            if (!j.is_number()) wrong();
            return num(j);
        case FieldKind::String:
            if (!j.is_string()) wrong();
            return j.get<std::string>();
        case FieldKind::Vec2:
            // The size is tested before the elements are indexed, and the order matters: indexing
            // a const array past its end is undefined.
            if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) wrong();
            return Vec2{num(j[0]), num(j[1])};
        case FieldKind::Vec3: {
            if (!j.is_array() || j.size() < 2 || j.size() > 3) wrong();
            for (auto& e : j)
                if (!e.is_number()) wrong();
            // A missing z becomes 0 here, and the position and scale limits of vector3 are not
            // applied.
            return Vec3{num(j[0]), num(j[1]), j.size() == 3 ? num(j[2]) : 0.0f};
        }
        case FieldKind::Colour: {
            if (j.is_string()) {
                auto c = parse_html_colour(j.get<std::string>());
                if (!c)
                    fail(owner, object,
                         what + ": \"" + j.get<std::string>() + "\" is not a colour");
                return *c;
            }
            if (!j.is_array() || j.size() != 4) wrong();
            for (auto& e : j)
                if (!e.is_number()) wrong();
            return Colour{num(j[0]), num(j[1]), num(j[2]), num(j[3])};
        }
        case FieldKind::StringList: {
            if (!j.is_array()) wrong();
            StringList list;
            for (auto& e : j) {
                if (!e.is_string()) wrong();
                list.push_back(e.get<std::string>());
            }
            return list;
        }
        case FieldKind::PointList: {
            if (!j.is_array()) wrong();
            PointList points;
            for (auto& e : j) {
                if (!e.is_array() || e.size() != 2 || !e[0].is_number() || !e[1].is_number())
                    wrong();
                points.push_back({num(e[0]), num(e[1])});
            }
            return points;
        }
        case FieldKind::Enum:
            return enum_value(*type.enumeration, j, owner, object, what);
        case FieldKind::RecordList: {
            if (!j.is_array()) wrong();
            RecordList list;
            // Records are counted from 1 in messages, so a fault in j[0] is reported as "record
            // 1".
            for (std::size_t i = 0; i < j.size(); ++i)
                list.push_back(record(*type.record, j[i], owner, object,
                                      what + ", record " + std::to_string(i + 1)));
            return list;
        }
    }
    // Reached only when the kind matches no case, since each case returns or throws.
    fail(owner, object, what + " has a kind the loader does not know");
}

int Values::enum_value(const EnumInfo& e, const Json& j, const Json& owner,
                       const std::string& object, const std::string& what) const {
    if (j.is_string()) {
        if (auto v = e.value_of(j.get<std::string>())) return *v;
        fail(owner, object,
             what + ": \"" + j.get<std::string>() + "\" is not a member of " + e.name + " (" +
                 e.member_list() + ")");
    }
    if (j.is_number_integer()) {
        // Compared at full width, before any narrowing to int, so 4294967297 cannot pass for a
        // member whose value is 1.
        const long long v = j.get<long long>();
        for (const auto& [member, value] : e.members)
            if (value == v) return value;
        fail(owner, object,
             what + ": " + std::to_string(v) + " is not a value of " + e.name + " (" +
                 e.member_list() + ")");
    }
    fail(owner, object,
         what + " must be a member of " + e.name + " by name or value (" + e.member_list() + ")");
}

Record Values::record(const RecordInfo& info, const Json& j, const Json& owner,
                      const std::string& object, const std::string& what) const {
    // This refusal uses the owner's line because j is not an object and so has no line of its own;
    // the later ones use j, which points at the record itself.
    if (!j.is_object())
        fail(owner, object, what + " must be an object of " + info.name + " fields");
    // Starting from the defaults gives each field the file leaves out a value. The index that
    // field() fills in for a known key selects the slot to overwrite.
    Record rec = info.make_default();
    for (auto& [key, value] : j.items()) {
        std::size_t index = 0;
        const RecordFieldInfo* f = info.field(key, &index);
        if (!f) fail(j, object, what + ": unknown field \"" + key + "\" of " + info.name);
        // Passing j as the owner makes nested faults name this record's line. A field may itself
        // be a record list, so this can recurse, with the message text growing at each level.
        rec.values[index] = value_of(f->type, value, j, object, what + " field \"" + key + "\"");
        // An empty string from the check means the value is accepted. Only values given in the
        // file are checked, not defaults.
        if (f->check) {
            const std::string problem = f->check(rec.values[index]);
            if (!problem.empty()) fail(j, object, what + " field \"" + key + "\" " + problem);
        }
    }
    // Presence is tested in the JSON and not in rec, where a default would hide that a required
    // field was left out.
    for (const auto& f : info.fields)
        if (f.required && !j.contains(f.name)) fail(j, object, what + " needs \"" + f.name + "\"");
    return rec;
}

}  // namespace pk::scene_json
