// The class registry and text resolution.
#include "framework/levels/ClassTypeReference.h"

#include <deque>

#include "engine/core/Context.h"

namespace orvo {
namespace detail {
// The framework's own level controller classes, registered again after every process reset.
void RegisterLevelControllerClasses();
}  // namespace detail

namespace {

// Entries stand in order of registration. A deque is used because adding at its end leaves
// existing elements where they are, so the pointers Find hands out survive later registrations.
struct Registry {
    std::deque<ClassTypeReference::ClassInfo> classes;
    bool builtInsListed = false;
};

Registry& R() {
    Registry& registry = engine::ContextState<Registry>();
    // Listed on first use, not at static initialisation: every context lists them afresh.
    if (!registry.builtInsListed) {
        // Raised before the call: a Register made during the listing comes back through R(), and
        // with the flag still false it would start the listing again without end.
        registry.builtInsListed = true;
        detail::RegisterLevelControllerClasses();
    }
    return registry;
}

// The result is a view into the caller's characters, so it must not outlive them. For " ab " first
// is 1 and last is 2, giving a length of 2.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

void ClassTypeReference::Register(std::type_index type, std::string fullName, std::string library) {
    auto& classes = R().classes;
    // One entry per type: a repeated registration rewrites the entry in place, so it keeps its
    // position.
    for (auto& info : classes)
        if (info.type == type) {
            info.fullName = std::move(fullName);
            info.library = std::move(library);
            return;
        }
    classes.push_back({type, std::move(fullName), std::move(library)});
}

const ClassTypeReference::ClassInfo* ClassTypeReference::Find(std::string_view text) {
    text = Trim(text);
    if (text.empty()) return nullptr;
    std::string_view name = text;
    std::string_view library;
    // "orvo.DefaultLevelController, framework" splits into the full name and "framework"; without
    // a comma library stays empty and matches any library below.
    if (const auto comma = text.find(','); comma != std::string_view::npos) {
        name = Trim(text.substr(0, comma));
        library = Trim(text.substr(comma + 1));
    }
    const auto& classes = R().classes;
    for (const auto& info : classes)
        if (info.fullName == name && (library.empty() || info.library == library)) return &info;
    // A bare class name ("DefaultLevelController") is accepted when it names one class only.
    if (!library.empty() || name.find('.') != std::string_view::npos) return nullptr;
    const ClassInfo* found = nullptr;
    for (const auto& info : classes)
        if (engine::LastSegment(info.fullName) == name) {
            // A second match makes the name ambiguous: with "a.Foo" and "b.Foo" registered, "Foo"
            // finds nothing.
            if (found) return nullptr;
            found = &info;
        }
    return found;
}

const ClassTypeReference::ClassInfo* ClassTypeReference::Find(std::type_index type) {
    for (const auto& info : R().classes)
        if (info.type == type) return &info;
    return nullptr;
}

std::string ClassTypeReference::NameOf(std::type_index type) {
    const ClassInfo* info = Find(type);
    return info ? info->fullName : std::string();
}

std::vector<std::string> ClassTypeReference::RegisteredTexts() {
    std::vector<std::string> texts;
    for (const auto& info : R().classes) texts.push_back(info.Text());
    return texts;
}

void ClassTypeReference::SetText(std::string text) {
    _text = std::move(text);
    // The old class is dropped first, so text that fails to resolve leaves no class behind, while
    // the text itself is kept. Blank text means no class and is not worth a warning.
    _type.reset();
    if (Trim(_text).empty()) return;
    if (const ClassInfo* info = Find(_text))
        _type = info->type;
    else
        engine::Log::Warning("'{}' was referenced but class type was not found.", _text);
}

std::string ClassTypeReference::FullName() const {
    if (!_type) return {};
    // Looked up on each call, so a name registered after the type was set is the one returned.
    if (const ClassInfo* info = Find(*_type)) return info->fullName;
    // Set in code to a class nobody registered: the text is its full name.
    return _text;
}

std::string ClassTypeReference::ToString() const {
    std::string name = FullName();
    // Text that resolved to no class also shows as "(None)", since FullName goes by the type;
    // TypeText still returns what was stored.
    return name.empty() ? std::string("(None)") : name;
}

}  // namespace orvo
