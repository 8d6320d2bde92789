#include "engine/app/DisplayCheck.h"
#include "engine/app/EndOfSession.h"
#include "engine/app/GameParts.h"
#include "engine/app/WinMain.h"

#include <QApplication>

int main(int argc, char** argv)
{
    if (StopForNoDisplay(argc, argv))
        return 1;
    const auto app = StartApplication(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Brimhollow"));
    QApplication::setApplicationName(QStringLiteral("Brimhollow"));
    // Windows are hidden, not closed, between uses; only Exit ends the game.
    QApplication::setQuitOnLastWindowClosed(false);
    InstallGameParts();
    WatchForEndOfSession();
    Main();
    return QApplication::exec();
}
