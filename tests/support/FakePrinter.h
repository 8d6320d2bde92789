#pragma once
// A printer for tests: records every printout and answers with a set outcome.
#include "engine/base/Printer.h"

#include <functional>
#include <vector>

class FakePrinter : public IPrinter {
public:
    FakePrinter() { SetPrinter(this); }
    ~FakePrinter() override { SetPrinter(nullptr); }

    PrintOutcome printText(const TextPrintout& printout) override
    {
        texts.push_back(printout);
        if (whilePrinting)
            whilePrinting();
        return outcome;
    }
    PrintOutcome printImage(const QImage& image, const QString& documentName) override
    {
        images.push_back({image, documentName});
        if (whilePrinting)
            whilePrinting();
        return outcome;
    }

    struct ImagePrintout {
        QImage image;
        QString documentName;
    };
    std::vector<TextPrintout> texts;
    std::vector<ImagePrintout> images;
    PrintOutcome outcome{true, {}, {}};
    // Runs while each printout is being made (it may throw, as a broken printer does).
    std::function<void()> whilePrinting;
};
