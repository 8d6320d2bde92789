// Compiles the sample house (content/house.json) into a game database and its
// start set, as the build does, and checks what the game will find there: the
// rows the program asks for by name, script lines that run and name only
// things that exist, files that the resource directory holds, shots that can
// all be reached, and a score that starts at 100 for a new pupil, falls with
// every good change and reaches 1 in the best house. Also checks that broken
// content is refused with a message naming the fault, and that installing the
// content keeps a pupil's progress unless the content has changed.
#include "content/compiler/HouseCompiler.h"
#include "content/media/MediaBuilder.h"
#include "content/media/ObjectPictures.h"
#include "engine/base/Globals.h"
#include "engine/media/cSprite.h"
#include "engine/model/Database.h"
#include "engine/model/SetFile.h"
#include "engine/model/cSet.h"
#include "engine/script/Script.h"
#include "engine/script/ScriptHost.h"
#include "engine/script/ShotScore.h"
#include "engine/script/Users.h"
#include "frontend/choosers/SelectObject.h"
#include "support/TestSupport.h"
#include "unit/SceneTestKit.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace {

// Both fixtures read this one source file, at a path fixed when the test is built.
const QString kHouseJson = QStringLiteral(BRIM_SOURCE_DIR "/content/house.json");

// Reads from the recordset's current row to its end, so a recordset that is already at its end
// gives an empty set; names that differ only in case collapse into one entry.
QSet<QString> lowerNames(Recordset rs, const char* field)
{
    QSet<QString> out;
    for (; !rs.IsEOF(); rs.MoveNext())
        out << rs.Text(QLatin1String(field)).toLower();
    return out;
}

// The score the game shows for a pupil: the baselines read as the game start
// reads them, the two sums as the shot refresh reads them, and the game's own
// score formula.
std::optional<float> ScoreSum(Database& db, const QString& query, const QString& field, int32_t pupil)
{
    // Only the first row is read. A missing row or a null sum becomes nullopt rather than zero, so
    // ScoreFromSums can tell "no sum" apart from a sum of 0.
    Recordset rs = db.Open(query, {{QStringLiteral("SelectUserID"), pupil}});
    if (rs.IsEOF() || rs.IsNull(field))
        return std::nullopt;
    return rs.Single(field);
}

int ScoreOf(Database& db, int32_t pupil)
{
    // The arguments go in this order: the pupil's object sum, the pupil's state count, then the
    // two baselines. The baselines come from the first row of unfiltered queries and are read as
    // 16-bit integers, so any fraction in them is dropped.
    return ScoreFromSums(ScoreSum(db, QStringLiteral("SelectionScore"), QStringLiteral("SumOfADR"), pupil),
                         ScoreSum(db, QStringLiteral("StateScore"), QStringLiteral("CountOfCurrentState"), pupil),
                         db.Open(QStringLiteral("ContainerDefaultObjectlADR")).Int16(QStringLiteral("SumOfADR")),
                         db.Open(QStringLiteral("ContainerDefaulStateADR")).Int16(QStringLiteral("CountOfName")));
}

// One write that Apply will make. The value is an object name when field is CurrentObject and a
// state number when it is CurrentState.
struct GoodChoice {
    QString container;
    QString field; // "CurrentState" or "CurrentObject"
    QVariant value;
};

// What the progress summary calls a good choice, for every container.
std::vector<GoodChoice> GoodChoices(Database& db, int32_t pupil)
{
    // Each container row gives exactly one choice: its ZellObject when that is set, otherwise its
    // ZellState. A container with both set is treated as an object container.
    std::vector<GoodChoice> out;
    for (Recordset rs = db.Open(QStringLiteral("GetAllContainers"), {{QStringLiteral("SelectUserID"), pupil}}); !rs.IsEOF(); rs.MoveNext()) {
        if (!rs.IsNull(QStringLiteral("ZellObject")))
            out.push_back({rs.Text(QStringLiteral("Name")), QStringLiteral("CurrentObject"), rs.Text(QStringLiteral("ZellObject"))});
        else
            out.push_back({rs.Text(QStringLiteral("Name")), QStringLiteral("CurrentState"), rs.Int16(QStringLiteral("ZellState"))});
    }
    return out;
}

// Writes a choice the way the scripts and the object chooser do: through GetContainer.
void Apply(Database& db, int32_t pupil, const QString& container, const QString& field, const QVariant& value)
{
    // ASSERT_FALSE returns from this void function when the container is missing, so no write is
    // attempted. Edit, SetValue and Update must come in that order for the row to be stored.
    Recordset rs = db.Open(QStringLiteral("GetContainer"),
                           {{QStringLiteral("SelectContainer"), container}, {QStringLiteral("SelectUserID"), pupil}});
    ASSERT_FALSE(rs.IsEOF()) << container.toStdString();
    rs.Edit();
    rs.SetValue(field, value);
    rs.Update();
}

// The command words of the script language.
const QStringList kCommandWords = {
    "computer", "if", "animatesprite", "stopsprite", "setcontainer", "togglecontainer", "showdialog",
    "showdialogstring", "showinfobox", "showcontainer", "showvideo", "stopvideo", "goto", "playlocal",
    "stoplocal", "loadsound", "sethotspot", "object", "startset"};
// These are lower-case because need() lower-cases the name before it looks it up.
const QSet<QString> kComputerItems = {"shutdown", "print", "howamidoing", "communitychalkboard", "cleanair", "homecheckup", "explorer"};

// Runs script lines for real and checks every name a command passes on.
class CheckingHost : public ScriptHost {
public:
    // Every set holds lower-cased names. setFile keeps its case, and gotoSet lowers it when it
    // compares.
    struct Names {
        QSet<QString> containers, objectContainers, sprites, dialogs, infoBoxes, shots, hotSpots;
        QString setFile;
    };
    // The host registers itself as the global script host for as long as it exists. Script lines
    // must run while it is in scope, and a second host built meanwhile would take over the calls.
    explicit CheckingHost(Names names) : m_names(std::move(names)) { SetScriptHost(this); }
    ~CheckingHost() override { SetScriptHost(nullptr); }

    void computer(const QString& item) override { need(kComputerItems, item, "computer item"); }
    void animateSprite(const QString& name) override { need(m_names.sprites, name, "sprite"); }
    void stopSprite(const QString& name) override { need(m_names.sprites, name, "sprite"); }
    void setContainer(const QString& name, int16_t, bool) override { need(m_names.containers, name, "container"); }
    void toggleContainer(const QString& name, bool) override { need(m_names.containers, name, "container"); }
    void showDialog(const QString& name) override { need(m_names.dialogs, name, "dialog"); }
    // The argument is free text rather than a name, so there is nothing to look up.
    void showDialogString(const QString&) override {}
    void showInfoBox(const QString& name) override { need(m_names.infoBoxes, name, "information box"); }
    void showContainer(const QString& name) override { need(m_names.objectContainers, name, "container with objects"); }
    // Only the two channel words are accepted. The braces build a temporary set for need().
    void showVideo(const QString& word) override { need({"next", "previous"}, word, "channel word"); }
    void stopVideo() override {}
    void gotoSet(const QString& file) override { need({m_names.setFile.toLower()}, file, "set file"); }
    void gotoShot(const QString& name) override { need(m_names.shots, name, "shot"); }
    // The lookup is against the sounds loaded so far by this host, so a loadsound line must have
    // run before any line that plays or stops that sound.
    void playLocal(const QString& sound, bool) override { need(sounds, sound, "loaded sound"); }
    void stopLocal(const QString& sound) override { need(sounds, sound, "loaded sound"); }
    // Records the file so it can be checked against the resource directory, and records the sound
    // under its lower-cased name for later play and stop checks.
    int16_t loadSound(const QString& file, const QString& sound) override
    {
        soundFiles << file;
        sounds << sound.toLower();
        return 0;
    }
    void setHotspotState(const QString& name, bool) override { need(m_names.hotSpots, name, "hot spot"); }
    // Not checked here; the tests compare the recorded files afterwards.
    void startSet(const QString& file) override { startSets << file; }

