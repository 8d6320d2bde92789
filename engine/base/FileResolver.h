#pragma once
// Content, scripts and set files name files Windows-style ("graphics\Menu.bmp").
// These functions map such a relative name onto a real file below a base folder:
// each part matches exactly or else without regard to case within its folder.
// Absolute names and ".." parts are refused, so no name from content reaches
// outside its base folder.
#include <QString>
#include <optional>

// The existing file or folder for `relative` below `base` (an empty base is the
// current directory); nullopt when it does not exist or the name is refused.
std::optional<QString> ResolveFile(const QString& base, const QString& relative);

// A path to create or replace `relative` below `base`: the folders must exist
// (matched as above); the last part keeps its own spelling unless a file of
// that name exists in another letter case. nullopt when the name is refused
// or a folder is missing.
std::optional<QString> ResolveForWriting(const QString& base, const QString& relative);

// True when `relative` is a name the resolver accepts (not absolute, no "..").
bool IsSafeRelativeName(const QString& relative);
