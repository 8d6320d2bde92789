// Checks the sample house's readable content (content/house.json) for the
// faults that would only show in play: script lines too long for the ".set"
// file, unknown command words, if-blocks left open, names that point at no
// dialog, container, sprite, shot or sound, missing rows that the program
// asks for by name, and a house that cannot be won.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>
#include <cmath>
#include <map>

namespace {

struct Line {
    QString where; // "Kitchen/Tap click" ...
    QString shot;  // the shot whose hot spot runs it; empty for the start-up script
    QString text;
    QStringList words() const { return text.toLower().split(QLatin1Char(' ')); }
};

class SampleHouseContentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile f(QStringLiteral(BRIM_SOURCE_DIR "/content/house.json"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QJsonParseError error;
        house = QJsonDocument::fromJson(f.readAll(), &error).object();
        ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
        for (const QJsonValue& line : house[QLatin1String("startUp")].toArray())
            lines.push_back({QStringLiteral("StartUp"), QString(), line.toString()});
        for (const QJsonValue& shot : shots()) {
            const QString shotName = shot[QLatin1String("name")].toString();
            for (const QJsonValue& hs : shot[QLatin1String("hotSpots")].toArray()) {
                const QString where = shotName + QLatin1Char('/') + hs[QLatin1String("name")].toString();
                const QString rollover = hs[QLatin1String("rollover")].toString();
                if (!rollover.isEmpty())
                    lines.push_back({where + QStringLiteral(" rollover"), shotName, rollover});
                for (const QJsonValue& click : hs[QLatin1String("click")].toArray())
                    lines.push_back({where + QStringLiteral(" click"), shotName, click.toString()});
            }
        }
    }

    QJsonArray shots() const { return house[QLatin1String("set")][QLatin1String("shots")].toArray(); }
    QJsonArray table(const char* name) const { return house[QLatin1String(name)].toArray(); }
    QSet<QString> names(const char* tableName, const char* field = "name") const
    {
        QSet<QString> out;
        for (const QJsonValue& row : table(tableName))
            out << row[QLatin1String(field)].toString().toLower();
        return out;
    }
    QSet<QString> shotNames() const
    {
        QSet<QString> out;
        for (const QJsonValue& s : shots())
            out << s[QLatin1String("name")].toString().toLower();
        return out;
    }
    QSet<QString> loadedSounds() const
    {
        QSet<QString> out;
        for (const Line& l : lines)
            if (l.words().value(0) == QLatin1String("loadsound"))
                out << l.words().value(2);
        return out;
    }

    QJsonObject house;
    std::vector<Line> lines;
};

const QStringList kCommandWords = {
    "computer", "if", "animatesprite", "stopsprite", "setcontainer", "togglecontainer", "showdialog",
    "showdialogstring", "showinfobox", "showcontainer", "showvideo", "stopvideo", "goto", "playlocal",
    "stoplocal", "loadsound", "sethotspot", "object", "startset"};

TEST_F(SampleHouseContentTest, ScriptLinesFitTheSetFileAndUseEveryCommandWord)
{
    ASSERT_FALSE(lines.empty());
    QSet<QString> used;
    for (const Line& l : lines) {
        EXPECT_LE(l.text.size(), 64) << l.where.toStdString() << ": " << l.text.toStdString();
        EXPECT_EQ(l.text, l.text.trimmed()) << l.where.toStdString() << " would lose its spaces";
        EXPECT_FALSE(l.text.contains(QLatin1String("  "))) << l.where.toStdString() << " has an empty word";
        const QString word = l.words().value(0);
        if (word != QLatin1String("endif")) {
            EXPECT_TRUE(kCommandWords.contains(word)) << l.where.toStdString() << ": unknown command " << word.toStdString();
        }
        used << word;
    }
    for (const QString& word : kCommandWords)
        EXPECT_TRUE(used.contains(word)) << word.toStdString() << " is never used";
    for (const QJsonValue& shot : shots())
        for (const QJsonValue& hs : shot[QLatin1String("hotSpots")].toArray()) {
            EXPECT_LE(hs[QLatin1String("name")].toString().size(), 64);
            int open = 0;
            for (const QJsonValue& click : hs[QLatin1String("click")].toArray()) {
                const QString w = click.toString().toLower().section(QLatin1Char(' '), 0, 0);
                if (w == QLatin1String("if")) {
                    EXPECT_EQ(open, 0) << "if-blocks do not nest";
                    ++open;
                } else if (click.toString().toLower() == QLatin1String("endif")) {
                    --open;
                }
            }
            EXPECT_EQ(open, 0) << hs[QLatin1String("name")].toString().toStdString() << ": if block without endif";
        }
}

TEST_F(SampleHouseContentTest, EveryNameInAScriptPointsAtSomething)
{
    const QSet<QString> dialogs = names("dialogs"), infoBoxes = names("infoBoxes"), containers = names("containers"),
                        sprites = names("sprites"), allShots = shotNames(), sounds = loadedSounds();
    const QSet<QString> objectContainers = names("objects", "container");
    for (const Line& l : lines) {
        const QStringList w = l.words();
        const std::string where = l.where.toStdString() + ": " + l.text.toStdString();
        const QString cmd = w.value(0), arg = w.value(1);
        const std::map<QString, const QSet<QString>*> targets = {
            {QStringLiteral("showdialog"), &dialogs},           {QStringLiteral("showinfobox"), &infoBoxes},
            {QStringLiteral("showcontainer"), &objectContainers}, {QStringLiteral("togglecontainer"), &containers},
            {QStringLiteral("setcontainer"), &containers},      {QStringLiteral("if"), &containers},
            {QStringLiteral("animatesprite"), &sprites},        {QStringLiteral("stopsprite"), &sprites},
            {QStringLiteral("playlocal"), &sounds},             {QStringLiteral("stoplocal"), &sounds},
        };
        if (const auto t = targets.find(cmd); t != targets.end()) {
            EXPECT_TRUE(t->second->contains(arg)) << where;
        } else if (cmd == QLatin1String("goto") && arg == QLatin1String("shot")) {
            EXPECT_TRUE(allShots.contains(w.value(2))) << where;
        } else if (cmd == QLatin1String("goto") || cmd == QLatin1String("startset")) {
            EXPECT_EQ(l.text.section(QLatin1Char(' '), -1).toLower(),
                      house[QLatin1String("set")][QLatin1String("file")].toString().toLower()) << where;
        }
        // Both read three arguments; a missing last one reads as empty text.
        if (cmd == QLatin1String("if") || cmd == QLatin1String("setcontainer")) {
            EXPECT_GE(w.size(), 3) << where;
        }
    }
    for (const QJsonValue& sprite : table("sprites")) {
        EXPECT_TRUE(allShots.contains(sprite[QLatin1String("shot")].toString().toLower()));
        for (const QJsonValue& cel : sprite[QLatin1String("celSources")].toArray()) {
            for (const QJsonValue& cond : cel[QLatin1String("condition")].toArray())
                EXPECT_TRUE(containers.contains(cond.toString().section(QLatin1Char(' '), 0, 0).toLower()))
                    << cond.toString().toStdString();
            const QString sound = cel[QLatin1String("sound")].toString().toLower();
            EXPECT_TRUE(sound.isEmpty() || sounds.contains(sound)) << sound.toStdString();
        }
    }
}

TEST_F(SampleHouseContentTest, ProvidesTheRowsTheProgramAsksForByName)
{
    const QSet<QString> containers = names("containers");
    for (const char* name : {"tv", "rillmarshvideo", "cleanair", "homecheckup"})
        EXPECT_TRUE(containers.contains(QLatin1String(name))) << name;
    EXPECT_TRUE(names("infoBoxes").contains(QStringLiteral("demoversion")));
    EXPECT_TRUE(shotNames().contains(QStringLiteral("computer")));
    EXPECT_GE(shotNames().size(), 11);
    const QSet<QString> sounds = loadedSounds();
    for (const char* name : {"liteup", "click", "switch"})
        EXPECT_TRUE(sounds.contains(QLatin1String(name))) << name;
    bool namesStartSet = false;
    for (const Line& l : lines)
        namesStartSet |= l.shot.isEmpty() && l.words().value(0) == QLatin1String("startset");
    EXPECT_TRUE(namesStartSet);
}

TEST_F(SampleHouseContentTest, ShotsJoinUpAndEachHasABackdropForEveryState)
{
    const QSet<QString> allShots = shotNames();
    for (const QJsonValue& shot : shots()) {
        const QString name = shot[QLatin1String("name")].toString();
        EXPECT_TRUE(allShots.contains(shot[QLatin1String("left")].toString().toLower())) << name.toStdString();
        EXPECT_TRUE(allShots.contains(shot[QLatin1String("right")].toString().toLower())) << name.toStdString();
        QSet<int> states;
        bool unconditional = false;
        for (const QJsonValue& row : table("backdrops")) {
            if (row[QLatin1String("shot")].toString() != name)
                continue;
            if (row[QLatin1String("container")].isNull())
                unconditional = true;
            else
                states << row[QLatin1String("state")].toInt();
        }
        EXPECT_TRUE(unconditional || (states.contains(0) && states.contains(1))) << name.toStdString();
    }
}

TEST_F(SampleHouseContentTest, ObjectContainersOfferRealChoicesAndTheBestHouseWins)
{
    int objectContainers = 0, stateContainers = 0;
    double defaultAdr = 0, bestAdr = 0;
    int defaultWaste = 0;
    for (const QJsonValue& c : table("containers")) {
        const QString name = c[QLatin1String("name")].toString();
        if (c[QLatin1String("zellObject")].isNull()) {
            ++stateContainers;
            const int dflt = c[QLatin1String("defaultState")].toInt(), zell = c[QLatin1String("zellState")].toInt(-1);
            EXPECT_TRUE(zell == 0 || zell == 1) << name.toStdString();
            defaultWaste += dflt != zell ? 1 : 0;
            continue;
        }
        ++objectContainers;
        QMap<QString, double> adr;
        for (const QJsonValue& o : table("objects")) {
            if (o[QLatin1String("container")].toString() != name)
                continue;
            adr[o[QLatin1String("name")].toString()] = o[QLatin1String("adr")].toDouble();
            EXPECT_FALSE(o[QLatin1String("description")].toString().isEmpty());
            EXPECT_FALSE(o[QLatin1String("imageFile")].toString().isEmpty());
            EXPECT_FALSE(o[QLatin1String("resourceGroup")].toString().isEmpty());
        }
        EXPECT_GE(adr.size(), 3) << name.toStdString();
        const QString dflt = c[QLatin1String("defaultObject")].toString(), zell = c[QLatin1String("zellObject")].toString();
        ASSERT_TRUE(adr.contains(dflt) && adr.contains(zell)) << name.toStdString();
        EXPECT_EQ(adr.value(zell), *std::min_element(adr.begin(), adr.end())) << name.toStdString();
        defaultAdr += adr.value(dflt);
        bestAdr += adr.value(zell);
    }
    EXPECT_GE(objectContainers + stateContainers - 4, 12);
    EXPECT_GE(objectContainers, 3);
    ASSERT_GT(defaultAdr, 0);
    ASSERT_GT(defaultWaste, 0);
    // The score of a house with every best choice: it must come down to 1.
    const double t = 99.0 / defaultAdr * bestAdr * 0.37 + 0.5;
    EXPECT_EQ(static_cast<int>(std::floor(t)) + 1, 1);
}

TEST_F(SampleHouseContentTest, HomeCheckupHasThirtyFiveQuestionsInAllThreeStyles)
{
    const QJsonArray questions = table("homeCheckupQuestions");
    EXPECT_EQ(questions.size(), 35);
    QSet<int> ids, styles, numbers;
    bool subNumbered = false;
    for (const QJsonValue& q : questions) {
        const int style = q[QLatin1String("answerStyle")].toInt();
        const int choices = q[QLatin1String("list")].toArray().size();
        ids << q[QLatin1String("id")].toInt();
        styles << style;
        EXPECT_FALSE(q[QLatin1String("text")].toString().isEmpty());
        if (style == 2) {
            EXPECT_TRUE(choices >= 2 && choices <= 8) << q[QLatin1String("text")].toString().toStdString();
        } else {
            EXPECT_EQ(choices, 0);
        }
        const int sub = q[QLatin1String("subNumber")].toInt();
        if (sub > 0) {
            subNumbered = true;
            EXPECT_TRUE(numbers.contains(q[QLatin1String("number")].toInt())) << "a part before its question";
        }
        numbers << q[QLatin1String("number")].toInt();
    }
    EXPECT_EQ(ids.size(), questions.size());
    EXPECT_EQ(styles, (QSet<int>{1, 2, 3}));
    EXPECT_TRUE(subNumbered);
}

} // namespace