    // The caller sets where before each line so that messages say which script it came from.
    // Problems are collected rather than failed one at a time, so a single run reports every
    // fault.
    QString where;
    QStringList problems;
    QSet<QString> sounds;
    QStringList soundFiles;
    QStringList startSets;

private:
    // The match ignores case only because known holds lower-cased names and the name is lowered
    // here.
    void need(const QSet<QString>& known, const QString& name, const char* what)
    {
        if (!known.contains(name.toLower()))
            problems << QStringLiteral("%1: no %2 \"%3\"").arg(where, QLatin1String(what), name);
    }
    Names m_names;
};

// The house is compiled once for the whole suite, and the database, set and pupil are shared by
// every test. A test that changes containers should make its own pupil with NewPupil so the shared
// pupil keeps the new-pupil house.
class SampleHouseContentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Clears globals left over from earlier suites before a new gDB is made.
        ResetGlobals();
        dir = std::make_unique<QTemporaryDir>();
        databasePath = QDir(dir->path()).filePath(house::kDatabaseFileName);
        // On a compile error the message is kept and setup stops with gDB unset. SetUp then fails
        // each test with that message instead of letting it run against a missing database.
        try {
            setPath = house::CompileHouse(kHouseJson, databasePath, dir->path());
        } catch (const GameError& e) {
            compileError = e.message();
            return;
        }
        gDB = std::make_shared<Database>(databasePath);
        // The shared pupil, made the way the game makes one.
        pupil = MakeNewUser(QStringLiteral("Sample Pupil"), QStringLiteral("secret"));
        // The reader gets the file's bytes and its bare name. expectEnd is called only after
        // ReadRecords has read every record of the set.
        SetFileReader reader(ReadSetFileBytes(setPath, QFileInfo(setPath).fileName()), QFileInfo(setPath).fileName());
        set = std::make_shared<cSet>();
        set->ReadRecords(reader);
        reader.expectEnd();
    }
    static void TearDownTestSuite()
    {
        // Order matters: the set goes first, then the globals (and with them gDB), and the
        // temporary folder is removed last, once nothing holds the database inside it.
        set.reset();
        ResetGlobals();
        dir.reset();
    }
    // Any test that runs after a failed compile stops here with the compiler's message.
    void SetUp() override { ASSERT_TRUE(compileError.isEmpty()) << compileError.toStdString(); }
    // LoadAssetsFor leaves gCurrSet pointing at the shared set, so it is cleared after each test.
    void TearDown() override { gCurrSet.reset(); }

    static Database& db() { return *gDB; }

    // A pupil of their own for a test that changes the house, made as
    // MakeNewUser makes one (without its slow password hash).
    static int32_t NewPupil(const QString& name)
    {
        // Update returns the new row's key, which becomes the user id. "Make New User" is then run
        // with that id to create the pupil's per-user rows, as for any new pupil.
        Recordset users = db().OpenTable(QStringLiteral("Users"));
        users.AddNew();
        users.SetValue(QStringLiteral("User Name"), name);
        users.SetValue(QStringLiteral("Password"), QStringLiteral("pw"));
        const auto id = static_cast<int32_t>(users.Update());
        db().Run(QStringLiteral("Make New User"), {{QStringLiteral("User ID"), id}});
        return id;
    }

    // The set as the game holds it after loading: the pupil's containers and
    // every sprite of the game.
    static void LoadAssetsFor(int32_t user)
    {
        // Walks the given pupil's containers. A null CurrentState is read as 0.
        for (Recordset rs = db().Open(QStringLiteral("GetAllContainers"), {{QStringLiteral("SelectUserID"), user}}); !rs.IsEOF(); rs.MoveNext()) {
            auto c = std::make_shared<cContainer>();
            c->M_Name = rs.Text(QStringLiteral("Name"));
            c->M_CurrentState = rs.IsNull(QStringLiteral("CurrentState")) ? 0 : rs.Int16(QStringLiteral("CurrentState"));
            c->M_CurrentObject = rs.Text(QStringLiteral("CurrentObject"));
            // An existing container is overwritten in place, so pointers and references to it stay
            // valid across reloads. Only unknown names are added.
            if (cContainer* old = set->FindContainer(c->M_Name))
                *old = *c;
            else
                set->AddContainer(c);
        }
        // Conditions and container commands are evaluated against gCurrSet, so it must be set
        // before any of them run.
        gCurrSet = set;
    }

    static CheckingHost::Names NamesInTheDatabase()
    {
        CheckingHost::Names n;
        // Containers with objects are taken from the Container column of the Objects table. The
        // object names themselves are not collected.
        n.containers = lowerNames(db().OpenTable(QStringLiteral("Containers")), "Name");
        n.objectContainers = lowerNames(db().OpenTable(QStringLiteral("Objects")), "Container");
        n.sprites = lowerNames(db().Open(QStringLiteral("GetAllSprites")), "Name");
        n.dialogs = lowerNames(db().OpenTable(QStringLiteral("Dialogs")), "Name");
        n.infoBoxes = lowerNames(db().OpenTable(QStringLiteral("InfoBoxes")), "Name");
        // Shots and hot spots come from the set file as loaded, not from the database.
        for (int i = 0; i < set->nNumShots(); ++i) {
            n.shots << set->Shot(i)->sName().toLower();
            for (int h = 0; h < set->Shot(i)->NumHotSpots(); ++h)
                n.hotSpots << set->Shot(i)->HotSpot(h)->sName.toLower();
        }
        // Only the file name is kept, with no folder, since a goto line names the set that way.
        n.setFile = QFileInfo(setPath).fileName();
        return n;
    }

    // A condition names a container, a known operator and, for "holds", one of
    // the container's objects (written without spaces) or "nothing".
    static void checkCondition(CheckingHost& host, const QString& condition)
    {
        // A condition must be exactly three words split on single spaces. For example, "livinglamp
        // state 1" passes and "tv holds nothing" passes, while a double space makes four words and
        // is reported.
        const QStringList w = condition.toLower().split(QLatin1Char(' '));
        const QString where = host.where + QStringLiteral(": condition \"%1\"").arg(condition);
        if (w.size() != 3) {
            host.problems << where + QStringLiteral(" is not three words");
            return;
        }
        if (w[1] == QLatin1String("state")) {
            bool number = false;
            // toInt with its flag accepts signed numbers, so "-1" counts as a number.
            w[2].toInt(&number);
            if (!number)
                host.problems << where + QStringLiteral(" tests a state that is no number");
        } else if (w[1] == QLatin1String("holds") || w[1] == QLatin1String("!holds")) {
            QSet<QString> objects{QStringLiteral("nothing")};
            // Object names are compared with their spaces stripped and lower-cased, so "LED Bulb"
            // must be written "ledbulb" in a condition.
            for (Recordset o = db().OpenTable(QStringLiteral("Objects"), {{QStringLiteral("Container"), w[0]}}); !o.IsEOF(); o.MoveNext())
                objects << StripSpaces(o.Text(QStringLiteral("Name"))).toLower();
            if (!objects.contains(w[2]))
                host.problems << where + QStringLiteral(" names no object of the container");
        } else {
            host.problems << where + QStringLiteral(" has an unknown operator");
        }
    }

    // Only the first StartUp row's script is used.
    static QString StartUpScript() { return db().OpenTable(QStringLiteral("StartUp")).Text(QStringLiteral("Script")); }

    static std::unique_ptr<QTemporaryDir> dir;
    static QString databasePath, setPath, compileError;
    static int32_t pupil;
    static std::shared_ptr<cSet> set;
};

std::unique_ptr<QTemporaryDir> SampleHouseContentTest::dir;
QString SampleHouseContentTest::databasePath;
QString SampleHouseContentTest::setPath;
QString SampleHouseContentTest::compileError;
// Stays -1 until SetUpTestSuite makes the shared pupil.
int32_t SampleHouseContentTest::pupil = -1;
std::shared_ptr<cSet> SampleHouseContentTest::set;

