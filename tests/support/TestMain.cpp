// The GoogleTest entry: a QApplication on the offscreen platform, so that
// engine code that touches widgets or pixmaps runs under the tests.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

#ifdef __SANITIZE_THREAD__
// For a build with BRIM_SANITIZE_THREAD: the sanitizer leaves alone what the
// libraries that were not built with it do themselves. Their own locks and
// atomics are invisible to it, so memory one of their threads hands to
// another (Qt's image threads, the sound server library's buffers recycled
// between connections, FluidSynth's loaders and their OpenMP workers) looks
// unguarded. The game's own code stays watched, also where such a library
// calls it (the sound server's requests for more sound).
extern "C" const char* __tsan_default_suppressions()
{
    return "called_from_lib:libQt6Core.so\n"
           "called_from_lib:libQt6Gui.so\n"
           "called_from_lib:libpulse.so\n"
           "called_from_lib:libpulsecommon\n"
           "called_from_lib:libfluidsynth.so\n"
           "called_from_lib:libgomp.so\n";
}
#endif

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
