#include "frontend/choosers/ObjectHelp.h"

#include "engine/base/FormInstance.h"
#include "frontend/common/InGameText.h"

#include <QLabel>
#include <QTextEdit>

namespace {
// Up and left of the chooser, so that both can be seen.
constexpr int kUpLeftOfChooser = 40;
const QString kChooserPictures = QStringLiteral("frontend/choosers/pictures");
} // namespace

ObjectHelp& ObjectHelp::instance() { return FormInstance<ObjectHelp>(); }

ObjectHelp::ObjectHelp()
    : InGameDialog(QStringLiteral("ObjectHelp"), kInGamePictures, QStringLiteral("PaperBox"), kUpLeftOfChooser)
    , m_title(AddArialLabel(this, QStringLiteral("Title"), QRect(13, 12, 239, 23), 12, true))
    , m_helpText(AddTextBox(this, QStringLiteral("HelpText"), QRect(11, 34, 241, 196)))
    // Its face reads Close: the chooser's own OK button stays in sight beside it.
    , m_btnOK(AddButton(kChooserPictures, QStringLiteral("btnClose"), QRect(259, 168, 53, 64), QStringLiteral("Close Help Screen")))
{
    m_btnOK->setDefault(true);
    connect(m_btnOK, &QPushButton::clicked, this, [this] { btnOK_Click(); });
}

void ObjectHelp::btnOK_Click() { accept(); }
