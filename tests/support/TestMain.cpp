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
    // objects: Qt Multimedia tears down its sound server connection there
    // without holding that connection's lock, and its thread may still be
    // busy with a stream that a test closed just before.
    std::fflush(nullptr);
    std::_Exit(result);
}
