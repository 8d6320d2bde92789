-- The game database: every table, index and stored query the program uses.
-- CreateDatabaseFromSchema runs this script on a new, empty file; the sample
-- house's content is then added with INSERTs of its own.
--
-- Names with spaces are quoted ("User Name"). Text fields that the program
-- looks a row up by are COLLATE NOCASE, so "tv" finds "TV" and the indexes
-- still serve those lookups. Every table a pupil owns rows in is indexed by
-- "User ID" first, so each per-pupil query reads only that pupil's rows.
--
-- SCORE SCHEME (what the content author builds on)
-- ------------------------------------------------
-- The program scores   99 * SelectionScore / "ContainerDefaultObjectlADR" * 0.37
--                    + 99 * StateScore     / "ContainerDefaulStateADR"     * 0.63,
-- and a house scores 100 when both sums equal their baselines and 1 when both
-- are 0. So both sums measure the distance from the best house:
--
--  * Objects. An object container is a container with rows in Objects. Its
--    best object is the one with the lowest "ADR". SelectionScore sums, over
--    the pupil's containers, the held object's "ADR" minus the lowest "ADR" of
--    that container's objects. "ContainerDefaultObjectlADR" is the same sum for
--    every container holding its "DefaultObject". A container holding no object
--    (or a state-only container) adds nothing. The baseline is read as a whole
--    number, so make the default differences add up to a whole number, and to
--    more than 0. "ZellObject" should name the lowest-"ADR" object, since the
--    progress summary lists a container as a good choice when it holds it.
--
--  * States. A container's state counts when its "StateCounts" is not 0 and it
--    has a "ZellState" (its good state). StateScore counts the pupil's counting
--    containers whose "CurrentState" differs from "ZellState";
--    "ContainerDefaulStateADR" counts the counting containers whose
--    "DefaultState" differs from "ZellState" (make it more than 0).
--
-- "Make New User" gives a new pupil every container in its "DefaultState"
-- with its "DefaultObject", so a new pupil's sums equal the baselines (score
-- 100); the best object and the good state everywhere make both 0 (score 1).
--
-- BACKDROPS
-- ---------
-- VisualRegistry lists the backdrops of each shot; VisualConditions lists what
-- a backdrop needs of the pupil's containers (a state, an object, or both).
-- SelectBackdrop returns the shot's backdrops whose every condition holds,
-- highest "Priority" first (then the lower "ID"); the program takes the first.
-- A backdrop without conditions always applies: give each shot one, with the
-- lowest priority, as its plain picture.

-- The stored queries: their SQL, and for a result that the program edits in
-- place, the table and key field that its rows are written back to.
CREATE TABLE "StoredQueries" (
    "Name" TEXT PRIMARY KEY COLLATE NOCASE,
    "Sql" TEXT NOT NULL,
    "UpdateTable" TEXT,
    "UpdateKey" TEXT
);

-- The start-up script; only the first row is read.
CREATE TABLE "StartUp" (
    "ID" INTEGER PRIMARY KEY,
    "Script" TEXT NOT NULL
);

