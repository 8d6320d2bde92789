// A shot refresh with its backdrop and sprites, next to the floor it cannot
// beat (decoding the backdrop picture), and a whole set load with its assets.
#include "engine/app/GameParts.h"
#include "engine/base/Globals.h"
#include "engine/base/Prompts.h"
#include "engine/media/cSprite.h"
#include "engine/model/Database.h"
#include "engine/model/cSet.h"
#include "engine/script/ScriptCommands.h"
#include "engine/script/ShotRefresh.h"
#include "engine/view/ResourcePicture.h"
#include "engine/view/ShotView.h"

#include "tests/support/TinyContent.h"

#include "BenchmarkShotView.h"

#include "NoMessages.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>
#include <benchmark/benchmark.h>

namespace {

constexpr int kShots = 10;
constexpr int kSpritesPerShot = 4;

QString shotName(int i) { return i == 0 ? QStringLiteral("Kitchen") : QStringLiteral("Room%1").arg(i); }

void writePicture(const QString& path, QSize size, QColor colour)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    // Some detail, so that the file is a real picture rather than one colour.
    for (int y = 0; y < size.height(); y += 7)
        for (int x = 0; x < size.width(); x += 5)
            picture.setPixelColor(x, y, QColor::fromRgb((x * 3) & 0xFF, (y * 5) & 0xFF, (x + y) & 0xFF));
    picture.save(path, "BMP");
}

QByteArray text64(const QString& text) { return text.toLatin1().leftJustified(64, ' ', true); }
QByteArray le16(int16_t v)
{
    char raw[2];
    qToLittleEndian(quint16(v), raw);
    return QByteArray(raw, 2);
}

// A ".set" file of kShots shots with six hot spots each.
QByteArray houseSetFile()
{
    QByteArray bytes = "Set" + text64(QStringLiteral("House")) + le16(kShots) + le16(0);
    for (int s = 0; s < kShots; ++s) {
        bytes += "Shot" + text64(shotName(s)) + text64(shotName((s + kShots - 1) % kShots)) + text64(shotName((s + 1) % kShots))
            + le16(-1) + le16(6);
        for (int h = 0; h < 6; ++h) {
            bytes += "HotSpot" + le16(int16_t(20 + 90 * h)) + le16(100) + le16(60) + le16(60) + le16(5) + le16(0) + le16(-1)
                + text64(QStringLiteral("spot%1").arg(h)) + text64(QStringLiteral("showdialogstring spot")) + le16(2)
                + text64(QStringLiteral("if tv state 1")) + text64(QStringLiteral("togglecontainer lamp"));
        }
    }
    return bytes;
}

// The tiny content, one pupil, every shot with a backdrop and kSpritesPerShot
// looping sprites, the kitchen with a second backdrop for Lamp off.
struct House {
    House()
    {
        QDir(folder.path()).mkpath(QStringLiteral("Graphics"));
        gResourcePath = folder.path() + u'/';
        gDatabasePath = gResourcePath;
        const QString db = folder.filePath(QStringLiteral("Brimhollow.db"));
        CreateDatabaseFromSchema(db);
        QString sql = QString::fromUtf8(kTinyContentSql);
        sql += QStringLiteral("DELETE FROM \"SpriteCelSources\"; DELETE FROM \"Sprites\"; DELETE FROM \"VisualRegistry\";");
        sql += QStringLiteral("INSERT INTO \"Users\" (\"ID\", \"User Name\", \"Password\") VALUES (7, 'Kate', 'x');");
        int id = 1;
        for (int s = 0; s < kShots; ++s) {
            sql += QStringLiteral("INSERT INTO \"VisualRegistry\" (\"Shot\", \"ImageSource\") VALUES ('%1', 'back%2.bmp');")
                       .arg(shotName(s))
                       .arg(s);
            writePicture(folder.filePath(QStringLiteral("Graphics/back%1.bmp").arg(s)), QSize(632, 390), QColor::fromHsv(s * 30, 120, 200));
            for (int k = 0; k < kSpritesPerShot; ++k, ++id) {
                sql += QStringLiteral("INSERT INTO \"Sprites\" (\"ID\", \"Name\", \"Shot\", \"NumFrames\", \"X\", \"Y\", \"FrameDelay\", "
                                      "\"Loop\") VALUES (%1, 'sprite%1', '%2', 6, %3, 200, 100, 1);")
                           .arg(id)
                           .arg(shotName(s))
                           .arg(40 + 140 * k);
                sql += QStringLiteral("INSERT INTO \"SpriteCelSources\" (\"Sprite\", \"Condition\", \"CelSource\", \"Order\") VALUES "
                                      "('sprite%1', 'tv state 0', 'cels%1-off.bmp', 1), ('sprite%1', 'tv state 1', 'cels%1.bmp', 2);")
                           .arg(id);
                writePicture(folder.filePath(QStringLiteral("Graphics/cels%1.bmp").arg(id)), QSize(6 * 48, 48), Qt::yellow);
            }
        }
        sql += QStringLiteral("INSERT INTO \"VisualRegistry\" (\"ID\", \"Shot\", \"ImageSource\", \"Priority\") VALUES (100, 'Kitchen', 'back-dark.bmp', 5);"
                              "INSERT INTO \"VisualConditions\" (\"Visual ID\", \"Container\", \"State\") VALUES (100, 'Lamp', 0);");
        writePicture(folder.filePath(QStringLiteral("Graphics/back-dark.bmp")), QSize(632, 390), Qt::darkBlue);
        {
            Database setup(db);
            setup.ExecuteScript(sql);
            setup.Run(QStringLiteral("Make New User"), {{QStringLiteral("User ID"), 7}});
        }
        gDB = std::make_shared<Database>(db);
        gUserID = 7;
        gDefaultADRSum = 19;
        gDefaultStateCount = 2;
        QFile file(folder.filePath(QStringLiteral("House.set")));
        file.open(QIODevice::WriteOnly);
        file.write(houseSetFile());
    }

