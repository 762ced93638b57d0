/*
 * Parses JSON text and words the problems met on the way. ParseJson goes through TryParseJson,
 * which measures bracket nesting before the parser runs and turns parser exceptions into a
 * message; a failure lands in the report and yields a discarded value. While fields are read, the
 * context's Fail and Held add the place and a short description of the value to the report.
 */
#include "engine/data/Json.h"

#include <algorithm>

namespace Engine {

void JsonContext::Fail(std::string expected, const Json& found) const {
    if (report == nullptr)
        return;
    report->Add(ContentError{file, path, field, std::move(expected), DescribeJson(found)});
}

// False means the problem was recorded as an error, or nowhere when there is no report, and the
// caller must leave its field alone.
bool JsonContext::Held(std::string expected, const Json& found, const std::string& nearest) const {
    if (report == nullptr || !report->HoldsOutOfRange()) {
        Fail(std::move(expected), found);
        return false;
    }
    report->Hold(
        ContentError{file, path, field, std::move(expected), DescribeJson(found) + ", read as " + nearest});
    return true;
}

std::string DescribeJson(const Json& j) {
    // A dump of 50 characters, quotes included, becomes its first 37 and three dots, 40 in all.
    auto shorten = [](std::string s) { return s.size() > 40 ? s.substr(0, 37) + "..." : s; };
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return j.get<bool>() ? "true" : "false";
        case Json::value_t::string:
            return "string " + shorten(j.dump());
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return "number " + j.dump();
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "an array";
        default:
            return "nothing readable";
    }
}

double FloatForJson(float v) {
    if (!std::isfinite(v))
        return 0.0;  // JSON has no infinities; write a readable number instead
    char buf[32];
    // The size passed keeps one byte back for the terminator that strtod needs, as to_chars writes
    // none.
    auto res = std::to_chars(buf, buf + sizeof buf - 1, v);
    *res.ptr = '\0';
    return std::strtod(buf, nullptr);
}

std::string WithoutJsonExceptionCode(const char* what) {
    std::string message = what;
    if (!message.empty() && message.front() == '[') {
        if (const auto end = message.find("] "); end != std::string::npos)
            message.erase(0, end + 2);
    }
    return message;
}

namespace {

// The deepest nesting of arrays and objects outside strings, stopping once past the limit. Brackets that
// do not balance are left for the parser to report.
int NestingDepth(std::string_view text, int limit) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        // A backslash shields exactly one character: after two backslashes in a row the second is
        // used up, so a quote that follows closes the string.
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit)
                return deepest;
        } else if (c == ']' || c == '}') {
            // Surplus closing brackets can take the depth below zero and hide later nesting, but
            // the parser stops with an error at the first of them.
            --depth;
        }
    }
    return deepest;
}

}  // namespace

std::optional<std::string> TryParseJson(std::string_view text, Json& out) {
    if (NestingDepth(text, kMaxJsonDepth) > kMaxJsonDepth)
        return "arrays and objects nest deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    try {
        out = Json::parse(text);
        return std::nullopt;
    } catch (const Json::exception& e) {
        // The reader only reports through exceptions (parse errors, and out_of_range for a number beyond a
        // double): turn them into an answer here, at the edge.
        return WithoutJsonExceptionCode(e.what());
    }
}

Json ParseJson(const std::string& text, ContentReport& report, const std::string& file) {
    Json j;
    if (auto error = TryParseJson(text, j)) {
        report.Add(ContentError{file, "", "", "valid JSON", std::move(*error)});
        // Discarded is distinct from null, which is a valid document; FromJsonText checks for it
        // and leaves the record untouched.
        return Json(Json::value_t::discarded);
    }
    return j;
}

}  // namespace Engine
