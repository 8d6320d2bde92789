#pragma once
// A logged-in pupil in the tiny database with the set loaded and the shot
// "Kitchen" on show: what the container commands and the dialogs over the
// scene work on. Every refresh the commands ask for is recorded.
//
// Beyond the tiny content: the state container "RillmarshVideo" (no objects)
// and the container "Fridge" with its one object "Cool Box", which has no
// picture. Every object picture exists under Graphics/; the sound "Switch"
// is loaded on a fake sound pool.
#include "engine/base/Globals.h"
#include "engine/media/cSoundMgr.h"
#include "engine/model/Database.h"
#include "engine/model/cSet.h"
#include "engine/script/ScriptCommands.h"
#include "support/FakeSoundBackend.h"
#include "support/SoundFiles.h"
#include "support/TestSupport.h"
#include "support/TinyContent.h"
#include "unit/SceneTestKit.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

inline const char* const kPupilHouseExtraSql = R"sql(
INSERT INTO "Containers" ("Name", "Friendly Name", "State 0 Verbage", "State 1 Verbage", "DefaultState", "DefaultObject", "GridOrder") VALUES
  ('RillmarshVideo', 'The video', 'not seen', 'seen', 0, NULL, 5),
  ('Fridge', 'The fridge', 'closed', 'open', 0, 'Cool Box', 6);
INSERT INTO "Objects" ("Container", "Name", "Description", "SavingsInfo", "ResourceGroup", "ADR", "ImageFile", "Order") VALUES
  ('Fridge', 'Cool Box', 'Keeps food cold.', NULL, 'Electricity', 1.5, '', 1);
)sql";

class PupilHouse {
public:
    PupilHouse()
    {
        scenekit::shotView();
        ResetGlobals();
        db = std::shared_ptr<Database>(tiny.Open().release());
        db->ExecuteScript(QString::fromUtf8(kPupilHouseExtraSql));
        addPupil();
        gDB = db;
        makeResources();
        loadSet();
        SoundMgr().Init();
        SoundMgr().LoadSound(QStringLiteral("switch.wav"), QStringLiteral("Switch"));
        sounds.commands.clear();
        WatchShotRefresh([this](bool repaint) { refreshes << repaint; });
        TheShotView().SetText(QString());
    }
    ~PupilHouse()
    {
        WatchShotRefresh({});
        SoundMgr().UnloadSounds();
        ResetGlobals();
    }

    // The pupil's stored values of a container.
    QVariant stored(const QString& container, const QString& field) const
    {
        Recordset row = db->Open(QStringLiteral("GetContainer"),
            {{QStringLiteral("SelectContainer"), container}, {QStringLiteral("SelectUserID"), gUserID}});
        return row.IsEOF() ? QVariant() : row.Value(field);
    }
    // Changes the pupil's row with foreign keys off, so that a test can store
    // an object the content does not list.
    void sql(const QString& statements) const
    {
        db->ExecuteScript(QStringLiteral("PRAGMA foreign_keys = OFF; ") + statements + QStringLiteral("; PRAGMA foreign_keys = ON;"));
    }
    cContainer& inMemory(const QString& name) const { return gCurrSet->GetContainer(name); }
    QString graphic(const QString& file) const { return resources.filePath(QStringLiteral("Graphics/") + file); }
    // The refreshes so far: "repaint" or "keep" (the backdrop), in order.
    QString refreshed() const
    {
        QStringList words;
        for (const bool repaint : refreshes)
            words << (repaint ? QStringLiteral("repaint") : QStringLiteral("keep"));
        return words.join(u' ');
    }
    // How often "Switch" has been played.
    int switches() const { return int(sounds.commands.filter(QStringLiteral(" play")).size()); }

    FakePrompts prompts;
    FakeSoundBackend sounds;
    TinyDatabase tiny;
    std::shared_ptr<Database> db;
    QTemporaryDir resources;
    QList<bool> refreshes;

private:
    void addPupil()
    {
        Recordset users = db->OpenTable(QStringLiteral("Users"));
        users.AddNew();
        users.SetValue(QStringLiteral("User Name"), QStringLiteral("kate"));
        users.SetValue(QStringLiteral("Password"), QStringLiteral("secret"));
        gUserID = int32_t(users.Update());
        db->Run(QStringLiteral("Make New User"), {{QStringLiteral("User ID"), gUserID}});
    }

    void makeResources()
    {
        QDir(resources.path()).mkpath(QStringLiteral("Graphics"));
        QDir(resources.path()).mkpath(QStringLiteral("Audio"));
        for (const char* file : {"oldtv.bmp", "startv.bmp", "oldtoilet.bmp", "lowflow.bmp", "ultra.bmp"}) {
            QImage picture(40, 30, QImage::Format_RGB32);
            picture.fill(Qt::darkCyan);
            picture.save(graphic(QString::fromLatin1(file)), "BMP");
        }
        // Backdrops and cel strips, so that the refresh after each command finds them.
        for (const char* file : {"kitchen.bmp", "lounge.bmp", "lounge-tv-on.bmp", "lounge-startv-on.bmp"}) {
            QImage backdrop(632, 390, QImage::Format_RGB32);
            backdrop.fill(Qt::darkYellow);
            backdrop.save(graphic(QString::fromLatin1(file)), "BMP");
        }
        for (const char* file : {"screenoff.bmp", "screenon.bmp", "tap.bmp"}) {
            QImage strip(120, 20, QImage::Format_RGB32);
            strip.fill(Qt::blue);
            strip.save(graphic(QString::fromLatin1(file)), "BMP");
        }
        soundfiles::WriteFile(resources.filePath(QStringLiteral("Audio/switch.wav")), soundfiles::MakeWav());
        gResourcePath = resources.path() + u'/';
    }

    // The set as a game would have it: one shot on show and the pupil's containers.
    void loadSet()
    {
        auto set = std::make_shared<cSet>();
        set->setSName(QStringLiteral("House"));
        set->AddShot(QStringLiteral("Kitchen"));
        Recordset rows = db->Open(QStringLiteral("GetAllContainers"), {{QStringLiteral("SelectUserID"), gUserID}});
        for (; !rows.IsEOF(); rows.MoveNext())
            set->AddContainer(scenekit::container(rows.Text(QStringLiteral("Name")),
                rows.Int16(QStringLiteral("CurrentState")), rows.Text(QStringLiteral("CurrentObject"))));
        set->CurrShot = 0; // the hover tick hit-tests the set's shown shot
        gCurrSet = set;
        gCurrShot = set->Shot(0);
    }
};
