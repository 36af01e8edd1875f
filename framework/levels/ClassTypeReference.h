// A class stored as text, as level records name the controller class that loads them:
// "orvo.DefaultLevelController, framework" — the class's full name, ", " and the library that
// registered it. Text is resolved through a registry of classes by name; the level controllers of
// the framework are always in it, and a game adds its own with Register<T>() at start-up.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

namespace orvo {

class ClassTypeReference {
public:
    struct ClassInfo {
        std::type_index type;
        std::string fullName;  // "orvo.DefaultLevelController"
        std::string library;   // "framework"
        std::string Text() const { return library.empty() ? fullName : fullName + ", " + library; }
    };

    // No class.
    ClassTypeReference() = default;
    // The stored text as loaded from data; resolved at once. Text that names no registered class
    // logs "'{0}' was referenced but class type was not found." and yields no class.
    explicit ClassTypeReference(std::string text) { SetText(std::move(text)); }

    template <class T>
    static ClassTypeReference Of() {
        ClassTypeReference reference;
        reference.SetType<T>();
        return reference;
    }

    void SetText(std::string text);
    // Holds T from now on; a type that is not a class is refused with "'{0}' is not a class type."
    // and the value stays as it was.
    template <class T>
    void SetType() {
        if constexpr (!std::is_class_v<T>) {
            engine::Log::Error("'{}' is not a class type.", engine::TypeName<T>());
        } else {
            const ClassInfo* info = Find(std::type_index(typeid(T)));
            _text = info ? info->Text() : engine::TypeName<T>();
            _type = std::type_index(typeid(T));
        }
    }
    void Clear() {
        _text.clear();
        _type.reset();
    }

    // The class held, or none.
    const std::optional<std::type_index>& Type() const { return _type; }
    operator std::optional<std::type_index>() const { return _type; }
    bool HasType() const { return _type.has_value(); }
    template <class T>
    bool Is() const {
        return _type && *_type == std::type_index(typeid(T));
    }
    const std::string& TypeText() const { return _text; }
    // The class's full name, or "(None)".
    std::string ToString() const;
    // The class's full name, or empty.
    std::string FullName() const;

    // The registry. Registering a class again replaces its library; the full name is the compiler's
    // ("orvo.DefaultLevelController", see engine::TypeName).
    template <class T>
    static void Register(std::string library = "game") {
        static_assert(std::is_class_v<T>, "only classes are registered");
        Register(std::type_index(typeid(T)), engine::TypeName<T>(), std::move(library));
    }
    static void Register(std::type_index type, std::string fullName, std::string library);
    // Text as stored ("full name, library"), the full name alone, or the bare class name when only
    // one registered class has it; null when none matches.
    static const ClassInfo* Find(std::string_view text);
    static const ClassInfo* Find(std::type_index type);
    // The full name of a registered class; empty when it is not registered.
    static std::string NameOf(std::type_index type);
    // Every registered class as stored text ("orvo.DefaultLevelController, framework"), in the
    // order of registration: what an error about a name that matches none lists.
    static std::vector<std::string> RegisteredTexts();

private:
    std::string _text;
    std::optional<std::type_index> _type;
};

}  // namespace orvo
