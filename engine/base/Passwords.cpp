/*
 * Hashes and checks passwords with libsodium's crypto_pwhash, lower-casing and UTF-8 encoding the
 * text first so that letter case never matters. A stored value not starting with "$argon2" is
 * compared as lower-cased clear text.
 */
#include "engine/base/Passwords.h"

#include <QByteArray>
#include <sodium.h>
#include <stdexcept>

namespace {

void RequireSodium()
{
    // sodium_init runs once per process; a failure is kept, so every later call throws again.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("The password library could not be started.");
}

QByteArray PasswordBytes(const QString& password) { return password.toLower().toUtf8(); }

} // namespace

QString HashPassword(const QString& password)
{
    RequireSodium();
    const QByteArray bytes = PasswordBytes(password);
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
            crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        throw std::runtime_error("The password could not be stored: not enough memory to hash it.");
    // The hash string is ASCII, so Latin-1 keeps it unchanged.
    return QString::fromLatin1(hash);
}

bool IsPasswordHash(const QString& stored) { return stored.startsWith(QLatin1String("$argon2")); }

bool PasswordMatches(const QString& typed, const QString& stored)
{
    // Clear text needs no library, so it is checked before libsodium is started.
    if (!IsPasswordHash(stored))
        return typed.toLower() == stored.toLower();
    RequireSodium();
    const QByteArray bytes = PasswordBytes(typed);
    const QByteArray hash = stored.toLatin1();
    return crypto_pwhash_str_verify(hash.constData(), bytes.constData(),
               static_cast<unsigned long long>(bytes.size()))
        == 0;
}
