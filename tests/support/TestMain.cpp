// The GoogleTest entry: a QApplication on the offscreen platform, so that
// engine code that touches widgets or pixmaps runs under the tests.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Brimhollow"));
    QApplication::setApplicationName(QStringLiteral("Brimhollow"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
