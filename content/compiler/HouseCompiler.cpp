/*
 * Compiles the house's JSON source into a new game database and a start set file, and installs
 * both into a database folder only when the content has changed. CompileHouse parses the source
 * into a JsonPlace tree. A Compiler then gathers every shot, container and object name first, so
 * the table writers and buildSet can check what each name points at. It then writes the tables in
 * a fixed order and builds the cSet, which is serialized while GameDatabaseFor points gDB at the
 * new database. InstallHouse compares a SHA-256 fingerprint of compiler edition, schema and
 * source, builds into a temporary folder beside the old files, and renames the results into place.
 */
#include "content/compiler/HouseCompiler.h"

#include "engine/base/FileResolver.h"
#include "engine/base/Flag.h"
#include "engine/base/Globals.h"
#include "engine/model/Database.h"
#include "engine/model/SetFile.h"
#include "engine/model/cSet.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSet>
#include <QTemporaryDir>
#include <climits>
#include <filesystem>
#include <memory>
#include <utility>

namespace house {

namespace {

// Raise when the compiler writes the same source differently, so that an
// installed database made by the older compiler is replaced.
constexpr const char* kCompilerEdition = "house compiler 1";
// Lives in the database folder beside the database and holds the hex fingerprint from
// writeFingerprint, followed by a newline.
const QString kFingerprintFile = QStringLiteral(".house-fingerprint");

// Scene bounds in pixels; hot spot and sprite coordinates must fall inside them.
constexpr int kSceneWidth = 632;
constexpr int kSceneHeight = 390;
// The largest int16_t, so states, icons and counts later cast to int16_t always fit.
constexpr int kStateMax = 32767;

QByteArray readSource(const QString& jsonPath)
{
    // Throws with the system's reason when the file cannot be opened; the bytes are kept whole
    // because InstallHouse also hashes them.
    QFile file(jsonPath);
    if (!file.open(QIODevice::ReadOnly))
        throw ContentError(QStringLiteral("%1: cannot be read: %2").arg(jsonPath, file.errorString()));
    return file.readAll();
}

JsonPlace parseSource(const QByteArray& bytes, const QString& fileName)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        const QByteArray before = bytes.left(error.offset);
        const qsizetype line = before.count('\n') + 1;
        const qsizetype column = before.size() - before.lastIndexOf('\n');
        throw ContentError(QStringLiteral("%1: line %2, column %3: %4")
                               .arg(fileName).arg(line).arg(column).arg(error.errorString()));
    }
    // A top-level array or scalar is refused; the root place is named after the file, so every
    // later message starts with it.
    if (!doc.isObject())
        throw ContentError(QStringLiteral("%1: must hold one JSON object").arg(fileName));
    return JsonPlace(doc.object(), fileName);
}

// A null text becomes an invalid QVariant, standing for no value; an empty but non-null text stays
// text.
QVariant orNull(const QString& text) { return text.isNull() ? QVariant() : QVariant(text); }

void addRow(Recordset& table, const NamedValues& values)
{
    // One AddNew, then a SetValue per listed field, then Update; fields not listed are left as the
    // Recordset gives them.
    table.AddNew();
    for (const auto& [field, value] : values)
        table.SetValue(field, value);
    table.Update();
}

// Names already taken in one table, without regard to case.
class NameSet {
public:
    // m_what is the kind of thing ("shot", "object of TV") that the messages name.
    explicit NameSet(QString what) : m_what(std::move(what)) {}
    void add(const JsonPlace& place, const QString& name)
    {
        // A name of only spaces counts as missing.
        if (name.trimmed().isEmpty())
            place.fail(QStringLiteral("the %1 needs a name").arg(m_what));
        // Duplicates are found by lower case, so "TV" after "tv" fails; the first spelling is
        // kept.
        if (m_names.contains(name.toLower()))
            place.fail(QStringLiteral("the %1 name \"%2\" is used twice").arg(m_what, name));
        m_names.insert(name.toLower(), name);
    }
    bool contains(const QString& name) const { return m_names.contains(name.toLower()); }
    // Fails with the place of the reference, not of the name's definition, so the message points
    // at the bad link.
    void require(const JsonPlace& place, const QString& name) const
    {
        if (!contains(name))
            place.fail(QStringLiteral("names the %1 \"%2\", which does not exist").arg(m_what, name));
    }

private:
    QString m_what;
    QHash<QString, QString> m_names; // lower case -> as written
};

