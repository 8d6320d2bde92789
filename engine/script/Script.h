#pragma once
// The script language: texts of CR LF separated lines, lines of words
// separated by single spaces and compared in lower case, "if" ... "endif"
// blocks, and conditions on the containers of the current set.
#include <QString>
#include <QStringView>
#include <cstdint>

// The result of an "if" line whose condition does not hold.
constexpr int16_t kSkipBlock = 10;

// Runs the lines of `script` in order. Errors of the content (ScriptError and
// the others of Errors.h) end the script and go to the caller.
void RunScript(const QString& script);
// Runs one line; the result is kSkipBlock for a false "if", the LoadSound
// result for "loadsound", else 0.
int16_t RunScriptLine(const QString& line);
// "container operator value", with the operators state, holds and !holds.
bool EvaluateCondition(QStringView condition);
// CR LF separated conditions, all of which must hold.
bool EvaluateConditions(const QString& conditions);
QString StripSpaces(const QString& text);
