// Checks the resource directory that make_media writes for the sample house:
// picture sizes, cel strips, and the WAV and MIDI formats. That every file the
// house's content names is there is checked with the compiled content
// (SampleHouseContentTest).
#include "content/media/MediaBuilder.h"
#include "content/media/SpriteStrips.h"
#include "engine/media/MidiFile.h"
#include "engine/media/WavFile.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

QJsonObject loadHouse()
{
    QFile f(QStringLiteral(BRIM_SOURCE_DIR "/content/house.json"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ---- WAV ----------------------------------------------------------------------------

struct WavInfo {
    int format = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
    // -1 means no "data" chunk was seen. The length computed from it is then negative, and the
    // minimum-length check in the sound test fails.
    qint64 dataBytes = -1;
};

std::optional<WavInfo> parseWav(const QByteArray& b)
{
    // A RIFF header takes 12 bytes: "RIFF", a four-byte size and "WAVE"; anything shorter or with
    // other ids is refused.
    if (b.size() < 12 || !b.startsWith("RIFF") || b.mid(8, 4) != "WAVE")
        return std::nullopt;
    // The RIFF size field must equal the file length minus the 8 bytes of "RIFF" and the size
    // itself. A 100-byte file must declare 92, so a truncated or padded file is refused.
    if (qFromLittleEndian<quint32>(b.constData() + 4) != static_cast<quint32>(b.size() - 8))
        return std::nullopt;
    WavInfo info;
    qsizetype pos = 12;
    while (pos + 8 <= b.size()) {
        const QByteArray id = b.mid(pos, 4);
        // The chunk length is widened to qint64, so pos + 8 + len cannot wrap before it is
        // compared with the file size.
        const qint64 len = qFromLittleEndian<quint32>(b.constData() + pos + 4);
        if (pos + 8 + len > b.size())
            return std::nullopt;
        const char* body = b.constData() + pos + 8;
        // Only the first 16 bytes of "fmt " are read: format tag, channel count, sample rate and,
        // at offset 14, bits per sample. A shorter fmt chunk leaves the fields at zero.
        if (id == "fmt " && len >= 16) {
            info.format = qFromLittleEndian<quint16>(body);
            info.channels = qFromLittleEndian<quint16>(body + 2);
            info.rate = static_cast<int>(qFromLittleEndian<quint32>(body + 4));
            info.bits = qFromLittleEndian<quint16>(body + 14);
        } else if (id == "data") {
            info.dataBytes = len;
        }
        // Chunks are padded to an even length, so an odd-length chunk is followed by one pad byte
        // that the walk skips.
        pos += 8 + len + (len & 1);
    }
    return info;
}

// ---- MIDI ---------------------------------------------------------------------------

struct MidiInfo {
    int format = -1;
    int declaredTracks = 0;
    int trackChunks = 0;
    // Note-ons with velocity 0 act as note-offs, so only those with a nonzero velocity are
    // counted.
    int noteOns = 0;
    double seconds = 0;
};

quint8 byteAt(const QByteArray& b, qsizetype pos)
{
    // Any read past the buffer throws. The catch in parseMidi turns that into a refusal, so a
    // truncated event cannot read out of bounds.
    if (pos < 0 || pos >= b.size())
        throw std::runtime_error("read past the end");
    return static_cast<quint8>(b[pos]);
}

quint32 readVarLen(const QByteArray& b, qsizetype& pos)
{
    quint32 v = 0;
    for (int i = 0; i < 4; ++i) {
        const quint8 c = byteAt(b, pos++);
        // Each byte gives 7 bits and a set top bit means another byte follows, up to four bytes.
        // For example, 0x83 0x60 gives (3 << 7) | 0x60 = 480.
        v = (v << 7) | (c & 0x7F);
        if (!(c & 0x80))
            return v;
    }
    throw std::runtime_error("bad variable-length number");
}

// Walks every event of every track (running status, meta and sysex events
// included) and converts the last event's time to seconds with the tempo map.
std::optional<MidiInfo> parseMidi(const QByteArray& b)
{
    // The header chunk must be "MThd" with a declared length of exactly 6, which holds the format,
    // track count and division.
    if (b.size() < 14 || !b.startsWith("MThd") || qFromBigEndian<quint32>(b.constData() + 4) != 6)
        return std::nullopt;
    MidiInfo info;
    info.format = qFromBigEndian<quint16>(b.constData() + 8);
    info.declaredTracks = qFromBigEndian<quint16>(b.constData() + 10);
    const int division = qFromBigEndian<quint16>(b.constData() + 12);
    // Division is ticks per quarter note. A set top bit means SMPTE timing, which the seconds
    // calculation below cannot handle, so such files are refused.
    if (division <= 0 || (division & 0x8000))
        return std::nullopt;
    // The tempo is in microseconds per quarter note, with 500000 assumed from tick 0 until a tempo
    // event says otherwise. Tempo events from all tracks share this map keyed by absolute tick,
    // and a later event at the same tick replaces an earlier one.
    std::map<quint64, quint32> tempos{{0, 500000}};
    quint64 lastTick = 0;
    qsizetype pos = 14;
    try {
        while (pos + 8 <= b.size()) {
            if (b.mid(pos, 4) != "MTrk")
                return std::nullopt;
            // The end comes from the chunk's declared length; the event walk must land on it
            // exactly.
            const qsizetype end = pos + 8 + qFromBigEndian<quint32>(b.constData() + pos + 4);
            if (end > b.size())
                return std::nullopt;
            ++info.trackChunks;
            pos += 8;
            quint64 tick = 0;
            quint8 status = 0;
            bool endOfTrack = false;
            while (pos < end && !endOfTrack) {
                tick += readVarLen(b, pos);
                const quint8 byte = byteAt(b, pos);
                // A byte with the top bit set is a new status. Otherwise the byte is the first
                // data byte of the previous status (running status), and pos is not advanced.
                if (byte & 0x80) {
                    status = byte;
                    ++pos;
                } else if (status == 0) {
                    return std::nullopt; // running status with nothing to run on
                }
                if (status == 0xFF) {
                    const quint8 type = byteAt(b, pos++);
                    const quint32 len = readVarLen(b, pos);
                    if (type == 0x51 && len == 3)
                        tempos[tick] = (byteAt(b, pos) << 16) | (byteAt(b, pos + 1) << 8) | byteAt(b, pos + 2);
                    endOfTrack = type == 0x2F;
                    pos += len;
                    // Meta and sysex events clear the running status, so a data byte after one of
                    // them is refused at the running-status check.
                    status = 0;
                } else if (status == 0xF0 || status == 0xF7) {
                    pos += readVarLen(b, pos);
                    status = 0;
                } else {
                    const int kind = status & 0xF0;
                    // Program change (0xC0) and channel pressure (0xD0) carry one data byte; the
                    // other channel messages carry two. The second byte of a note-on is its
                    // velocity.
                    const int dataBytes = (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
                    if (kind == 0x90 && byteAt(b, pos + 1) > 0)
                        ++info.noteOns;
                    pos += dataBytes;
                }
                // The latest tick over all tracks gives the tune's length, since tracks of a
                // format 1 file play together.
                lastTick = std::max(lastTick, tick);
            }
            if (!endOfTrack || pos != end || end > b.size())
                return std::nullopt;
        }
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
    // Leftover bytes too short for another chunk header stop the loop without reaching the end,
    // and the file is refused.
    if (pos != b.size())
        return std::nullopt;
    quint64 prevTick = 0;
    quint32 tempo = 500000;
    for (const auto& [tick, t] : tempos) {
        // Tempo changes after the last event do not affect the length.
        if (tick > lastTick)
            break;
        // Ticks divided by division give quarter notes, which are scaled by microseconds per
        // quarter. For example, 960 ticks at division 480 and tempo 500000 give 2 × 0.5 = 1.0 s.
        info.seconds += static_cast<double>(tick - prevTick) / division * tempo / 1e6;
        prevTick = tick;
        tempo = t;
    }
    info.seconds += static_cast<double>(lastTick - prevTick) / division * tempo / 1e6;
    return info;
}

// ---- the produced folder ----------------------------------------------------------

class SampleHouseMediaTest : public ::testing::Test {
protected:
    // The resources are built once for the whole suite, and every test reads the same folder,
    // result and house. Only the failure test adds a file, "NotAFolder", which no other test looks
    // at.
    static void SetUpTestSuite()
    {
        dir = std::make_unique<QTemporaryDir>();
        result = media::writeResources(dir->path());
        house = loadHouse();
    }
    // Destroying the QTemporaryDir removes the generated folder with everything in it.
    static void TearDownTestSuite() { dir.reset(); }

    static QString path(const QString& rel) { return QDir(dir->path()).filePath(rel); }
    static QSize pictureSize(const QString& rel)
    {
        QImageReader reader(path(rel));
        // Anything not read as BMP, including a missing file, gives an invalid size, so the size
        // comparisons fail instead of passing pictures in another format.
        return reader.format() == "bmp" ? reader.size() : QSize();
    }
    // Rows whose field is missing or empty are skipped, and a picture named by several rows is
    // checked once.
    static QStringList namesFrom(const char* table, const char* field)
    {
        QStringList out;
        for (const QJsonValue& row : house.value(QLatin1String(table)).toArray())
            if (!row[QLatin1String(field)].toString().isEmpty())
                out << row[QLatin1String(field)].toString();
        out.removeDuplicates();
        return out;
    }

    static std::unique_ptr<QTemporaryDir> dir;
    static media::BuildResult result;
    static QJsonObject house;
};

// Static members shared by the suite, filled in SetUpTestSuite.
std::unique_ptr<QTemporaryDir> SampleHouseMediaTest::dir;
media::BuildResult SampleHouseMediaTest::result;
QJsonObject SampleHouseMediaTest::house;

TEST_F(SampleHouseMediaTest, WritesEveryFileItLists)
{
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    ASSERT_FALSE(house.isEmpty()) << "content/house.json is missing or not JSON";
    // QStringList equality compares order too, so the written files must come in the same order as
    // the list.
    EXPECT_EQ(result.written, media::resourceFileNames());
    for (const QString& rel : result.written)
        EXPECT_GT(QFileInfo(path(rel)).size(), 0) << rel.toStdString();
}

TEST_F(SampleHouseMediaTest, FailsWithAMessageWhenTheFolderCannotBeMade)
{
    // A plain file at the target path keeps writeResources from making a folder there, and the
    // error must name that path.
    QFile blocker(path(QStringLiteral("NotAFolder")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const media::BuildResult r = media::writeResources(path(QStringLiteral("NotAFolder")));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(QStringLiteral("NotAFolder"))) << r.error.toStdString();
}

TEST_F(SampleHouseMediaTest, PicturesAreBitmapsOfTheirPlacesSize)
{
    ASSERT_TRUE(result.ok);
    struct Group {
        QStringList names;
        QSize size;
    };
    QStringList slides;
    // The slides are named with two-digit zero-padded numbers, Slide01.bmp to Slide11.bmp.
    for (int n = 1; n <= 11; ++n)
        slides << QStringLiteral("Slide%1.bmp").arg(n, 2, 10, QLatin1Char('0'));
    const Group groups[] = {
        {{QStringLiteral("Menu.bmp"), QStringLiteral("opening.bmp")}, QSize(640, 480)},
        {slides, QSize(318, 212)}, // fits the title screen's place at (161, 134) above the buttons
        {namesFrom("backdrops", "imageSource"), QSize(632, 390)},
        {namesFrom("objects", "imageFile"), QSize(121, 145)},
    };
    for (const Group& g : groups) {
        ASSERT_FALSE(g.names.isEmpty());
        for (const QString& name : g.names)
            EXPECT_EQ(pictureSize(QStringLiteral("Graphics/") + name), g.size) << name.toStdString();
    }
}

TEST_F(SampleHouseMediaTest, CelStripsCutIntoEqualFramesThatFitTheScene)
{
    ASSERT_TRUE(result.ok);
    const QJsonArray sprites = house.value(QLatin1String("sprites")).toArray();
    ASSERT_FALSE(sprites.isEmpty());
    // operator[] in the loop below yields 0 for a cel file absent from celStrips, so such a file
    // fails the frame-count check.
    std::map<QString, int> drawnFrames; // as many frames as the strip was drawn with
    for (const media::CelStrip& strip : media::celStrips())
        drawnFrames[strip.picture.fileName] = strip.frames;
    for (const QJsonValue& sprite : sprites) {
        const int frames = sprite[QLatin1String("numFrames")].toInt();
        const int x = sprite[QLatin1String("x")].toInt(), y = sprite[QLatin1String("y")].toInt();
        ASSERT_GE(frames, 1);
        for (const QJsonValue& cel : sprite[QLatin1String("celSources")].toArray()) {
            const QString name = cel[QLatin1String("celSource")].toString();
            const QSize size = pictureSize(QStringLiteral("Graphics/") + name);
            ASSERT_TRUE(size.isValid()) << name.toStdString();
            EXPECT_EQ(size.width() % frames, 0) << name.toStdString() << " does not divide into " << frames;
            EXPECT_EQ(drawnFrames[name], frames) << name.toStdString();
            // One frame is the strip width divided by the frame count. A sprite at x = 500 with a
            // 240-wide, two-frame strip ends at 620, which stays within the 632-wide backdrop.
            EXPECT_LE(x + size.width() / frames, 632) << name.toStdString();
            EXPECT_LE(y + size.height(), 390) << name.toStdString();
        }
    }
}

// The corners of the rooms follow the pupil's choices. The strips of the
// things the backdrops draw are the backdrops' own corners in every frame (so
// nothing jumps when the sprite is drawn over them); the others meet the same
// wall and floor at their top and bottom rows and show something else in
// between.
TEST_F(SampleHouseMediaTest, TheRoomsCornersSitOnTheBackdropAndShowEachChoice)
{
    ASSERT_TRUE(result.ok);
    struct Case {
        const char* sprite;
        std::vector<std::pair<const char*, const char*>> states; // strip suffix, backdrop
        const char* onBackdrop;
        std::vector<const char*> others;
    };
    const std::vector<std::pair<const char*, const char*>> laundry = {{"Lit", "Laundry_LightOn.bmp"}, {"Dim", "Laundry_LightOff.bmp"}};
    const std::vector<std::pair<const char*, const char*>> kitchen = {{"Lit", "Kitchen_LightOn.bmp"}, {"Dim", "Kitchen_LightOff.bmp"}};
    const std::vector<std::pair<const char*, const char*>> bathroom = {{"Lit", "Bathroom_LightOn.bmp"}, {"Dim", "Bathroom_LightOff.bmp"}};
    const Case cases[] = {
        {"LampBulb", {{"Lit", "LivingRoom_LampOn.bmp"}, {"Dim", "LivingRoom_LampOff.bmp"}}, "IncandescentBulb", {"HalogenBulb", "CflBulb", "LedBulb"}},
        {"FridgeCorner", kitchen, "StandardFridge", {"OldFridge", "SideBySideFridge", "EfficientFridge"}},
        {"DishwasherCorner", kitchen, "StandardDishwasher", {"HandWashing", "BowlWashing", "OldDishwasher", "EfficientDishwasher"}},
        {"DryerCorner", laundry, "Dryer", {"HeatPumpDryer", "WashingBasket"}},
        {"WasherCorner", laundry, "FrontLoader", {"OldTopLoader", "TopLoader"}},
        {"TubTap", laundry, "StandardTap", {"DrippingTap", "AeratorTap"}},
        {"HeaterCorner", {{"Bare", "Basement_PipesBare.bmp"}, {"Wrapped", "Basement_PipesWrapped.bmp"}}, "OldElectricTank",
         {"GasTank", "HeatPumpTank", "SolarTank"}},
        {"ToiletCorner", bathroom, "SingleFlushToilet", {"OldToilet", "DualFlushToilet"}},
        {"ShowerHeadCorner", bathroom, "StandardShowerHead", {"OldShowerHead", "LowFlowShowerHead"}},
        {"HoseEnd", {{"", "Yard_PoolOpen.bmp"}, {"", "Yard_PoolCovered.bmp"}}, "OpenHose", {"TriggerNozzle", "DripLine"}},
        {"WashingLine", {{"", "Yard_PoolOpen.bmp"}, {"", "Yard_PoolCovered.bmp"}}, "EmptyLine", {"WashingOnLine"}},
    };
    // Converting every picture to RGB32 makes QImage equality compare pixels, whatever format the
    // BMP was stored in.
    const auto image = [](const QString& name) { return QImage(path(QStringLiteral("Graphics/") + name)).convertToFormat(QImage::Format_RGB32); };
    for (const Case& c : cases) {
        QPoint at(-1, -1);
        int frames = 0;
        // When several sprites share a name, the last one in the array gives the place and frame
        // count.
        for (const QJsonValue& sprite : house.value(QLatin1String("sprites")).toArray())
            if (sprite[QLatin1String("name")].toString() == QLatin1String(c.sprite)) {
                at = QPoint(sprite[QLatin1String("x")].toInt(), sprite[QLatin1String("y")].toInt());
                frames = sprite[QLatin1String("numFrames")].toInt();
            }
        ASSERT_NE(at, QPoint(-1, -1)) << c.sprite;
        ASSERT_GE(frames, 1) << c.sprite;
        // An empty suffix means the strip has a single file, which must match both yard backdrops.
        for (const auto& [suffix, backdropFile] : c.states) {
            const QImage backdrop = image(QLatin1String(backdropFile));
            const QImage strip = image(QLatin1String(c.onBackdrop) + QLatin1String(suffix) + QStringLiteral(".bmp"));
            ASSERT_FALSE(strip.isNull()) << c.onBackdrop << suffix;
            const QSize cell(strip.width() / frames, strip.height());
            // The corner is the backdrop area under the sprite's first frame, taken at the
            // sprite's x and y with the size of one frame.
            const QImage corner = backdrop.copy(QRect(at, cell));
            for (int f = 0; f < frames; ++f)
                EXPECT_EQ(strip.copy(QRect(QPoint(f * cell.width(), 0), cell)), corner) << c.onBackdrop << suffix << " frame " << f;
            for (const char* other : c.others) {
                const QImage choice = image(QLatin1String(other) + QLatin1String(suffix) + QStringLiteral(".bmp"));
                ASSERT_EQ(choice.size(), strip.size()) << other << suffix;
                int edgeDiffers = 0, middleDiffers = 0;
                for (int y = 0; y < cell.height(); ++y)
                    for (int x = 0; x < cell.width(); ++x) {
                        // The top and bottom rows must match the backdrop exactly. More than one
                        // pixel in 25 of the whole frame must differ, counted over the rows in
                        // between. For a 121 by 145 frame that is more than 701 pixels.
                        const bool edge = y == 0 || y == cell.height() - 1;
                        (edge ? edgeDiffers : middleDiffers) += corner.pixel(x, y) != choice.pixel(x, y) ? 1 : 0;
                    }
                EXPECT_EQ(edgeDiffers, 0) << other << suffix;
                EXPECT_GT(middleDiffers, cell.width() * cell.height() / 25) << other << suffix;
            }
        }
    }
}

// A picture drawn for a dim room is darker than the same picture for the lit
// room, so that nothing shines in a room whose light is off.
TEST_F(SampleHouseMediaTest, EveryPictureOfADimRoomIsDarkerThanItsLitOne)
{
    ASSERT_TRUE(result.ok);
    const auto brightness = [](const QImage& img) {
        double sum = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                sum += qGray(img.pixel(x, y));
        // The average grey level lies from 0 to 255.
        return sum / (img.width() * img.height());
    };
    int pairs = 0;
    for (const QString& dimFile : QDir(path(QStringLiteral("Graphics"))).entryList({QStringLiteral("*Dim.bmp")})) {
        const QImage dim(path(QStringLiteral("Graphics/") + dimFile));
        // chopped(7) removes "Dim.bmp", so "StandardFridgeDim.bmp" pairs with
        // "StandardFridgeLit.bmp".
        const QImage lit(path(QStringLiteral("Graphics/") + dimFile.chopped(7) + QStringLiteral("Lit.bmp")));
        ASSERT_FALSE(lit.isNull()) << dimFile.toStdString() << " has no lit picture";
        ASSERT_EQ(lit.size(), dim.size()) << dimFile.toStdString();
        // The dim picture must be at least 15% darker on average than the lit one.
        EXPECT_LT(brightness(dim), brightness(lit) * 0.85) << dimFile.toStdString();
        ++pairs;
    }
    // The test also fails if no dim pictures were found, so an empty folder cannot pass.
    EXPECT_GT(pairs, 0);
}

TEST_F(SampleHouseMediaTest, SoundsAre16BitPcmOfSensibleLength)
{
    ASSERT_TRUE(result.ok);
    struct Case {
        const char* file;
        double minSeconds, maxSeconds;
    } cases[] = {
        {"LiteUp.wav", 0.02, 0.5}, {"Click.wav", 0.01, 0.3}, {"Switch.wav", 0.02, 0.5},
        {"Water.wav", 1.0, 5.0},   {"FanHum.wav", 1.0, 5.0}, {"FridgeHum.wav", 1.0, 5.0},
    };
    for (const Case& c : cases) {
        const QByteArray bytes = readAll(path(QStringLiteral("Audio/") + QLatin1String(c.file)));
        const auto wav = parseWav(bytes);
        ASSERT_TRUE(wav.has_value()) << c.file;
        EXPECT_TRUE(ParseWav(bytes).has_value()) << c.file << " is refused by the game's wave reader";
        EXPECT_EQ(wav->format, 1) << c.file;
        EXPECT_EQ(wav->bits, 16) << c.file;
        ASSERT_GT(wav->rate, 0);
        ASSERT_GE(wav->channels, 1);
        // Sixteen-bit samples take 2 bytes each per channel. For example, 88200 data bytes of
        // 44100 Hz mono last 1.0 s.
        const double seconds = static_cast<double>(wav->dataBytes) / (wav->rate * wav->channels * 2);
        EXPECT_GE(seconds, c.minSeconds) << c.file;
        EXPECT_LE(seconds, c.maxSeconds) << c.file;
    }
}

TEST_F(SampleHouseMediaTest, TunesAreStandardMidiFilesOfThirtyToNinetySeconds)
{
    ASSERT_TRUE(result.ok);
    const char* tunes[] = {"ROCK1.mid",      "ROCK2.mid",      "ROCK3.mid",      "Jazz1.mid",    "Jazz2.mid",
                           "Jazz3.mid",      "Classical1.mid", "Classical2.mid", "Classical3.mid", "Soul1.mid",
                           "Soul2.mid",      "Soul3.mid",      "Country1.mid",   "Country2.mid", "Country3.mid"};
    for (const char* tune : tunes) {
        const QByteArray bytes = readAll(path(QStringLiteral("Audio/") + QLatin1String(tune)));
        EXPECT_TRUE(IsMidiFile(bytes)) << tune << " is refused by the game's music check";
        const auto midi = parseMidi(bytes);
        ASSERT_TRUE(midi.has_value()) << tune << " does not parse";
        EXPECT_TRUE(midi->format == 0 || midi->format == 1) << tune;
        // The header's declared track count must match the number of MTrk chunks actually present.
        EXPECT_EQ(midi->trackChunks, midi->declaredTracks) << tune;
        EXPECT_GT(midi->noteOns, 100) << tune;
        EXPECT_GE(midi->seconds, 30.0) << tune;
        EXPECT_LE(midi->seconds, 90.0) << tune;
    }
}

TEST(SampleHouseMidiParser, RejectsBrokenFiles)
{
    // A minimal valid file: one track with a note, then the same bytes spoilt.
    const QByteArray good = QByteArray::fromHex("4d546864000000060000000101e0"
                                                "4d54726b0000000d" "00903c40" "8360803c00" "00ff2f00");
    // The sample has division 480, a note-on and then a note-off 480 ticks later (delta 0x83
    // 0x60), so it lasts 0.5 s.
    ASSERT_TRUE(parseMidi(good).has_value());
    EXPECT_EQ(parseMidi(good)->noteOns, 1);
    const QByteArray spoilt[] = {
        good.left(20),                               // cut inside the track
        QByteArray(good).replace(0, 4, "MThx"),       // wrong header id
        QByteArray(good).replace(14, 4, "MTrx"),      // wrong track id
        QByteArray(good).replace(good.size() - 3, 1, "\x2E"), // no end-of-track
    };
    // Each spoilt copy must be refused, whether by an id check, a length check or a read past the
    // end.
    for (const QByteArray& b : spoilt)
        EXPECT_FALSE(parseMidi(b).has_value());
}

} // namespace
