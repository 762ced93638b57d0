#pragma once

// Reading and writing records as JSON through their one field description:
//
//     struct QueenData {
//         int queenId = 0;
//         double experience = 0;
//         template <class V> void Visit(V& v) { v("queenId", queenId); v("experience", experience); }
//     };
//
// Members are written in declaration order; on reading, unknown members are ignored and missing ones keep
// the record's defaults. A wrong type is reported with its place and leaves the field as it was.
// Supported fields: bool, integers, float, double, std::string, enums (as their number), std::vector,
// std::optional (an absent record is written as a record of defaults and always reads back present),
// std::map with string keys, any type with a Visit member, and any type with a JsonTraits specialisation.

#include <nlohmann/json.hpp>

#include <utility>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/data/ContentError.h"

namespace Engine {

using Json = nlohmann::ordered_json;

// Specialise for field types that are written in a form of their own (references, asset names).
//   static Json Write(const T&);
//   static bool Read(const Json&, T&, std::string& expected);
template <class T>
struct JsonTraits;

struct FieldProbe {
    template <class F>
    void operator()(const char*, F&) {}
};

template <class T>
concept Visitable = requires(T& t, FieldProbe& p) {
    t.Visit(p);
};

struct JsonContext;

// A specialisation reads either with `Read(json, out, expected)` or, when it needs to know where it reads
// (to report numbers held in range), with `ReadAt(json, out, context)`.
template <class T>
concept HasJsonTraitsReadAt = requires(const Json& j, T& out, const JsonContext& ctx) {
    JsonTraits<T>::ReadAt(j, out, ctx);
};

template <class T>
concept HasJsonTraits = requires(const T& t, const Json& j, T& out, std::string& e) {
    { JsonTraits<T>::Write(t) } -> std::convertible_to<Json>;
}
&&(HasJsonTraitsReadAt<T> || requires(const Json& j, T& out, std::string& e) {
    { JsonTraits<T>::Read(j, out, e) } -> std::convertible_to<bool>;
});

// A field may hold any JSON as it is (console arguments whose shape depends on another field).
template <>
struct JsonTraits<Json> {
    static Json Write(const Json& j) { return j; }
    static bool Read(const Json& j, Json& out, std::string&) {
        out = j;
        return true;
    }
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsStringMap : std::false_type {};
template <class T, class C, class A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};

// Where a value being read sits, for error messages.
struct JsonContext {
    ContentReport* report = nullptr;
    std::string file;
    std::string path;
    std::string field;

    JsonContext Member(const char* name) const {
        JsonContext c = *this;
        if (!field.empty())
            c.path = path.empty() ? field : path + "." + field;
        c.field = name;
        return c;
    }
    JsonContext Element(std::size_t index) const {
        JsonContext c = *this;
        c.field += "[" + std::to_string(index) + "]";
        return c;
    }
    void Fail(std::string expected, const Json& found) const;
    // "path.field", where the value sits.
    std::string Location() const { return path.empty() ? field : field.empty() ? path : path + "." + field; }
    // `found` is out of the field's range. Where the report holds such numbers (saved documents), it is noted
    // as read as `nearest` and the answer is true: the caller stores `nearest`. Elsewhere it is an error.
    bool Held(std::string expected, const Json& found, const std::string& nearest) const;
};

std::string DescribeJson(const Json& j);
// Shortest decimal form of a float, widened so that it prints that way ("0.1", not "0.100000001").
double FloatForJson(float v);
// How deep arrays and objects may nest in any text the game reads. Deeper input is refused before it is
// parsed: copying or dropping a value that deep would run out of stack.
inline constexpr int kMaxJsonDepth = 256;

// Why `text` cannot be read as JSON, in words for a person (no reader-internal codes), or nothing when it
// parses. Numbers beyond a double and nesting past kMaxJsonDepth are refused like any other bad JSON.
std::optional<std::string> TryParseJson(std::string_view text, Json& out);
// Parses text; on failure reports the reader's message and returns a discarded value.
Json ParseJson(const std::string& text, ContentReport& report, const std::string& file);
// The reader's message without its internal code ("[json.exception.parse_error.101] ").
std::string WithoutJsonExceptionCode(const char* what);

template <class T>
Json WriteJsonValue(const T& v);

class JsonWriter {
public:
    Json out = Json::object();
    template <class F>
    void operator()(const char* name, F& field) {
        out[name] = WriteJsonValue(field);
    }
};

template <class T>
Json WriteJsonValue(const T& v) {
    if constexpr (HasJsonTraits<T>) {
        return JsonTraits<T>::Write(v);
    } else if constexpr (std::is_same_v<T, bool>) {
        return Json(v);
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::underlying_type_t<T>>(v));
    } else if constexpr (std::is_integral_v<T>) {
        return Json(v);
    } else if constexpr (std::is_same_v<T, float>) {
        return Json(FloatForJson(v));
    } else if constexpr (std::is_floating_point_v<T>) {
        // JSON has no NaN or infinity; the writer would put null, which no numeric field reads back, and the
        // whole document would be lost on the next load. A number that broke is written as 0 instead.
        return Json(std::isfinite(v) ? static_cast<double>(v) : 0.0);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return Json(v);
    } else if constexpr (IsVector<T>::value) {
        Json arr = Json::array();
        for (const auto& e : v) arr.push_back(WriteJsonValue(e));
        return arr;
    } else if constexpr (IsOptional<T>::value) {
        using U = typename T::value_type;
        return v ? WriteJsonValue(*v) : WriteJsonValue(U{});
    } else if constexpr (IsStringMap<T>::value) {
        Json obj = Json::object();
        for (const auto& [k, e] : v) obj[k] = WriteJsonValue(e);
        return obj;
    } else if constexpr (Visitable<T>) {
        JsonWriter w;
        const_cast<T&>(v).Visit(w);  // the writer only reads the fields
        return std::move(w.out);
    } else {
        static_assert(sizeof(T) == 0, "this field type has no JSON form");
    }
}

