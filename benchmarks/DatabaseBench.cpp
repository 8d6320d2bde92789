// The per-pupil database work of play with 10,000 pupils of 20 containers
// each: the container lookup and write of a script command, the two score
// queries and the backdrop choice of a shot refresh, and the "Current Shot"
// write of a shot change.
#include "engine/model/Database.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kPupils = 10000;
constexpr int kContainers = 20;

QString ContainerName(int c)
{
    return QStringLiteral("Container %1").arg(c);
}

// Twenty containers: the even ones hold one of three objects, every one has a
// state; each shot has a plain backdrop and two that depend on containers.
QString ContentSql()
{
    QString sql;
    for (int c = 0; c < kContainers; ++c) {
        const bool holdsObjects = c % 2 == 0;
        // Container c is named "Container c" with friendly name "Thing c" and grid order c. Only
        // even containers get a default object ('Old') and a good object ('Best'); odd ones get
        // NULL for both. For example, c = 4 gives 'Container 4', 'Thing 4', 'Old', 'Best',
        // GridOrder 4.
        sql += QStringLiteral("INSERT INTO Containers (Name, \"Friendly Name\", \"State 0 Verbage\", \"State 1 Verbage\", "
                              "DefaultState, DefaultObject, ZellState, ZellObject, StateCounts, GridOrder) "
                              "VALUES ('%1', 'Thing %2', 'off', 'on', 1, %3, 0, %4, 1, %2);\n")
                   .arg(ContainerName(c))
                   .arg(c)
                   .arg(holdsObjects ? QStringLiteral("'Old'") : QStringLiteral("NULL"),
                       holdsObjects ? QStringLiteral("'Best'") : QStringLiteral("NULL"));
        if (holdsObjects) {
            int order = 0;
            // Each even container gets three objects, ADR 9, 5 and 2, with Order 1, 2 and 3 taken
            // from the pre-incremented counter.
            for (const auto& [name, adr] : {std::pair{"Old", 9}, {"Better", 5}, {"Best", 2}})
                sql += QStringLiteral("INSERT INTO Objects (Container, Name, Description, ResourceGroup, ADR, ImageFile, \"Order\") "
                                      "VALUES ('%1', '%2', 'd', 'Water', %3, 'x.bmp', %4);\n")
                           .arg(ContainerName(c), QString::fromLatin1(name))
                           .arg(adr)
                           .arg(++order);
        }
    }
    // Shot s has three backdrop rows with IDs s*3+1, s*3+2 and s*3+3, at priorities 0, 10 and 20.
    // For example, s = 2 gives IDs 7, 8 and 9.
    for (int s = 0; s < 30; ++s) {
        sql += QStringLiteral("INSERT INTO VisualRegistry (ID, Shot, ImageSource, Priority) VALUES (%1, 'Shot %2', 'plain.bmp', 0), "
                              "(%3, 'Shot %2', 'one-on.bmp', 10), (%4, 'Shot %2', 'both-on.bmp', 20);\n")
                   .arg(s * 3 + 1)
                   .arg(s)
                   .arg(s * 3 + 2)
                   .arg(s * 3 + 3);
        // Backdrop s*3+2 needs container s%20 in state 1, and backdrop s*3+3 needs both s%20 and
        // (s+1)%20. The modulo wraps the last shots round: s = 19 pairs containers 19 and 0, and
        // shots 20 to 29 reuse containers 0 to 19.
        sql += QStringLiteral("INSERT INTO VisualConditions (\"Visual ID\", Container, State) VALUES (%1, '%3', 1), (%2, '%3', 1), (%2, '%4', 1);\n")
                   .arg(s * 3 + 2)
                   .arg(s * 3 + 3)
                   .arg(ContainerName(s % kContainers), ContainerName((s + 1) % kContainers));
    }
    return sql;
}

