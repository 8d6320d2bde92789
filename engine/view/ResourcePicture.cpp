#include "engine/view/ResourcePicture.h"

#include "engine/app/Errors.h"
#include "engine/app/FileResolver.h"
#include "engine/app/Globals.h"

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
