#include "engine/app/DisplayCheck.h"

#include <cstdio>

namespace {

bool NamesADisplay(const QProcessEnvironment& environment)
{
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET"}) {
        if (!environment.value(QString::fromLatin1(name)).isEmpty())
            return true;
    }
    return false;
}

// The toolkit reads "-platform name" and "-display name", with one dash or two.
bool ArgumentsNameADisplay(const QStringList& arguments)
{
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        QString option = arguments.at(i);
        if (option.startsWith(QStringLiteral("--")))
            option.remove(0, 1);
        if (option == u"-platform" || option == u"-display")
            return true;
    }
    return false;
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
