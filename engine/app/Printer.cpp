/*
 * Routes printing through an installable IPrinter and falls back to a function-local QtPrinter
 * when none is installed. Each PrintOutcome is turned into a message for the pupil.
 */
#include "engine/app/Printer.h"

#include "engine/app/Prompts.h"

namespace {
IPrinter* gInstalledPrinter = nullptr;

// Only done decides the result; a done outcome with a pdfPath still counts as made.
bool Tell(const PrintOutcome& outcome)
{
    if (!outcome.done) {
        MsgBox(QStringLiteral("The printout could not be made: %1").arg(outcome.error));
        return false;
    }
    if (!outcome.pdfPath.isEmpty())
        MsgBox(QStringLiteral("There is no printer, so the printout was saved as %1").arg(outcome.pdfPath));
    return true;
}
} // namespace

IPrinter& Printer()
{
    static QtPrinter real;
    // The installed printer is checked on every call, so SetPrinter(nullptr) brings back the real
    // one.
    return gInstalledPrinter ? *gInstalledPrinter : real;
}

void SetPrinter(IPrinter* printer) { gInstalledPrinter = printer; }

bool PrintTextAndTell(const TextPrintout& printout) { return Tell(Printer().printText(printout)); }

bool PrintImageAndTell(const QImage& image, const QString& documentName)
{
    return Tell(Printer().printImage(image, documentName));
}

// Placeholder until the QPrinter back end is built.
PrintOutcome QtPrinter::printText(const TextPrintout&) { return {false, {}, QStringLiteral("printing is not built yet")}; }
PrintOutcome QtPrinter::printImage(const QImage&, const QString&)
{
    return {false, {}, QStringLiteral("printing is not built yet")};
}
