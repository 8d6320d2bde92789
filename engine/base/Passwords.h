#pragma once
// Pupils' passwords and the master password are kept only as salted one-way
// hashes (Argon2id strings, interactive limits) of the lower-cased password,
// so every comparison ignores letter case. A stored value that is not such a
// hash is an old clear-text password and is compared lower-cased.
#include <QString>

// The hash string to store for `password` (lower-cased first). Throws
// std::runtime_error when the hash cannot be made (the machine is out of memory).
QString HashPassword(const QString& password);

// True when `stored` is a hash string rather than clear text.
bool IsPasswordHash(const QString& stored);

// True when `typed` matches `stored` without regard to case: against the hash,
// or as clear text when `stored` is not a hash.
bool PasswordMatches(const QString& typed, const QString& stored);
