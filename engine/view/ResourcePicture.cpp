/*
 * Resolves a resource picture below gResourcePath and reads it, throwing ResourceError when the
 * name does not resolve or the file is not a readable picture.
 */
#include "engine/view/ResourcePicture.h"

#include "engine/base/Errors.h"
#include "engine/base/FileResolver.h"
#include "engine/base/Globals.h"

QImage LoadResourcePicture(const QString& relativeName)
{
    const auto path = ResolveFile(gResourcePath, relativeName);
    if (!path)
        throw ResourceError(QStringLiteral("The picture \"%1\" is missing from the resource directory.").arg(relativeName));
    QImage picture(*path);
    if (picture.isNull())
        throw ResourceError(QStringLiteral("The picture \"%1\" cannot be read.").arg(*path));
    return picture;
}