template <class T>
void ReadJsonValue(const Json& j, T& out, const JsonContext& ctx);

class JsonReader {
public:
    JsonReader(const Json& node, const JsonContext& ctx) : node_(node), ctx_(ctx) {}
    template <class F>
    void operator()(const char* name, F& field) {
        auto it = node_.find(name);
        if (it == node_.end())
            return;
        ReadJsonValue(*it, field, ctx_.Member(name));
    }

private:
    const Json& node_;
    const JsonContext& ctx_;
};

// Any number reads into an integer field; a fraction is cut toward zero. A number beyond what the type
// holds (a level of 1.5e10, 2^63 written as a float) is out of range: in a saved document it is read as the
// nearest value the type holds, and said so, so that one such field does not cost the rest of the document.
//
// 2^digits of an integer type, exactly, as a double: the first whole number above its largest value.
template <class T>
constexpr double IntegerLimitAbove() {
    double limit = 1;
    for (int i = 0; i < std::numeric_limits<T>::digits; ++i) limit *= 2;
    return limit;
}

template <class T>
void ReadJsonInteger(const Json& j, T& out, const JsonContext& ctx) {
    using Limits = std::numeric_limits<T>;
    const auto outOfRange = [&](T nearest) {
        if (ctx.Held("an integer in range", j, std::to_string(nearest)))
            out = nearest;
    };
    if (j.is_number_unsigned()) {
        const auto u = j.get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(Limits::max()))
            out = static_cast<T>(u);
        else
            outOfRange(Limits::max());
    } else if (j.is_number_integer()) {
        const auto s = j.get<std::int64_t>();
        if (std::cmp_less(s, Limits::min()))
            outOfRange(Limits::min());
        else if (std::cmp_greater(s, Limits::max()))
            outOfRange(Limits::max());
        else
            out = static_cast<T>(s);
    } else if (j.is_number_float()) {
        // Compared against exact powers of two: a limit converted to double may round up past the type
        // (2^63 - 1 becomes 2^63), and converting a double the type cannot hold is undefined.
        const double d = std::trunc(j.get<double>());
        const double above = IntegerLimitAbove<T>();
        const double below = Limits::is_signed ? -above : 0.0;
        if (d >= above)
            outOfRange(Limits::max());
        else if (d < below)
            outOfRange(Limits::min());
        else
            out = static_cast<T>(d);
    } else {
        ctx.Fail("an integer", j);
    }
}

