// Builds the game's database directory from the sample house's source:
//   make_content <house.json> <database folder>
// The database holds the pupils' progress too, so it is replaced only when the
// source or the schema has changed; replacing it removes every pupil and
// their progress.
#include "content/compiler/HouseCompiler.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: make_content <house.json> <database folder>\n");
        return 2;
    }
    try {
        const house::InstallReport report = house::InstallHouse(args.at(1), args.at(2));
        if (!report.installed) {
            std::printf("make_content: %s is up to date\n", qPrintable(args.at(2)));
            return 0;
        }
        std::printf("make_content: wrote %s and %s to %s\n", qPrintable(house::kDatabaseFileName),
                    qPrintable(report.setFile), qPrintable(args.at(2)));
        if (report.pupilsReset > 0)
            std::printf("make_content: the content changed, so the progress of %d pupil(s) in the old database is gone\n",
                        report.pupilsReset);
        return 0;
    } catch (const GameError& e) {
        std::fprintf(stderr, "make_content: %s\n", e.what());
        return 1;
    }
}
