/*
 * Decides before start-up whether a display is named, either by the environment or by -platform or
 * -display arguments, and reports on the standard error when none is. StartApplication builds the
 * QApplication under a temporary message handler that turns a fatal toolkit message into the
 * game's own text and exit status 1. It restores the previous handler once construction returns.
 */
#include "engine/app/DisplayCheck.h"

#include <cstdio>
#include <cstdlib>

namespace {

bool NamesADisplay(const QProcessEnvironment& environment)
{
    // One non-empty variable is enough; a variable that is set but empty counts as none.
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET"}) {
        if (!environment.value(QString::fromLatin1(name)).isEmpty())
            return true;
    }
    return false;
}

// The toolkit reads "-platform name" and "-display name", with one dash or two.
bool ArgumentsNameADisplay(const QStringList& arguments)
{
    // Starts past the program name and skips the last argument, because an option must be followed
    // by its value; a trailing "-display" alone is not counted.
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        QString option = arguments.at(i);
        if (option.startsWith(QStringLiteral("--")))
            option.remove(0, 1);
        if (option == u"-platform" || option == u"-display")
            return true;
    }
    return false;
}

const char kNoDisplayReached[] =
    "Brimhollow cannot start: it could not open the display it was given. Start it from a desktop session.";

// Holds the handler that was in place before StartApplication, so that non-fatal messages still
// reach it.
QtMessageHandler gOrdinaryHandler = nullptr;

void EndPlainlyOnFatal(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg) {
        if (gOrdinaryHandler)
            gOrdinaryHandler(type, context, message);
        return;
    }
    std::fprintf(stderr, "%s\n%s\n", qUtf8Printable(message), kNoDisplayReached);
    std::fflush(stderr);
    // Ends here so control never returns to the toolkit's fatal path; _Exit runs no atexit
    // handlers.
    std::_Exit(1);
}

} // namespace

std::optional<QString> NoDisplayMessage(const QStringList& arguments, const QProcessEnvironment& environment)
{
    if (NamesADisplay(environment) || ArgumentsNameADisplay(arguments))
        return std::nullopt;
    return QStringLiteral("Brimhollow cannot start: it needs a display to show its windows, and none was found "
                          "(DISPLAY and WAYLAND_DISPLAY are not set). Start it from a desktop session.");
}

bool StopForNoDisplay(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const auto message = NoDisplayMessage(arguments, QProcessEnvironment::systemEnvironment());
    if (message)
        std::fprintf(stderr, "%s\n", qUtf8Printable(*message));
    return message.has_value();
}

std::unique_ptr<QApplication> StartApplication(int& argc, char** argv)
{
    gOrdinaryHandler = qInstallMessageHandler(EndPlainlyOnFatal);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(gOrdinaryHandler);
    return app;
}