TEST_F(SampleHouseContentTest, ProvidesTheRowsTheProgramAsksForByName)
{
    // The host must exist before RunScript so that every command reaches it.
    CheckingHost host(NamesInTheDatabase());
    RunScript(StartUpScript());
    EXPECT_TRUE(host.problems.isEmpty()) << host.problems.join(QLatin1Char('\n')).toStdString();
    // Sound names are compared lower-case, as loadSound stores them.
    for (const char* sound : {"liteup", "click", "switch"})
        EXPECT_TRUE(host.sounds.contains(QLatin1String(sound))) << sound;
    // Exactly one startset is expected, and its file must be the compiled set's name in lower
    // case.
    ASSERT_EQ(host.startSets.size(), 1);
    EXPECT_EQ(host.startSets.first(), QFileInfo(setPath).fileName().toLower());

    // Names are lower-cased before the query. Exactly one row per name and pupil is expected.
    for (const char* name : {"TV", "RillmarshVideo", "CleanAir", "HomeCheckup"}) {
        const Recordset rs = db().Open(QStringLiteral("GetContainer"),
                                       {{QStringLiteral("SelectContainer"), QString::fromLatin1(name).toLower()}, {QStringLiteral("SelectUserID"), pupil}});
        EXPECT_EQ(rs.RecordCount(), 1) << name;
    }
    EXPECT_EQ(db().OpenTable(QStringLiteral("InfoBoxes"), {{QStringLiteral("Name"), QStringLiteral("DemoVersion")}}).RecordCount(), 1);

    QStringList shots;
    for (int i = 0; i < set->nNumShots(); ++i)
        shots << set->Shot(i)->sName();
    EXPECT_TRUE(shots.contains(QStringLiteral("Computer"))) << shots.join(QLatin1Char(' ')).toStdString();
    // At least 11 shots, with Computer among them.
    EXPECT_GE(shots.size(), 11);
    // Every shot has its title; the game would otherwise show the bare name.
    for (const QString& shot : shots) {
        const Recordset row = db().OpenTable(QStringLiteral("Shots"), {{QStringLiteral("Name"), shot}});
        ASSERT_EQ(row.RecordCount(), 1) << shot.toStdString();
        // The column name is used here exactly as spelled.
        EXPECT_FALSE(row.Text(QStringLiteral("Freindly Name")).isEmpty()) << shot.toStdString();
    }
}

TEST_F(SampleHouseContentTest, EveryScriptLineRunsAndNamesOnlyWhatExists)
{
    // Captures any prompt the game would show; the check at the end expects none to have been
    // shown.
    FakePrompts prompts;
    const CheckingHost::Names names = NamesInTheDatabase();
    CheckingHost host(names);
    // Loads the shared pupil's containers so that if-lines and container commands evaluate against
    // real states.
    LoadAssetsFor(pupil);
    QSet<QString> used;
    // Every line records its first word in used. An endif line is counted but not run. An unknown
    // command is reported yet still run, an if-line also has its condition checked, and a
    // GameError from running is collected rather than thrown.
    auto run = [&](const QString& where, const QString& line) {
        host.where = where + QStringLiteral(": ") + line;
        const QStringList words = line.toLower().split(QLatin1Char(' '));
        used << words.first();
        if (words.first() == QLatin1String("endif"))
            return;
        if (!kCommandWords.contains(words.first()))
            host.problems << host.where + QStringLiteral(": unknown command");
        if (words.first() == QLatin1String("if"))
            checkCondition(host, line.section(QLatin1Char(' '), 1));
        try {
            RunScriptLine(line);
        } catch (const GameError& e) {
            host.problems << host.where + QStringLiteral(": ") + e.message();
        }
    };

    // Start-up lines are stored joined by CRLF.
    const QStringList startUp = StartUpScript().split(QStringLiteral("\r\n"));
    for (const QString& line : startUp)
        run(QStringLiteral("StartUp"), line);
    for (int s = 0; s < set->nNumShots(); ++s) {
        // Commands that act on the current shot need gCurrShot, so it follows each shot in turn
        // and is cleared after the loop.
        gCurrShot = set->Shot(s);
        for (int h = 0; h < gCurrShot->NumHotSpots(); ++h) {
            const std::shared_ptr<cHotSpot> hs = gCurrShot->HotSpot(h);
            const QString where = gCurrShot->sName() + QLatin1Char('/') + hs->sName;
            if (!hs->sRolloverEvent.isEmpty())
                run(where + QStringLiteral(" rollover"), hs->sRolloverEvent);
            // open is the if-depth. It goes up on "if " and down on "endif", and is checked before
            // the line runs. For example, if, if gives 2, and an endif first gives -1; both are
            // reported, so blocks may not nest.
            int open = 0;
            for (int i = 0; i < hs->NumScriptLines(); ++i) {
                const QString line = hs->Script(i).toLower();
                open += line.startsWith(QLatin1String("if ")) ? 1 : line == QLatin1String("endif") ? -1 : 0;
                if (open < 0 || open > 1)
                    host.problems << where + QStringLiteral(": if-blocks out of step");
                run(where + QStringLiteral(" click"), hs->Script(i));
            }
            // A depth left above zero at the end of a click script means an if-block was never
            // closed.
            if (open != 0)
                host.problems << where + QStringLiteral(": if block without endif");
        }
    }
    gCurrShot.reset();

    // This loop runs after every script above, so host.sounds already holds every sound a script
    // loads, and a strip's sound must be among them.
    for (Recordset rs = db().OpenTable(QStringLiteral("SpriteCelSources")); !rs.IsEOF(); rs.MoveNext()) {
        host.where = QStringLiteral("sprite ") + rs.Text(QStringLiteral("Sprite"));
        const QString sound = rs.Text(QStringLiteral("Sound"));
        if (!sound.isEmpty() && !host.sounds.contains(sound.toLower()))
            host.problems << host.where + QStringLiteral(": sound \"%1\" is never loaded").arg(sound);
        // An empty condition field splits into one empty line, which checkCondition reports as not
        // three words, so every strip needs at least one condition.
        for (const QString& condition : rs.Text(QStringLiteral("Condition")).split(QStringLiteral("\r\n")))
            checkCondition(host, condition);
        try {
            EvaluateConditions(rs.Text(QStringLiteral("Condition")));
        } catch (const GameError& e) {
            host.problems << host.where + QStringLiteral(": ") + e.message();
        }
    }
    EXPECT_TRUE(host.problems.isEmpty()) << host.problems.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join(QLatin1Char('\n')).toStdString();
    // Each command word must appear somewhere in the house's scripts.
    for (const QString& word : kCommandWords)
        EXPECT_TRUE(used.contains(word)) << word.toStdString() << " is never used";
}

TEST_F(SampleHouseContentTest, EachSpriteShowsAtMostOneStripAtATime)
{
    // Checked for the new pupil's house and for the best house.
    const int32_t best = NewPupil(QStringLiteral("Strips"));
    // The second pupil gets every good choice, which makes the best house.
    for (const GoodChoice& c : GoodChoices(db(), best))
        Apply(db(), best, c.container, c.field, c.value);
    for (const int32_t user : {pupil, best}) {
        // The containers are reloaded for each pupil, so conditions are evaluated against that
        // pupil's choices.
        LoadAssetsFor(user);
        for (Recordset sprite = db().Open(QStringLiteral("GetAllSprites")); !sprite.IsEOF(); sprite.MoveNext()) {
            int holding = 0;
            Recordset cels = db().Open(QStringLiteral("GetSpriteCelSources"), {{QStringLiteral("Sprite"), sprite.Text(QStringLiteral("Name"))}});
            EXPECT_GT(cels.RecordCount(), 0);
            for (; !cels.IsEOF(); cels.MoveNext())
                holding += EvaluateConditions(cels.Text(QStringLiteral("Condition"))) ? 1 : 0;
            EXPECT_LE(holding, 1) << sprite.Text(QStringLiteral("Name")).toStdString();
        }
    }
}

TEST_F(SampleHouseContentTest, EveryFileTheContentNamesIsInTheResourceDirectory)
{
    QSet<QString> made;
    // Lower-cased so that the lookup below ignores case.
    for (const QString& file : media::resourceFileNames())
        made << file.toLower();
    QStringList named;
    // Each table is paired with its file column and a label; only the column is read here.
    const std::map<QString, std::pair<const char*, const char*>> pictures = {
        {QStringLiteral("VisualRegistry"), {"ImageSource", "backdrop"}},
        {QStringLiteral("Objects"), {"ImageFile", "object picture"}},
        {QStringLiteral("SpriteCelSources"), {"CelSource", "cel strip"}},
    };
    for (const auto& [table, field] : pictures)
        for (Recordset rs = db().OpenTable(table); !rs.IsEOF(); rs.MoveNext())
            named << QStringLiteral("Graphics/") + rs.Text(QLatin1String(field.first));
    // Pictures the program itself asks for by name.
    for (const char* own : {"Menu.bmp", "opening.bmp", "Slide03.bmp"})
        named << QStringLiteral("Graphics/") + QLatin1String(own);
    // Running the start-up script collects the sound files through loadSound. At least three are
    // required.
    CheckingHost host(NamesInTheDatabase());
    RunScript(StartUpScript());
    ASSERT_GE(host.soundFiles.size(), 3);
    for (const QString& file : host.soundFiles)
        named << QStringLiteral("Audio/") + file;
    // Names are resolved without regard to case, as the game does.
    for (const QString& file : named)
        EXPECT_TRUE(made.contains(file.toLower())) << file.toStdString();
}

