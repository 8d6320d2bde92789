/*
 * Shows one InfoBoxes row. Each show event calls Form_Activate, which reloads the row named by
 * m_sName through ShowEntry and pauses the clock. OK resumes the clock and closes the box.
 */
#include "frontend/infobox/InfoBox.h"

#include "engine/base/Errors.h"
#include "engine/base/FormInstance.h"
#include "engine/base/Globals.h"
#include "engine/base/HandlerGuard.h"
#include "engine/base/Prompts.h"
#include "engine/model/Database.h"
#include "engine/script/ContainerRows.h"
#include "frontend/common/InGameText.h"

#include <QLabel>
#include <QTextEdit>

InfoBox& InfoBox::instance() { return FormInstance<InfoBox>(); }

InfoBox::InfoBox()
    : InGameDialog(QStringLiteral("InfoBox"), kInGamePictures, QStringLiteral("PaperBox"), 0)
    , m_title(AddArialLabel(this, QStringLiteral("Title"), QRect(10, 10, 240, 25), 12, true))
    , m_content(AddTextBox(this, QStringLiteral("Content"), QRect(10, 34, 240, 193)))
    , m_btnOK(AddButton(kInGamePictures, QStringLiteral("btnOK"), QRect(259, 168, 53, 64), QStringLiteral("Close Info Box")))
{
    // Labels are transparent unless they fill their background, so this gives the title its light
    // cyan band.
    m_title->setAutoFillBackground(true);
    QPalette colours = m_title->palette();
    colours.setColor(QPalette::Window, QColor(128, 255, 255));
    m_title->setPalette(colours);
    m_btnOK->setDefault(true);
    connect(m_btnOK, &QPushButton::clicked, this, [this] { btnOK_Click(); });
}

void InfoBox::showEvent(QShowEvent* event)
{
    InGameDialog::showEvent(event);
    Form_Activate();
}

void InfoBox::Form_Activate()
{
    ShowErrorsOf([this] { ShowEntry(); });
    // The clock is paused after the lookup, whatever the lookup found.
    gClockPaused = true;
}

void InfoBox::ShowEntry()
{
    // Shown before the lookup, so that a failing database leaves no stale entry.
    m_title->setText(m_sName);
    m_content->setPlainText(QString());
    const Recordset entry = GameDatabase().OpenTable(QStringLiteral("InfoBoxes"), {{QStringLiteral("Name"), m_sName}});
    if (entry.IsEOF()) {
        // When the row is missing, the title keeps showing m_sName.
        m_content->setPlainText(QStringLiteral("< NOT FOUND >"));
        return;
    }
    // A Null heading or text shows as empty.
    m_title->setText(entry.Text(QStringLiteral("Title")));
    m_content->setPlainText(entry.Text(QStringLiteral("Text")));
}

void InfoBox::btnOK_Click()
{
    // Unpauses the clock before closing, mirroring the pause set on each show.
    gClockPaused = false;
    accept();
}
