#pragma once
// The seam for the default printer. A printout is built first (lines of text,
// or the picture of a window), so that tests can read what would be printed;
// the real printer sends it to the default printer without a dialog or, on a
// machine with no printer, writes it as a PDF under ~/Documents/Brimhollow/.
#include <QImage>
#include <QString>
#include <QStringList>

struct TextPrintout {
    QString documentName;      // names the job and, without a printer, the PDF file
    QStringList lines;         // printed one per line in a fixed-pitch font, blanks kept
    int ruleBelowLine = -1;    // a horizontal rule across the page just below this line; -1 none
};

struct PrintOutcome {
    bool done = false;         // false: nothing was printed or written
    QString pdfPath;           // set when the printout went to a PDF file instead of a printer
    QString error;             // why nothing was made, when done is false
};

class IPrinter {
public:
    virtual ~IPrinter() = default;
    virtual PrintOutcome printText(const TextPrintout& printout) = 0;
    // The picture scaled to fit one page.
    virtual PrintOutcome printImage(const QImage& image, const QString& documentName) = 0;
};

IPrinter& Printer();
// Replaces the printer (nullptr brings back the real one).
void SetPrinter(IPrinter* printer);

// Print through Printer() and tell the pupil what became of it: a message
// names the PDF file when there was no printer, or says why nothing was made.
// Returns whether anything was made.
bool PrintTextAndTell(const TextPrintout& printout);
bool PrintImageAndTell(const QImage& image, const QString& documentName);

// The default printer through QPrinter, with the PDF fallback.
class QtPrinter : public IPrinter {
public:
    PrintOutcome printText(const TextPrintout& printout) override;
    PrintOutcome printImage(const QImage& image, const QString& documentName) override;
};