// A text that the ".set" file keeps: it must fit the 64-character field and
// must not lean on spaces, which a load removes.
QString setText(const JsonPlace& place)
{
    // Each check ends in fail, which never returns, so only the first fault is reported.
    const QString text = place.text();
    if (text.size() > kSetTextFieldSize)
        place.fail(QStringLiteral("\"%1\" is longer than %2 characters").arg(text).arg(kSetTextFieldSize));
    // " Lamp" or "Lamp " fails, since a load would turn it into "Lamp" and the name would no
    // longer match.
    if (text != text.trimmed())
        place.fail(QStringLiteral("\"%1\" starts or ends with a space").arg(text));
    // The file keeps its texts in Windows-1252; anything else would be
    // written as "?" and change the script without a word.
    if (const qsizetype bad = FirstCharNotInWindows1252(text); bad != -1)
        place.fail(QStringLiteral("\"%1\" holds the character U+%2, which a set file (Windows-1252) cannot hold")
                       .arg(text, QStringLiteral("%1").arg(int(text.at(bad).unicode()), 4, 16, QLatin1Char('0')).toUpper()));
    return text;
}

// collectNames must run before writeTables and buildSet. Those use m_shots, m_containers and
// m_objects to check references, and would report every name as missing otherwise. Dialog, info
// box and sprite names are only checked inside their own writers.
class Compiler {
public:
    Compiler(const JsonPlace& root, Database& db) : m_root(root), m_db(db) {}

    void collectNames()
    {
        // Shot names come from the set's shot list, the same list buildSet and writeShots walk.
        for (const JsonPlace& shot : m_root.field("set").field("shots").items())
            m_shots.add(shot, shot.field("name").text());
        // Containers are gathered before objects, so each object's container can be required at
        // once.
        for (const JsonPlace& c : m_root.field("containers").items())
            m_containers.add(c, c.field("name").text());
        for (const JsonPlace& o : m_root.field("objects").items()) {
            const QString container = o.field("container").text();
            m_containers.require(o, container);
            // Objects are grouped by lower-cased container; the NameSet is made on the first
            // object of a container, so object names need only be unique within one container.
            auto it = m_objects.find(container.toLower());
            if (it == m_objects.end())
                it = m_objects.insert(container.toLower(), NameSet(QStringLiteral("object of %1").arg(container)));
            it->add(o, o.field("name").text());
        }
    }

    void writeTables()
    {
        // Each writer throws at its first fault, leaving earlier rows in the database;
        // CompileHouse then deletes the whole file.
        writeStartUp();
        writeShots();
        writeTexts();
        writeContainers();
        writeObjects();
        writeSprites();
        writeBackdrops();
        writeQuestions();
    }

    // The start set, built as the game's own scene model.
    std::unique_ptr<cSet> buildSet() const
    {
        const JsonPlace set = m_root.field("set");
        auto out = std::make_unique<cSet>();
        out->setSName(setText(set.field("name")));
        const std::vector<JsonPlace> shots = set.field("shots").items();
        for (const JsonPlace& shotPlace : shots) {
            // AddShot's result is handed to Shot to reach the new shot, whose fields are then
            // filled in.
            const std::shared_ptr<cShot> shot = out->Shot(out->AddShot(setText(shotPlace.field("name"))));
            // An empty neighbour name is kept as empty; any other must name a shot.
            shot->m_ShotToLeft = neighbour(shotPlace.field("left"));
            shot->m_ShotToRight = neighbour(shotPlace.field("right"));
            shot->m_bGoElapsedTime = ToFlag(shotPlace.field("countsTime").flag());
            for (const JsonPlace& hs : shotPlace.field("hotSpots").items())
                addHotSpot(*shot, hs);
        }
        // With three shots the range is -1 to 2; with no shots only -1 is accepted.
        out->CurrShot = static_cast<int16_t>(set.field("currentShot").integer(-1, int(shots.size()) - 1));
        return out;
    }

