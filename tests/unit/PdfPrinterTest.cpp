// The real printer's PDF path, as a machine with no printer takes it: the
// file in ~/Documents/Brimhollow read back with pdftotext, its name made from
// the document, the pupil and the date (and kept inside that folder whatever
// the pupil is called), and a folder that cannot be written.
#include "activities/HomeCheckup/HomeCheckupPrintout.h"
#include "engine/base/Globals.h"
#include "engine/base/Printer.h"
#include "support/TestSupport.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <limits>
#include <sys/resource.h>

namespace {

class PdfPrinterTest : public ::testing::Test {
protected:
    PdfPrinterTest()
    {
        for (const char* name : {"HOME", "XDG_CONFIG_HOME"})
            m_saved.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
        qputenv("HOME", m_home.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (m_home.path() + QStringLiteral("/.config")).toLocal8Bit());
        gUserName = QStringLiteral("kate");
    }
    ~PdfPrinterTest() override
    {
        for (const Saved& s : m_saved)
            s.wasSet ? qputenv(s.name, s.value) : qunsetenv(s.name);
        gUserName.clear();
    }

    QString folder() const { return m_home.path() + QStringLiteral("/Documents/Brimhollow"); }
    static QString today() { return QDate::currentDate().toString(Qt::ISODate); }

