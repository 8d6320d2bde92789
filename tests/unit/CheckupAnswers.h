#pragma once
// The logged-in pupil's home checkup answers, written and read straight in
// the database, as the questionnaire's tests arrange and check them.
#include "engine/base/Globals.h"
#include "engine/model/Database.h"

#include <QVariant>

inline void StoreCheckupAnswer(Database& db, int questionId, const QString& answer)
{
    Recordset row = db.OpenTable(QStringLiteral("HomeCheckupAnswers"));
    row.AddNew();
    row.SetValue(QStringLiteral("User ID"), gUserID);
    row.SetValue(QStringLiteral("Question ID"), questionId);
    row.SetValue(QStringLiteral("Answer"), answer);
    row.Update();
}

// The stored answer, or Null when the pupil has none.
inline QVariant StoredCheckupAnswer(Database& db, int questionId)
{
    const Recordset row = db.OpenTable(QStringLiteral("HomeCheckupAnswers"),
        {{QStringLiteral("User ID"), gUserID}, {QStringLiteral("Question ID"), questionId}});
    return row.IsEOF() ? QVariant() : row.Value(QStringLiteral("Answer"));
}

inline int CheckupAnswerRows(Database& db) { return db.OpenTable(QStringLiteral("HomeCheckupAnswers")).RecordCount(); }