TEST_F(SampleHouseContentTest, EveryShotCanBeReachedAndHasABackdropInEveryState)
{
    // Edges come from the left and right neighbours and from click lines of the form "goto shot
    // X". A shot with no neighbour adds an empty string, which the search skips.
    QHash<QString, QStringList> ways; // lower-cased shot -> shots one step away
    for (int s = 0; s < set->nNumShots(); ++s) {
        const std::shared_ptr<cShot> shot = set->Shot(s);
        QStringList& next = ways[shot->sName().toLower()];
        next << shot->m_ShotToLeft.toLower() << shot->m_ShotToRight.toLower();
        for (int h = 0; h < shot->NumHotSpots(); ++h)
            for (int i = 0; i < shot->HotSpot(h)->NumScriptLines(); ++i) {
                // value() gives an empty string for a missing word, so short lines do no harm.
                const QStringList w = shot->HotSpot(h)->Script(i).toLower().split(QLatin1Char(' '));
                if (w.value(0) == QLatin1String("goto") && w.value(1) == QLatin1String("shot"))
                    next << w.value(2);
            }
    }
    // The search starts at the set's starting shot, which must exist.
    ASSERT_GE(set->CurrShot, 0);
    QSet<QString> reached{set->Shot(set->CurrShot)->sName().toLower()};
    QStringList queue(reached.begin(), reached.end());
    // Breadth-first search. ways.value gives an empty list for a name with no entry, so a goto to
    // an unknown shot simply ends there.
    while (!queue.isEmpty())
        for (const QString& next : ways.value(queue.takeFirst()))
            if (!next.isEmpty() && !reached.contains(next)) {
                reached << next;
                queue << next;
            }
    for (int s = 0; s < set->nNumShots(); ++s)
        EXPECT_TRUE(reached.contains(set->Shot(s)->sName().toLower())) << set->Shot(s)->sName().toStdString();

    // Every shot finds a backdrop whatever the states of the containers.
    const int32_t user = NewPupil(QStringLiteral("Backdrops"));
    const QSet<QString> containers = lowerNames(db().OpenTable(QStringLiteral("Containers")), "Name");
    // -1 means the states are left as a new pupil has them. The next passes set every container to
    // 0 and then every container to 1, and each shot's SelectBackdrop must give a row in all
    // three.
    for (const int16_t state : {int16_t(-1), int16_t(0), int16_t(1)}) {
        if (state >= 0)
            for (const QString& c : containers)
                Apply(db(), user, c, QStringLiteral("CurrentState"), state);
        for (int s = 0; s < set->nNumShots(); ++s) {
            const Recordset backdrop = db().Open(QStringLiteral("SelectBackdrop"),
                {{QStringLiteral("TargetShot"), set->Shot(s)->sName()}, {QStringLiteral("SelectUserID"), user}});
            EXPECT_FALSE(backdrop.IsEOF()) << set->Shot(s)->sName().toStdString() << " with every state " << state;
        }
    }
}

TEST_F(SampleHouseContentTest, NewPupilScoresOneHundredAndTheBestHouseScoresOne)
{
    const Recordset adrBaseline = db().Open(QStringLiteral("ContainerDefaultObjectlADR"));
    const Recordset stateBaseline = db().Open(QStringLiteral("ContainerDefaulStateADR"));
    // Read as 16-bit integers: the rates' baseline must be a whole number.
    const double adr = adrBaseline.Value(QStringLiteral("SumOfADR")).toDouble();
    EXPECT_NEAR(adr, std::round(adr), 1e-9);
    EXPECT_GT(adrBaseline.Int16(QStringLiteral("SumOfADR")), 0);
    EXPECT_GT(stateBaseline.Int16(QStringLiteral("CountOfName")), 0);

    const int32_t user = NewPupil(QStringLiteral("Best House"));
    // A new pupil's sums equal the baselines, which is what makes the score 100.
    EXPECT_FLOAT_EQ(db().Open(QStringLiteral("SelectionScore"), {{QStringLiteral("SelectUserID"), user}}).Single(QStringLiteral("SumOfADR")),
                    adrBaseline.Int16(QStringLiteral("SumOfADR")));
    EXPECT_EQ(db().Open(QStringLiteral("StateScore"), {{QStringLiteral("SelectUserID"), user}}).Single(QStringLiteral("CountOfCurrentState")),
              stateBaseline.Int16(QStringLiteral("CountOfName")));
    EXPECT_EQ(ScoreOf(db(), user), 100);

    // Applying every good choice must bring the score to its floor of 1.
    for (const GoodChoice& c : GoodChoices(db(), user))
        Apply(db(), user, c.container, c.field, c.value);
    EXPECT_EQ(ScoreOf(db(), user), 1);
}

TEST_F(SampleHouseContentTest, EveryBetterChoiceAloneLowersTheScoreByAPointAndEveryWorseOneRaisesIt)
{
    // Numbers the pupils so that each one gets a new name.
    int n = 0;
    for (const GoodChoice& c : GoodChoices(db(), pupil)) {
        // Object choices are checked below, rate by rate.
        if (c.field != QLatin1String("CurrentState"))
            continue;
        // Each good state is applied on its own to a fresh pupil, so no other change can hide its
        // effect.
        const int32_t user = NewPupil(QStringLiteral("Good %1").arg(++n));
        Apply(db(), user, c.container, c.field, c.value);
        EXPECT_LE(ScoreOf(db(), user), 99) << c.container.toStdString();
    }
    // Objects: the good object is the cheapest to run; each object cheaper
    // than the default takes at least a point off on its own, each dearer one
    // puts at least a point on, and a cheaper one never scores above a dearer.
    for (Recordset rs = db().OpenTable(QStringLiteral("Containers")); !rs.IsEOF(); rs.MoveNext()) {
        if (rs.IsNull(QStringLiteral("ZellObject")))
            continue;
        const QString container = rs.Text(QStringLiteral("Name"));
        // Maps each object name to its rate. There must be at least three objects, and the good
        // object must have the lowest rate, compared exactly.
        std::map<QString, double> rates;
        for (Recordset o = db().Open(QStringLiteral("GetObjects"), {{QStringLiteral("ContainersName"), container}}); !o.IsEOF(); o.MoveNext())
            rates[o.Text(QStringLiteral("Objects.Name"))] = o.Value(QStringLiteral("ADR")).toDouble();
        EXPECT_GE(rates.size(), 3u) << container.toStdString();
        const double lowest = std::min_element(rates.begin(), rates.end(), [](auto& a, auto& b) { return a.second < b.second; })->second;
        EXPECT_EQ(rates.at(rs.Text(QStringLiteral("ZellObject"))), lowest) << container.toStdString();
        const double dflt = rates.at(rs.Text(QStringLiteral("DefaultObject")));
        // The map keeps rates in ascending order, so is_sorted on the scores checks that scores
        // never fall as the rate rises. Objects with equal rates share one entry, and the last
        // score written wins.
        std::map<double, int> scoreAtRate;
        for (const auto& [object, rate] : rates) {
            const int32_t user = NewPupil(QStringLiteral("Object %1").arg(++n));
            Apply(db(), user, container, QStringLiteral("CurrentObject"), object);
            const int score = ScoreOf(db(), user);
            scoreAtRate[rate] = score;
            // The default object itself must leave the score at exactly 100.
            if (rate < dflt)
                EXPECT_LE(score, 99) << object.toStdString();
            else if (rate > dflt)
                EXPECT_GE(score, 101) << object.toStdString();
            else
                EXPECT_EQ(score, 100) << object.toStdString();
        }
        EXPECT_TRUE(std::is_sorted(scoreAtRate.begin(), scoreAtRate.end(), [](auto& a, auto& b) { return a.second < b.second; }))
            << container.toStdString();
    }
}