    QString setFileName() const
    {
        const JsonPlace file = m_root.field("set").field("file");
        const QString name = file.text();
        // Both slash kinds are refused besides IsSafeRelativeName, so the set file lands directly
        // in the set folder.
        if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || !IsSafeRelativeName(name))
            file.fail(QStringLiteral("\"%1\" must be a plain file name").arg(name));
        return name;
    }

private:
    void writeStartUp()
    {
        const JsonPlace place = m_root.field("startUp");
        // The script is stored as one text with CRLF between lines: ["a", "b"] becomes "a\r\nb".
        const QStringList lines = place.lines();
        if (lines.isEmpty())
            place.fail(QStringLiteral("the start-up script has no lines"));
        Recordset table = m_db.OpenTable(QStringLiteral("StartUp"));
        addRow(table, {{QStringLiteral("Script"), lines.join(QStringLiteral("\r\n"))}});
    }

    void writeShots()
    {
        // Rows follow the order of the set's shot list.
        Recordset table = m_db.OpenTable(QStringLiteral("Shots"));
        for (const JsonPlace& shot : m_root.field("set").field("shots").items())
            addRow(table, {{QStringLiteral("Name"), shot.field("name").text()},
                           {QStringLiteral("Freindly Name"), shot.field("friendlyName").text()}});
    }

    void writeTexts()
    {
        // Dialogs and information boxes each have their own NameSet, so a dialog and a box may
        // share a name.
        NameSet dialogs(QStringLiteral("dialog"));
        Recordset dialogTable = m_db.OpenTable(QStringLiteral("Dialogs"));
        for (const JsonPlace& d : m_root.field("dialogs").items()) {
            const QString name = d.field("name").text();
            dialogs.add(d, name);
            addRow(dialogTable, {{QStringLiteral("Name"), name}, {QStringLiteral("Text"), d.field("text").text()}});
        }
        NameSet boxes(QStringLiteral("information box"));
        Recordset boxTable = m_db.OpenTable(QStringLiteral("InfoBoxes"));
        for (const JsonPlace& b : m_root.field("infoBoxes").items()) {
            const QString name = b.field("name").text();
            boxes.add(b, name);
            addRow(boxTable, {{QStringLiteral("Name"), name},
                              {QStringLiteral("Title"), b.field("title").text()},
                              {QStringLiteral("Text"), b.field("text").text()}});
        }
    }

    void writeContainers()
    {
        Recordset table = m_db.OpenTable(QStringLiteral("Containers"));
        // GridOrder counts from 1 in source order.
        int order = 0;
        for (const JsonPlace& c : m_root.field("containers").items()) {
            const QString name = c.field("name").text();
            const QString defaultObject = objectOf(c, name, "defaultObject");
            const QString zellObject = objectOf(c, name, "zellObject");
            // An object container needs both object fields; a state container has neither.
            if (defaultObject.isNull() != zellObject.isNull())
                c.fail(QStringLiteral("an object container needs both \"defaultObject\" and \"zellObject\""));
            // field throws when the key is absent, so "zellState" must be present even as null. A
            // container may have both fields: zellState 2 with zellObject "Old" gives StateCounts
            // 1. zellObject alone gives StateCounts 0 and ZellState with no value.
            const bool hasGoodState = !c.field("zellState").isNull();
            if (!hasGoodState && zellObject.isNull())
                c.fail(QStringLiteral("needs a \"zellState\" or a \"zellObject\" to be scored"));
            addRow(table, {
                {QStringLiteral("Name"), name},
                {QStringLiteral("Friendly Name"), c.field("friendlyName").text()},
                {QStringLiteral("State 0 Verbage"), c.field("state0Verbage").text()},
                {QStringLiteral("State 1 Verbage"), c.field("state1Verbage").text()},
                {QStringLiteral("Help Text"), orNull(c.field("helpText").textOrNull())},
                {QStringLiteral("DefaultState"), c.field("defaultState").integer(0, kStateMax)},
                {QStringLiteral("DefaultObject"), orNull(defaultObject)},
                {QStringLiteral("ZellState"), hasGoodState ? QVariant(c.field("zellState").integer(0, kStateMax)) : QVariant()},
                {QStringLiteral("ZellObject"), orNull(zellObject)},
                // A state container's state is scored; an object container is scored by its object.
                {QStringLiteral("StateCounts"), hasGoodState ? 1 : 0},
                {QStringLiteral("GridOrder"), ++order},
            });
        }
    }

    // The object a container field names, as written in Objects; null for null.
    QString objectOf(const JsonPlace& container, const QString& containerName, const char* field) const
    {
        // The key must exist; a null value means no object and gives a null QString.
        const JsonPlace place = container.field(field);
        if (place.isNull())
            return QString();
        const QString object = place.text();
        const auto it = m_objects.find(containerName.toLower());
        // A container with no objects at all fails here before the name is looked up.
        if (it == m_objects.end())
            place.fail(QStringLiteral("names the object \"%1\", but %2 has no objects").arg(object, containerName));
        // The match ignores case, and the returned text is the spelling written in this container
        // field.
        it->require(place, object);
        return object;
    }

    void writeObjects()
    {
        Recordset table = m_db.OpenTable(QStringLiteral("Objects"));
        // Per-container counters keyed by lower-cased name. operator[] starts each at 0, so
        // objects TV/a, TV/b, Lamp/c get Order 1, 2, 1.
        QHash<QString, int> order;
        for (const JsonPlace& o : m_root.field("objects").items()) {
            const QString container = o.field("container").text();
            // The number check refuses text and whole-number checks; only values below 0 are
            // refused here.
            const double adr = o.field("adr").number();
            if (adr < 0)
                o.field("adr").fail(QStringLiteral("a daily rate cannot be below 0"));
            addRow(table, {
                {QStringLiteral("Container"), container},
                {QStringLiteral("Name"), o.field("name").text()},
                {QStringLiteral("Description"), o.field("description").text()},
                {QStringLiteral("SavingsInfo"), orNull(o.field("savingsInfo").textOrNull())},
                {QStringLiteral("ResourceGroup"), o.field("resourceGroup").text()},
                {QStringLiteral("ADR"), adr},
                {QStringLiteral("ImageFile"), fileName(o.field("imageFile"))},
                {QStringLiteral("Order"), ++order[container.toLower()]},
            });
        }
    }

    void writeSprites()
    {
        NameSet sprites(QStringLiteral("sprite"));
        Recordset spriteTable = m_db.OpenTable(QStringLiteral("Sprites"));
        Recordset celTable = m_db.OpenTable(QStringLiteral("SpriteCelSources"));
        // Sprite IDs count from 1 in source order.
        int id = 0;
        for (const JsonPlace& s : m_root.field("sprites").items()) {
            const QString name = s.field("name").text();
            sprites.add(s, name);
            const QString shot = s.field("shot").text();
            // The place passed is the "shot" field, so the message names that field.
            m_shots.require(s.field("shot"), shot);
            addRow(spriteTable, {
                {QStringLiteral("ID"), ++id},
                {QStringLiteral("Name"), name},
                {QStringLiteral("Shot"), shot},
                {QStringLiteral("NumFrames"), s.field("numFrames").integer(1, kStateMax)},
                {QStringLiteral("X"), s.field("x").integer(0, kSceneWidth - 1)},
                {QStringLiteral("Y"), s.field("y").integer(0, kSceneHeight - 1)},
                {QStringLiteral("FrameDelay"), s.field("frameDelay").integer(1, kStateMax)},
                {QStringLiteral("Loop"), s.field("loop").flag() ? 1 : 0},
                {QStringLiteral("Backwards"), s.field("backwards").flag() ? 1 : 0},
            });
            // The sprite row is already written when empty cel sources are refused; the failed
            // database is deleted whole.
            const std::vector<JsonPlace> cels = s.field("celSources").items();
            if (cels.empty())
                s.fail(QStringLiteral("has no \"celSources\""));
            // Cel rows link to their sprite by name and are ordered from 1 within each sprite.
            int order = 0;
            for (const JsonPlace& cel : cels) {
                const QStringList condition = cel.field("condition").lines();
                if (condition.isEmpty())
                    cel.fail(QStringLiteral("needs at least one condition line"));
                addRow(celTable, {
                    {QStringLiteral("Sprite"), name},
                    {QStringLiteral("Condition"), condition.join(QStringLiteral("\r\n"))},
                    {QStringLiteral("CelSource"), fileName(cel.field("celSource"))},
                    {QStringLiteral("Sound"), orNull(cel.field("sound").textOrNull())},
                    {QStringLiteral("Order"), ++order},
                });
            }
        }
    }

    // Backdrops are listed in the order they are tried: the first gets the
    // highest priority within its shot.
    void writeBackdrops()
    {
        // The rows are read once up front because their count sets the priorities.
        const std::vector<JsonPlace> rows = m_root.field("backdrops").items();
        Recordset visuals = m_db.OpenTable(QStringLiteral("VisualRegistry"));
        Recordset conditions = m_db.OpenTable(QStringLiteral("VisualConditions"));
        int id = 0;
        for (const JsonPlace& b : rows) {
            const QString shot = b.field("shot").text();
            m_shots.require(b.field("shot"), shot);
            // Priority is the number of backdrops minus the ID. Three backdrops get 2, 1 and 0.
            // The count runs over the whole list, so within a shot priorities fall in source order
            // but need not be consecutive.
            ++id;
            addRow(visuals, {
                {QStringLiteral("ID"), id},
                {QStringLiteral("Shot"), shot},
                {QStringLiteral("ImageSource"), fileName(b.field("imageSource"))},
                {QStringLiteral("Priority"), int(rows.size()) - id},
            });
            const JsonPlace container = b.field("container");
            // A backdrop without a container gets no condition row, and its "state" is then not
            // read.
            if (container.isNull())
                continue;
            m_containers.require(container, container.text());
            addRow(conditions, {
                {QStringLiteral("Visual ID"), id},
                {QStringLiteral("Container"), container.text()},
                {QStringLiteral("State"), b.field("state").integer(0, kStateMax)},
            });
        }
    }

    void writeQuestions()
    {
        Recordset table = m_db.OpenTable(QStringLiteral("Questions"));
        // IDs must be unique across all questions, and are checked in source order.
        QSet<int> ids;
        for (const JsonPlace& q : m_root.field("homeCheckupQuestions").items()) {
            const int id = q.field("id").integer(1, INT32_MAX);
            if (ids.contains(id))
                q.field("id").fail(QStringLiteral("the question ID %1 is used twice").arg(id));
            ids.insert(id);
            const QStringList list = q.field("list").lines();
            // Answers fill List1 upward; with three answers List4 to List8 are never set.
            if (list.size() > 8)
                q.field("list").fail(QStringLiteral("holds more than 8 answers"));
            NamedValues values = {
                {QStringLiteral("ID"), id},
                {QStringLiteral("Number"), q.field("number").integer(0, kStateMax)},
                {QStringLiteral("Sub Number"), q.field("subNumber").integer(0, kStateMax)},
                {QStringLiteral("Text"), q.field("text").text()},
                {QStringLiteral("Answer Style"), q.field("answerStyle").integer(1, 3)},
            };
            for (int i = 0; i < list.size(); ++i)
                values.append({QStringLiteral("List%1").arg(i + 1), list.at(i)});
            addRow(table, values);
        }
    }

    QString neighbour(const JsonPlace& place) const
    {
        // setText applies here too, since the neighbour name is kept in the set file.
        const QString name = setText(place);
        if (!name.isEmpty())
            m_shots.require(place, name);
        return name;
    }

    static QString fileName(const JsonPlace& place)
    {
        const QString name = place.text();
        // The empty name is refused here, before IsSafeRelativeName sees it.
        if (name.isEmpty() || !IsSafeRelativeName(name))
            place.fail(QStringLiteral("\"%1\" is not a file name inside the resource directory").arg(name));
        return name;
    }

    static void addHotSpot(cShot& shot, const JsonPlace& place)
    {
        const int x = place.field("x").integer(0, kSceneWidth - 1);
        const int y = place.field("y").integer(0, kSceneHeight - 1);
        // Width and height are bounded by the space left, so the spot stays inside the scene: x =
        // 600 allows width 1 to 32.
        const int width = place.field("width").integer(1, kSceneWidth - x);
        const int height = place.field("height").integer(1, kSceneHeight - y);
        const std::shared_ptr<cHotSpot> hs = shot.HotSpot(shot.AddHotSpot(int16_t(x), int16_t(y), int16_t(width), int16_t(height)));
        hs->sName = setText(place.field("name"));
        hs->nIcon = static_cast<int16_t>(place.field("icon").integer(0, kStateMax));
        hs->bQuiet = ToFlag(place.field("quiet").flag());
        hs->bEnabled = ToFlag(place.field("enabled").flag());
        hs->sRolloverEvent = setText(place.field("rollover"));
        const std::vector<JsonPlace> lines = place.field("click").items();
        // The line count is set before the lines are filled, one setText-checked line per click
        // item.
        hs->SetNumScriptLines(int(lines.size()));
        for (size_t i = 0; i < lines.size(); ++i)
            hs->SetScriptLine(int(i), setText(lines[i]));
    }

    JsonPlace m_root;
    Database& m_db;
    // The shots, containers and objects gathered by collectNames and read by the later steps.
    NameSet m_shots{QStringLiteral("shot")};
    NameSet m_containers{QStringLiteral("container")};
    QHash<QString, NameSet> m_objects; // lower-cased container -> its objects
};

