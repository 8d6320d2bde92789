#pragma once
// The object chooser: the pupil steps through the objects a container can
// hold and confirms one with OK, which the pupil's container row and the
// container in memory then hold. The elapsed-time clock does not count from
// Init until OK. Created on first use, then only shown and hidden.
//
// After an Init that failed (no container row, no objects) the chooser shows
// no object: Left, Right, Information and Savings do nothing, and OK writes
// nothing, releases the clock and closes.
#include "engine/model/Recordset.h"
#include "frontend/common/InGameDialog.h"

#include <cstdint>

class SelectObject : public InGameDialog {
    Q_OBJECT
public:
    static SelectObject& instance();
    SelectObject();

    QString M_Name;
    Recordset m_Objects;
    QString HelpText;
    QString FriendlyName;
    int16_t nViewMode = 1; // 1 information, 2 savings

    // Loads the container and its objects and shows the object the pupil holds.
    void Init(const QString& sTargetObject);

    void btnLeft_Click();
    void btnRight_Click();
    void btnInformation_Click();
    void btnSavings_Click();
    void btnHelp_Click();
    void btnOK_Click();

    QLabel* Image1() const { return m_image1; }
    QLabel* ObjectName() const { return m_objectName; }
    QLabel* Description() const { return m_description; }
    PictureCommandButton* btnLeft() const { return m_btnLeft; }
    PictureCommandButton* btnRight() const { return m_btnRight; }
    PictureCommandButton* btnInformation() const { return m_btnInformation; }
    PictureCommandButton* btnSavings() const { return m_btnSavings; }
    PictureCommandButton* btnHelp() const { return m_btnHelp; }
    PictureCommandButton* btnOK() const { return m_btnOK; }

private:
    bool ShowsAnObject() const;
    void ShowObject();
    void ShowNoObject();
    void SwitchView(int16_t mode);
    void FindHeldObject(const Recordset& row);
    QString SavingsText() const;

    QLabel* m_image1;
    QLabel* m_objectName;
    QLabel* m_description;
    PictureCommandButton* m_btnLeft;
    PictureCommandButton* m_btnRight;
    PictureCommandButton* m_btnInformation;
    PictureCommandButton* m_btnSavings;
    PictureCommandButton* m_btnHelp;
    PictureCommandButton* m_btnOK;
};
