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

}  // namespace
}  // namespace korvell
