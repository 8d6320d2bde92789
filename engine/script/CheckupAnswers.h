#pragma once
// The pupil's answers to the home checkup: one row of HomeCheckupAnswers per
// pupil and question, read by the questionnaire and its printout and written
// when the pupil moves on from a question or closes the questionnaire.
#include "engine/model/Recordset.h"

#include <QString>
#include <QVariant>

// The message that opens the report of an answer the database refused.
inline const QString kAnswerNotSavedText = QStringLiteral(
    "Your answer could not be saved, so it is still on the screen. Please try again, or ask your teacher for help.");

// The logged-in pupil's row for the question `questionId`; no rows when unanswered.
Recordset OpenCheckupAnswer(const QVariant& questionId);
// Stores `answer` as the pupil's answer to the question `questionId`,
// replacing an earlier one; an answer equal to the stored one writes nothing.
// When the database refuses, nothing is stored and ProgressNotSaved tells the
// pupil why.
void SaveCheckupAnswer(const QVariant& questionId, const QString& answer);