    QTemporaryDir folder;
};

House& TheHouse()
{
    static House house;
    return house;
}

void BM_DecodeBackdrop(benchmark::State& state)
{
    TheHouse();
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadResourcePicture(QStringLiteral("graphics\\back0.bmp")));
}
BENCHMARK(BM_DecodeBackdrop)->Unit(benchmark::kMicrosecond);

// The scene view's side of a backdrop change alone: the file read and
// decoded, then copied to the holder and to the scene.
void BM_SetBackdropAlternating(benchmark::State& state)
{
    TheHouse();
    const QString names[] = {QStringLiteral("back0.bmp"), QStringLiteral("back-dark.bmp")};
    int i = 0;
    for (auto _ : state)
        TheShotView().SetBackdrop(names[i ^= 1], true);
}
BENCHMARK(BM_SetBackdropAlternating)->Unit(benchmark::kMicrosecond);

// The kitchen refreshed again and again: its backdrop and strips are loaded
// already, so the refresh runs the queries, copies the backdrop to the scene,
// paints and restarts its sprites.
void BM_RefreshKitchen(benchmark::State& state)
{
    TheHouse();
    GotoSet(QStringLiteral("house.set"));
    const auto kitchen = gCurrSet->Shot(0);
    for (auto _ : state)
        RefreshVisualElements(*kitchen, true);
}
BENCHMARK(BM_RefreshKitchen)->Unit(benchmark::kMicrosecond);

// The lamp switched at every refresh: the kitchen's backdrop changes each
// time, so every refresh reads a picture file as well.
void BM_RefreshKitchenNewBackdrop(benchmark::State& state)
{
    TheHouse();
    GotoSet(QStringLiteral("house.set"));
    const auto kitchen = gCurrSet->Shot(0);
    int lamp = 0;
    for (auto _ : state) {
        state.PauseTiming();
        lamp = 1 - lamp;
        gDB->ExecuteScript(QStringLiteral("UPDATE \"UserContainers\" SET \"CurrentState\" = %1 WHERE \"Container\" = 'Lamp'").arg(lamp));
        state.ResumeTiming();
        RefreshVisualElements(*kitchen, true);
    }
}
BENCHMARK(BM_RefreshKitchenNewBackdrop)->Unit(benchmark::kMicrosecond);

// A whole set load: the file, every sprite of the game with its holder and
// timer, the pupil's containers, and the first shot shown.
void BM_GotoSet(benchmark::State& state)
{
    TheHouse();
    for (auto _ : state)
        GotoSet(QStringLiteral("house.set"));
    state.counters["sprites"] = gCurrSet->NumSprites();
}
BENCHMARK(BM_GotoSet)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallGameParts();
    NoMessages noMessages;
    SetPrompts(&noMessages);
    CreateShotViewForBenchmarks();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gCurrShot.reset();
    gCurrSet.reset();
    gDB.reset();
    return 0;
}
