// Plist values.
#include "engine/Value.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

// A number that does not fit an int (or is not finite) converts to 0, like any other non-number: the cast
// itself would be undefined.
int toInt(double value) {
    // Both bounds are exclusive and lie one past the int range because the cast truncates toward
    // zero: 2147483647.9 still gives 2147483647, while 2147483648.0 gives 0.
    if (!std::isfinite(value) || value <= static_cast<double>(INT_MIN) - 1.0 || value >= static_cast<double>(INT_MAX) + 1.0) {
        return 0;
    }
    return static_cast<int>(value);
}

}  // namespace

Value::Value(ValueVector v) : m_data(VectorBox{std::move(v)}) {}
Value::Value(ValueMap v) : m_data(MapBox{std::move(v)}) {}

Value::Type Value::getType() const {
    // The numbers are the positions of the alternatives in m_data, so reordering the variant means
    // renumbering here; the getters call std::get on the strength of this mapping and would throw
    // on a mismatch.
    switch (m_data.index()) {
        case 1: return Type::BOOLEAN;
        case 2: return Type::INTEGER;
        case 3: return Type::DOUBLE;
        case 4: return Type::STRING;
        case 5: return Type::VECTOR;
        case 6: return Type::MAP;
        default: return Type::NONE;
    }
}

bool Value::asBool() const {
    switch (getType()) {
        case Type::BOOLEAN: return std::get<bool>(m_data);
        case Type::INTEGER: return std::get<int>(m_data) != 0;
        case Type::DOUBLE: return std::get<double>(m_data) != 0;
        case Type::STRING: {
            const auto& s = std::get<std::string>(m_data);
            // Only these three exact texts are false: "False", "0.0" and "no" count as true,
            // although asInt reads 0 from each.
            return !(s.empty() || s == "0" || s == "false");
        }
        default: return false;
    }
}

int Value::asInt() const {
    switch (getType()) {
        case Type::BOOLEAN: return std::get<bool>(m_data) ? 1 : 0;
        case Type::INTEGER: return std::get<int>(m_data);
        case Type::DOUBLE: return toInt(std::get<double>(m_data));
        case Type::STRING: {
            // The leading number of the text, as atoi reads it, without its undefined overflow.
            errno = 0;
            const long long value = std::strtoll(std::get<std::string>(m_data).c_str(), nullptr, 10);
            // ERANGE catches text too long even for long long, the comparisons catch the rest:
            // "3000000000" parses but gives 0. "12abc" gives 12.
            if (errno == ERANGE || value < INT_MIN || value > INT_MAX) return 0;
            return static_cast<int>(value);
        }
        default: return 0;
    }
}

float Value::asFloat() const {
    const double value = asDouble();
    // Narrowing a finite double beyond float's range would be undefined, so 1e39 becomes 0.
    // Infinity and NaN skip the test and stay what they are.
    if (std::isfinite(value) && std::fabs(value) > static_cast<double>(FLT_MAX)) return 0.0f;
    return static_cast<float>(value);
}

double Value::asDouble() const {
    switch (getType()) {
        case Type::BOOLEAN: return std::get<bool>(m_data) ? 1 : 0;
        case Type::INTEGER: return std::get<int>(m_data);
        case Type::DOUBLE: return std::get<double>(m_data);
        // Reads fractions and exponents, which asInt does not: "1e3" is 1000 here but 1 there.
        case Type::STRING: return std::atof(std::get<std::string>(m_data).c_str());
        default: return 0;
    }
}

std::string Value::asString() const {
    switch (getType()) {
        case Type::BOOLEAN: return std::get<bool>(m_data) ? "true" : "false";
        case Type::INTEGER: return std::to_string(std::get<int>(m_data));
        case Type::DOUBLE: {
            // to_string prints six decimals: 0.5 becomes "0.500000" and 0.0000001 becomes
            // "0.000000".
            std::string s = std::to_string(std::get<double>(m_data));
            return s;
        }
        case Type::STRING: return std::get<std::string>(m_data);
        default: return {};
    }
}

const ValueVector& Value::asValueVector() const {
    // Static, so the reference returned for a non-vector outlives the call; a reference to real
    // contents lasts only while this Value keeps them.
    static const ValueVector empty;
    if (auto* box = std::get_if<VectorBox>(&m_data)) return box->v;
    return empty;
}

const ValueMap& Value::asValueMap() const {
    static const ValueMap empty;
    if (auto* box = std::get_if<MapBox>(&m_data)) return box->m;
    return empty;
}

}  // namespace engine