-- The pupils. IDs of removed pupils are never given out again.
CREATE TABLE "Users" (
    "ID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "User Name" TEXT NOT NULL UNIQUE COLLATE NOCASE,
    "Password" TEXT NOT NULL,
    "Current Shot" INTEGER NOT NULL DEFAULT 0,
    "ElapsedTime" REAL NOT NULL DEFAULT 0,
    "HasWonGame" INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE "Dialogs" (
    "Name" TEXT PRIMARY KEY COLLATE NOCASE,
    "Text" TEXT NOT NULL
);

CREATE TABLE "InfoBoxes" (
    "Name" TEXT PRIMARY KEY COLLATE NOCASE,
    "Title" TEXT NOT NULL,
    "Text" TEXT NOT NULL
);

-- A shot's title; the program adds rows holding only "Name".
CREATE TABLE "Shots" (
    "Name" TEXT PRIMARY KEY COLLATE NOCASE,
    "Freindly Name" TEXT
);

-- The things of the house that hold an object and are in a state (0 or 1).
CREATE TABLE "Containers" (
    "Name" TEXT PRIMARY KEY COLLATE NOCASE,
    "Friendly Name" TEXT NOT NULL,
    "State 0 Verbage" TEXT NOT NULL,
    "State 1 Verbage" TEXT NOT NULL,
    "Help Text" TEXT,
    "DefaultState" INTEGER NOT NULL DEFAULT 0,
    "DefaultObject" TEXT,            -- an Objects "Name" of this container, or Null
    "ZellState" INTEGER,             -- the good state, or Null
    "ZellObject" TEXT,               -- the good object, or Null for a state container
    "StateCounts" INTEGER NOT NULL DEFAULT 0, -- non-zero: the state counts in StateScore
    "GridOrder" INTEGER NOT NULL DEFAULT 0    -- order of the pupil's containers in results
);

-- The objects a container can hold, in the order the object chooser steps through.
CREATE TABLE "Objects" (
    "Container" TEXT NOT NULL COLLATE NOCASE REFERENCES "Containers" ("Name"),
    "Name" TEXT NOT NULL,
    "Description" TEXT NOT NULL,
    "SavingsInfo" TEXT,
    "ResourceGroup" TEXT NOT NULL,
    "ADR" REAL NOT NULL,             -- daily rate of "ResourceGroup"
    "ImageFile" TEXT NOT NULL,       -- under "Graphics\" of the resource directory
    "Order" INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY ("Container", "Name")
);
CREATE INDEX "Objects by order" ON "Objects" ("Container", "Order");
CREATE INDEX "Objects by rate" ON "Objects" ("Container", "ADR");

-- One row per pupil and container: the pupil's house.
CREATE TABLE "UserContainers" (
    "ID" INTEGER PRIMARY KEY,
    "User ID" INTEGER NOT NULL REFERENCES "Users" ("ID"),
    "Container" TEXT NOT NULL COLLATE NOCASE REFERENCES "Containers" ("Name"),
    "CurrentState" INTEGER,
    "CurrentObject" TEXT,
    UNIQUE ("User ID", "Container"),
    FOREIGN KEY ("Container", "CurrentObject") REFERENCES "Objects" ("Container", "Name")
);

-- Every sprite of the game; its row order (by "ID") gives its index.
CREATE TABLE "Sprites" (
    "ID" INTEGER PRIMARY KEY,
    "Name" TEXT NOT NULL UNIQUE COLLATE NOCASE,
    "Shot" TEXT NOT NULL COLLATE NOCASE,
    "NumFrames" INTEGER NOT NULL,
    "X" INTEGER NOT NULL,
    "Y" INTEGER NOT NULL,
    "FrameDelay" INTEGER NOT NULL,
    "Loop" INTEGER NOT NULL DEFAULT 0,
    "Backwards" INTEGER NOT NULL DEFAULT 0
);

-- A sprite's cel strips, tried in "Order": the first whose condition holds is shown.
CREATE TABLE "SpriteCelSources" (
    "ID" INTEGER PRIMARY KEY,
    "Sprite" TEXT NOT NULL COLLATE NOCASE REFERENCES "Sprites" ("Name"),
    "Condition" TEXT NOT NULL DEFAULT '',
    "CelSource" TEXT NOT NULL,
    "Sound" TEXT,
    "Order" INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX "SpriteCelSources by sprite" ON "SpriteCelSources" ("Sprite", "Order");

-- The backdrops of each shot (see BACKDROPS above).
CREATE TABLE "VisualRegistry" (
    "ID" INTEGER PRIMARY KEY,
    "Shot" TEXT NOT NULL COLLATE NOCASE,
    "ImageSource" TEXT NOT NULL,     -- under "Graphics\" of the resource directory
    "Priority" INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX "VisualRegistry by shot" ON "VisualRegistry" ("Shot", "Priority");

-- What a backdrop needs of one container of the pupil: "State" and "Object"
-- each hold when Null or equal to the pupil's current value.
CREATE TABLE "VisualConditions" (
    "ID" INTEGER PRIMARY KEY,
    "Visual ID" INTEGER NOT NULL REFERENCES "VisualRegistry" ("ID") ON DELETE CASCADE,
    "Container" TEXT NOT NULL COLLATE NOCASE REFERENCES "Containers" ("Name"),
    "State" INTEGER,
    "Object" TEXT
);
CREATE INDEX "VisualConditions by visual" ON "VisualConditions" ("Visual ID");

-- The home checkup questions, asked in order of "Number", "Sub Number".
CREATE TABLE "Questions" (
    "ID" INTEGER PRIMARY KEY,
    "Number" INTEGER NOT NULL,
    "Sub Number" INTEGER NOT NULL DEFAULT 0,
    "Text" TEXT NOT NULL,
    "Answer Style" INTEGER NOT NULL,  -- 1 free text, 2 list, 3 yes or no
    "List1" TEXT, "List2" TEXT, "List3" TEXT, "List4" TEXT,
    "List5" TEXT, "List6" TEXT, "List7" TEXT, "List8" TEXT
);

CREATE TABLE "HomeCheckupAnswers" (
    "ID" INTEGER PRIMARY KEY,
    "User ID" INTEGER NOT NULL REFERENCES "Users" ("ID"),
    "Question ID" INTEGER NOT NULL REFERENCES "Questions" ("ID"),
    "Answer" TEXT,
    UNIQUE ("User ID", "Question ID")
);

-- ------------------------------------------------------------ stored queries

INSERT INTO "StoredQueries" ("Name", "Sql") VALUES ('ContainerDefaulStateADR', '
SELECT count(c."Name") AS "CountOfName"
FROM "Containers" c
WHERE c."StateCounts" <> 0 AND c."ZellState" IS NOT NULL
  AND c."DefaultState" IS NOT c."ZellState"');

INSERT INTO "StoredQueries" ("Name", "Sql") VALUES ('ContainerDefaultObjectlADR', '
SELECT total(o."ADR" - (SELECT min(b."ADR") FROM "Objects" b WHERE b."Container" = c."Name")) AS "SumOfADR"
FROM "Containers" c
JOIN "Objects" o ON o."Container" = c."Name" AND o."Name" = c."DefaultObject"');

INSERT INTO "StoredQueries" ("Name", "Sql") VALUES ('SelectionScore', '
SELECT total(o."ADR" - (SELECT min(b."ADR") FROM "Objects" b WHERE b."Container" = uc."Container")) AS "SumOfADR"
FROM "UserContainers" uc
JOIN "Objects" o ON o."Container" = uc."Container" AND o."Name" = uc."CurrentObject"
WHERE uc."User ID" = :SelectUserID');

INSERT INTO "StoredQueries" ("Name", "Sql") VALUES ('StateScore', '
SELECT count(*) AS "CountOfCurrentState"
FROM "UserContainers" uc
JOIN "Containers" c ON c."Name" = uc."Container"
WHERE uc."User ID" = :SelectUserID
  AND c."StateCounts" <> 0 AND c."ZellState" IS NOT NULL
  AND uc."CurrentState" IS NOT c."ZellState"');

INSERT INTO "StoredQueries" ("Name", "Sql", "UpdateTable", "UpdateKey") VALUES ('GetContainer', '
SELECT uc."ID", uc."CurrentState", uc."CurrentObject",
       c."Friendly Name", c."State 0 Verbage", c."State 1 Verbage", c."Help Text"
FROM "UserContainers" uc
JOIN "Containers" c ON c."Name" = uc."Container"
WHERE uc."User ID" = :SelectUserID AND uc."Container" = :SelectContainer', 'UserContainers', 'ID');

INSERT INTO "StoredQueries" ("Name", "Sql") VALUES ('GetAllContainers', '
SELECT c."Name", c."ZellState", c."ZellObject", uc."CurrentObject", uc."CurrentState"
FROM "UserContainers" uc
JOIN "Containers" c ON c."Name" = uc."Container"
WHERE uc."User ID" = :SelectUserID
ORDER BY c."GridOrder", c."Name"');

INSERT INTO "StoredQueries" ("Name", "Sql") VALUES ('GetAllSprites', '
SELECT "Name", "Shot", "NumFrames", "X", "Y", "FrameDelay", "Loop", "Backwards"
FROM "Sprites"
ORDER BY "ID"');

INSERT INTO "StoredQueries" ("Name", "Sql") VALUES ('GetSpriteCelSources', '
SELECT "Condition", "CelSource", "Sound"
FROM "SpriteCelSources"
WHERE "Sprite" = :Sprite
ORDER BY "Order", "ID"');

INSERT INTO "StoredQueries" ("Name", "Sql") VALUES ('SelectBackdrop', '
SELECT v."ImageSource"
FROM "VisualRegistry" v
WHERE v."Shot" = :TargetShot
  AND NOT EXISTS (
    SELECT 1
    FROM "VisualConditions" vc
    LEFT JOIN "UserContainers" uc
      ON uc."User ID" = :SelectUserID AND uc."Container" = vc."Container"
    WHERE vc."Visual ID" = v."ID"
      AND (uc."ID" IS NULL
           OR (vc."State" IS NOT NULL AND uc."CurrentState" IS NOT vc."State")
           OR (vc."Object" IS NOT NULL AND uc."CurrentObject" IS NOT vc."Object")))
ORDER BY v."Priority" DESC, v."ID"');

-- The program selects a container's objects with the parameter "Containers.Name".
INSERT INTO "StoredQueries" ("Name", "Sql") VALUES ('GetObjects', '
SELECT c."Name" AS "Containers.Name", o."Name" AS "Objects.Name",
       o."Description", o."SavingsInfo", o."ResourceGroup", o."ADR", o."ImageFile"
FROM "Containers" c
JOIN "Objects" o ON o."Container" = c."Name"
WHERE c."Name" = :ContainersName
ORDER BY o."Order", o."Name"');

INSERT INTO "StoredQueries" ("Name", "Sql") VALUES ('GetHowAmIDoing', '
SELECT c."Friendly Name", c."ZellObject", uc."CurrentObject", c."ZellState", uc."CurrentState",
       c."State 1 Verbage", c."State 0 Verbage"
FROM "UserContainers" uc
JOIN "Containers" c ON c."Name" = uc."Container"
WHERE uc."User ID" = :SelectUserID
ORDER BY c."GridOrder", c."Name"');

INSERT INTO "StoredQueries" ("Name", "Sql") VALUES ('GetHomeCheckupQuestions', '
SELECT "ID", "Number", "Sub Number", "Text", "Answer Style",
       "List1", "List2", "List3", "List4", "List5", "List6", "List7", "List8"
FROM "Questions"
ORDER BY "Number", "Sub Number", "ID"');

INSERT INTO "StoredQueries" ("Name", "Sql") VALUES ('Make New User', '
INSERT INTO "UserContainers" ("User ID", "Container", "CurrentState", "CurrentObject")
SELECT :UserID, "Name", "DefaultState", "DefaultObject"
FROM "Containers"
ORDER BY "GridOrder", "Name"');

INSERT INTO "StoredQueries" ("Name", "Sql") VALUES ('Remove User Step 1', '
DELETE FROM "UserContainers" WHERE "User ID" = :SelectUserID');

INSERT INTO "StoredQueries" ("Name", "Sql") VALUES ('Remove User Step 2', '
DELETE FROM "HomeCheckupAnswers" WHERE "User ID" = :SelectUserID');