// While alive, the scene model's database writes (a shot's Shots row as the
// set is saved) go to `db`.
class GameDatabaseFor {
public:
    // Swaps gDB for db and keeps the old value; the destructor puts it back, even when an
    // exception leaves the scope. Copying is deleted so the restore happens once.
    explicit GameDatabaseFor(std::shared_ptr<Database> db) : m_before(std::exchange(gDB, std::move(db))) {}
    ~GameDatabaseFor() { gDB = std::move(m_before); }
    GameDatabaseFor(const GameDatabaseFor&) = delete;
    GameDatabaseFor& operator=(const GameDatabaseFor&) = delete;

private:
    std::shared_ptr<Database> m_before;
};

QString fingerprint(const QByteArray& source)
{
    // Edition, schema and source are hashed in that order; any change to the source bytes, even in
    // whitespace, gives a new fingerprint and a rebuild.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArray(kCompilerEdition));
    hash.addData(SchemaSql().toUtf8());
    hash.addData(source);
    return QString::fromLatin1(hash.result().toHex());
}

QString readFingerprint(const QString& folder)
{
    QFile file(QDir(folder).filePath(kFingerprintFile));
    // A missing fingerprint file gives a null QString, which never equals a real fingerprint;
    // trimmed drops the written newline.
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).trimmed() : QString();
}

