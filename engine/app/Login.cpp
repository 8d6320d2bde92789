/*
 * Runs the login dialog. A result of -1 means Cancel; any other id is loaded as the pupil.
 */
#include "engine/app/Login.h"

#include "engine/script/Users.h"
#include "frontend/title/frmLogin.h"

bool LoginUser()
{
    const int32_t userId = frmLogin::instance().ShowModal();
    if (userId == -1)
        return false;
    LoadUser(userId);
    return true;
}
