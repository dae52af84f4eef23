#include "outside/text_log.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>

namespace korvell {
namespace {

TEST(TextLog, AppendsAndReadsLikeAString) {
    TextLog log;
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(log, "");
    log += "Round";
    log += ' ';
    log.append(3, '-').append(std::string_view());
    log.push_back('!');
    EXPECT_EQ(log, "Round ---!");
    EXPECT_EQ(log.size(), 10u);
    EXPECT_TRUE(log.ends_with("-!"));
    log.resize(5);
    EXPECT_EQ(log, "Round");
    log.resize(7);
    EXPECT_EQ(log.view(), std::string_view("Round\0\0", 7));
    log = "again";
    EXPECT_EQ(log.str(), "again");
    std::ostringstream printed;
    printed << log;
    EXPECT_EQ(printed.str(), "again");
    log.clear();
    EXPECT_EQ(log, "");
}

// Growing keeps every character; room handed out may be written past what is committed
// without touching the text.
TEST(TextLog, GrowsAndHandsOutRoomWithoutLosingText) {
    TextLog log;
    std::string expected;
    for (int i = 0; i < 5000; ++i) {
        const std::string line = "line " + std::to_string(i) + "\r\n";
        if (i % 2 == 0) {
            log += line;
        } else {
            char* room = log.Room(line.size());
            line.copy(room, line.size());
            for (std::size_t k = 0; k < TextLog::kSpare; ++k) room[line.size() + k] = '#';
            log.Commit(line.size());
        }
        expected += line;
    }
    EXPECT_EQ(log, expected);

    // A part of the log appended to itself, across a growth.
    TextLog self;
    self = "abc";
    for (int i = 0; i < 12; ++i) self.append(self.view());
    EXPECT_EQ(self.size(), 3u << 12);
    EXPECT_TRUE(self.ends_with("abcabc"));
}

TEST(TextLog, CopiesAndMovesAreSeparateLogs) {
    TextLog first;
    first = "first";
    TextLog copy = first;
    copy += " copy";
    EXPECT_EQ(first, "first");
    EXPECT_EQ(copy, "first copy");

    TextLog moved = std::move(copy);
    EXPECT_EQ(moved, "first copy");
    EXPECT_TRUE(copy.empty());  // NOLINT(bugprone-use-after-move): a moved-from log is empty
    copy += "usable";
    EXPECT_EQ(copy, "usable");

    moved = first;
    EXPECT_EQ(moved, "first");
    moved = std::move(first);
    EXPECT_EQ(moved, "first");
}

// A heading known only at the end is written in front of the text: into the room kept for it,
// across growth of the text, or by moving the text once when it is longer than the room.
TEST(TextLog, PrependsIntoTheRoomKeptInFront) {
    struct Case {
        std::size_t front;
        std::string heading;
    };
    const std::string heading = "HEADING\r\n";
    for (const Case& c :
         {Case{16, heading}, Case{10, heading}, Case{4, heading}, Case{0, ""}, Case{0, heading}}) {
        SCOPED_TRACE("front " + std::to_string(c.front) + ", heading of " +
                     std::to_string(c.heading.size()));
        TextLog log;
        log = "left over";
        log.ClearKeepingFront(8, c.front);
        EXPECT_TRUE(log.empty());
        std::string expected;
        for (int i = 0; i < 200; ++i) {
            const std::string line = "line " + std::to_string(i) + "\r\n";
            log += line;
            expected += line;
        }
        log.prepend(c.heading);
        EXPECT_EQ(log, c.heading + expected);
        log += "end";
        EXPECT_EQ(log, c.heading + expected + "end");

        TextLog taken = std::move(log);
        EXPECT_EQ(taken, c.heading + expected + "end");
        EXPECT_TRUE(log.empty());  // NOLINT(bugprone-use-after-move): a moved-from log is empty
    }

    // A log emptied again keeps its buffer and its room in front.
    TextLog log;
    log.ClearKeepingFront(64, 32);
    log += "first bout";
    log.prepend("A: ");
    log.ClearKeepingFront(64, 32);
    log += "second bout";
    log.prepend(std::string(32, '-'));
    EXPECT_EQ(log, std::string(32, '-') + "second bout");
}

}  // namespace
}  // namespace korvell
