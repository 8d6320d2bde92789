#include "engine/media/cSprite.h"

void cSprite::SetCels(const QString&, const QString&) {}
void cSprite::Go() {}
void cSprite::Hide() {}
void cSprite::Refresh() {}