// Each room shows the things the pupil chose, in the room's state (its light,
// or the hot pipes' wrapping): for every object and state exactly one strip of
// the sprite that pictures it holds, and it is the one drawn for that object.
TEST_F(SampleHouseContentTest, EachRoomShowsWhatThePupilChose)
{
    // Each case pairs a container with one sprite that pictures it. A container may appear more
    // than once, like ClothesDryer with its corner and its line.
    struct Case {
        const char* container;
        const char* sprite;
        const char* state; // the container whose state the picture follows; none when it follows none
        std::pair<const char*, const char*> suffix; // of the strip in state 0 and in state 1
        std::map<QString, QString> stem;            // the strip's name for each object
    };
    const std::pair<const char*, const char*> light{"Dim", "Lit"};
    const std::map<QString, QString> washers = {
        {QStringLiteral("Old Top Loader"), QStringLiteral("OldTopLoader")},
        {QStringLiteral("Top Loader"), QStringLiteral("TopLoader")},
        {QStringLiteral("Front Loader Hot Wash"), QStringLiteral("FrontLoader")},
        {QStringLiteral("Front Loader Cool Wash"), QStringLiteral("FrontLoader")},
    };
    const Case cases[] = {
        {"LightBulbs", "LampBulb", "livinglamp", light,
         {{"Incandescent Bulb", "IncandescentBulb"}, {"Halogen Bulb", "HalogenBulb"}, {"CFL Bulb", "CflBulb"}, {"LED Bulb", "LedBulb"}}},
        {"Refrigerator", "FridgeCorner", "kitchenlight", light,
         {{"Old Fridge", "OldFridge"}, {"Side-by-Side Fridge", "SideBySideFridge"}, {"Standard Fridge", "StandardFridge"},
          {"Efficient Fridge", "EfficientFridge"}}},
        {"Dishwasher", "DishwasherCorner", "kitchenlight", light,
         {{"Under a Running Tap", "HandWashing"}, {"Washing in a Bowl", "BowlWashing"}, {"Old Dishwasher", "OldDishwasher"},
          {"Standard Dishwasher", "StandardDishwasher"}, {"Efficient Dishwasher", "EfficientDishwasher"}}},
        {"ClothesDryer", "DryerCorner", "laundrylight", light,
         {{"Electric Dryer", "Dryer"}, {"Gas Dryer", "Dryer"}, {"Heat Pump Dryer", "HeatPumpDryer"}, {"Clothesline", "WashingBasket"}}},
        {"ClothesDryer", "WashingLine", nullptr, {"", ""},
         {{"Electric Dryer", "EmptyLine"}, {"Gas Dryer", "EmptyLine"}, {"Heat Pump Dryer", "EmptyLine"}, {"Clothesline", "WashingOnLine"}}},
        {"WashingMachine", "WasherCorner", "laundrylight", light, washers},
        {"WashingMachine", "WasherDrum", "laundrylight", light,
         {{"Old Top Loader", "OldTopLoaderRun"}, {"Top Loader", "TopLoaderRun"}, {"Front Loader Hot Wash", "WasherDrum"},
          {"Front Loader Cool Wash", "WasherDrum"}}},
        {"TapAerator", "TubTap", "laundrylight", light,
         {{"Dripping Tap", "DrippingTap"}, {"Standard Tap", "StandardTap"}, {"Tap with Aerator", "AeratorTap"}}},
        {"WaterHeater", "HeaterCorner", "pipeinsulation", {"Bare", "Wrapped"},
         {{"Old Electric Tank", "OldElectricTank"}, {"Gas Tank Heater", "GasTank"}, {"Heat Pump Heater", "HeatPumpTank"},
          {"Solar Heater", "SolarTank"}}},
        {"Toilet", "ToiletCorner", "bathroomlight", light,
         {{"Old Toilet", "OldToilet"}, {"Single Flush Toilet", "SingleFlushToilet"}, {"Dual Flush Toilet", "DualFlushToilet"}}},
        {"ShowerHead", "ShowerHeadCorner", "bathroomlight", light,
         {{"Old Shower Head", "OldShowerHead"}, {"Standard Shower Head", "StandardShowerHead"},
          {"Low-Flow Shower Head", "LowFlowShowerHead"}}},
        {"HoseNozzle", "HoseEnd", nullptr, {"", ""},
         {{"Open Hose", "OpenHose"}, {"Trigger Nozzle", "TriggerNozzle"}, {"Drip Line", "DripLine"}}},
    };
    // Choices are set straight on the loaded containers, not in the database, so only
    // EvaluateConditions sees them.
    LoadAssetsFor(pupil);
    QSet<QString> pictured;
    for (const Case& c : cases) {
        pictured << QString::fromLatin1(c.container).toLower();
        // The container name is lower-cased for the lookup, while the state names in the cases are
        // already written lower-case.
        cContainer& held = set->GetContainer(QString::fromLatin1(c.container).toLower());
        cContainer* state = c.state ? &set->GetContainer(QString::fromLatin1(c.state)) : nullptr;
        // Copies taken so that each case can restore what it changed.
        const cContainer kept = held;
        const int16_t keptState = state ? state->M_CurrentState : 0;
        int objects = 0;
        // objects counts the rows the loop visits. Checking it against the stem map below means
        // every object of the container has a stem and no stem is left over.
        for (Recordset o = db().Open(QStringLiteral("GetObjects"), {{QStringLiteral("ContainersName"), QString::fromLatin1(c.container)}}); !o.IsEOF(); o.MoveNext(), ++objects) {
            for (const int16_t on : {int16_t(0), int16_t(1)}) {
                held.M_CurrentObject = o.Text(QStringLiteral("Objects.Name"));
                if (state)
                    state->M_CurrentState = on;
                QStringList shown;
                for (Recordset cels = db().Open(QStringLiteral("GetSpriteCelSources"), {{QStringLiteral("Sprite"), QString::fromLatin1(c.sprite)}}); !cels.IsEOF(); cels.MoveNext())
                    if (EvaluateConditions(cels.Text(QStringLiteral("Condition"))))
                        shown << cels.Text(QStringLiteral("CelSource"));
                const auto stem = c.stem.find(held.M_CurrentObject);
                ASSERT_NE(stem, c.stem.end()) << c.sprite << " has no picture for " << held.M_CurrentObject.toStdString();
                // Exactly one strip must hold: the stem, then the suffix for the state, then
                // ".bmp". For example, LED Bulb with livinglamp at 1 gives "LedBulbLit.bmp".
                // Without a state container both passes expect the bare stem, such as
                // "WashingOnLine.bmp".
                EXPECT_EQ(shown, QStringList{stem->second + QLatin1String(on ? c.suffix.second : c.suffix.first) + QStringLiteral(".bmp")})
                    << c.sprite << " with " << held.M_CurrentObject.toStdString() << ", state " << on;
            }
        }
        EXPECT_EQ(objects, int(c.stem.size())) << c.container;
        // Restores the whole container and the state before the next case, so cases that share a
        // container start from the pupil's house.
        held = kept;
        if (state)
            state->M_CurrentState = keptState;
    }
    // Every container with objects to choose from is pictured in its room.
    EXPECT_EQ(pictured, lowerNames(db().OpenTable(QStringLiteral("Objects")), "Container"));
    // Reloads the pupil's containers so the shared set matches the database again.
    LoadAssetsFor(pupil);
}

