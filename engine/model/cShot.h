#pragma once
// One shot of a set (placeholder: the scene model fills it in).
class cShot {};