void writeFingerprint(const QString& folder, const QString& value)
{
    // QSaveFile writes to a side file and commit replaces the old one, so a failed write leaves
    // the earlier fingerprint whole.
    QSaveFile file(QDir(folder).filePath(kFingerprintFile));
    if (!file.open(QIODevice::WriteOnly) || file.write(value.toLatin1() + '\n') < 0 || !file.commit())
        throw ContentError(QStringLiteral("%1: cannot be written: %2").arg(file.fileName(), file.errorString()));
}

int countPupils(const QString& databasePath)
{
    // No database or an unreadable one counts as 0 pupils, so InstallHouse never fails at this
    // step.
    if (!QFileInfo::exists(databasePath))
        return 0;
    try {
        Database db(databasePath);
        return db.OpenTable(QStringLiteral("Users")).RecordCount();
    } catch (const DatabaseError&) {
        return 0; // not a game database we could read: nothing of a pupil to count
    }
}

// Puts `from` in place of `to` in one step, so the game never finds half a file.
void replaceFile(const QString& from, const QString& to)
{
    std::error_code error;
    // The error_code form reports failure without throwing; the rename replaces an existing
    // target.
    std::filesystem::rename(from.toStdString(), to.toStdString(), error);
    if (error)
        throw ContentError(QStringLiteral("%1: cannot be replaced: %2").arg(to, QString::fromStdString(error.message())));
}

} // namespace