// A choice's card, its texts and its rate give each figure the same number.
// Every number a card prints is in the choice's texts with its unit; a
// number the texts give in a unit that the container's cards print is the
// choice's own or, for a comparison, another choice's card figure; and the
// only daily cost the texts give is the rate.
TEST_F(SampleHouseContentTest, EveryChoiceGivesTheSameFiguresOnItsCardInItsTextsAndInItsRate)
{
    using media::CardUnit;
    // The lookbehind stops a match from starting inside a longer number. For example, "1.5" does
    // not also give "5", and "1,200" does not give "200".
    const QString number = QStringLiteral(R"((?<![\d.,])(\d+(?:\.\d+)?))");
    // One pattern per card unit. Watts allows up to two words between "-watt" and "bulb", as in
    // "9-watt LED bulb". A flush may be written as "6-litre flush" or "6 litres a flush".
    const std::map<CardUnit, QRegularExpression> inText = {
        {CardUnit::Watts, QRegularExpression(number + QStringLiteral(R"(-watt (?:\w+ ){0,2}bulb)"))},
        {CardUnit::KwhAYear, QRegularExpression(number + QStringLiteral(" kWh a year"))},
        {CardUnit::KwhALoad, QRegularExpression(number + QStringLiteral(" kWh a load"))},
        {CardUnit::LitresALoad, QRegularExpression(number + QStringLiteral(" litres a load"))},
        {CardUnit::LitresAMinute, QRegularExpression(number + QStringLiteral(" litres a minute"))},
        {CardUnit::LitresAFlush, QRegularExpression(number + QStringLiteral("(?:-litre| litres a) flush"))},
        {CardUnit::Celsius, QRegularExpression(number + QStringLiteral(" °C"))},
    };
    const QRegularExpression dailyCost(number + QStringLiteral(" cents a day"));
    // Collects the number captured by every match, in text order.
    const auto numbersIn = [](const QRegularExpression& pattern, const QString& text) {
        std::vector<double> out;
        for (auto m = pattern.globalMatch(text); m.hasNext();)
            out.push_back(m.next().captured(1).toDouble());
        return out;
    };
    // Numbers are compared within 1e-9 rather than exactly, since they come from parsed text.
    const auto contains = [](const std::vector<double>& numbers, double value) {
        return std::any_of(numbers.begin(), numbers.end(), [value](double n) { return std::abs(n - value) < 1e-9; });
    };
    std::map<QString, std::vector<media::CardFigure>> cards;
    for (const media::ObjectCard& card : media::objectCards())
        cards[card.fileName] = card.figures;

    // Gathers every figure printed on any card of a container, by unit. Numbers in a unit that
    // none of the container's cards prints are not checked.
    std::map<QString, std::map<CardUnit, std::vector<double>>> cardFiguresOf; // container -> unit -> numbers
    for (Recordset o = db().OpenTable(QStringLiteral("Objects")); !o.IsEOF(); o.MoveNext()) {
        const auto card = cards.find(o.Text(QStringLiteral("ImageFile")));
        // Every object needs a card, found by its image file name.
        ASSERT_NE(card, cards.end()) << o.Text(QStringLiteral("Name")).toStdString() << " has no card";
        for (const media::CardFigure& f : card->second)
            cardFiguresOf[o.Text(QStringLiteral("Container"))][f.unit].push_back(f.value);
    }
    int checked = 0;
    for (Recordset o = db().OpenTable(QStringLiteral("Objects")); !o.IsEOF(); o.MoveNext(), ++checked) {
        const std::string name = o.Text(QStringLiteral("Name")).toStdString();
        const QString texts = o.Text(QStringLiteral("Description")) + QLatin1Char('\n') + o.Text(QStringLiteral("SavingsInfo"));
        // Each figure on the card must appear in the object's description or savings text in the
        // matching wording. inText.at throws for a unit that has no pattern.
        for (const media::CardFigure& f : cards[o.Text(QStringLiteral("ImageFile"))])
            EXPECT_TRUE(contains(numbersIn(inText.at(f.unit), texts), f.value))
                << name << ": the card prints " << media::figureText({f}).toStdString() << ", the texts do not say so";
        for (const auto& [unit, siblings] : cardFiguresOf[o.Text(QStringLiteral("Container"))])
            for (double said : numbersIn(inText.at(unit), texts))
                EXPECT_TRUE(contains(siblings, said)) << name << ": the texts give " << said << " that no card prints";
        // Without savings text the chooser prints the rate itself.
        if (o.IsNull(QStringLiteral("SavingsInfo")))
            continue;
        // Every "cents a day" in the texts must equal the rate. With the earlier check this means
        // at least one appears.
        const std::vector<double> costs = numbersIn(dailyCost, texts);
        EXPECT_FALSE(costs.empty()) << name << ": the texts give no daily cost";
        for (double cost : costs)
            EXPECT_EQ(cost, o.Value(QStringLiteral("ADR")).toDouble()) << name << ": a daily cost other than the rate";
    }
    EXPECT_GT(checked, 0);
}

