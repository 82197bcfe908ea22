/*
 * Checks that ParseVersionFile takes the trimmed first line as a whole number that decides the
 * update notice, and every later line as news. Also checks that MessageTicker cycles through the
 * messages appended to it.
 */
#include "app/UpdateCheck.h"
#include "store/AppError.h"

#include <gtest/gtest.h>

namespace {

TEST(UpdateCheck, VersionFileDecidesNoticeAndNews) {
    struct Case {
        QStringList lines;
        bool notice;
        QStringList news;
    } cases[] = {
        {{"207"}, false, {}},
        {{"208"}, true, {}},
        {{"206", "a", "b"}, false, {"a", "b"}},
        {{" 208 "}, true, {}},
        {{}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.join(u'|').toStdString());
        const VersionFile v = ParseVersionFile(c.lines);
        EXPECT_EQ(v.updateAvailable(), c.notice);
        EXPECT_EQ(v.news, c.news);
    }
    // An empty list parses without throwing and marks the result empty. A blank first line,
    // letters, or a dotted number like "2.0.8" throws AppError instead.
    EXPECT_TRUE(ParseVersionFile({}).empty);
    for (const QStringList& bad : {QStringList{"abc"}, QStringList{""}, QStringList{"2.0.8", "x"}})
        EXPECT_THROW(ParseVersionFile(bad), AppError);
}

TEST(UpdateCheck, TickerShowsEachMessageInTurnThenStartsOver) {
    MessageTicker t;
    // With no messages, a tick gives an empty string.
    EXPECT_EQ(t.tick(), QString());
    t.append("w");
    t.append("a");
    t.append("b");
    QStringList shown;
    for (int i = 0; i < 7; ++i) shown.append(t.tick());
    EXPECT_EQ(shown, QStringList({"w", "a", "b", "w", "a", "b", "w"}));
}

} // namespace