QString CompileHouse(const QString& jsonPath, const QString& databasePath, const QString& setFolder)
{
    // Parsing runs before the database is made, so bad JSON leaves no file behind.
    const JsonPlace root = parseSource(readSource(jsonPath), QFileInfo(jsonPath).fileName());
    CreateDatabaseFromSchema(databasePath);
    QString setPath;
    try {
        // The database is shared because GameDatabaseFor also holds it in gDB while the set is
        // written.
        const auto db = std::make_shared<Database>(databasePath);
        Compiler compiler(root, *db);
        compiler.collectNames();
        compiler.writeTables();
        const std::unique_ptr<cSet> set = compiler.buildSet();
        // The set's file name is checked only after the tables and the set are built.
        const QString setName = compiler.setFileName();
        setPath = QDir(setFolder).filePath(setName);
        // Declared last in the try block, so it is destroyed first, restoring gDB before the
        // Database's last owner goes and before the catch removes its files.
        const GameDatabaseFor writesGoTo(db);
        WriteSetFileBytes(setPath, setName, SerializeSet(*set));
    } catch (...) {
        // Half a database would pass for a whole one at the next game start.
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::remove(databasePath + QLatin1String(suffix));
        throw;
    }
    return setPath;
}

InstallReport InstallHouse(const QString& jsonPath, const QString& databaseFolder)
{
    const QByteArray source = readSource(jsonPath);
    // Only the set file's name is read here; the full checks run in CompileHouse.
    const QString setName = parseSource(source, QFileInfo(jsonPath).fileName()).field("set").field("file").text();
    const QDir folder(databaseFolder);
    if (!folder.mkpath(QStringLiteral(".")))
        throw ContentError(QStringLiteral("%1: the folder cannot be made").arg(databaseFolder));
    const QString databasePath = folder.filePath(kDatabaseFileName);
    const QString setPath = folder.filePath(setName);

    InstallReport report;
    report.setFile = setName;
    const QString wanted = fingerprint(source);
    // If nothing changed and both files exist, the report keeps installed false and nothing is
    // touched.
    if (readFingerprint(databaseFolder) == wanted && QFileInfo::exists(databasePath) && QFileInfo::exists(setPath))
        return report;

    // Built in a folder of its own beside the old files, so that a fault in
    // the content leaves the installed database as it was.
    QTemporaryDir work(folder.filePath(QStringLiteral(".make-content-XXXXXX")));
    // The folder is made inside the database folder, so the later renames stay on one file system;
    // the QTemporaryDir removes what is left of it when it goes out of scope.
    if (!work.isValid())
        throw ContentError(QStringLiteral("%1: no room to build the database: %2").arg(databaseFolder, work.errorString()));
    const QString newDatabase = QDir(work.path()).filePath(kDatabaseFileName);
    const QString newSet = CompileHouse(jsonPath, newDatabase, work.path());

    // Counted from the old database before it is replaced.
    report.pupilsReset = countPupils(databasePath);
    // A journal left by the old file would be played into the new one.
    for (const char* journal : {"-wal", "-shm", "-journal"})
        QFile::remove(databasePath + QLatin1String(journal));
    // The database is replaced before the set and the fingerprint last. If a step fails, the old
    // fingerprint stays, and the next install rebuilds.
    replaceFile(newDatabase, databasePath);
    replaceFile(newSet, setPath);
    writeFingerprint(databaseFolder, wanted);
    report.installed = true;
    return report;
}

} // namespace house
