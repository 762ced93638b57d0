#include "engine/data/Json.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "engine/core/Math.h"

namespace Engine {
namespace {

struct Leaf {
    int id = 0;
    double value = 0;
    float ratio = 0;
    template <class V>
    void Visit(V& v) {
        v("id", id);
        v("value", value);
        v("ratio", ratio);
    }
};

enum class Kind { A = 0, B = 7 };

struct Tree {
    std::string label = "default";
    bool flag = false;
    Kind kind = Kind::A;
    std::vector<Leaf> leaves;
    std::optional<Leaf> maybe;
    Vec2 at;
    std::map<std::string, int> counts;
    int current = -1;
    template <class V>
    void Visit(V& v) {
        v("label", label);
        v("flag", flag);
        v("kind", kind);
        v("leaves", leaves);
        v("maybe", maybe);
        v("at", at);
        v("counts", counts);
        v("current", current);
    }
};

TEST(Json, NestedRecordsRoundTripExactlyInDeclarationOrder) {
    Tree t;
    t.label = "x";
    t.flag = true;
    t.kind = Kind::B;
    t.leaves = {{1, 0.1, 0.1f}, {2, 1e300, 2.5f}, {-1, -1, -0.25f}};
    t.at = {1.5f, -2};
    t.counts = {{"a", 1}};
    t.current = -1;
    const std::string text = ToJsonText(t);
    EXPECT_EQ(text.substr(0, 40), R"({"label":"x","flag":true,"kind":7,"leave)");
    EXPECT_NE(text.find(R"("ratio":0.1})"), std::string::npos) << text;  // floats print in their short form
    EXPECT_NE(text.find(R"("maybe":{"id":0,"value":0.0,"ratio":0.0})"), std::string::npos) << text;

    Tree back;
    ContentReport report;
    ASSERT_TRUE(FromJsonText(text, back, report)) << report.ToString();
    EXPECT_EQ(back.label, "x");
    EXPECT_TRUE(back.flag);
    EXPECT_EQ(back.kind, Kind::B);
    ASSERT_EQ(back.leaves.size(), 3u);
    EXPECT_EQ(back.leaves[0].value, 0.1);
    EXPECT_EQ(back.leaves[1].value, 1e300);
    EXPECT_EQ(back.leaves[2].value, -1.0);
    EXPECT_EQ(back.leaves[2].id, -1);
    EXPECT_EQ(back.leaves[0].ratio, 0.1f);
    ASSERT_TRUE(back.maybe.has_value());  // absent records come back present with defaults
    EXPECT_EQ(back.maybe->id, 0);
    EXPECT_EQ(back.at, (Vec2{1.5f, -2}));
    EXPECT_EQ(back.counts.at("a"), 1);
    EXPECT_EQ(back.current, -1);
}

TEST(Json, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    Tree t;
    ContentReport report;
    ASSERT_TRUE(FromJsonText(R"({"flag":true,"someday":{"x":1},"current":5.0})", t, report));
    EXPECT_EQ(t.label, "default");
    EXPECT_TRUE(t.flag);
    EXPECT_EQ(t.current, 5);  // any number reads into an integer field
    EXPECT_FALSE(t.maybe.has_value());
}

TEST(Json, WrongTypesAreReportedWithTheirPlace) {
    Tree t;
    ContentReport report;
    EXPECT_FALSE(
        FromJsonText(R"({"label":3,"leaves":[{"id":1},{"id":"two"}],"at":{"x":"far"},"current":1e12})", t,
                     report, "content/definitions/tree.json"));
    ASSERT_EQ(report.Errors().size(), 4u) << report.ToString();
    const auto& e = report.Errors();
    EXPECT_EQ(e[0].field, "label");
    EXPECT_EQ(e[0].expected, "a string");
    EXPECT_EQ(e[0].found, "number 3");
    EXPECT_EQ(e[1].path, "leaves[1]");
    EXPECT_EQ(e[1].field, "id");
    EXPECT_EQ(e[1].file, "content/definitions/tree.json");
    EXPECT_EQ(e[2].path, "at");
    EXPECT_EQ(e[2].field, "x");
    EXPECT_EQ(e[3].field, "current");
    EXPECT_EQ(t.label, "default");   // a bad value leaves the field as it was
    EXPECT_EQ(t.leaves.size(), 2u);  // the good element is kept
    EXPECT_EQ(t.current, -1);
    EXPECT_NE(e[1].ToString().find("content/definitions/tree.json at leaves[1], field \"id\""),
              std::string::npos);
}

TEST(Json, BrokenTextAndNonFiniteNumbers) {
    Tree t;
    ContentReport report;
    EXPECT_FALSE(FromJsonText("{\"label\": ", t, report, "k"));
    ASSERT_EQ(report.Errors().size(), 1u);
    EXPECT_EQ(report.Errors()[0].expected, "valid JSON");

    // A broken number must not make the document unreadable on the next load.
    Leaf l{1, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<float>::infinity()};
    Leaf back;
    ContentReport r2;
    EXPECT_TRUE(FromJsonText(ToJsonText(l), back, r2)) << ToJsonText(l);
    EXPECT_EQ(back.value, 0);
}

struct Wide {
    std::int32_t small = 7;
    std::int64_t big = 7;
    std::uint32_t count = 7;
    float ratio = 7;
    template <class V>
    void Visit(V& v) {
        v("small", small);
        v("big", big);
        v("count", count);
        v("ratio", ratio);
    }
};

// A number beyond its field's type: in a saved document it is held at the nearest value with a warning that
// names where it was; anywhere else it is an error that leaves the field alone. No conversion on the way is
// undefined (2^63 as a float once went straight into an int64).
TEST(Json, NumbersBeyondTheirTypeAreHeldOrRefusedNeverConvertedBlindly) {
    constexpr auto i32 = std::numeric_limits<std::int32_t>::max();
    constexpr auto i64 = std::numeric_limits<std::int64_t>::max();
    constexpr float fmax = std::numeric_limits<float>::max();
    struct Case {
        const char* text;
        Wide held;     // what a saved document reads
        int warnings;  // how many were held (and, for a plain report, refused)
    };
    const Case cases[] = {
        {R"({"small":1.5e10})", {i32, 7, 7, 7}, 1},
        {R"({"small":-1e300,"count":-1})", {-i32 - 1, 7, 0, 7}, 2},
        {R"({"big":9223372036854775808.0})", {7, i64, 7, 7}, 1},
        {R"({"big":-9223372036854775808.0})", {7, -i64 - 1, 7, 7}, 0},  // exactly the least int64
        {R"({"big":18446744073709551615})", {7, i64, 7, 7}, 1},
        {R"({"count":4294967295.9,"small":-2147483648.5})", {-i32 - 1, 7, 4294967295u, 7}, 0},
        {R"({"ratio":1e300})", {7, 7, 7, fmax}, 1},
        {R"({"ratio":-1e39})", {7, 7, 7, -fmax}, 1},
        {R"({"ratio":3.4028235e38})", {7, 7, 7, fmax}, 0},  // the largest float as it is written
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Wide held;
        ContentReport holding = ContentReport::HoldingOutOfRange();
        ASSERT_TRUE(FromJsonText(c.text, held, holding, "doc")) << holding.ToString();
        EXPECT_EQ(ToJsonText(held), ToJsonText(c.held));
        ASSERT_EQ(static_cast<int>(holding.Warnings().size()), c.warnings);
        if (c.warnings > 0) {
            EXPECT_TRUE(holding.Warnings()[0].held);
            EXPECT_NE(holding.Warnings()[0].ToString().find("value held in range in doc, field"),
                      std::string::npos)
                << holding.Warnings()[0].ToString();
        }
        Wide again;  // what was held writes in range and reads back as it is
        ContentReport second;
        ASSERT_TRUE(FromJsonText(ToJsonText(held), again, second)) << second.ToString();
        EXPECT_EQ(ToJsonText(again), ToJsonText(held));

        Wide refused;
        ContentReport plain;
        EXPECT_EQ(FromJsonText(c.text, refused, plain), c.warnings == 0);
        EXPECT_EQ(static_cast<int>(plain.Errors().size()), c.warnings);
    }
}

TEST(JsonParse, OutsideTextTheReaderCannotHoldIsRefusedWithAPlainMessage) {
    const auto nested = [](int depth) {
        return std::string(static_cast<std::size_t>(depth), '[') +
               std::string(static_cast<std::size_t>(depth), ']');
    };
    struct Case {
        std::string text;
        std::string error;  // empty: the text reads
    };
    const std::vector<Case> cases = {
        {"1e400", "number overflow parsing '1e400'"},
        {R"({"amount": -1e400})", "number overflow parsing '-1e400'"},
        {"1e308", ""},
        {nested(kMaxJsonDepth), ""},
        {nested(kMaxJsonDepth + 1), "arrays and objects nest deeper than 256 levels"},
        {"{\"a\":" + std::string(100000, '['), "arrays and objects nest deeper than 256 levels"},
        // Brackets inside strings, escaped quotes included, are text, not nesting.
        {"\"" + std::string(1000, '[') + "\\\"" + std::string(1000, '{') + "\"", ""},
        {"{\"a\":",
         "parse error at line 1, column 6: syntax error while parsing value - unexpected end of "
         "input; expected '[', '{', or a literal"},
    };
    for (const auto& c : cases) {
        ContentReport report;
        const Json j = ParseJson(c.text, report, "doc.json");
        if (c.error.empty()) {
            EXPECT_FALSE(j.is_discarded()) << c.text.substr(0, 40);
            EXPECT_TRUE(report.Ok()) << c.text.substr(0, 40);
            continue;
        }
        EXPECT_TRUE(j.is_discarded()) << c.text.substr(0, 40);
        ASSERT_EQ(report.Errors().size(), 1u) << c.text.substr(0, 40);
        EXPECT_EQ(report.Errors()[0].file, "doc.json");
        EXPECT_EQ(report.Errors()[0].found, c.error) << c.text.substr(0, 40);
    }
}

}  // namespace
}  // namespace Engine
