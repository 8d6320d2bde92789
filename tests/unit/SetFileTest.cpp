/*
 * Checks the set-file codec end to end: ParseSetFile turns bytes into a cSet of shots and hot
 * spots, SerializeSet writes a cSet back, and ReadSetFileBytes fetches a file's bytes from disk.
 * The tests pin the fixed-size layout by exact offsets: a 71-byte set record, 200-byte shot
 * records, and hot spots of 151 bytes plus 64 per script line. They require loaded files to save
 * back unchanged. They also fix which faults show a prompt and keep reading, and which throw a
 * typed SetFileError that names the file.
 */
#include "engine/model/SetFile.h"

#include "support/TestSupport.h"
#include "unit/SceneTestKit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace scenekit;

namespace {

// Every test gets a FakePrompts whose shown list collects each message the parser raises, and
// ResetGlobals runs after every test.
class SetFileTest : public ::testing::Test {
protected:
    void TearDown() override { ResetGlobals(); }
    FakePrompts prompts;
};

TEST_F(SetFileTest, WorkedExampleReadsFieldByField)
{
    const QByteArray bytes = workedExample();
    // 486 bytes are the 71-byte set record, a 200-byte shot record at 71, and a hot spot at 271.
    // The hot spot's 151 fixed bytes end with the line count at 420, and its single 64-byte script
    // line follows at 422.
    ASSERT_EQ(bytes.size(), 486);
    const auto set = ParseSetFile(bytes, QStringLiteral("upstairs.set"));

    EXPECT_EQ(set->sName(), "Upstairs");
    EXPECT_EQ(set->nNumShots(), 1);
    EXPECT_EQ(set->CurrShot, 0);
    const auto shot = set->Shot(0);
    EXPECT_EQ(shot->sName(), "Computer");
    EXPECT_EQ(shot->m_ShotToLeft, "");
    EXPECT_EQ(shot->m_ShotToRight, "");
    EXPECT_EQ(shot->m_bGoElapsedTime, kFlagTrue);
    ASSERT_EQ(shot->NumHotSpots(), 1);
    const auto hs = shot->HotSpot(0);
    EXPECT_EQ(hs->nX, 100);
    EXPECT_EQ(hs->nY, 50);
    EXPECT_EQ(hs->nHeight, 20);
    EXPECT_EQ(hs->nWidth, 20);
    EXPECT_EQ(hs->nIcon, 5);
    EXPECT_EQ(hs->bQuiet, kFlagFalse);
    EXPECT_EQ(hs->bEnabled, kFlagTrue);
    EXPECT_EQ(hs->sName, "HotSpot1");
    EXPECT_EQ(hs->sRolloverEvent, "showdialogstring computer");
    EXPECT_EQ(hs->NumScriptLines(), 1);
    EXPECT_EQ(hs->Script(0), "computer howamidoing");
    // Asking for a line past the line count gives an empty string rather than failing.
    EXPECT_EQ(hs->Script(1), "");
    // A well-formed file raises no prompt.
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(SetFileTest, WorkedExampleIsWrittenByteForByteFromTheModel)
{
    cSet set;
    set.setSName(QStringLiteral("Upstairs"));
    const auto shot = set.Shot(set.AddShot(QStringLiteral("Computer")));
    shot->m_bGoElapsedTime = kFlagTrue;
    // Icon, quiet and enabled are never set here. Matching the example's bytes therefore shows
    // that AddHotSpot's defaults are icon 5, not quiet and enabled.
    const auto hs = shot->HotSpot(shot->AddHotSpot(100, 50, 20, 20));
    hs->sName = QStringLiteral("HotSpot1");
    hs->sRolloverEvent = QStringLiteral("showdialogstring computer");
    hs->SetNumScriptLines(1);
    hs->SetScriptLine(0, QStringLiteral("computer howamidoing"));
    // The example stores current shot 0, so it is set explicitly before saving.
    set.CurrShot = 0;

    EXPECT_EQ(SerializeSet(set), workedExample());
    // And a loaded copy saves to the same bytes.
    EXPECT_EQ(SerializeSet(*ParseSetFile(workedExample(), QStringLiteral("x.set"))), workedExample());
}

TEST_F(SetFileTest, SetWithoutShotsIs71Bytes)
{
    cSet set;
    set.setSName(QStringLiteral("Empty"));
    const QByteArray bytes = SerializeSet(set);
    // The set record alone is a 3-byte header, the 64-byte name at offset 3, the 2-byte shot count
    // at 67 and the 2-byte current shot at 69, 71 bytes in all.
    EXPECT_EQ(bytes, setRecord("Empty", 0, -1));
    EXPECT_EQ(bytes.size(), 71);
    const auto loaded = ParseSetFile(bytes, QStringLiteral("empty.set"));
    EXPECT_EQ(loaded->nNumShots(), 0);
    // Shot on an index with no shot returns null, and a current shot of -1 stands for none.
    EXPECT_EQ(loaded->Shot(0), nullptr);
    EXPECT_EQ(loaded->CurrShot, -1);
}

TEST_F(SetFileTest, TextFieldsAreCutPaddedAndTrimmedOfSpacesOnly)
{
    struct Case {
        QString written;
        QByteArray bytes; // the 64-byte field
        QString readBack;
    } cases[] = {
        {QString(70, u'a'), QByteArray(64, 'a'), QString(64, u'a')},
        {QStringLiteral("  Hall  "), text64("  Hall  "), QStringLiteral("Hall")},
        {QString(), QByteArray(64, ' '), QString()},
        {QStringLiteral("\tTab\t"), text64("\tTab\t"), QStringLiteral("\tTab\t")},
        {QStringLiteral("Caf\u00e9"), text64("Caf\xe9"), QStringLiteral("Caf\u00e9")},
        {QStringLiteral("\u20ac5 \u2018quoted\u2019 \u2013 done\u2026"), text64("\x80" "5 \x91quoted\x92 \x96 done\x85"),
            QStringLiteral("\u20ac5 \u2018quoted\u2019 \u2013 done\u2026")},
        // Beyond the code page: written as the system's conversion wrote it.
        {QStringLiteral("\u03a9 and \u0080"), text64("? and ?"), QStringLiteral("? and ?")},
    };
    // Each case writes a name, compares the 64 bytes at offset 3, then reads them back. Seventy
    // a's are cut to 64 and short text is padded with spaces. On reading, only spaces are trimmed,
    // so the tabs survive.
    for (const auto& c : cases) {
        cSet set;
        set.setSName(c.written);
        const QByteArray bytes = SerializeSet(set);
        EXPECT_EQ(bytes.mid(3, 64), c.bytes) << c.written.toStdString();
        EXPECT_EQ(ParseSetFile(bytes, QStringLiteral("t.set"))->sName(), c.readBack) << c.written.toStdString();
    }
}

// Text fields hold Windows-1252: every byte reads as that code page's
// character and writes back as the same byte, the five bytes it leaves
// undefined included.
TEST_F(SetFileTest, EveryByteOfATextFieldReadsAndWritesBackUnchanged)
{
    const struct {
        unsigned char byte;
        char16_t reads;
    } notable[] = {{0x80, 0x20AC}, {0x81, 0x0081}, {0x8A, 0x0160}, {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090},
        {0x92, 0x2019}, {0x93, 0x201C}, {0x96, 0x2013}, {0x97, 0x2014}, {0x99, 0x2122}, {0x9D, 0x009D},
        {0x9F, 0x0178}, {0xA0, 0x00A0}, {0xE9, 0x00E9}, {0xFF, 0x00FF}, {0x7F, 0x007F}};
    // Each byte sits between two x's, so trimming on read cannot touch it, and it must read as the
    // paired character.
    for (const auto& n : notable) {
        const QByteArray field = text64(QByteArray("x") + char(n.byte) + "x");
        const auto set = ParseSetFile(setRecord("", 0, -1).replace(3, 64, field), QStringLiteral("b.set"));
        EXPECT_EQ(set->sName(), QString(u'x') + QChar(n.reads) + u'x') << int(n.byte);
    }
    // Every byte value except space, 255 in all, is split into chunks of 64, 64, 64 and 63. Each
    // chunk fills the name field, and the file must save back exactly as loaded.
    QByteArray everyByte;
    for (int b = 0; b < 256; ++b)
        if (b != ' ')
            everyByte += char(b);
    for (qsizetype at = 0; at < everyByte.size(); at += 64) {
        const QByteArray file = setRecord("", 0, -1).replace(3, 64, text64(everyByte.mid(at, 64)));
        EXPECT_EQ(SerializeSet(*ParseSetFile(file, QStringLiteral("b.set"))), file) << at;
    }
}

// Counts drive the reading: what follows the last record is not read. Our
// own content's check still finds it.
TEST_F(SetFileTest, BytesAfterTheLastRecordAreIgnored)
{
    const QByteArray good = workedExample();
    // Line endings, a run of 1000 zero bytes and three letters all leave the loaded script and the
    // saved bytes as they are without a tail.
    for (const QByteArray& tail : {QByteArray("\n"), QByteArray("\r\n"), QByteArray(1000, '\0'), QByteArray("Set")}) {
        const auto set = ParseSetFile(good + tail, QStringLiteral("tail.set"));
        EXPECT_EQ(set->Shot(0)->HotSpot(0)->Script(0), "computer howamidoing") << tail.size();
        EXPECT_EQ(SerializeSet(*set), good) << tail.size();

        // The lower-level reader is driven through ReadRecords directly, so the tail stays unread
        // and expectEnd reports it as SetFileNotASet.
        SetFileReader strict(good + tail, QStringLiteral("tail.set"));
        cSet checked;
        checked.ReadRecords(strict);
        EXPECT_THROW(strict.expectEnd(), SetFileNotASet) << tail.size();
    }
    EXPECT_TRUE(prompts.shown.empty());
}

// Only a regular file is read: a pipe with no writer, a folder or a device
// is refused at once, naming the file.
TEST_F(SetFileTest, AFileThatIsNotARegularFileIsRefused)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe.set"));
    // Opening a FIFO for reading blocks until a writer opens it, so this case hangs unless the
    // file type is checked first.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.set")));
    const QString regular = dir.filePath(QStringLiteral("good.set"));
    {
        QFile file(regular);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(workedExample());
    }
    const struct {
        QString path;
        const char* mention;
    } refused[] = {
        {fifo, "not a regular file"},
        {dir.filePath(QStringLiteral("folder.set")), "not a regular file"},
        {QStringLiteral("/dev/null"), "not a regular file"},
        {dir.filePath(QStringLiteral("missing.set")), "cannot be opened"},
    };
    for (const auto& r : refused) {
        try {
            ReadSetFileBytes(r.path, QStringLiteral("odd.set"));
            ADD_FAILURE() << r.path.toStdString() << ": read";
        } catch (const SetFileUnreadable& e) {
            // The message carries the display name passed in, not the path on disk.
            EXPECT_TRUE(e.message().contains(QStringLiteral("\"odd.set\""))) << e.what();
            EXPECT_TRUE(e.message().contains(QLatin1String(r.mention))) << e.what();
        }
    }
    EXPECT_EQ(ReadSetFileBytes(regular, QStringLiteral("good.set")), workedExample());
}

TEST_F(SetFileTest, SavingAgainChangesOnlyTheCurrentShotField)
{
    // Two shot records follow a set record that declares two shots with current shot 1.
    const QByteArray original = setRecord("Two", 2, 1) + shotRecord("A", 0) + shotRecord("B", 0);
    const auto set = ParseSetFile(original, QStringLiteral("two.set"));
    EXPECT_EQ(SerializeSet(*set), original);
    set->CurrShot = 0;
    QByteArray expected = original;
    // The current shot is the 2-byte field at offset 69, the last of the set record, and nothing
    // else may change.
    expected.replace(69, 2, le16(0));
    EXPECT_EQ(SerializeSet(*set), expected);
}

TEST_F(SetFileTest, HeaderMismatchIsShownReadingGoesOnAndTheBytesAreKept)
{
    struct Case {
        QByteArray file;
        QString title;
    } cases[] = {
        {setRecord("S", 0, -1, "SET"), QStringLiteral("Set header mismatch")},
        {setRecord("S", 1, -1) + shotRecord("A", 0, "", "", -1, "shot"), QStringLiteral("Shot header mismatch")},
        {setRecord("S", 1, -1) + shotRecord("A", 1) + hotSpotRecord("H", {"x"}, "", "Hotspot"),
            QStringLiteral("HotSpot header mismatch")},
    };
    for (const auto& c : cases) {
        // Each case has its own FakePrompts, and exactly one message must be recorded per
        // mismatch.
        FakePrompts seen;
        const auto set = ParseSetFile(c.file, QStringLiteral("odd.set"));
        ASSERT_EQ(seen.shown.size(), 1u) << c.title.toStdString();
        EXPECT_EQ(seen.shown[0].text, "File badness");
        EXPECT_EQ(seen.shown[0].title, c.title);
        EXPECT_EQ(set->sName(), "S"); // the fields after the header were read
        // The mismatched header bytes are written back as read, so the saved file equals the
        // input.
        EXPECT_EQ(SerializeSet(*set), c.file) << c.title.toStdString();
    }
}

TEST_F(SetFileTest, FlagsAndIntegersKeepTheirBytes)
{
    // A flag stored as 1 rather than -1 counts as true and is written back as 1.
    QByteArray file = setRecord("S", 1, -3) + shotRecord("A", 1, "", "", 1) + hotSpotRecord("H", {});
    file.replace(71 + 200 + 17, 2, le16(7)); // bQuiet
    file.replace(71 + 200 + 7, 2, le16(-32768)); // nX
    // A current shot of -3, a flag stored as 7 at the hot spot's offset 17, and nX at the 16-bit
    // minimum at offset 7 all load and save unchanged.
    const auto set = ParseSetFile(file, QStringLiteral("f.set"));
    EXPECT_TRUE(set->Shot(0)->m_bGoElapsedTime);
    EXPECT_TRUE(set->Shot(0)->HotSpot(0)->bQuiet);
    EXPECT_EQ(set->Shot(0)->HotSpot(0)->nX, -32768);
    EXPECT_EQ(SerializeSet(*set), file);
}

TEST_F(SetFileTest, BadFilesGiveATypedErrorNamingTheFile)
{
    const QByteArray good = workedExample();
    QByteArray negativeShots = good;
    // The shot count is at 67 and the hot-spot count is in the last 2 bytes of the shot record, at
    // 269. The line count is at 420, just before the first line at 422.
    negativeShots.replace(67, 2, le16(-1));
    QByteArray negativeHotSpots = good;
    negativeHotSpots.replace(269, 2, le16(-2));
    QByteArray negativeLines = good;
    negativeLines.replace(420, 2, le16(-32768));
    QByteArray hugeShots = good;
    hugeShots.replace(67, 2, le16(32767));
    QByteArray hugeLines = good;
    hugeLines.replace(420, 2, le16(32767));

    // Three SetFileError types are expected: too short to be a set, a record or count running past
    // the end, and a negative count.
    enum Kind { NotASet, Truncated, BadCount };
    struct Case {
        const char* what;
        QByteArray file;
        Kind kind;
        const char* mention;
    } cases[] = {
        {"empty file", QByteArray(), NotASet, "0 bytes"},
        {"70 bytes", good.left(70), NotASet, "70 bytes"},
        {"ends inside a shot", good.left(200), Truncated, "only 131 bytes follow"},
        {"ends inside a hot spot", good.left(300), Truncated, "only 29 bytes follow"},
        {"ends before the last line", good.left(485), Truncated, "only 63 bytes follow"},
        {"negative shot count", negativeShots, BadCount, "-1"},
        {"negative hot-spot count", negativeHotSpots, BadCount, "-2"},
        {"negative line count", negativeLines, BadCount, "-32768"},
        {"shot count beyond the file", hugeShots, Truncated, "32767"},
        {"line count beyond the file", hugeLines, Truncated, "32767"},
    };
    // Seventy bytes is one short of a set record. Cutting at 300 stops 29 bytes into the hot spot
    // at 271, and cutting at 485 leaves 63 of the line's 64 bytes. A count of 32767 is not
    // negative but asks for more bytes than exist, so it counts as truncation.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            ParseSetFile(c.file, QStringLiteral("broken.set"));
            ADD_FAILURE() << "no error";
        } catch (const SetFileError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("\"broken.set\""))) << e.what();
            EXPECT_TRUE(e.message().contains(QLatin1String(c.mention))) << e.what();
            switch (c.kind) {
            case NotASet: EXPECT_NE(dynamic_cast<const SetFileNotASet*>(&e), nullptr) << e.what(); break;
            case Truncated: EXPECT_NE(dynamic_cast<const SetFileTruncated*>(&e), nullptr) << e.what(); break;
            case BadCount: EXPECT_NE(dynamic_cast<const SetFileBadCount*>(&e), nullptr) << e.what(); break;
            }
        }
    }
}

// Inputs kept from fuzzing; each must end in a clear error or a set that
// saves and loads unchanged.
TEST_F(SetFileTest, FuzzCorpusInputsLoadOrFailCleanly)
{
    const QDir dir(QStringLiteral(BRIM_SOURCE_DIR "/tests/data/setfiles"));
    for (const QString& name : dir.entryList(QDir::Files)) {
        SCOPED_TRACE(name.toStdString());
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        try {
            const auto set = ParseSetFile(bytes, name);
            const QByteArray saved = SerializeSet(*set);
            // The first save's bytes, not the input, are the fixed point. A tail may be dropped on
            // the first save, but a second load and save must change nothing.
            EXPECT_EQ(SerializeSet(*ParseSetFile(saved, name)), saved);
        } catch (const SetFileError& e) {
            EXPECT_TRUE(e.message().contains(name)) << e.what();
        }
    }
}

} // namespace
