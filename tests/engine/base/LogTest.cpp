// The device log's lines: what a message with odd bytes becomes in the memory sink.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/base/Log.h"

namespace {

TEST(Log, MessagesKeepPrintableTextAndEscapeTheRest) {
    // The inputs are std::string rather than const char* because one of them holds a NUL: the
    // explicit length 10 carries the text past it, where a plain literal would stop after "nul ".
    struct Case {
        std::string message;
        // Printable ASCII and well-formed UTF-8 pass unchanged; another byte becomes \x and two
        // lower-case hex digits, so a newline turns into the four characters \x0a.
        std::string kept;
    } cases[] = {
        {"plain text, 100%", "plain text, 100%"},
        {"two\nlines\tand\r\x1b[2J", "two\\x0alines\\x09and\\x0d\\x1b[2J"},
        {std::string("nul \0 byte", 10), "nul \\x00 byte"},
        {"del \x7f", "del \\x7f"},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x90\xac", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x90\xac"},
        {"lone \xff\xfe", "lone \\xff\\xfe"},
        {"cut \xe2\x82", "cut \\xe2\\x82"},
        {"overlong \xc0\xaf \xe0\x80\xaf", "overlong \\xc0\\xaf \\xe0\\x80\\xaf"},
        {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80"},
        {"past the last \xf4\x90\x80\x80", "past the last \\xf4\\x90\\x80\\x80"},
    };
    eng::setLogToStderr(false);
    for (const Case& c : cases) {
        // Clearing per case keeps the size at 1 and makes index 0 this case's line.
        eng::clearLogLines();
        eng::logWrite(eng::LogLevel::Debug, "T", c.message);
        ASSERT_EQ(eng::logLines().size(), 1u);
        EXPECT_EQ(eng::logLines()[0].message, c.kept);
    }
    eng::setLogToStderr(true);
}

}  // namespace
