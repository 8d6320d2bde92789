#pragma once
// A scene backed by a real (temporary) game database and resource folder:
// the tiny content of TinyContent.h with one pupil, Kate (ID 7), in the
// content's default house, and small pictures written by the test itself.
// Cel strips are painted one flat colour per frame, so the frame painted at a
// place can be read back from the scene view.
#include "engine/base/Globals.h"
#include "engine/model/Database.h"
#include "engine/model/cSet.h"
#include "engine/view/ShotView.h"

#include "support/TestSupport.h"
#include "support/TinyContent.h"
#include "unit/SceneTestKit.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace scenekit {

inline constexpr int32_t kKate = 7;
inline constexpr int kCelWidth = 8;
inline constexpr int kCelHeight = 6;

// The colour of frame k (0 to kMaxFrames - 1) of every cel strip written here.
inline constexpr int kMaxFrames = 8;
inline QColor frameColour(int k) { return QColor::fromRgb(40 + 20 * k, 200 - 10 * k, 100 + k); }

// The frame whose colour shows at `at` on the scene view, -1 for none.
inline int paintedFrame(QPoint at)
{
    const QColor shown = TheShotView().DisplayView()->shownImage().pixelColor(at);
    for (int k = 0; k < kMaxFrames; ++k) {
        if (frameColour(k).rgb() == shown.rgb())
            return k;
    }
    return -1;
}

// Tiny content opened as gDB, Kate logged in, the resource folder as
// gResourcePath with the pictures that the content names. The sprites'
// conditions are put in the form "container operator value" (the tap's
// always holds).
class SceneDatabase {
public:
    explicit SceneDatabase(const QString& extraSql = {})
    {
        shotView();
        TheShotView().ClearSprites();
        ResetGlobals();
        {
            auto setup = tiny.Open();
            setup->ExecuteScript(QStringLiteral(
                "INSERT INTO \"Users\" (\"ID\", \"User Name\", \"Password\") VALUES (7, 'Kate', 'secret')"));
            setup->Run(QStringLiteral("Make New User"), {{QStringLiteral("User ID"), kKate}});
            setup->ExecuteScript(QStringLiteral(
                "UPDATE \"SpriteCelSources\" SET \"Condition\" = 'tv state 0' WHERE \"CelSource\" = 'screenoff.bmp';"
                "UPDATE \"SpriteCelSources\" SET \"Condition\" = 'tv state 1' WHERE \"CelSource\" = 'screenon.bmp';"
                "UPDATE \"SpriteCelSources\" SET \"Condition\" = 'tv !holds nothing' WHERE \"CelSource\" = 'tap.bmp';"));
            if (!extraSql.isEmpty())
                setup->ExecuteScript(extraSql);
        }
        gDB = tiny.Open();
        gUserID = kKate;
        gDefaultADRSum = 19;
        gDefaultStateCount = 2;
        QDir(resources.path()).mkpath(QStringLiteral("Graphics"));
        gResourcePath = resources.path() + u'/';
        writeStrip(QStringLiteral("tap.bmp"), 4);
        writeStrip(QStringLiteral("screenoff.bmp"), 6);
        writeStrip(QStringLiteral("screenon.bmp"), 6);
        for (const char* backdrop : {"lounge.bmp", "lounge-tv-on.bmp", "lounge-startv-on.bmp", "kitchen.bmp"})
            writeBackdrop(QString::fromLatin1(backdrop));
    }
    ~SceneDatabase()
    {
        ResetGlobals(); // releases the set and with it the sprite elements
        TheShotView().ClearSprites();
    }
    SceneDatabase(const SceneDatabase&) = delete;
    SceneDatabase& operator=(const SceneDatabase&) = delete;

    // A cel strip of `frames` frames, frame k in frameColour(k).
    void writeStrip(const QString& name, int frames) const
    {
        QImage strip(kCelWidth * frames, kCelHeight, QImage::Format_RGB32);
        for (int k = 0; k < frames; ++k) {
            for (int x = 0; x < kCelWidth; ++x) {
                for (int y = 0; y < kCelHeight; ++y)
                    strip.setPixelColor(k * kCelWidth + x, y, frameColour(k));
            }
        }
        ASSERT_TRUE(strip.save(graphics(name), "BMP"));
    }
    // A 632 by 390 backdrop in one colour, distinct for each name.
    void writeBackdrop(const QString& name) const
    {
        QImage picture(632, 390, QImage::Format_RGB32);
        picture.fill(backdropColour(name));
        ASSERT_TRUE(picture.save(graphics(name), "BMP"));
    }
    static QColor backdropColour(const QString& name) { return QColor::fromRgb(qHash(name) | 0xFF000000u); }
    QString graphics(const QString& name) const { return resources.filePath(QStringLiteral("Graphics/") + name); }

    // The set of shots Kitchen and Lounge (and any more given), with its
    // sprites and containers loaded from the database, as gCurrSet.
    std::shared_ptr<cSet> loadSet(const QStringList& shots = {QStringLiteral("Kitchen"), QStringLiteral("Lounge")}) const
    {
        gCurrShot.reset();
        gCurrSet.reset();
        auto set = std::make_shared<cSet>();
        for (const QString& shot : shots)
            set->AddShot(shot);
        set->LoadAssets();
        gCurrSet = set;
        return set;
    }

    // One value of the database, read afresh.
    QVariant value(const QString& table, const QString& field, const NamedValues& where) const
    {
        Recordset rs = gDB->OpenTable(table, where);
        return rs.IsEOF() ? QVariant() : rs.Value(field);
    }
    void execute(const QString& sql) const { gDB->ExecuteScript(sql); }

    TinyDatabase tiny;
    QTemporaryDir resources;
};

} // namespace scenekit
