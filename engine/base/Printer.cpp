#include "engine/base/Printer.h"

#include "engine/base/Globals.h"
#include "engine/base/Prompts.h"

#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>
#include <functional>
#include <optional>

namespace {
IPrinter* gInstalledPrinter = nullptr;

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
    return gInstalledPrinter ? *gInstalledPrinter : real;
}

void SetPrinter(IPrinter* printer) { gInstalledPrinter = printer; }

bool PrintTextAndTell(const TextPrintout& printout) { return Tell(Printer().printText(printout)); }

bool PrintImageAndTell(const QImage& image, const QString& documentName)
{
    return Tell(Printer().printImage(image, documentName));
}

namespace {

constexpr double kLargestPoints = 10.0;
constexpr double kSmallestPoints = 7.0;
constexpr qreal kMarginMm = 15.0;
constexpr qsizetype kLongestNamePart = 60;

QFont fixedPitchFont(double points)
{
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono"),
                      QStringLiteral("Courier New"), QStringLiteral("monospace")});
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSizeF(points);
    return font;
}

// The page size the user's locale expects: Letter where inches are used, else A4.
QPageSize localPageSize()
{
    return QPageSize(QLocale::system().measurementSystem() == QLocale::MetricSystem ? QPageSize::A4 : QPageSize::Letter);
}

// Draws on an open device; returns why it failed, or nothing.
using Painting = std::function<std::optional<QString>(QPainter&, QPagedPaintDevice&)>;

std::optional<QString> paintLines(QPainter& painter, QPagedPaintDevice& device, const TextPrintout& printout)
{
    const qreal width = device.width();
    const qreal height = device.height();
    qsizetype widest = std::max(1, printout.columns);
    if (printout.columns <= 0) {
        for (const QString& line : printout.lines)
            widest = std::max(widest, line.size());
    }

    // The layout's width fits the page when it can; the font never gets
    // smaller than can be read.
    double points = kLargestPoints;
    const qreal advanceAtLargest = QFontMetricsF(fixedPitchFont(points), &device).horizontalAdvance(QLatin1Char('M'));
    if (advanceAtLargest * qreal(widest) > width)
        points = std::max(kSmallestPoints, kLargestPoints * width / (advanceAtLargest * qreal(widest)));
    const QFont font = fixedPitchFont(points);
    painter.setFont(font);
    const QFontMetricsF metrics(font, &device);
    const qsizetype columns = std::max<qsizetype>(1, qsizetype(width / metrics.horizontalAdvance(QLatin1Char('M'))));
    const qreal lineHeight = metrics.lineSpacing();
    const int rowsPerPage = std::max(1, int(height / lineHeight));
    const qreal tenTwips = device.logicalDpiY() * 10.0 / 1440.0;

    int row = 0;
    for (qsizetype i = 0; i < printout.lines.size(); ++i) {
        const QString& line = printout.lines[i];
        qreal top = 0;
        // A line wider than the page goes on over the next lines.
        for (qsizetype from = 0; from == 0 || from < line.size(); from += columns) {
            if (row == rowsPerPage) {
                if (!device.newPage())
                    return QStringLiteral("no new page could be started.");
                row = 0;
            }
            top = row * lineHeight;
            painter.drawText(QPointF(0, top + metrics.ascent()), line.mid(from, columns));
            ++row;
        }
        if (i == printout.ruleBelowLine) {
            const qreal y = top + lineHeight + tenTwips;
            painter.drawLine(QPointF(0, y), QPointF(width, y));
        }
    }
    return std::nullopt;
}

std::optional<QString> paintPicture(QPainter& painter, QPagedPaintDevice& device, const QImage& image)
{
    if (image.isNull())
        return QStringLiteral("there is no picture to print.");
    const QSize fitted = image.size().scaled(QSize(device.width(), device.height()), Qt::KeepAspectRatio);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(0, 0), fitted), image);
    return std::nullopt;
}

std::optional<QString> paintOn(QPagedPaintDevice& device, const Painting& painting)
{
    QPainter painter;
    if (!painter.begin(&device))
        return QStringLiteral("it could not be started.");
    std::optional<QString> failure = painting(painter, device);
    if (!painter.end() && !failure)
        failure = QStringLiteral("it could not be finished.");
    return failure;
}

