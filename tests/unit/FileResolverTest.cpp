/*
 * Tests ResolveFile and ResolveForWriting against a temporary folder, rebuilt for each test, that
 * holds files whose names differ in case from the way the tests ask for them. A lookup may use
 * either slash and any case in each part of the path, and gets back the spelling found on disk.
 * Both functions must refuse any name that would leave the base folder. Writing keeps an existing
 * file's spelling, keeps the given name for a new file in an existing folder, and gives nothing
 * when the folder is missing.
 */
#include "engine/base/FileResolver.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class FileResolverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every later expectation depends on the folder, so the test stops here if it could not be
        // made.
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath(QStringLiteral("Graphics/Sub"));
        touch(QStringLiteral("Graphics/Menu.bmp"));
        // The upper-case extension checks that case is ignored in the file name as well as in the
        // folders.
        touch(QStringLiteral("Graphics/Sub/Cel.BMP"));
        touch(QStringLiteral("Brimhollow.set"));
    }
    // Creates an empty file. An ASSERT failing inside this void helper returns only from the
    // helper, not from the test.
    void touch(const QString& rel)
    {
        QFile f(dir.filePath(rel));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QTemporaryDir dir;
};

TEST_F(FileResolverTest, MatchesEachPartExactlyOrIgnoringCase)
{
    struct Case {
        const char* name;
        const char* expected; // relative to the base, or nullptr for "not found"
    } cases[] = {
        {"Graphics/Menu.bmp", "Graphics/Menu.bmp"},
        {"graphics\\menu.BMP", "Graphics/Menu.bmp"},
        {"GRAPHICS\\SUB\\cel.bmp", "Graphics/Sub/Cel.BMP"},
        {"brimhollow.SET", "Brimhollow.set"},
        {"Graphics\\Missing.bmp", nullptr},
        {"Audio\\ROCK1.mid", nullptr},
    };
    for (const auto& c : cases) {
        // A found name must come back as the full path under the base, with the parts spelled as
        // they are on disk.
        const auto found = ResolveFile(dir.path(), QString::fromUtf8(c.name));
        if (c.expected)
            EXPECT_EQ(found.value_or(QString()), dir.filePath(QString::fromUtf8(c.expected))) << c.name;
        else
            EXPECT_FALSE(found.has_value()) << c.name;
    }
}

TEST_F(FileResolverTest, RefusesNamesThatLeaveTheBaseFolder)
{
    // Parent steps, absolute paths with either slash, a drive letter, an empty name and a name of
    // blanks are all refused by both functions.
    for (const char* name : {"../etc/passwd", "Graphics/../../x", "/etc/passwd", "\\etc\\passwd", "C:\\game\\x.bmp", "", "  "}) {
        EXPECT_FALSE(ResolveFile(dir.path(), QString::fromUtf8(name)).has_value()) << name;
        EXPECT_FALSE(ResolveForWriting(dir.path(), QString::fromUtf8(name)).has_value()) << name;
    }
}

TEST_F(FileResolverTest, WritingKeepsAnExistingFilesSpellingOrTheGivenOne)
{
    EXPECT_EQ(ResolveForWriting(dir.path(), QStringLiteral("BRIMHOLLOW.set")).value_or(QString()),
        dir.filePath(QStringLiteral("Brimhollow.set")));
    // The existing folder keeps its on-disk spelling "Graphics", while the file that does not
    // exist yet keeps "New.set" as given. The missing folder in the next line is not created, and
    // no path is returned.
    EXPECT_EQ(ResolveForWriting(dir.path(), QStringLiteral("graphics\\New.set")).value_or(QString()),
        dir.filePath(QStringLiteral("Graphics/New.set")));
    EXPECT_FALSE(ResolveForWriting(dir.path(), QStringLiteral("NoFolder\\New.set")).has_value());
}

} // namespace
