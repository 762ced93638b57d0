/*
 * Drives a TypeWriter inside a real world in frames of fixed length and checks the control's text
 * and the number of finish events. The fixture puts the writer and its text control on one object;
 * the tests then call WriteText and advance the clock. Expected texts follow from elapsed time
 * multiplied by pace, so kFrame and charsPerSecond have to be read together.
 */
#include "framework/ui/widgets/TypeWriter.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"

namespace Modules::Framework::UI::Widgets {
namespace {

class TypeWriterTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.05f;

    void SetUp() override {
        // The object is built detached so that the text reference and the listener are in place
        // before the writer joins the world. The frame stepped at the end lets the writer start
        // before a test uses it.
        auto object = world.CreateDetached("Speech");
        text = &object->AddComponent<Engine::Text>();
        text->text = "authored";
        writer = &object->AddComponent<TypeWriter>();
        writer->textWidget.Set(text);
        writer->onFinished.Add([this] { ++finished; }, &listening);
        world.Adopt(std::move(object), nullptr);
        world.Step(kFrame);
    }
    void Frames(int n) { world.StepFrames(n, kFrame); }

    Engine::World world;
    Engine::Text* text = nullptr;
    TypeWriter* writer = nullptr;
    int finished = 0;
    Engine::Subscription listening;  // last: ends before the world and the fields its handlers use
};

TEST_F(TypeWriterTest, WritesOneCharacterPerIntervalThenFinishesOnce) {
    writer->charsPerSecond = 10;  // one every 0.1 s: every second frame
    writer->WriteText("Hello");
    EXPECT_EQ(text->text, "");
    EXPECT_TRUE(writer->isTyping());
    // Indexed by frame number, so entry 0 is a filler that the loop does not read. Frame 3 is 0.15
    // s in: one and a half intervals have passed, and only "H" stands.
    const char* expected[] = {nullptr, "", "H", "H", "He", "He", "Hel", "Hel", "Hell", "Hell"};
    for (int frame = 1; frame <= 9; ++frame) {
        Frames(1);
        EXPECT_EQ(text->text, expected[frame]) << "frame " << frame;
        EXPECT_EQ(finished, 0);
    }
    // The last character lands at 0.5 s, and with it the end.
    Frames(1);
    EXPECT_EQ(text->text, "Hello");
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(writer->isTyping());
    Frames(40);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(writer->text(), "Hello");
}

TEST_F(TypeWriterTest, TheDefaultPaceIsSixteenCharactersASecond) {
    EXPECT_EQ(writer->text(), "");  // nothing to write once started
    writer->WriteText(std::string(40, 'z'));
    world.StepSeconds(1.0f, kFrame);
    EXPECT_EQ(text->text, std::string(16, 'z'));
}

TEST_F(TypeWriterTest, WritingAgainWhileTypingStartsOverFromAnEmptyText) {
    writer->charsPerSecond = 10;
    writer->WriteText("abcdef");
    Frames(6);
    EXPECT_EQ(text->text, "abc");
    writer->WriteText("xyz");
    EXPECT_EQ(text->text, "");
    Frames(2);
    EXPECT_EQ(text->text, "x");
    Frames(4);
    EXPECT_EQ(text->text, "xyz");
    EXPECT_EQ(finished, 1);  // only the second text ever finished
}

TEST_F(TypeWriterTest, ThePaceIsKeptWithinOneToNineThousandCharactersASecond) {
    struct Case {
        float charsPerSecond;
        float seconds;
        std::size_t written;
    };
    // Paces below 1 count as 1, so 0.5 still gives 2 characters in 2 s. 1e6 counts as 9000, and
    // 9000 * 0.05 s = 450, well short of the 1000 on offer.
    for (const Case& c : {Case{0, 2, 2}, Case{-5, 3, 3}, Case{0.5f, 2, 2}, Case{1e6f, 0.05f, 450}}) {
        writer->charsPerSecond = c.charsPerSecond;
        writer->WriteText(std::string(1000, 'a'));
        world.StepSeconds(c.seconds, kFrame);
        EXPECT_EQ(text->text.size(), c.written) << c.charsPerSecond;
    }
}

TEST_F(TypeWriterTest, CharactersAreNeverCutAndTakeTheirUtf16Length) {
    writer->charsPerSecond = 20;                      // one per frame
    writer->WriteText("b\xC3\xA9\xF0\x9F\x90\x9D!");  // "b", "é", a bee beyond the basic plane, "!"
    // Five steps for four characters: the bee takes two UTF-16 units, so frame 3 repeats the text
    // of frame 2 and frame 4 adds all four of its bytes at once.
    const char* expected[] = {"b", "b\xC3\xA9", "b\xC3\xA9", "b\xC3\xA9\xF0\x9F\x90\x9D",
                              "b\xC3\xA9\xF0\x9F\x90\x9D!"};
    for (const char* e : expected) {
        Frames(1);
        EXPECT_EQ(text->text, e);
    }
    EXPECT_EQ(finished, 1);
}

TEST_F(TypeWriterTest, AnEmptyTextFinishesInTheNextFrame) {
    writer->WriteText("");
    EXPECT_EQ(text->text, "");
    EXPECT_EQ(finished, 0);
    Frames(1);
    EXPECT_EQ(finished, 1);
}

}  // namespace
}  // namespace Modules::Framework::UI::Widgets
