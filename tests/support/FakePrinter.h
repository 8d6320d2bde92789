#pragma once
// A printer for tests: records every printout and answers with a set outcome.
#include "engine/base/Printer.h"

#include <vector>

class FakePrinter : public IPrinter {
public:
    FakePrinter() { SetPrinter(this); }
    ~FakePrinter() override { SetPrinter(nullptr); }

    PrintOutcome printText(const TextPrintout& printout) override
    {
        texts.push_back(printout);
        return outcome;
    }
    PrintOutcome printImage(const QImage& image, const QString& documentName) override
    {
        images.push_back({image, documentName});
        return outcome;
    }

    struct ImagePrintout {
        QImage image;
        QString documentName;
    };
    std::vector<TextPrintout> texts;
    std::vector<ImagePrintout> images;
    PrintOutcome outcome{true, {}, {}};
};
