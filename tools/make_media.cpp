// Writes the sample house's resource directory (Graphics/ and Audio/) into
// the folder given on the command line; the build runs it into
// build/Resources.
#include "content/media/MediaBuilder.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    // Text on the pictures needs fonts, hence a GUI application; it never opens a window.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: make_media <resource folder>\n");
        return 2;
    }
    const media::BuildResult result = media::writeResources(args.at(1));
    if (!result.ok) {
        std::fprintf(stderr, "make_media: %s\n", qPrintable(result.error));
        return 1;
    }
    std::printf("make_media: %lld files written to %s\n", static_cast<long long>(result.written.size()),
                qPrintable(args.at(1)));
    return 0;
}
