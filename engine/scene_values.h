// Reading the values of a scene file's JSON, for the scene loader (scene_file.cpp): every
// refusal names the file and the line of the JSON object it meets.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>

#include "engine/field_value.h"
#include "engine/math.h"

namespace pk::scene_json {

using Json = nlohmann::ordered_json;

class Values {
public:
    // `lines` holds the line of every JSON object of the document.
    Values(std::string file, std::unordered_map<const Json*, int> lines);

    const std::string& file() const { return file_; }
    int line_of(const Json& at) const;
    // Refuses the file at the line of `at`, naming `object`.
    [[noreturn]] void fail(const Json& at, const std::string& object,
                           const std::string& message) const;

    // Every number read becomes a float or an int: one that does not fit is refused rather
    // than converted into infinity or an undefined value. `owner` is the JSON object that
    // holds the value, whose line a refusal names; `what` names the value.
    float to_float(const Json& j, const Json& owner, const std::string& object,
                   const std::string& what) const;
    int to_int(const Json& j, const Json& owner, const std::string& object,
               const std::string& what) const;
    float number(const Json& j, const Json& owner, const std::string& object,
                 const std::string& what) const;
    // A position or a scale ([x, y] or [x, y, z]; a scale may be one number), held to the
    // position and scale limits; `z` where it is left out.
    Vec3 vector3(const Json& j, const Json& owner, const std::string& object,
                 const std::string& what, float z) const;
    // A value of `type` for the field or record field named in `what`.
    FieldValue value_of(const FieldType& type, const Json& j, const Json& owner,
                        const std::string& object, const std::string& what) const;
    // A member by its name ("Liquid") or its value (1).
    int enum_value(const EnumInfo& e, const Json& j, const Json& owner, const std::string& object,
                   const std::string& what) const;
    // One record of a list: the record's defaults, overridden by the fields it names.
    Record record(const RecordInfo& info, const Json& j, const Json& owner,
                  const std::string& object, const std::string& what) const;

private:
    std::string file_;
    std::unordered_map<const Json*, int> lines_;
};

}  // namespace pk::scene_json