// The chooser's text box neither scrolls nor grows: a text longer than the
// box loses its last lines. Each one is laid out as the box lays it out, in
// its own font and width.
TEST_F(SampleHouseContentTest, EveryTextOfTheObjectChooserFitsItsBox)
{
    // Builds the scene view first so that the chooser and its text box exist with their real size
    // and font.
    scenekit::shotView(); // the chooser sits over the scene view
    const QLabel& box = *SelectObject::instance().Description();
    // The text is laid out in a rectangle the size of the label's contents. The bounding height
    // with word wrap is the height the text needs.
    const QRect room(QPoint(0, 0), box.contentsRect().size());
    const QFontMetrics metrics(box.font());
    int checked = 0;
    for (Recordset o = db().OpenTable(QStringLiteral("Objects")); !o.IsEOF(); o.MoveNext()) {
        for (const char* field : {"Description", "SavingsInfo"}) {
            // A null field shows nothing, so it is skipped. checked makes sure some text was
            // measured.
            if (o.IsNull(QLatin1String(field)))
                continue;
            const int needed = metrics.boundingRect(room, int(box.alignment()) | Qt::TextWordWrap, o.Text(QLatin1String(field))).height();
            EXPECT_LE(needed, room.height()) << o.Text(QStringLiteral("Name")).toStdString() << ": its " << field << " needs "
                                             << needed << " px of the box's " << room.height();
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

// The pupil switches and turns things off by clicking them, and the score
// follows. A hot spot whose click only plays or stops a picture or a sound
// keeps nothing and tells nothing: its tip does not ask to switch or turn
// something on or off as if the click did it, or says that it is a tip for
// home.
TEST_F(SampleHouseContentTest, ATipAsksForASwitchOnlyWhereTheClickMakesItOrAsATipForHome)
{
    // A click that uses only these commands only plays or stops something.
    const QSet<QString> onlyPicturesAndSounds = {"animatesprite", "stopsprite", "playlocal", "stoplocal"};
    // Looks for "switch" or "turn" followed by "on" or "off" within one clause, with no period,
    // colon or semicolon between them. "Turn the tap off." matches; "Turn left. It is on." does
    // not.
    const QRegularExpression asksForASwitch(QStringLiteral(R"(\b(?:switch|turn)\b[^.:;]*\b(?:on|off)\b)"),
                                            QRegularExpression::CaseInsensitiveOption);
    int silent = 0;
    for (int s = 0; s < set->nNumShots(); ++s) {
        const std::shared_ptr<cShot> shot = set->Shot(s);
        for (int h = 0; h < shot->NumHotSpots(); ++h) {
            const std::shared_ptr<cHotSpot> hs = shot->HotSpot(h);
            bool keepsOrTells = false;
            for (int i = 0; i < hs->NumScriptLines(); ++i)
                keepsOrTells |= !onlyPicturesAndSounds.contains(hs->Script(i).section(QLatin1Char(' '), 0, 0).toLower());
            const QStringList rollover = hs->sRolloverEvent.split(QLatin1Char(' '));
            // Only silent hot spots whose rollover shows a named dialog are judged. The dialog is
            // the rollover's second word.
            if (keepsOrTells || rollover.value(0).toLower() != QLatin1String("showdialog"))
                continue;
            ++silent;
            const QString tip = db().OpenTable(QStringLiteral("Dialogs"), {{QStringLiteral("Name"), rollover.value(1)}}).Text(QStringLiteral("Text"));
            if (asksForASwitch.match(tip).hasMatch()) {
                EXPECT_TRUE(tip.contains(QLatin1String("tip for home"), Qt::CaseInsensitive))
                    << (shot->sName() + QLatin1Char('/') + hs->sName).toStdString() << ": \"" << tip.toStdString() << "\"";
            }
        }
    }
    // Makes sure at least one silent hot spot with a tip was found.
    EXPECT_GT(silent, 0);
}

// A help text that adds up a choice's running cost over the years gives the
// sum in cents, as every other sum of money in the house is given, and the
// sum is the rate of one of the container's choices for every day of those
// years ("about": within 5 %).
TEST_F(SampleHouseContentTest, EveryCostOverTheYearsIsInCentsAndIsTheRateForThoseDays)
{
    // The first "for N years" in a help text gives the years for every sum in it.
    const QRegularExpression lifetime(QStringLiteral(R"(for (\d+) years)"));
    // The lazy match stays within one sentence. Capture 1 is the daily rate, capture 2 the sum
    // with its commas, and capture 3 the optional " cents".
    const QRegularExpression sum(QStringLiteral(R"(At (\d+) cents a day, [^.]*?comes to about ([\d,]+)( cents)?)"));
    int checked = 0;
    for (Recordset c = db().OpenTable(QStringLiteral("Containers")); !c.IsEOF(); c.MoveNext()) {
        const QString help = c.Text(QStringLiteral("Help Text"));
        if (!help.contains(QLatin1String("comes to about")))
            continue;
        const std::string container = c.Text(QStringLiteral("Name")).toStdString();
        const QRegularExpressionMatch years = lifetime.match(help);
        ASSERT_TRUE(years.hasMatch()) << container << ": a sum over no number of years";
        QSet<int> rates;
        for (Recordset o = db().OpenTable(QStringLiteral("Objects"), {{QStringLiteral("Container"), c.Text(QStringLiteral("Name"))}});
             !o.IsEOF(); o.MoveNext())
            rates << o.Value(QStringLiteral("ADR")).toInt();
        int sums = 0;
        for (auto m = sum.globalMatch(help); m.hasNext(); ++sums, ++checked) {
            const QRegularExpressionMatch at = m.next();
            const int rate = at.captured(1).toInt();
            const double said = QString(at.captured(2)).remove(QLatin1Char(',')).toDouble();
            // For example, 10 cents a day for 12 years gives 43,800, so the stated sum must be
            // within 2,190 of it.
            const double worked = rate * 365.0 * years.captured(1).toInt();
            EXPECT_FALSE(at.captured(3).isEmpty()) << container << ": \"" << at.captured(0).toStdString() << "\" names no money";
            EXPECT_TRUE(rates.contains(rate)) << container << ": no choice costs " << rate << " cents a day";
            EXPECT_NEAR(said, worked, worked * 0.05) << container << ": " << rate << " cents a day for " << years.captured(1).toStdString() << " years";
        }
        // A "comes to about" that is not in the "At N cents a day" form is not matched, so the
        // counts differ and the fault is reported.
        EXPECT_EQ(sums, help.count(QLatin1String("comes to about"))) << container << ": a sum without its daily rate";
    }
    EXPECT_GT(checked, 0);
}

// The choices that draw hot water from the water heater, worked out again
// from their litres: the heat to warm the water that the water heater does
// not already count, and the day's cost of that water and that heat. Water
// for one use is warmed by the same amount whichever choice draws it.
TEST_F(SampleHouseContentTest, HotWaterChoicesCostTheirWaterAndTheHeatToWarmIt)
{
    // The heat to warm water, as 4.186 kJ per litre and kelvin divided by 3600 kJ per kWh.
    constexpr double kKwhPerLitreAndKelvin = 4.186 / 3600;
    constexpr double kCentsPerLitre = 0.5;
    constexpr double kCentsPerKwh = 30; // heat of hot water priced as electricity
    constexpr double kKitchenWarming = 30;
    constexpr double kShowerWarming = 25;
    constexpr double kLowFlowShowers = 168; // litres whose heat the water heater counts
    struct Case {
        const char* object;
        double litres;
        double warming;
        double litresAlreadyHeated;
    };
    const Case cases[] = {
        {"Under a Running Tap", 80, kKitchenWarming, 0},
        {"Washing in a Bowl", 20, kKitchenWarming, 0},
        {"Old Shower Head", 420, kShowerWarming, kLowFlowShowers},
        {"Standard Shower Head", 252, kShowerWarming, kLowFlowShowers},
        {"Low-Flow Shower Head", 168, kShowerWarming, kLowFlowShowers},
    };
    QSet<QString> worked;
    for (const Case& c : cases) {
        const QString name = QString::fromLatin1(c.object);
        worked << name;
        const Recordset o = db().OpenTable(QStringLiteral("Objects"), {{QStringLiteral("Name"), name}});
        ASSERT_FALSE(o.IsEOF()) << c.object;
        const QString text = o.Text(QStringLiteral("SavingsInfo"));
        // The heat for the litres the water heater does not already count, rounded to a tenth of a
        // kWh. For example, the old shower head gives (420 − 168) × 25 × 4.186 / 3600 ≈ 7.33, or
        // 7.3 kWh, and a rate of round(210 + 219) = 429 cents. The low-flow head gives 0 kWh and a
        // rate of 84.
        const double kwh = std::round((c.litres - c.litresAlreadyHeated) * c.warming * kKwhPerLitreAndKelvin * 10) / 10;
        EXPECT_TRUE(text.contains(QStringLiteral("%1 litres").arg(c.litres))) << c.object << ": " << text.toStdString();
        // At 0 kWh there is no heat to name, so only the litres are checked.
        if (kwh > 0) {
            EXPECT_TRUE(text.contains(QStringLiteral(" %1 kWh").arg(kwh))) << c.object << " needs " << kwh << " kWh: " << text.toStdString();
        }
        EXPECT_EQ(o.Value(QStringLiteral("ADR")).toDouble(), std::round(c.litres * kCentsPerLitre + kwh * kCentsPerKwh)) << c.object;
    }
    // The objects in the hot-water group must be exactly the ones worked out above, no more and no
    // fewer.
    QSet<QString> hotWater;
    for (Recordset o = db().OpenTable(QStringLiteral("Objects"), {{QStringLiteral("ResourceGroup"), QStringLiteral("Water and heating cost (cents)")}});
         !o.IsEOF(); o.MoveNext())
        hotWater << o.Text(QStringLiteral("Name"));
    EXPECT_EQ(worked, hotWater);
}

TEST_F(SampleHouseContentTest, HomeCheckupAsksThirtyFiveQuestionsInAllThreeStyles)
{
    Recordset q = db().Open(QStringLiteral("GetHomeCheckupQuestions"));
    // Exactly 35 rows, and together they use styles 1, 2 and 3 and nothing else.
    EXPECT_EQ(q.RecordCount(), 35);
    QSet<int> styles, numbers;
    bool subNumbered = false;
    for (; !q.IsEOF(); q.MoveNext()) {
        const int style = q.Int16(QStringLiteral("Answer Style"));
        styles << style;
        EXPECT_FALSE(q.Text(QStringLiteral("Text")).isEmpty());
        int choices = 0;
        // Counts the filled List1 to List8 fields. Style 2 needs at least two, and every other
        // style needs none.
        for (int i = 1; i <= 8; ++i)
            choices += q.IsNull(QStringLiteral("List%1").arg(i)) ? 0 : 1;
        if (style == 2) {
            EXPECT_GE(choices, 2) << q.Text(QStringLiteral("Text")).toStdString();
        } else {
            EXPECT_EQ(choices, 0) << q.Text(QStringLiteral("Text")).toStdString();
        }
        // A part ("a", "b") follows its question.
        if (q.Int16(QStringLiteral("Sub Number")) > 0) {
            subNumbered = true;
            EXPECT_TRUE(numbers.contains(q.Int16(QStringLiteral("Number"))));
        }
        numbers << q.Int16(QStringLiteral("Number"));
    }
    EXPECT_EQ(styles, (QSet<int>{1, 2, 3}));
    EXPECT_TRUE(subNumbered);
}

// ---- the compiler's refusals and the install step ----

class HouseCompilerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets a fresh temporary folder and the house's bytes, both as read and as
        // parsed JSON.
        QFile f(kHouseJson);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        source = f.readAll();
        house = QJsonDocument::fromJson(source).object();
    }
    void TearDown() override { ResetGlobals(); }

    // Overwrites the file in the test's folder, named house.json unless given another name, and
    // returns its path.
    QString Write(const QByteArray& bytes, const QString& name = QStringLiteral("house.json"))
    {
        const QString path = QDir(dir.path()).filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return path;
    }
    QString Write(const QJsonObject& object) { return Write(QJsonDocument(object).toJson()); }

    // Changes one field of one row of a list in the house.
    static QJsonObject Changed(QJsonObject root, const QStringList& path, int index, const QString& field, const QJsonValue& value)
    {
        // Walks down the keys of path, copying each object on the way. At the end it replaces
        // field in row index of the list and writes the copies back up. For example,
        // {"set","shots"}, 0, "left" changes house.set.shots[0].left, and root stays untouched.
        std::function<QJsonValue(QJsonValue, int)> change = [&](QJsonValue node, int depth) -> QJsonValue {
            if (depth == path.size()) {
                QJsonArray list = node.toArray();
                QJsonObject row = list.at(index).toObject();
                row[field] = value;
                list[index] = row;
                return list;
            }
            QJsonObject obj = node.toObject();
            obj[path.at(depth)] = change(obj.value(path.at(depth)), depth + 1);
            return obj;
        };
        return change(root, 0).toObject();
    }

    QTemporaryDir dir;
    QByteArray source;
    QJsonObject house;
};

TEST_F(HouseCompilerTest, RefusesBrokenContentNamingTheFault)
{
    const QJsonArray shots = house[QLatin1String("set")][QLatin1String("shots")].toArray();
    // The house with the first hot spot's click script set to one line.
    const auto withFirstClickLine = [&](const QString& line) {
        // QJson values are copies, so every level from the hot spot up to the root must be written
        // back.
        QJsonObject changed = house;
        QJsonObject set = changed[QLatin1String("set")].toObject();
        QJsonArray s = set[QLatin1String("shots")].toArray();
        QJsonObject shot = s.at(0).toObject();
        QJsonArray spots = shot[QLatin1String("hotSpots")].toArray();
        QJsonObject spot = spots.at(0).toObject();
        spot[QLatin1String("click")] = QJsonArray{line};
        spots[0] = spot;
        shot[QLatin1String("hotSpots")] = spots;
        s[0] = shot;
        set[QLatin1String("shots")] = s;
        changed[QLatin1String("set")] = set;
        return changed;
    };
    // "showdialog " and 60 x's make 71 characters, and the message is expected to name the limit
    // of 64.
    const QJsonObject longLine = withFirstClickLine(QStringLiteral("showdialog ") + QString(60, u'x'));
    // U+03A9 is not in Windows-1252, so this line cannot be written to the set file.
    const QJsonObject greekLine = withFirstClickLine(QStringLiteral("showdialogstring \u03a9 is not in the code page"));
    QJsonObject twoDialogs = house;
    {
        QJsonArray dialogs = twoDialogs[QLatin1String("dialogs")].toArray();
        QJsonObject copy = dialogs.at(0).toObject();
        // The copy differs only in case, so the compiler must treat dialog names that differ only
        // in case as the same name.
        copy[QLatin1String("name")] = copy[QLatin1String("name")].toString().toUpper();
        dialogs.append(copy);
        twoDialogs[QLatin1String("dialogs")] = dialogs;
    }
    QJsonObject noName = house;
    noName[QLatin1String("containers")] = [&] {
        QJsonArray list = house[QLatin1String("containers")].toArray();
        QJsonObject row = list.at(0).toObject();
        row.remove(QLatin1String("friendlyName"));
        list[0] = row;
        return list;
    }();
    QJsonObject escapingSet = house;
    {
        QJsonObject set = escapingSet[QLatin1String("set")].toObject();
        set[QLatin1String("file")] = QStringLiteral("../House.set");
        escapingSet[QLatin1String("set")] = set;
    }
    const QJsonArray containers = house[QLatin1String("containers")].toArray();
    // The index of the first container whose defaultObject is a string, used to give it an object
    // it lacks.
    const int objectContainer = int(std::find_if(containers.begin(), containers.end(), [](const QJsonValue& c) {
        return c[QLatin1String("defaultObject")].isString();
    }) - containers.begin());
    const QString firstShot = shots.at(0)[QLatin1String("name")].toString();
    const QString firstSprite = house[QLatin1String("sprites")].toArray().at(0)[QLatin1String("name")].toString();

    struct Case {
        const char* what;
        QByteArray json;
        QStringList mentions;
    };
    const std::vector<Case> cases = {
        {"not JSON", source.left(source.size() / 2), {"house.json", "line"}},
        {"a field missing", QJsonDocument(noName).toJson(), {"containers[0]", "friendlyName", "missing"}},
        {"an object of no container",
         QJsonDocument(Changed(house, {"objects"}, 0, "container", QStringLiteral("Bathtub"))).toJson(), {"objects[0]", "Bathtub"}},
        {"a default object the container lacks",
         QJsonDocument(Changed(house, {"containers"}, objectContainer, "defaultObject", QStringLiteral("Golden Bulb"))).toJson(), {"defaultObject", "Golden Bulb"}},
        {"a neighbour that is no shot",
         QJsonDocument(Changed(house, {"set", "shots"}, 0, "left", QStringLiteral("Attic"))).toJson(), {firstShot, "left", "Attic"}},
        {"a sprite on no shot",
         QJsonDocument(Changed(house, {"sprites"}, 0, "shot", QStringLiteral("Attic"))).toJson(), {firstSprite, "Attic"}},
        {"a backdrop for no container",
         QJsonDocument(Changed(house, {"backdrops"}, 0, "container", QStringLiteral("Jacuzzi"))).toJson(), {"backdrops[0]", "Jacuzzi"}},
        {"a rate that is text",
         QJsonDocument(Changed(house, {"objects"}, 0, "adr", QStringLiteral("ten"))).toJson(), {"objects[0]", "adr", "number"}},
        {"a line too long for the set file", QJsonDocument(longLine).toJson(), {"click", "64"}},
        {"a line the set file's code page cannot hold", QJsonDocument(greekLine).toJson(),
         {firstShot, "click[0]", "U+03A9", "Windows-1252"}},
        {"a dialog name used twice", QJsonDocument(twoDialogs).toJson(), {"dialog", "twice"}},
        {"a set file outside the folder", QJsonDocument(escapingSet).toJson(), {"../House.set"}},
    };
    // Every case writes to the same database path. Only a ContentError counts as a refusal, and
    // any other exception fails the test.
    for (const Case& c : cases) {
        const QString database = QDir(dir.path()).filePath(QStringLiteral("Brimhollow.db"));
        try {
            house::CompileHouse(Write(c.json), database, dir.path());
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const house::ContentError& e) {
            for (const QString& word : c.mentions)
                EXPECT_TRUE(e.message().contains(word)) << c.what << ": " << e.what();
        }
        // A refused compile must remove the database it started, so the next case starts with
        // none.
        EXPECT_FALSE(QFile::exists(database)) << c.what << ": a half-made database stays behind";
    }
}

TEST_F(HouseCompilerTest, InstallKeepsThePupilsUntilTheContentChanges)
{
    const QString folder = QDir(dir.path()).filePath(QStringLiteral("Database"));
    const QString json = Write(source);
    const QString database = QDir(folder).filePath(house::kDatabaseFileName);

    // The first install always installs and writes the set file into the folder.
    house::InstallReport first = house::InstallHouse(json, folder);
    EXPECT_TRUE(first.installed);
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath(first.setFile)));
    {
        // A pupil is added through the global database, which is then closed before installing
        // again.
        gDB = std::make_shared<Database>(database);
        ASSERT_GT(MakeNewUser(QStringLiteral("Keeper"), QStringLiteral("pw")), 0);
        gDB.reset();
    }

    // The same content installs nothing and keeps the pupil.
    const house::InstallReport again = house::InstallHouse(json, folder);
    EXPECT_FALSE(again.installed);
    EXPECT_EQ(Database(database).OpenTable(QStringLiteral("Users")).RecordCount(), 1);

    // Broken content leaves the installed database as it was.
    EXPECT_THROW(house::InstallHouse(Write(source.left(100)), folder), house::ContentError);
    EXPECT_EQ(Database(database).OpenTable(QStringLiteral("Users")).RecordCount(), 1);
    EXPECT_EQ(QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());

    // Changing one dialog's text counts as changed content. The database is replaced, the one
    // pupil is reset and the new text is what the dialog holds.
    QJsonObject changed = Changed(house, {"dialogs"}, 0, "text", QStringLiteral("A new line."));
    const house::InstallReport replaced = house::InstallHouse(Write(changed), folder);
    EXPECT_TRUE(replaced.installed);
    EXPECT_EQ(replaced.pupilsReset, 1);
    Database fresh(database);
    EXPECT_EQ(fresh.OpenTable(QStringLiteral("Users")).RecordCount(), 0);
    const QString firstDialog = house[QLatin1String("dialogs")].toArray().at(0)[QLatin1String("name")].toString();
    EXPECT_EQ(fresh.OpenTable(QStringLiteral("Dialogs"), {{QStringLiteral("Name"), firstDialog}}).Text(QStringLiteral("Text")),
              QStringLiteral("A new line."));
}

} // namespace