// A part of a file name that stays inside its folder and reads well.
QString safeNamePart(const QString& raw)
{
    QString name;
    for (const QChar c : raw)
        name += c.isLetterOrNumber() || QStringView(u" -_'(),.").contains(c) ? c : u'_';
    name = name.left(kLongestNamePart);
    // A leading dot would hide the file; blanks at either end read badly.
    qsizetype start = 0;
    while (start < name.size() && (name[start] == u'.' || name[start].isSpace()))
        ++start;
    return name.mid(start).trimmed();
}

// A name of dots or blanks alone leaves nothing of itself in a file name; the
// file still says whose printout it is.
QString pupilNamePart()
{
    const QString safe = safeNamePart(gUserName);
    return safe.isEmpty() ? QStringLiteral("pupil") : safe;
}

QString pdfPathIn(const QString& folder, const QString& documentName)
{
    QStringList parts;
    for (const QString& part : {safeNamePart(documentName), pupilNamePart(), QDate::currentDate().toString(Qt::ISODate)}) {
        if (!part.isEmpty())
            parts << part;
    }
    const QString base = folder + u'/' + parts.join(QStringLiteral(" - "));
    QString path = base + QStringLiteral(".pdf");
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = base + QStringLiteral(" (%1).pdf").arg(n);
    return path;
}

QString jobName(const QString& documentName)
{
    return gUserName.isEmpty() ? documentName : documentName + QStringLiteral(" - ") + gUserName;
}

// The PDF is made in memory and then written to a temporary file beside its
// place, which takes the file's name only once every byte has reached the
// disk: a full disk leaves no cut-short file that a reader cannot open, and
// the pupil is told that nothing was saved.
// Unbuffered, so that a write the disk cannot take fails here: a failure
// met only when the buffer is flushed would not stop the commit.
std::optional<QString> writeWhole(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    const qint64 written = file.write(bytes);
    if (written != bytes.size())
        return written < 0 ? file.errorString() : QStringLiteral("the disk has no room for it");
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

PrintOutcome printAsPdf(const QString& documentName, const Painting& painting)
{
    const QString folder = QtPrinter::PdfFolder();
    if (folder.isEmpty())
        return {false, {}, QStringLiteral("there is no printer and no documents folder to save it in.")};
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir() || !QFileInfo(folder).isWritable())
        return {false, {}, QStringLiteral("there is no printer, and the folder %1 cannot be written.").arg(folder)};
    const QString path = pdfPathIn(folder, documentName);
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    std::optional<QString> failure;
    {
        QPdfWriter writer(&pdf);
        writer.setTitle(jobName(documentName));
        writer.setCreator(QStringLiteral("Brimhollow"));
        writer.setPageSize(localPageSize());
        writer.setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
        failure = paintOn(writer, painting);
    }
    if (!failure)
        failure = writeWhole(path, pdf.data());
    if (failure)
        return {false, {}, QStringLiteral("there is no printer, and it could not be saved as %1: %2").arg(path, *failure)};
    return {true, path, {}};
}

PrintOutcome print(QtPrinter::Target target, const QString& documentName, const Painting& painting)
{
    const QPrinterInfo info = target == QtPrinter::Target::DefaultPrinter ? QPrinterInfo::defaultPrinter() : QPrinterInfo();
    if (info.isNull())
        return printAsPdf(documentName, painting);
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(jobName(documentName));
    printer.setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
    if (const std::optional<QString> failure = paintOn(printer, painting))
        return {false, {}, QStringLiteral("the printer %1 did not take it: %2").arg(info.printerName(), *failure)};
    return {true, {}, {}};
}

} // namespace

QString QtPrinter::PdfFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QString() : documents + QStringLiteral("/Brimhollow");
}

PrintOutcome QtPrinter::printText(const TextPrintout& printout)
{
    return print(m_target, printout.documentName,
                 [&printout](QPainter& painter, QPagedPaintDevice& device) { return paintLines(painter, device, printout); });
}

PrintOutcome QtPrinter::printImage(const QImage& image, const QString& documentName)
{
    return print(m_target, documentName,
                 [&image](QPainter& painter, QPagedPaintDevice& device) { return paintPicture(painter, device, image); });
}