    static QString run(const QString& tool, const QStringList& arguments)
    {
        QProcess process;
        process.start(tool, arguments);
        EXPECT_TRUE(process.waitForFinished(30000)) << tool.toStdString();
        EXPECT_EQ(process.exitCode(), 0) << tool.toStdString() << ": " << process.readAllStandardError().toStdString();
        return QString::fromUtf8(process.readAllStandardOutput());
    }
    // The width of one character cell, from the box of the first plain word.
    static QString pitchOf(const QString& pdf)
    {
        const QRegularExpressionMatch word =
            QRegularExpression(QStringLiteral(R"re(xMin="([\d.]+)"[^>]*xMax="([\d.]+)"[^>]*>([A-Za-z]{4,})</word>)re"))
                .match(run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
        EXPECT_TRUE(word.hasMatch());
        return QString::number((word.captured(2).toDouble() - word.captured(1).toDouble()) / word.captured(3).size(), 'f', 4);
    }
    // The text of a PDF read back in its character columns, one entry per
    // line, without the page margin, trailing blanks, form feeds or the empty
    // lines after the last text. (pdftotext's -layout guesses the width of a
    // run of blanks from the font size; -fixed takes the measured pitch, so
    // that each column comes back where it was printed.)
    static QStringList textOf(const QString& pdf)
    {
        QStringList lines = run(QStringLiteral("pdftotext"), {QStringLiteral("-fixed"), pitchOf(pdf), pdf, QStringLiteral("-")})
                                .remove(u'\f')
                                .split(u'\n');
        qsizetype margin = std::numeric_limits<qsizetype>::max();
        for (QString& line : lines) {
            line.remove(QRegularExpression(QStringLiteral("\\s+$")));
            if (!line.isEmpty())
                margin = std::min(margin, line.indexOf(QRegularExpression(QStringLiteral("\\S"))));
        }
        for (QString& line : lines)
            line = line.mid(margin);
        while (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
    static int pagesOf(const QString& pdf)
    {
        const QRegularExpressionMatch pages =
            QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(run(QStringLiteral("pdfinfo"), {pdf}));
        return pages.hasMatch() ? pages.captured(1).toInt() : -1;
    }

    QtPrinter printer{QtPrinter::Target::PdfFile};

private:
    struct Saved {
        const char* name;
        QByteArray value;
        bool wasSet;
    };
    std::vector<Saved> m_saved;
    QTemporaryDir m_home;
};

// While alive, no file of this process may grow beyond `bytes`: a write past
// that fails as on a full disk (for any user, root too), instead of ending
// the process with SIGXFSZ.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = m_saved;
        limited.rlim_cur = std::min<rlim_t>(bytes, m_saved.rlim_max);
        m_set = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool set() const { return m_set; }

private:
    rlimit m_saved{};
    void (*m_oldHandler)(int) = SIG_DFL;
    bool m_set = false;
};

PrintedQuestion question(int number, int sub, const char* text, const char* answer = nullptr)
{
    return {number, sub, QString::fromLatin1(text), answer ? std::optional(QString::fromLatin1(answer)) : std::nullopt};
}

// A long typed answer goes on over lines of its own column; neither it nor a
// long name makes the type smaller than the printout has it without them.
TEST_F(PdfPrinterTest, TheHomeCheckupReadsBackFromThePdfColumnForColumn)
{
    const QList<PrintedQuestion> questions = {
        question(1, 0, "How many people live in your home?", "4"), question(2, 1, "Do any taps drip?", "No"),
        question(2, 2, "How often do you leave the lights on in afternoons?", "Never"), question(3, 0, "Unanswered")};
    const PrintOutcome shortAnswers = printer.printText(HomeCheckupPrintout(questions, QStringLiteral("12/14/26"), QStringLiteral("kate")));
    ASSERT_TRUE(shortAnswers.done) << shortAnswers.error.toStdString();

    const QString typed = QStringLiteral("We could take shorter showers, fix the dripping tap in the kitchen and only "
                                         "run the dishwasher when it is full");
    const TextPrintout printout = HomeCheckupPrintout(questions + QList{question(4, 0, "What will you change?", qPrintable(typed))},
                                                      QStringLiteral("12/14/26"), QStringLiteral("kate"));
    const PrintOutcome outcome = printer.printText(printout);
    ASSERT_TRUE(outcome.done) << outcome.error.toStdString();
    ASSERT_FALSE(outcome.pdfPath.isEmpty());

    QStringList expected;
    for (const QString& line : printout.lines)
        expected << QString(line).remove(QRegularExpression(QStringLiteral("\\s+$")));
    const QStringList read = textOf(outcome.pdfPath);
    EXPECT_EQ(read.size(), expected.size());
    for (qsizetype i = 0; i < std::max(read.size(), expected.size()); ++i)
        EXPECT_EQ(read.value(i, QStringLiteral("<none>")), expected.value(i, QStringLiteral("<none>"))) << "line " << i;
    EXPECT_EQ(pagesOf(outcome.pdfPath), 1);
    EXPECT_EQ(pitchOf(outcome.pdfPath), pitchOf(shortAnswers.pdfPath));

    const QString longName = QStringLiteral("Katherine Alexandra Montgomery-Fitzwilliam of the Upper Rillmarsh Valley Farms and Orchards by the Old Mill");
    const PrintOutcome named = printer.printText(HomeCheckupPrintout(questions, QStringLiteral("12/14/26"), longName));
    ASSERT_TRUE(named.done) << named.error.toStdString();
    EXPECT_EQ(pitchOf(named.pdfPath), pitchOf(shortAnswers.pdfPath));
}

TEST_F(PdfPrinterTest, ALongPrintoutGoesOnOverPagesAndALineWiderThanThePageIsNotCut)
{
    TextPrintout printout;
    printout.documentName = QStringLiteral("Long");
    for (int i = 1; i <= 150; ++i)
        printout.lines << QStringLiteral("line %1").arg(i);
    const QString wide = QStringLiteral("wide:") + QString(300, u'x') + QStringLiteral(":end");
    printout.lines << wide;
    const PrintOutcome outcome = printer.printText(printout);
    ASSERT_TRUE(outcome.done) << outcome.error.toStdString();
    EXPECT_GE(pagesOf(outcome.pdfPath), 2);
    QStringList read = textOf(outcome.pdfPath);
    read.removeAll(QString());
    ASSERT_GE(read.size(), 151);
    EXPECT_EQ(read.first(), QStringLiteral("line 1"));
    EXPECT_EQ(read[149].trimmed(), QStringLiteral("line 150"));
    EXPECT_EQ(read.mid(150).join(QString()).remove(u' '), wide);
}

TEST_F(PdfPrinterTest, TheFileIsNamedAfterThePupilAndTheDateAndStaysInItsFolder)
{
    struct Case {
        const char* pupil;
        const char* fileName; // "%d" stands for today's date
    } cases[] = {
        {"kate", "Home Checkup - kate - %d.pdf"},
        {"kate", "Home Checkup - kate - %d (2).pdf"},
        {"../../evil", "Home Checkup - _.._evil - %d.pdf"},
        {"a/b\\c:d*e", "Home Checkup - a_b_c_d_e - %d.pdf"},
        {"...", "Home Checkup - pupil - %d.pdf"},
        {" . . ", "Home Checkup - pupil - %d (2).pdf"},
        {"   ", "Home Checkup - pupil - %d (3).pdf"},
        {"", "Home Checkup - pupil - %d (4).pdf"},
        {"Zoë O'Brien", "Home Checkup - Zoë O'Brien - %d.pdf"},
    };
    TextPrintout printout;
    printout.documentName = QStringLiteral("Home Checkup");
    printout.lines << QStringLiteral("text");
    for (const Case& c : cases) {
        gUserName = QString::fromUtf8(c.pupil);
        const PrintOutcome outcome = printer.printText(printout);
        ASSERT_TRUE(outcome.done) << c.pupil << ": " << outcome.error.toStdString();
        const QString expected = folder() + u'/' + QString::fromUtf8(c.fileName).replace(QStringLiteral("%d"), today());
        EXPECT_EQ(outcome.pdfPath, expected) << c.pupil;
        EXPECT_TRUE(QFileInfo::exists(outcome.pdfPath)) << c.pupil;
        EXPECT_EQ(QFileInfo(outcome.pdfPath).absolutePath(), folder()) << c.pupil;
    }
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files).size(), qsizetype(std::size(cases)));
}

TEST_F(PdfPrinterTest, AFolderThatCannotBeWrittenIsToldAndNothingIsMade)
{
    QDir().mkpath(folder().section(u'/', 0, -2));
    QFile blocker(folder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();

    FakePrompts prompts;
    SetPrinter(&printer);
    TextPrintout printout;
    printout.documentName = QStringLiteral("Home Checkup");
    printout.lines << QStringLiteral("text");
    EXPECT_FALSE(PrintTextAndTell(printout));
    EXPECT_FALSE(PrintImageAndTell(QImage(10, 10, QImage::Format_RGB32), QStringLiteral("Progress")));
    SetPrinter(nullptr);
    const QString message = QStringLiteral("The printout could not be made: there is no printer, and the folder %1 cannot be written.").arg(folder());
    EXPECT_EQ(prompts.texts(), QStringList({message, message}));
    EXPECT_TRUE(QFileInfo(folder()).isFile());
}

// A disk that fills up while the PDF is written (at its first byte, or after
// 4,096 bytes) leaves no file at all, not one cut short that no reader opens,
// and the pupil is told that nothing was saved.
TEST_F(PdfPrinterTest, AFullDiskIsToldAndLeavesNoFile)
{
    const TextPrintout printout = HomeCheckupPrintout(
        {question(1, 0, "How many people live in your home?", "4"), question(2, 1, "Do any taps drip?", "No")},
        QStringLiteral("12/14/26"), QStringLiteral("kate"));
    const PrintOutcome whole = printer.printText(printout);
    ASSERT_TRUE(whole.done) << whole.error.toStdString();
    ASSERT_GT(QFileInfo(whole.pdfPath).size(), 4096) << "the PDF must be larger than the room left";
    QFile::remove(whole.pdfPath);

    SetPrinter(&printer);
    for (const rlim_t room : {rlim_t(0), rlim_t(4096)}) {
        FakePrompts prompts;
        bool made = true;
        {
            const FileSizeLimit full(room);
            ASSERT_TRUE(full.set());
            made = PrintTextAndTell(printout);
        }
        EXPECT_FALSE(made) << room;
        ASSERT_EQ(prompts.texts().size(), 1) << room;
        const QString path = folder() + QStringLiteral("/Home Checkup - kate - ") + today() + QStringLiteral(".pdf");
        EXPECT_TRUE(prompts.texts()[0].startsWith(
            QStringLiteral("The printout could not be made: there is no printer, and it could not be saved as %1: ").arg(path)))
            << prompts.texts()[0].toStdString();
        EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList()) << room;
    }
    SetPrinter(nullptr);

    // With room on the disk again, the same printout is made.
    EXPECT_TRUE(printer.printText(printout).done);
}

TEST_F(PdfPrinterTest, APictureIsScaledOntoOnePage)
{
    for (const QSize size : {QSize(630, 320), QSize(4000, 300), QSize(300, 6000)}) {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        const PrintOutcome outcome = printer.printImage(picture, QStringLiteral("Progress Summary"));
        ASSERT_TRUE(outcome.done) << outcome.error.toStdString();
        EXPECT_EQ(pagesOf(outcome.pdfPath), 1) << size.width() << "x" << size.height();
    }
    EXPECT_FALSE(printer.printImage(QImage(), QStringLiteral("Nothing")).done);

    FakePrompts prompts;
    SetPrinter(&printer);
    QImage picture(630, 320, QImage::Format_RGB32);
    picture.fill(Qt::white);
    EXPECT_TRUE(PrintImageAndTell(picture, QStringLiteral("Progress Summary")));
    SetPrinter(nullptr);
    ASSERT_EQ(prompts.texts().size(), 1);
    EXPECT_EQ(prompts.texts()[0], QStringLiteral("There is no printer, so the printout was saved as %1/Progress Summary - kate - %2 (4).pdf")
                                      .arg(folder(), today()));
}

} // namespace