// Any number reads into a float field; one beyond the largest float is out of range (held at the largest
// float where the report allows). Doubles need no such care: the parser refuses what a double cannot hold.
inline void ReadJsonFloat(const Json& j, float& out, const JsonContext& ctx) {
    const double d = j.get<double>();
    constexpr float kMax = std::numeric_limits<float>::max();
    // The largest float as it is written (3.4028235e38) is a little above kMax and still reads as kMax.
    static const double kLargestWritten = FloatForJson(kMax);
    if (std::abs(d) <= kMax) {
        out = static_cast<float>(d);
        return;
    }
    const float nearest = std::signbit(d) ? -kMax : kMax;
    if (std::abs(d) <= kLargestWritten ||
        ctx.Held("a number a float holds", j, Json(FloatForJson(nearest)).dump()))
        out = nearest;
}

template <class T>
void ReadJsonValue(const Json& j, T& out, const JsonContext& ctx) {
    if constexpr (HasJsonTraitsReadAt<T>) {
        JsonTraits<T>::ReadAt(j, out, ctx);
    } else if constexpr (HasJsonTraits<T>) {
        std::string expected;
        if (!JsonTraits<T>::Read(j, out, expected))
            ctx.Fail(expected, j);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (j.is_boolean()) {
            out = j.get<bool>();
        } else {
            ctx.Fail("true or false", j);
        }
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        JsonContext quiet = ctx;
        ContentReport local;
        quiet.report = &local;
        ReadJsonInteger(j, raw, quiet);
        if (local.Ok()) {
            out = static_cast<T>(raw);
        } else {
            ctx.Fail("an enumeration number", j);
        }
    } else if constexpr (std::is_integral_v<T>) {
        ReadJsonInteger(j, out, ctx);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) {
            ctx.Fail("a number", j);
        } else if constexpr (std::is_same_v<T, float>) {
            ReadJsonFloat(j, out, ctx);
        } else {
            out = static_cast<T>(j.get<double>());
        }
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (j.is_string()) {
            out = j.get<std::string>();
        } else {
            ctx.Fail("a string", j);
        }
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) {
            ctx.Fail("an array", j);
            return;
        }
        T result;
        result.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            typename T::value_type e{};
            ReadJsonValue(j[i], e, ctx.Element(i));
            result.push_back(std::move(e));
        }
        out = std::move(result);
    } else if constexpr (IsOptional<T>::value) {
        typename T::value_type e = out ? *out : typename T::value_type{};
        ReadJsonValue(j, e, ctx);
        out = std::move(e);
    } else if constexpr (IsStringMap<T>::value) {
        if (!j.is_object()) {
            ctx.Fail("an object", j);
            return;
        }
        T result;
        for (auto it = j.begin(); it != j.end(); ++it) {
            typename T::mapped_type e{};
            ReadJsonValue(it.value(), e, ctx.Member(it.key().c_str()));
            result.emplace(it.key(), std::move(e));
        }
        out = std::move(result);
    } else if constexpr (Visitable<T>) {
        if (!j.is_object()) {
            ctx.Fail("an object", j);
            return;
        }
        JsonContext inner = ctx;
        if (!ctx.field.empty())
            inner.path = ctx.path.empty() ? ctx.field : ctx.path + "." + ctx.field;
        inner.field.clear();
        JsonReader r(j, inner);
        out.Visit(r);
    } else {
        static_assert(sizeof(T) == 0, "this field type has no JSON form");
    }
}

// --- whole records ---

template <class T>
Json ToJson(const T& record) {
    return WriteJsonValue(record);
}

// Compact text, as saved documents are stored.
template <class T>
std::string ToJsonText(const T& record) {
    return ToJson(record).dump();
}

// Fills `record` from `j`; true when nothing was wrong. Problems go to `report`; numbers held in range are
// among its warnings and do not make the result false.
template <class T>
bool FromJson(const Json& j, T& record, ContentReport& report, const std::string& file = {},
              const std::string& path = {}) {
    const std::size_t before = report.Errors().size();
    JsonContext ctx{&report, file, path, {}};
    ReadJsonValue(j, record, ctx);
    return report.Errors().size() == before;
}

template <class T>
bool FromJsonText(const std::string& text, T& record, ContentReport& report, const std::string& file = {}) {
    const Json j = ParseJson(text, report, file);
    if (j.is_discarded())
        return false;
    return FromJson(j, record, report, file);
}

}  // namespace Engine
