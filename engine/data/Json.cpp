#include "engine/data/Json.h"

namespace Engine {

void JsonContext::Fail(std::string expected, const Json& found) const {
    if (report == nullptr) return;
    report->Add(ContentError{file, path, field, std::move(expected), DescribeJson(found)});
}

std::string DescribeJson(const Json& j) {
    auto shorten = [](std::string s) { return s.size() > 40 ? s.substr(0, 37) + "..." : s; };
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return j.get<bool>() ? "true" : "false";
        case Json::value_t::string: return "string " + shorten(j.dump());
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return "number " + j.dump();
        case Json::value_t::object: return "an object";
        case Json::value_t::array: return "an array";
        default: return "nothing readable";
    }
}

double FloatForJson(float v) {
    if (!std::isfinite(v)) return 0.0;  // JSON has no infinities; write a readable number instead
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf - 1, v);
    *res.ptr = '\0';
    return std::strtod(buf, nullptr);
}

Json ParseJson(const std::string& text, ContentReport& report, const std::string& file) {
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& e) {
        // The parser only reports through exceptions; turn it into a content error here, at the edge.
        report.Add(ContentError{file, "", "", "valid JSON", e.what()});
        return Json(Json::value_t::discarded);
    }
}

}  // namespace Engine
