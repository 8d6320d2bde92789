#include "engine/script/CheckupAnswers.h"

#include "engine/base/Globals.h"
#include "engine/model/Database.h"
#include "engine/script/ContainerRows.h"

namespace {
const QString kUserID = QStringLiteral("User ID");
const QString kQuestionID = QStringLiteral("Question ID");
} // namespace

Recordset OpenCheckupAnswer(const QVariant& questionId)
{
    return GameDatabase().OpenTable(QStringLiteral("HomeCheckupAnswers"), {{kUserID, gUserID}, {kQuestionID, questionId}});
}

void SaveCheckupAnswer(const QVariant& questionId, const QString& answer)
{
    Recordset row = OpenCheckupAnswer(questionId);
    // The answer already stored needs no write: a database that another
    // program holds locked must not keep the pupil from moving on or leaving.
    if (!row.IsEOF() && row.Text(QStringLiteral("Answer")) == answer)
        return;
    FieldValues values;
    if (row.IsEOF())
        values << std::pair(kUserID, QVariant(gUserID)) << std::pair(kQuestionID, questionId);
    values << std::pair(QStringLiteral("Answer"), QVariant(answer));
    StoreProgressRow(row, values, kAnswerNotSavedText);
}
