#pragma once
// The seam for message boxes and the one-line input box. The game reaches
// them only through Prompts(); tests install a fake that answers from a queue.
#include <QString>
#include <optional>

enum class Buttons { Ok, OkCancel, YesNo };
enum class Answer { Ok, Cancel, Yes, No };

class IPrompts {
public:
    virtual ~IPrompts() = default;
    // A message box; an empty title shows the application's title "Brimhollow".
    virtual Answer message(const QString& text, Buttons buttons, const QString& title) = 0;
    // The one-line input box; nullopt when the user cancels.
    virtual std::optional<QString> input(const QString& prompt, const QString& title, bool masked) = 0;
};

IPrompts& Prompts();
// Replaces the prompts (nullptr brings back the real message boxes).
void SetPrompts(IPrompts* prompts);

inline Answer MsgBox(const QString& text, Buttons buttons = Buttons::Ok, const QString& title = {})
{
    return Prompts().message(text, buttons, title);
}

// Real message boxes (QMessageBox / QInputDialog).
class QtPrompts : public IPrompts {
public:
    Answer message(const QString& text, Buttons buttons, const QString& title) override;
    std::optional<QString> input(const QString& prompt, const QString& title, bool masked) override;
};
