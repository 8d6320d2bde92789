#pragma once
// A small playable house for the game-flow tests, written into a temporary
// folder: Database/ with the game database and "house.set", Resources/ with
// the pictures and sounds the title screen, the scene view and the start-up
// script read.
//
// Shots of set "House" (left, right neighbours):
//   0 Hall     Study, Kitchen    hot spot "TVSpot" at 100,50 (80 x 60): rollover
//                                "showdialogstring tv", click "togglecontainer tv"
//   1 Kitchen  Hall, Study
//   2 Study    Kitchen, Hall
//   3 Computer (none)
// Content: containers TV (state counts, default on, good off; objects Old TV
// ADR 5 default, Star TV ADR 2 good) and Lamp; baselines: state 1, selection 3.
#include "engine/model/Database.h"
#include "support/SoundFiles.h"
#include "unit/SceneTestKit.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <memory>

namespace testhouse {

inline const char* const kContentSql = R"sql(
INSERT INTO "StartUp" ("Script") VALUES ('loadsound Click.wav Click' || char(13) || char(10) ||
    'loadsound LiteUp.wav LiteUp' || char(13) || char(10) ||
    'loadsound Switch.wav Switch' || char(13) || char(10) ||
    'startset house.set');
INSERT INTO "Containers" ("Name", "Friendly Name", "State 0 Verbage", "State 1 Verbage", "Help Text",
    "DefaultState", "DefaultObject", "ZellState", "ZellObject", "StateCounts", "GridOrder") VALUES
  ('TV', 'The TV', 'off', 'on', 'Pick a thrifty TV.', 1, 'Old TV', 0, 'Star TV', 1, 1),
  ('Lamp', 'The lamp', 'off', 'on', NULL, 0, NULL, 0, NULL, 1, 2);
INSERT INTO "Objects" ("Container", "Name", "Description", "SavingsInfo", "ResourceGroup", "ADR", "ImageFile", "Order") VALUES
  ('TV', 'Old TV', 'A big old set.', NULL, 'Electricity', 5, 'oldtv.bmp', 1),
  ('TV', 'Star TV', 'A thrifty set.', 'Saves 3 units a day.', 'Electricity', 2, 'startv.bmp', 2);
INSERT INTO "InfoBoxes" ("Name", "Title", "Text") VALUES ('DemoVersion', 'Demo', 'Only in the full version.');
INSERT INTO "Shots" ("Name", "Freindly Name") VALUES
  ('Hall', 'The hall'), ('Kitchen', 'The kitchen'), ('Study', 'The study'), ('Computer', 'The computer');
INSERT INTO "VisualRegistry" ("ID", "Shot", "ImageSource", "Priority") VALUES
  (1, 'Hall', 'hall.bmp', 0), (2, 'Kitchen', 'kitchen.bmp', 0), (3, 'Study', 'study.bmp', 0),
  (4, 'Computer', 'computer.bmp', 0);
)sql";

// A hot-spot record with its own rectangle (x, y, width, height).
inline QByteArray hotSpotAt(const QByteArray& name, QRect r, const QByteArray& rollover, const QList<QByteArray>& lines)
{
    using namespace scenekit;
    QByteArray record = "HotSpot" + le16(int16_t(r.x())) + le16(int16_t(r.y())) + le16(int16_t(r.height()))
        + le16(int16_t(r.width())) + le16(14) + le16(0) + le16(-1) + text64(name) + text64(rollover)
        + le16(int16_t(lines.size()));
    for (const QByteArray& line : lines)
        record += text64(line);
    return record;
}

inline const QRect kTVSpot {100, 50, 80, 60};

inline QByteArray houseSet()
{
    using namespace scenekit;
    return setRecord("House", 4, 0)
        + shotRecord("Hall", 1, "Study", "Kitchen")
        + hotSpotAt("TVSpot", kTVSpot, "showdialogstring tv", {"togglecontainer tv"})
        + shotRecord("Kitchen", 0, "Hall", "Study") + shotRecord("Study", 0, "Kitchen", "Hall")
        + shotRecord("Computer", 0);
}

inline void writePicture(const QString& path, QSize size, const QColor& colour)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    picture.save(path, "BMP");
}

class TestHouse {
public:
    TestHouse()
    {
        QDir root(m_dir.path());
        root.mkpath(QStringLiteral("Database"));
        root.mkpath(QStringLiteral("Resources/Graphics"));
        root.mkpath(QStringLiteral("Resources/Audio"));
        CreateDatabaseFromSchema(DatabaseFile());
        Open()->ExecuteScript(QString::fromUtf8(kContentSql));
        WriteSetFile(houseSet());
        struct Picture {
            const char* name;
            QSize size;
            QColor colour;
        };
        const Picture pictures[] = {
            {"Menu.bmp", {640, 480}, QColor(90, 60, 30)},     {"opening.bmp", {640, 480}, QColor(20, 40, 120)},
            {"slide03.bmp", {320, 200}, QColor(250, 250, 250)}, {"hall.bmp", {632, 390}, QColor(200, 180, 120)},
            {"kitchen.bmp", {632, 390}, QColor(120, 200, 120)}, {"study.bmp", {632, 390}, QColor(120, 120, 200)},
            {"computer.bmp", {632, 390}, QColor(60, 60, 60)},
        };
        for (const Picture& picture : pictures)
            writePicture(Graphics(QString::fromLatin1(picture.name)), picture.size, picture.colour);
        for (const char* sound : {"Click.wav", "LiteUp.wav", "Switch.wav"})
            soundfiles::WriteFile(ResourceFolder() + QStringLiteral("Audio/") + QString::fromLatin1(sound),
                                  soundfiles::MakeWav());
    }

    // Both end with "/", as gDatabasePath and gResourcePath do.
    QString DatabaseFolder() const { return m_dir.path() + QStringLiteral("/Database/"); }
    QString ResourceFolder() const { return m_dir.path() + QStringLiteral("/Resources/"); }
    QString DatabaseFile() const { return DatabaseFolder() + QStringLiteral("Brimhollow.db"); }
    QString Graphics(const QString& name) const { return ResourceFolder() + QStringLiteral("Graphics/") + name; }
    std::unique_ptr<Database> Open() const { return std::make_unique<Database>(DatabaseFile()); }

    void WriteSetFile(const QByteArray& bytes, const QString& name = QStringLiteral("house.set")) const
    {
        QFile file(DatabaseFolder() + name);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(bytes);
    }
    // Runs SQL on the house's database (content changed between games).
    void Execute(const QString& sql) const { Open()->ExecuteScript(sql); }

private:
    QTemporaryDir m_dir;
};

} // namespace testhouse
