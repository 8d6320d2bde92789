/*
 * Builds the sample house's resource tree from three producer lists: pictures, sounds and tunes.
 * allPictures joins the frame pictures, backdrops, object pictures and cel-strip pictures; sounds
 * pairs each WAV name with the function that makes its samples; allTunes supplies the MIDI songs.
 * resourceFileNames and writeResources walk the three lists in the same order with the same
 * Graphics/ and Audio/ prefixes, so the listed names match the written files. writeResources stops
 * at the first failure, keeps the files already written and lists only those in written.
 */
#include "content/media/MediaBuilder.h"

#include "content/media/Backdrops.h"
#include "content/media/FramePictures.h"
#include "content/media/ObjectPictures.h"
#include "content/media/SoundEffects.h"
#include "content/media/SpriteStrips.h"
#include "content/media/Tunes.h"
#include "content/media/Wav.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <functional>
#include <vector>

namespace media {
namespace {

// A WAV file name and the generator of its samples; nothing is synthesised until writeResources
// calls make.
struct Sound {
    QString fileName;
    std::function<std::vector<float>()> make;
};

std::vector<Sound> sounds()
{
    return {
        {QStringLiteral("LiteUp.wav"), liteUpSound},
        {QStringLiteral("Click.wav"), clickSound},
        {QStringLiteral("Switch.wav"), switchSound},
        {QStringLiteral("Water.wav"), runningWaterLoop},
        {QStringLiteral("FanHum.wav"), fanHumLoop},
        {QStringLiteral("FridgeHum.wav"), fridgeHumLoop},
    };
}

std::vector<Picture> allPictures()
{
    // Order of the result: frame pictures, then backdrops, then object pictures, then one picture
    // per cel strip.
    std::vector<Picture> out = framePictures();
    for (auto list : {backdrops(), objectPictures()})
        out.insert(out.end(), list.begin(), list.end());
    for (const CelStrip& s : celStrips())
        out.push_back(s.picture);
    return out;
}

// QSaveFile writes to a temporary file and replaces path only on commit, so a failed write leaves
// an existing file untouched; on failure error gets the path and the device's message.
bool writeBytes(const QString& path, const QByteArray& bytes, QString& error)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        error = QStringLiteral("Cannot write %1: %2").arg(path, f.errorString());
        return false;
    }
    return true;
}

} // namespace

QStringList resourceFileNames()
{
    // Must use the same lists, order and prefixes as writeResources, or the names stop matching
    // the files.
    QStringList names;
    for (const Picture& p : allPictures())
        names << QStringLiteral("Graphics/") + p.fileName;
    for (const Sound& s : sounds())
        names << QStringLiteral("Audio/") + s.fileName;
    for (const Tune& t : allTunes())
        names << QStringLiteral("Audio/") + t.fileName;
    return names;
}

BuildResult writeResources(const QString& outDir)
{
    BuildResult result;
    const QDir root(outDir);
    // mkpath also succeeds when the folder already exists, so a rebuild into the same directory
    // overwrites files in place.
    if (!root.mkpath(QStringLiteral("Graphics")) || !root.mkpath(QStringLiteral("Audio"))) {
        result.error = QStringLiteral("Cannot create the folders under %1").arg(outDir);
        return result;
    }
    for (const Picture& p : allPictures()) {
        const QString rel = QStringLiteral("Graphics/") + p.fileName;
        const QImage img = p.paint();
        // A null image from a painter counts as a failure, like a failed save; the format is
        // forced to BMP whatever the file extension says.
        if (img.isNull() || !img.save(root.filePath(rel), "BMP")) {
            result.error = QStringLiteral("Cannot write %1").arg(root.filePath(rel));
            return result;
        }
        result.written << rel;
    }
    for (const Sound& s : sounds()) {
        const QString rel = QStringLiteral("Audio/") + s.fileName;
        // writeBytes has already filled result.error, so the loop only returns.
        if (!writeBytes(root.filePath(rel), encodeWav(s.make()), result.error))
            return result;
        result.written << rel;
    }
    for (const Tune& t : allTunes()) {
        const QString rel = QStringLiteral("Audio/") + t.fileName;
        if (!writeBytes(root.filePath(rel), t.song.encode(), result.error))
            return result;
        result.written << rel;
    }
    // ok is set only after every picture, sound and tune has been written.
    result.ok = true;
    return result;
}

} // namespace media
