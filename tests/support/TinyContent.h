#pragma once
// A tiny game database for tests: the real schema plus a handful of content
// rows, in a temporary folder that goes away with the object.
//
// Containers (in grid order):      default            good ("Zell")
//   TV      objects, state counts  "Old TV" (5), on   "Star TV" (2), off
//   Toilet  objects                "Old Toilet" (20)  "Ultra Flow" (4); also "Low Flow" (6)
//   Lamp    state counts           on                 off
//   CleanAir state, does not count off                on
// Baselines: SelectionScore 3 + 16 = 19; StateScore 2 (TV and Lamp are on).
#include "engine/model/Database.h"

#include <QTemporaryDir>
#include <memory>

inline const char* const kTinyContentSql = R"sql(
INSERT INTO "StartUp" ("Script") VALUES ('loadsound LiteUp liteup.wav
startset house');
INSERT INTO "Containers" ("Name", "Friendly Name", "State 0 Verbage", "State 1 Verbage", "Help Text",
    "DefaultState", "DefaultObject", "ZellState", "ZellObject", "StateCounts", "GridOrder") VALUES
  ('TV', 'The TV', 'off', 'on', 'Pick a thrifty TV.', 1, 'Old TV', 0, 'Star TV', 1, 1),
  ('Toilet', 'The toilet', 'flushed', 'full', NULL, 0, 'Old Toilet', NULL, 'Ultra Flow', 0, 2),
  ('Lamp', 'The lamp', 'off', 'on', NULL, 1, NULL, 0, NULL, 1, 3),
  ('CleanAir', 'Clean air calculator', 'not used', 'used', NULL, 0, NULL, 1, NULL, 0, 4);
INSERT INTO "Objects" ("Container", "Name", "Description", "SavingsInfo", "ResourceGroup", "ADR", "ImageFile", "Order") VALUES
  ('TV', 'Old TV', 'A big old set.', NULL, 'Electricity', 5, 'oldtv.bmp', 1),
  ('TV', 'Star TV', 'A thrifty set.', 'Saves 3 units a day.', 'Electricity', 2, 'startv.bmp', 2),
  ('Toilet', 'Old Toilet', 'Flushes 20 litres.', NULL, 'Water', 20, 'oldtoilet.bmp', 1),
  ('Toilet', 'Low Flow', 'Flushes 6 litres.', NULL, 'Water', 6, 'lowflow.bmp', 2),
  ('Toilet', 'Ultra Flow', 'Flushes 4 litres.', NULL, 'Water', 4, 'ultra.bmp', 3);
INSERT INTO "Dialogs" ("Name", "Text") VALUES
  ('Welcome', 'Hello there!'),
  ('Kate''s Hello', 'Hi from Kate.');
INSERT INTO "InfoBoxes" ("Name", "Title", "Text") VALUES ('DemoVersion', 'Demo', 'Only in the full version.');
INSERT INTO "Shots" ("Name", "Freindly Name") VALUES ('Kitchen', 'The kitchen');
INSERT INTO "Sprites" ("ID", "Name", "Shot", "NumFrames", "X", "Y", "FrameDelay", "Loop", "Backwards") VALUES
  (1, 'Tap', 'Kitchen', 4, 10, 20, 100, 1, 0),
  (2, 'Screen', 'Lounge', 6, 300, 40, 250, 0, 1);
INSERT INTO "SpriteCelSources" ("Sprite", "Condition", "CelSource", "Sound", "Order") VALUES
  ('Screen', 'state tv 0', 'screenoff.bmp', NULL, 2),
  ('Screen', 'state tv 1', 'screenon.bmp', 'hum', 1),
  ('Tap', '', 'tap.bmp', 'drip', 1);
INSERT INTO "VisualRegistry" ("ID", "Shot", "ImageSource", "Priority") VALUES
  (1, 'Lounge', 'lounge.bmp', 0),
  (2, 'Lounge', 'lounge-tv-on.bmp', 10),
  (3, 'Lounge', 'lounge-startv-on.bmp', 20),
  (4, 'Kitchen', 'kitchen.bmp', 0);
INSERT INTO "VisualConditions" ("Visual ID", "Container", "State", "Object") VALUES
  (2, 'TV', 1, NULL),
  (3, 'TV', 1, 'Star TV'),
  (3, 'Lamp', 1, NULL);
INSERT INTO "Questions" ("ID", "Number", "Sub Number", "Text", "Answer Style", "List1", "List2", "List3") VALUES
  (10, 2, 0, 'Do you turn off the lights?', 3, NULL, NULL, NULL),
  (11, 1, 2, 'How many showers a week?', 2, '1-3', '4-7', 'more'),
  (12, 1, 1, 'How many people live at home?', 1, NULL, NULL, NULL);
)sql";

class TinyDatabase {
public:
    TinyDatabase()
    {
        CreateDatabaseFromSchema(Path());
        Open()->ExecuteScript(QString::fromUtf8(kTinyContentSql));
    }
    QString Path() const { return m_dir.filePath(QStringLiteral("Brimhollow.db")); }
    std::unique_ptr<Database> Open() const { return std::make_unique<Database>(Path()); }

private:
    QTemporaryDir m_dir;
};
