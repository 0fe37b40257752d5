// A plist value: nothing, a boolean, a number, a text, an array or a dictionary.
#pragma once

#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::unordered_map<std::string, Value>;

class Value {
public:
    enum class Type { NONE, BOOLEAN, INTEGER, DOUBLE, STRING, VECTOR, MAP };

    Value() = default;
    Value(bool v) : m_data(v) {}
    Value(int v) : m_data(v) {}
    Value(double v) : m_data(v) {}
    Value(const char* v) : m_data(std::string(v)) {}
    Value(std::string v) : m_data(std::move(v)) {}
    Value(ValueVector v);
    Value(ValueMap v);

    Type getType() const;
    bool isNull() const { return getType() == Type::NONE; }
    // Conversions in the plist spirit: numbers from texts, texts from numbers; 0 or "" otherwise.
    bool asBool() const;
    int asInt() const;
    float asFloat() const;
    double asDouble() const;
    std::string asString() const;
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;

private:
    struct VectorBox { ValueVector v; };
    struct MapBox { ValueMap m; };
    std::variant<std::monostate, bool, int, double, std::string, VectorBox, MapBox> m_data;
};

}  // namespace engine
