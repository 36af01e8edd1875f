// Filling listed fields from a JSON object, strictly by kind.
#include "framework/publishing/JsonField.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace orvo {
namespace {

// Copies members of a JSON object into typed fields without converting between kinds.
// ReadJsonFields looks up each listed name and lets the variant's pointer type choose the Reader
// overload, which checks the kind before it writes. A mismatch throws through WrongKind and ends
// the read.
[[noreturn]] void WrongKind(const std::string& name, const char* expected) {
    throw std::invalid_argument("'" + name + "' is not " + expected);
}

struct Reader {
    const nlohmann::json& value;
    const std::string& name;

    void operator()(int* field) const {
        if (!value.is_number_integer()) WrongKind(name, "a whole number");
        // Read wide so the range test sees the value before narrowing: 3000000000 is refused
        // instead of wrapping. 3.0 has already failed as a non-integer.
        const auto number = value.get<long long>();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
            WrongKind(name, "a whole number in range");
        *field = static_cast<int>(number);
    }
    void operator()(bool* field) const {
        if (!value.is_boolean()) WrongKind(name, "true or false");
        *field = value.get<bool>();
    }
    void operator()(float* field) const {
        if (!value.is_number()) WrongKind(name, "a number");
        *field = value.get<float>();
    }
    void operator()(double* field) const {
        if (!value.is_number()) WrongKind(name, "a number");
        *field = value.get<double>();
    }
    void operator()(std::string* field) const {
        if (!value.is_string()) WrongKind(name, "a string");
        *field = value.get<std::string>();
    }
    void operator()(std::vector<std::string>* field) const {
        if (!value.is_array()) WrongKind(name, "a list of strings");
        // Collected apart, so a bad entry leaves the field's old list whole.
        std::vector<std::string> names;
        for (const nlohmann::json& entry : value) {
            if (!entry.is_string()) WrongKind(name, "a list of strings");
            names.push_back(entry.get<std::string>());
        }
        *field = std::move(names);
    }
};

}  // namespace

void ReadJsonFields(const nlohmann::json& json, const JsonFieldList& fields) {
    if (!json.is_object()) throw std::invalid_argument("not a JSON object");
    for (const JsonFieldEntry& entry : fields) {
        auto member = json.find(entry.name);
        if (member == json.end()) continue;
        // Fields filled before a throw keep their new values, so a caller wanting all or nothing
        // passes the fields of a scratch record.
        std::visit(Reader{*member, entry.name}, entry.field);
    }
}

}  // namespace orvo
