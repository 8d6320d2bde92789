#pragma once
// The resource-directory dialog, shown modally. (Placeholder: the start-up
// work fills it in.) Returns after OK stored a folder or the dialog was
// closed; Quit ends the program.
void ShowSetupDialogModal();
