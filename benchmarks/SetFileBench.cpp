// Loading and saving a large set file, next to plainly reading and writing the
// same bytes.
#include "engine/model/SetFile.h"
#include "engine/model/cSet.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// 100 shots of 19 hot spots with 8 click lines each.
QByteArray largeSetBytes()
{
    // The set is built in memory and serialized once: 100 shots × 19 hot spots × 8 lines gives
    // 15,200 script lines.
    cSet set;
    set.setSName(QStringLiteral("Large"));
    for (int s = 0; s < 100; ++s) {
        const auto shot = set.Shot(set.AddShot(QStringLiteral("Shot %1").arg(s)));
        // Neighbours wrap around: shot 0 has shot 99 to its left ((0 + 99) % 100) and shot 1 to
        // its right, while shot 99 has shot 0 to its right.
        shot->m_ShotToLeft = QStringLiteral("Shot %1").arg((s + 99) % 100);
        shot->m_ShotToRight = QStringLiteral("Shot %1").arg((s + 1) % 100);
        for (int h = 0; h < 19; ++h) {
            // Hot spots sit 30 apart, from x = 0 to x = 540.
            const auto hs = shot->HotSpot(shot->AddHotSpot(int16_t(h * 30), 10, 25, 40));
            hs->sName = QStringLiteral("HotSpot%1").arg(h);
            hs->sRolloverEvent = QStringLiteral("showdialog hotspot%1").arg(h);
            hs->SetNumScriptLines(8);
            for (int l = 0; l < 8; ++l)
                hs->SetScriptLine(l, QStringLiteral("setcontainer container%1 %2 refresh").arg(h).arg(l % 2));
        }
    }
    return SerializeSet(set);
}

struct LargeSetFile {
    LargeSetFile() : bytes(largeSetBytes()), path(dir.filePath(QStringLiteral("Large.set")))
    {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }
    QTemporaryDir dir;
    QByteArray bytes;
    QString path;
};

LargeSetFile& largeSet()
{
    // Built on the first call from any benchmark. The temporary folder and its files last until
    // the program exits.
    static LargeSetFile file;
    return file;
}

// The floor for BM_LoadSet: the same file read with no parsing.
void BM_ReadBytesOnly(benchmark::State& state)
{
    auto& f = largeSet();
    for (auto _ : state) {
        QFile file(f.path);
        file.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(file.readAll());
    }
    // Every case counts the set file's size per iteration, so their byte rates compare directly.
    state.SetBytesProcessed(state.iterations() * f.bytes.size());
}
BENCHMARK(BM_ReadBytesOnly);

void BM_LoadSet(benchmark::State& state)
{
    auto& f = largeSet();
    for (auto _ : state) {
        const auto set = ParseSetFile(ReadSetFileBytes(f.path, QStringLiteral("Large.set")), QStringLiteral("Large.set"));
        benchmark::DoNotOptimize(set->nNumShots());
    }
    state.SetBytesProcessed(state.iterations() * f.bytes.size());
}
BENCHMARK(BM_LoadSet);

void BM_WriteBytesOnly(benchmark::State& state)
{
    auto& f = largeSet();
    // Writes go to a file of their own, so Large.set stays as the load cases read it.
    const QString path = f.dir.filePath(QStringLiteral("Plain.set"));
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(f.bytes);
    }
    state.SetBytesProcessed(state.iterations() * f.bytes.size());
}
BENCHMARK(BM_WriteBytesOnly);

void BM_SaveSet(benchmark::State& state)
{
    auto& f = largeSet();
    // Parsing is done once, outside the loop, so only serializing and writing are timed.
    const auto set = ParseSetFile(f.bytes, QStringLiteral("Large.set"));
    const QString path = f.dir.filePath(QStringLiteral("Saved.set"));
    for (auto _ : state)
        WriteSetFileBytes(path, QStringLiteral("Saved.set"), SerializeSet(*set));
    state.SetBytesProcessed(state.iterations() * f.bytes.size());
}
BENCHMARK(BM_SaveSet);

// Parsing alone, with no file read, to separate its cost from the file work in BM_LoadSet.
void BM_ParseFromMemory(benchmark::State& state)
{
    auto& f = largeSet();
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseSetFile(f.bytes, QStringLiteral("Large.set")));
    state.SetBytesProcessed(state.iterations() * f.bytes.size());
}
BENCHMARK(BM_ParseFromMemory);

// Serializing alone, with no file write, to set against BM_SaveSet.
void BM_SerializeToMemory(benchmark::State& state)
{
    auto& f = largeSet();
    const auto set = ParseSetFile(f.bytes, QStringLiteral("Large.set"));
    for (auto _ : state)
        benchmark::DoNotOptimize(SerializeSet(*set));
    state.SetBytesProcessed(state.iterations() * f.bytes.size());
}
BENCHMARK(BM_SerializeToMemory);

} // namespace

// The library's own main runs every benchmark registered above.
BENCHMARK_MAIN();