class Fixture {
public:
    Fixture()
    {
        // The schema must exist in the file before the Database opens it and the content script
        // fills it.
        CreateDatabaseFromSchema(Path());
        db = std::make_unique<Database>(Path());
        db->ExecuteScript(ContentSql());
        // One transaction for the setup only; play itself stores every write at once.
        db->ExecuteScript(QStringLiteral("BEGIN"));
        for (int p = 0; p < kPupils; ++p) {
            Recordset users = db->OpenTable(QStringLiteral("Users"), {{QStringLiteral("ID"), -1}});
            users.AddNew();
            users.SetValue(QStringLiteral("User Name"), QStringLiteral("Pupil %1").arg(p));
            users.SetValue(QStringLiteral("Password"), QStringLiteral("x"));
            users.SetValue(QStringLiteral("Current Shot"), 0);
            // The ID that Update returns is the one "Make New User" is run for, so each pupil is
            // added before its per-pupil setup.
            const auto id = static_cast<int32_t>(users.Update());
            db->Run(QStringLiteral("Make New User"), {{QStringLiteral("User ID"), id}});
        }
        // ANALYZE runs after all 10,000 pupils are in, so the statistics describe the full tables
        // the benchmarks query.
        db->ExecuteScript(QStringLiteral("COMMIT; ANALYZE"));
    }
    QString Path() const { return m_dir.filePath(QStringLiteral("Brimhollow.db")); }

    QTemporaryDir m_dir;
    std::unique_ptr<Database> db;
};

// The function-local static builds the fixture once, on its first call, and every benchmark shares
// it.
Fixture& Data()
{
    static Fixture fixture;
    return fixture;
}

// Pupils and containers visited in a spread-out order, as many pupils would.
int32_t PupilAt(int64_t i)
{
    // 7919 shares no factor with 10,000, so i = 0 to 9999 visits each pupil exactly once, in the
    // range 1 to 10,000. For example, i = 1 gives 7920 and i = 2 gives 5839.
    return static_cast<int32_t>((i * 7919) % kPupils) + 1;
}

void GetContainerLookupAndUpdate(benchmark::State& state)
{
    Database& db = *Data().db;
    int64_t i = 0;
    for (auto _ : state) {
        // The container cycles every 20 steps and the pupil every 10,000, so consecutive steps
        // differ in both. The container name is passed in lower case.
        Recordset row = db.Open(QStringLiteral("GetContainer"),
            {{QStringLiteral("SelectContainer"), ContainerName(static_cast<int>(i % kContainers)).toLower()},
                {QStringLiteral("SelectUserID"), PupilAt(i)}});
        row.Edit();
        // Flipping 0 and 1 makes each update write a value different from the one it read.
        row.SetValue(QStringLiteral("CurrentState"), row.Int16(QStringLiteral("CurrentState")) == 0 ? 1 : 0);
        row.Update();
        // The friendly name is read after the update, so the row is still used once it has been
        // written.
        benchmark::DoNotOptimize(row.Text(QStringLiteral("Friendly Name")));
        ++i;
    }
}
BENCHMARK(GetContainerLookupAndUpdate)->Unit(benchmark::kMicrosecond);

void ScoreQuery(benchmark::State& state, const char* query, const char* field)
{
    Database& db = *Data().db;
    int64_t i = 0;
    for (auto _ : state) {
        Recordset rs = db.Open(QString::fromLatin1(query), {{QStringLiteral("SelectUserID"), PupilAt(i++)}});
        benchmark::DoNotOptimize(rs.Single(QString::fromLatin1(field)));
    }
}
BENCHMARK_CAPTURE(ScoreQuery, SelectionScore, "SelectionScore", "SumOfADR")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ScoreQuery, StateScore, "StateScore", "CountOfCurrentState")->Unit(benchmark::kMicrosecond);

void SelectBackdrop(benchmark::State& state)
{
    Database& db = *Data().db;
    int64_t i = 0;
    for (auto _ : state) {
        // The shot cycles through "shot 0" to "shot 29" in lower case, paired with the same spread
        // of pupils.
        Recordset rs = db.Open(QStringLiteral("SelectBackdrop"),
            {{QStringLiteral("TargetShot"), QStringLiteral("shot %1").arg(i % 30)}, {QStringLiteral("SelectUserID"), PupilAt(i)}});
        benchmark::DoNotOptimize(rs.Text(QStringLiteral("ImageSource")));
        ++i;
    }
}
BENCHMARK(SelectBackdrop)->Unit(benchmark::kMicrosecond);

void CurrentShotWrite(benchmark::State& state)
{
    Database& db = *Data().db;
    int64_t i = 0;
    for (auto _ : state) {
        Recordset user = db.OpenTable(QStringLiteral("Users"), {{QStringLiteral("ID"), PupilAt(i)}});
        user.Edit();
        // Current Shot cycles through 0 to 11.
        user.SetValue(QStringLiteral("Current Shot"), static_cast<int>(i % 12));
        user.Update();
        ++i;
    }
}
BENCHMARK(CurrentShotWrite)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // The fixture is built here, before any benchmark runs, so the 10,000-pupil setup is kept out
    // of every timing.
    Data();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
