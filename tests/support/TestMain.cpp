// The GoogleTest entry: a QApplication on the offscreen platform, so that
// engine code that touches widgets or pixmaps runs under the tests.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Brimhollow"));
    QApplication::setApplicationName(QStringLiteral("Brimhollow"));
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // Ended as the game ends (EndProgramNow), without the clean-up of global
    // objects, which the game never runs either.
    std::fflush(nullptr);
    std::_Exit(result);
}
