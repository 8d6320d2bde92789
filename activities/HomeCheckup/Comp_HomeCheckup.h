#pragma once
// The home checkup questionnaire (activity 4 of the in-game computer) and its
// printout. The pupil answers one question at a time; an answer is written to
// the database only when the pupil moves to another question or the
// questionnaire closes, and an empty answer never clears a stored one. Each
// opening resumes after the last answered question. Moving on past the last
// question congratulates the pupil and puts the container "HomeCheckup" into
// state 1.
//
// Content that breaks the questionnaire's needs is handled without harm: no
// questions at all is reported and the questionnaire closes; a question
// without a number or a text shows what it has; a stored list answer that is
// not among the choices selects nothing and stays stored; a set without the
// container "HomeCheckup" is reported as a missing container.
#include "activities/common/ActivityWindow.h"
#include "engine/model/Recordset.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class Comp_HomeCheckup : public ActivityWindow {
    Q_OBJECT
public:
    static Comp_HomeCheckup& instance();
    Comp_HomeCheckup();

    // Opens the questions and shows the one after the last answered question.
    void Init() override;
    // Saves the answer on screen, closes the questions and hides the window.
    void Shutdown() override;
    // Prints every question with the pupil's stored answer (not the one on
    // screen) and shows question 1 again.
    void PrintQuestionaire();

    QLabel* QuestionNumber() const { return m_questionNumber; }
    QLabel* QuestionText() const { return m_questionText; }
    QLineEdit* txtAnswer() const { return m_txtAnswer; }
    QComboBox* lstAnswer() const { return m_lstAnswer; }
    // 0 "No", 1 "Yes".
    QRadioButton* optYesNo(int index) const { return m_optYesNo[index]; }
    QPushButton* btnPrevious() const { return m_btnPrevious; }
    QPushButton* btnNext() const { return m_btnNext; }

protected:
    bool keepsInFront() const override { return !m_bPrinting; }
    // Enter anywhere in the window presses Next.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void btnNext_Click();
    void btnPrevious_Click();
    void NextQuestion();
    void ShowQuestion();
    void SaveAnswer();
    bool OnAQuestion() const;
    // The pupil's row of HomeCheckupAnswers for the current question; no rows when unanswered.
    Recordset LookUpAnswer() const;
    void MarkCompleted();
    void ClearYesNo();

    Recordset m_Questions;
    bool m_bPrinting = false;

    QLabel* m_questionNumber;
    QLabel* m_questionText;
    QLineEdit* m_txtAnswer;
    QComboBox* m_lstAnswer;
    QRadioButton* m_optYesNo[2];
    QPushButton* m_btnPrevious;
    QPushButton* m_btnNext;
};
