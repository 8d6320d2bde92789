#pragma once
// Building blocks for the scene and script tests: raw ".set" bytes, small sets
// in memory, and a script host that records the commands it is given.
#include "engine/base/Globals.h"
#include "engine/media/cSprite.h"
#include "engine/model/cSet.h"
#include "engine/script/ScriptHost.h"
#include "engine/view/ShotView.h"

#include <QByteArray>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QString>
#include <QStringList>
#include <memory>

#include <ostream>

// Readable failure output for Qt strings.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '{';
    for (const QString& text : list)
        *os << '"' << text.toStdString() << "\" ";
    *os << '}';
}

namespace scenekit {

inline QByteArray text64(const QByteArray& text) { return text + QByteArray(64 - text.size(), ' '); }

inline QByteArray le16(int16_t value)
{
    const auto u = static_cast<uint16_t>(value);
    return QByteArray(1, char(u & 0xFF)) + QByteArray(1, char(u >> 8));
}

inline QByteArray setRecord(const QByteArray& name, int16_t shots, int16_t currShot, const QByteArray& header = "Set")
{
    return header + text64(name) + le16(shots) + le16(currShot);
}

inline QByteArray shotRecord(const QByteArray& name, int16_t hotSpots, const QByteArray& left = "",
    const QByteArray& right = "", int16_t goElapsed = -1, const QByteArray& header = "Shot")
{
    return header + text64(name) + text64(left) + text64(right) + le16(goElapsed) + le16(hotSpots);
}

inline QByteArray hotSpotRecord(const QByteArray& name, const QList<QByteArray>& lines, const QByteArray& rollover = "",
    const QByteArray& header = "HotSpot")
{
    QByteArray r = header + le16(100) + le16(50) + le16(20) + le16(20) + le16(5) + le16(0) + le16(-1) + text64(name)
        + text64(rollover) + le16(int16_t(lines.size()));
    for (const QByteArray& line : lines)
        r += text64(line);
    return r;
}

// The 486-byte file: set Upstairs, shot Computer, hot spot HotSpot1.
inline QByteArray workedExample()
{
    return setRecord("Upstairs", 1, 0) + shotRecord("Computer", 1)
        + hotSpotRecord("HotSpot1", {"computer howamidoing"}, "showdialogstring computer");
}

// Creates the one scene view (on first use it loads its frame picture from
// the resource folder, so a small one is provided for that moment).
inline ShotView& shotView()
{
    if (!ShotViewLoaded()) {
        static QTemporaryDir resources;
        QDir(resources.path()).mkpath(QStringLiteral("Graphics"));
        QImage frame(640, 480, QImage::Format_RGB32);
        frame.fill(Qt::darkGray);
        frame.save(resources.path() + QStringLiteral("/Graphics/Menu.bmp"), "BMP");
        const QString before = gResourcePath;
        gResourcePath = resources.path() + u'/';
        TheShotView();
        gResourcePath = before;
    }
    return TheShotView();
}

// A sprite that records what is asked of it.
class RecordingSprite : public cSprite {
public:
    void Go() override { calls << QStringLiteral("go ") + sName; }
    void Hide() override { calls << QStringLiteral("hide ") + sName; }
    QStringList calls;
};

inline std::shared_ptr<cContainer> container(const QString& name, int16_t state, const QString& object = {})
{
    auto c = std::make_shared<cContainer>();
    c->M_Name = name;
    c->M_CurrentState = state;
    c->M_CurrentObject = object;
    return c;
}

// Records the commands whose procedures need the database or a dialog, and
// lets the others run for real.
class RecordingHost : public ScriptHost {
public:
    RecordingHost() { SetScriptHost(this); }
    ~RecordingHost() override { SetScriptHost(nullptr); }

    void computer(const QString& item) override { calls << "computer " + item; }
    void setContainer(const QString& name, int16_t state, bool repaint) override
    {
        calls << QStringLiteral("setcontainer %1 %2 %3").arg(name).arg(state).arg(repaint ? "repaint" : "keep");
    }
    void toggleContainer(const QString& name, bool repaint) override
    {
        calls << QStringLiteral("togglecontainer %1 %2").arg(name, repaint ? "repaint" : "keep");
    }
    void showDialog(const QString& name) override { calls << "showdialog " + name; }
    void showInfoBox(const QString& name) override { calls << "showinfobox " + name; }
    void showContainer(const QString& name) override { calls << "showcontainer " + name; }
    void showVideo(const QString& word) override { calls << "showvideo " + word; }
    void stopVideo() override { calls << QStringLiteral("stopvideo"); }
    void gotoSet(const QString& file) override { calls << "gotoset " + file; }
    void playLocal(const QString& sound, bool looped) override
    {
        calls << QStringLiteral("playlocal %1 %2").arg(sound, looped ? "looped" : "once");
    }
    void stopLocal(const QString& sound) override { calls << "stoplocal " + sound; }
    int16_t loadSound(const QString& file, const QString& sound) override
    {
        calls << QStringLiteral("loadsound %1 %2").arg(file, sound);
        return loadResult;
    }

    QStringList calls;
    int16_t loadResult = -1;
};

// A set in memory as gCurrSet: shots Hall (hot spots door, Door, lamp) and
// Kitchen, containers TV (state 0, "Big Screen TV") and Lamp (state 1), and
// two sprites. No shot is shown.
struct SmallHouse {
    SmallHouse()
    {
        shotView().SetText(QString());
        ResetGlobals();
        set = std::make_shared<cSet>();
        set->setSName(QStringLiteral("House"));
        hall = set->Shot(set->AddShot(QStringLiteral("Hall")));
        kitchen = set->Shot(set->AddShot(QStringLiteral("Kitchen")));
        hall->m_ShotToRight = QStringLiteral("Kitchen");
        hall->AddHotSpot(10, 10, 50, 50);
        hall->AddHotSpot(30, 30, 50, 50);
        hall->AddHotSpot(200, 200, 10, 10);
        hall->HotSpot(0)->sName = QStringLiteral("door");
        hall->HotSpot(1)->sName = QStringLiteral("Door");
        hall->HotSpot(2)->sName = QStringLiteral("lamp");
        set->AddContainer(container(QStringLiteral("TV"), 0, QStringLiteral("Big Screen TV")));
        set->AddContainer(container(QStringLiteral("Lamp"), 1, QStringLiteral("Bulb")));
        for (const char* name : {"Fan", "Clock"}) {
            auto sprite = std::make_shared<RecordingSprite>();
            sprite->sName = QString::fromLatin1(name);
            sprite->sShot = QStringLiteral("Kitchen");
            sprites.push_back(sprite);
            set->AddSprite(sprite);
        }
        gCurrSet = set;
    }
    ~SmallHouse() { ResetGlobals(); }

    std::shared_ptr<cSet> set;
    std::shared_ptr<cShot> hall;
    std::shared_ptr<cShot> kitchen;
    std::vector<std::shared_ptr<RecordingSprite>> sprites;
};

} // namespace scenekit
