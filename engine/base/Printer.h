#pragma once
// The seam for the default printer. A printout is built first (lines of text,
// or the picture of a window), so that tests can read what would be printed;
// the real printer sends it to the default printer without a dialog or, on a
// machine with no printer, writes it as a PDF under ~/Documents/Brimhollow/.
#include <QImage>
#include <QString>
#include <QStringList>

struct TextPrintout {
    QString documentName;      // names the job and, with the pupil and the date, the PDF file
    QStringList lines;         // printed one per line in a fixed-pitch font, blanks kept
    int ruleBelowLine = -1;    // a horizontal rule across the page just below this line; -1 none
    int columns = 0;           // the width the lines are laid out for; 0: that of the widest line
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

// The default printer through QPrinter, with the PDF fallback. Text is set in
// a fixed-pitch font, sized so that the printout's columns (or else its widest
// line) fit the page, down to a smallest size; a line wider still goes on over
// the next lines, so nothing is cut off. A picture is scaled to fit one page.
//
// The PDF goes to PdfFolder() as "<document> - <pupil> - <yyyy-MM-dd>.pdf"
// (" (2)", " (3)", ... added rather than replace an earlier file); every
// character of the name that is not a letter, a digit, a blank or one of
// "-_'(),." becomes "_", so no pupil's name can reach outside that folder; a
// pupil's name with nothing left of it then (only dots or blanks) is "pupil".
class QtPrinter : public IPrinter {
public:
    enum class Target {
        DefaultPrinter, // the system's default printer; a PDF file when there is none
        PdfFile,        // always a PDF file
    };
    explicit QtPrinter(Target target = Target::DefaultPrinter) : m_target(target) {}

    PrintOutcome printText(const TextPrintout& printout) override;
    PrintOutcome printImage(const QImage& image, const QString& documentName) override;

    // "Brimhollow" in the user's documents folder (~/Documents/Brimhollow).
    static QString PdfFolder();

private:
    Target m_target;
};
