// Feeds arbitrary bytes to the set file reader. A file either loads or ends in
// a SetFileError; a loaded set saves to bytes that load and save unchanged.
#include "engine/base/Prompts.h"
#include "engine/model/SetFile.h"
#include "engine/model/cSet.h"

#include <cstdint>
#include <cstdlib>

namespace {
class SilentPrompts : public IPrompts {
public:
    Answer message(const QString&, Buttons, const QString&) override { return Answer::Ok; }
    std::optional<QString> input(const QString&, const QString&, bool) override { return std::nullopt; }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static SilentPrompts prompts;
    SetPrompts(&prompts);
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        const auto set = ParseSetFile(bytes, QStringLiteral("fuzz.set"));
        const QByteArray saved = SerializeSet(*set);
        if (SerializeSet(*ParseSetFile(saved, QStringLiteral("saved.set"))) != saved)
            std::abort();
    } catch (const SetFileError&) {
    }
    return 0;
}
