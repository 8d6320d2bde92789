#include "frontend/setup/frmSetup.h"

void ShowSetupDialogModal() {}
