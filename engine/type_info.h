// Each component type describes itself once: its public fields (name -> member) and the
// methods that may be called by name. That one table serves the scene loader, copying and
// delayed calls or press bindings by name.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/field_value.h"

namespace pk {

class Component;

// The argument of a method called by name: none, a text or a number.
using MethodArg = std::variant<std::monostate, std::string, int, float>;

// What a text field (or each text of a list) names, so that the scene checker can look it
// up: a picture, a sound clip, a template, an animation controller, or a state of the
// controller of the AnimationPlayer on the same object.
enum class FieldRole { None, Picture, Clip, Template, Controller, State };

struct FieldInfo {
    std::string name;
    FieldType type;
    std::function<FieldValue(const Component&)> get;
    std::function<void(Component&, const FieldValue&)> set;
    // What is wrong with a value of the right kind (empty when nothing), for fields whose
    // values have rules of their own; the scene loader refuses a file that breaks them.
    std::function<std::string(const FieldValue&)> check;
    FieldRole role = FieldRole::None;
};

struct MethodInfo {
    std::string name;
    std::function<void(Component&, const MethodArg&)> call;
};

struct TypeInfo {
    std::string name;
    std::function<std::unique_ptr<Component>()> make;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    // What is wrong with the fields together (empty when nothing), for rules between fields
    // (a count of groups and the list of them); the scene loader refuses a file whose
    // component, with the defaults of the fields it leaves out, breaks it.
    std::function<std::string(const Component&)> check;

    const FieldInfo* field(const std::string& field_name) const;
    const MethodInfo* method(const std::string& method_name) const;
};

namespace detail {
template <class A>
A method_arg(const MethodArg& arg) {
    if constexpr (std::is_same_v<A, std::string>) {
        if (auto* s = std::get_if<std::string>(&arg)) return *s;
        return {};
    } else {
        if (auto* i = std::get_if<int>(&arg)) return static_cast<A>(*i);
        if (auto* f = std::get_if<float>(&arg)) return static_cast<A>(*f);
        return A{};
    }
}
}  // namespace detail

// Builds a TypeInfo from member pointers:
//   describe<Game_2_Script>("Game_2_Script").field("shapeList", &Game_2_Script::shapeList)
//       .method("AddNewShadow", &Game_2_Script::AddNewShadow).build();
template <class T>
class Describe {
public:
    explicit Describe(std::string name) {
        info_.name = std::move(name);
        info_.make = [] { return std::make_unique<T>(); };
    }

    template <class F, class C>
    Describe& field(std::string name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        info_.fields.push_back(FieldInfo{std::move(name),
                                         detail::type_of<F>(),
                                         [member](const Component& c) {
                                             return detail::to_value(static_cast<const T&>(c).*
                                                                     member);
                                         },
                                         [member](Component& c, const FieldValue& v) {
                                             static_cast<T&>(c).*member = detail::from_value<F>(v);
                                         },
                                         {},
                                         FieldRole::None});
        return *this;
    }

    // A field of numbers whose file values must lie in `range` (each number of a vector or
    // a colour).
    template <class F, class C>
    Describe& field(std::string name, F C::*member, FieldRange range) {
        static_assert(detail::has_range<F>, "only fields of numbers have a range");
        field(std::move(name), member);
        info_.fields.back().check = range_rule(range);
        return *this;
    }

    // A field reached through a getter (by value or by reference) and a setter (derived
    // values such as an anchored position that is kept in the local position).
    template <class G, class F>
    Describe& property(std::string name, G (T::*getter)() const, void (T::*setter)(F)) {
        static_assert(std::is_same_v<std::decay_t<G>, F>);
        info_.fields.push_back(FieldInfo{std::move(name),
                                         detail::type_of<F>(),
                                         [getter](const Component& c) {
                                             return detail::to_value(
                                                 (static_cast<const T&>(c).*getter)());
                                         },
                                         [setter](Component& c, const FieldValue& v) {
                                             (static_cast<T&>(c).*setter)(detail::from_value<F>(v));
                                         },
                                         {},
                                         FieldRole::None});
        return *this;
    }

    // The last field described names a resource of this kind.
    Describe& refers_to(FieldRole role) {
        info_.fields.back().role = role;
        return *this;
    }

    // A rule for the values of the field described last: `rule` says what is wrong, or
    // nothing.
    template <class F>
    Describe& checked(std::string (*rule)(const F&)) {
        info_.fields.back().check = [rule](const FieldValue& v) { return rule(std::get<F>(v)); };
        return *this;
    }

    // A rule over the component's fields together: `rule` says what is wrong, or nothing.
    Describe& checked_whole(std::string (*rule)(const T&)) {
        info_.check = [rule](const Component& c) { return rule(static_cast<const T&>(c)); };
        return *this;
    }

    Describe& method(std::string name, void (T::*fn)()) {
        info_.methods.push_back(MethodInfo{
            std::move(name), [fn](Component& c, const MethodArg&) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }

    template <class A>
    Describe& method(std::string name, void (T::*fn)(A)) {
        using Arg = std::decay_t<A>;
        info_.methods.push_back(
            MethodInfo{std::move(name), [fn](Component& c, const MethodArg& arg) {
                           (static_cast<T&>(c).*fn)(detail::method_arg<Arg>(arg));
                       }});
        return *this;
    }

    TypeInfo build() { return std::move(info_); }

private:
    TypeInfo info_;
};

template <class T>
Describe<T> describe(std::string name) {
    return Describe<T>(std::move(name));
}

// Every component type the scene files may name.
class ComponentRegistry {
public:
    void add(const TypeInfo& info);
    const TypeInfo* find(const std::string& name) const;

private:
    std::unordered_map<std::string, const TypeInfo*> types_;
};

}  // namespace pk

// Declares a component's self-description inside its class:
//   class Game_2_Script : public pk::Component { PK_COMPONENT(Game_2_Script) ... };
// and in its .cpp: const pk::TypeInfo& Game_2_Script::describe() { static const auto info = ...;
// return info; }
#define PK_COMPONENT(Type)                        \
public:                                           \
    static const ::pk::TypeInfo& describe();      \
    const ::pk::TypeInfo& type() const override { \
        return describe();                        \
    }
